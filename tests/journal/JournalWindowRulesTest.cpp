// The journal window's screen-free rules: the default topic's name, the
// topics' pictures, the date buttons' year steps and the days a month's
// read colours, by topic.

#include "JournalFixture.h"

#include "journal/DefaultJournalName.h"
#include "journal/JournalTopicsList.h"
#include "journal/JournalWindowRules.h"

using namespace journaltest;

namespace {

// The check of the last letter is case-sensitive: "James" ends in a small s and takes the
// apostrophe alone, while "JAMES" ends in a capital S and takes the full 's. An empty name has no
// last letter and still has to give a result.
TEST(JournalName, TheNamesEndingDecidesThePossessive)
{
    EXPECT_EQ(DefaultJournalName(QStringLiteral("James")), QStringLiteral("James' Journal"));
    EXPECT_EQ(DefaultJournalName(QStringLiteral("JAMES")), QStringLiteral("JAMES's Journal"));
    EXPECT_EQ(DefaultJournalName(QStringLiteral("John")), QStringLiteral("John's Journal"));
    EXPECT_EQ(DefaultJournalName(QString()), QStringLiteral("'s Journal"));
}

// The values without a picture lie beside those that have one: 0 just below the run 1 to 7, 8 just
// above it and 11 just above 10.
TEST(JournalTopicPictures, EachParentTypeHasItsPictureAndOthersNone)
{
    const struct {
        int parentType;
        int picture;
    } cases[] = {
        {10, JournalTopicsList::FreeTopic}, {1, JournalTopicsList::Objective}, {2, JournalTopicsList::Goal},
        {3, JournalTopicsList::Task},       {4, JournalTopicsList::Appointment}, {5, JournalTopicsList::Creed},
        {6, JournalTopicsList::Question},   {7, JournalTopicsList::Stimulant},  {0, JournalTopicsList::NoPicture},
        {8, JournalTopicsList::NoPicture},  {11, JournalTopicsList::NoPicture},
    };
    for (const auto& c : cases) {
        // The cases share one expectation, so the trace is what tells which parent type failed.
        SCOPED_TRACE(c.parentType);
        EXPECT_EQ(JournalTopicsList::TopicPicture(c.parentType), c.picture);
    }
}

// A step from 29 February into a common year must stop at the 28th and not roll over to 1 March.
// Four years on, 2012 is a leap year again and keeps the 29th.
TEST(JournalDateSteps, TheLeapDayBecomesTheLastOfFebruary)
{
    const DayNumber leapDay = Days::Make(2008, 2, 29);
    const struct {
        int years;
        DayNumber expected;
    } cases[] = {
        {-1, Days::Make(2007, 2, 28)}, {1, Days::Make(2009, 2, 28)}, {-5, Days::Make(2003, 2, 28)},
        {5, Days::Make(2013, 2, 28)},  {4, Days::Make(2012, 2, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.years);
        EXPECT_EQ(JournalWindowRules::StepYears(leapDay, c.years), c.expected);
    }
}

class JournalMonthDays : public JournalRoutine {};

TEST_F(JournalMonthDays, EachDayWithEntriesOnceAndOnlyInTheMonth)
{
    const QString insert =
        QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, '', 'x', ?)");
    // 28 February and 1 April lie one day outside March on either side, and 1 March comes three
    // times under two topics, so a wrong month limit or a repeated day would show in the lists
    // below.
    for (const auto& [day, topic] : std::vector<std::pair<DayNumber, int>>{
             {Days::Make(2025, 2, 28), 0}, {Days::Make(2025, 3, 1), 2}, {Days::Make(2025, 3, 1), 0},
             {Days::Make(2025, 3, 1), 0}, {Days::Make(2025, 3, 31), 2}, {Days::Make(2025, 4, 1), 0}})
        exec(insert, {day, topic});
    EXPECT_EQ(JournalWindowRules::DaysWithEntries(file, 3, 2025, std::nullopt), (QList<int>{1, 31}));
    // Topic 0 is a real filter, the default topic, and differs from nullopt, which takes every
    // topic. Its rows are 28 February, 1 March twice and 1 April, which leaves only day 1.
    EXPECT_EQ(JournalWindowRules::DaysWithEntries(file, 3, 2025, 0), QList<int>{1});
    EXPECT_EQ(JournalWindowRules::DaysWithEntries(file, 3, 2025, 2), (QList<int>{1, 31}));
    EXPECT_EQ(JournalWindowRules::DaysWithEntries(file, 5, 2025, std::nullopt), QList<int>{});
}

} // namespace
