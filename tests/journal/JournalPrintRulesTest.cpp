// Journal printing without the screen: the query builder over a fixture of
// entries in three topics, checked by the rows each query returns; the start
// of a range of previous days, weeks, months, quarters and years; the
// count's step; which entries a print takes and how they fall into jobs.

#include "JournalFixture.h"

#include "journal/JournalPrintPlan.h"
#include "journal/JournalPrintRules.h"
#include "journal/basJournal.h"

#include <set>

using namespace journaltest;

namespace {

// The kEntries array built from these rows serves twice: SetUp stores it in the Journal table, and
// the operator test filters it again to work out the rows a query should return. A row added or
// moved therefore changes both the data and the expectations, and shifts the positions the
// entry-row test checks.
struct Entry {
    DayNumber date;
    qint32 topic;
    const char* text;
};

// The entry-row test spells this day out as "Mar. 10, 2025", so moving D means changing those
// texts too.
const DayNumber D = Days::Make(2025, 3, 10);

// Two topics on D, consecutive entries of one topic the day after, others
// around them; topic 5 has a row, topic 6 has none.
const Entry kEntries[] = {
    {D - 1, 0, "before"}, {D, 0, "mine"}, {D, 5, "work"}, {D + 1, 5, "work again"}, {D + 1, 5, "work third"},
    {D + 2, 6, "gone topic"},
};

class JournalPrintRoutine : public JournalRoutine {
protected:
    void SetUp() override
    {
        JournalRoutine::SetUp();
        // Topic 0 gets no row here either; its name is the one passed to LoadEntryRows.
        exec(QStringLiteral("INSERT INTO JournalTopics (Id, Topic, ParentId, ParentType) VALUES (5, 'Work', 0, 10)"));
        for (const Entry& e : kEntries)
            exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, ?)"),
                 {e.date, QStringLiteral("<p>%1</p>").arg(QLatin1String(e.text)), QLatin1String(e.text), e.topic});
    }

    // The texts the entries of a range hold, in the order they are read.
    QStringList run(const JournalRange& range)
    {
        db::Database d = db::Database::open(file);
        QStringList texts;
        // FContents is stored as "<p>mine</p>"; dropping three characters in front and four behind
        // leaves "mine", so an entry with other markup would come out cut wrongly.
        cJournal::ReadRange(d, range, cJournal::Texts::With,
                            [&](const cJournal& entry) { texts << entry.FContents.mid(3).chopped(4); });
        return texts;
    }
};

TEST_F(JournalPrintRoutine, EachOperatorAndTopicSelectsItsRows)
{
    const DayNumber first = D, second = D + 1;
    // Each operator is paired with its date rule written out by hand, so the expectation does not
    // come from the query builder. Between takes in both ends: without a topic, D to D + 1 gives
    // "mine", "work", "work again" and "work third".
    const struct {
        int op;
        std::function<bool(DayNumber)> dateRule;
    } operators[] = {
        {basJournal::Before, [&](DayNumber d) { return d < first; }},
        {basJournal::After, [&](DayNumber d) { return d > first; }},
        {basJournal::Between, [&](DayNumber d) { return d >= first && d <= second; }},
        {basJournal::All, [](DayNumber) { return true; }},
        {basJournal::On, [&](DayNumber d) { return d == first; }},
    };
    for (const auto& o : operators) {
        // Topic -1 means no filter, while 0 is a real topic: On with topic 0 must give just
        // "mine", and with -1 both "mine" and "work".
        for (const qint32 topic : {-1, 0, 5}) {
            SCOPED_TRACE(testing::Message() << "operator " << o.op << ", topic " << topic);
            QStringList expected;
            for (const Entry& e : kEntries) {
                // Operator All takes no topic either.
                const bool topicPasses = topic < 0 || o.op == basJournal::All || e.topic == topic;
                if (o.dateRule(e.date) && topicPasses)
                    expected << QLatin1String(e.text);
            }
            const auto range = basJournal::BuildJournalQuery(o.op, first, second, topic);
            // The range is dereferenced next, so an empty one has to end the test here.
            ASSERT_TRUE(range);
            // The lists are compared in order, so kEntries has to stand in the order the entries
            // are read.
            EXPECT_EQ(run(*range), expected);
        }
    }
    for (const qint32 topic : {-1, 0, 5})
        EXPECT_FALSE(basJournal::BuildJournalQuery(7, first, second, topic)) << "an unknown operator gives no query";
}

TEST(JournalPrintRules, PeriodStartGoesBackByTheUnit)
{
    using JournalPrintRules::PeriodStart;
    // Months, quarters and years step by the calendar and fall back to the last day of a shorter
    // month: 31 May less three months would be 31 February, which becomes 29 February in the leap
    // year 2008. Days and weeks are plain subtraction, 31 - 14 = 17 for two weeks.
    const struct {
        const char* name;
        DayNumber today;
        int count;
        const char* unit;
        DayNumber expected;
    } cases[] = {
        {"one day back is yesterday", Days::Make(2008, 3, 31), 1, "d", Days::Make(2008, 3, 30)},
        {"a month back from 31 March is 29 February", Days::Make(2008, 3, 31), 1, "m", Days::Make(2008, 2, 29)},
        {"a year back from 29 February is 28 February", Days::Make(2008, 2, 29), 1, "yyyy", Days::Make(2007, 2, 28)},
        {"a quarter back keeps the day", Days::Make(2008, 5, 15), 1, "q", Days::Make(2008, 2, 15)},
        {"a quarter back from 31 May ends February", Days::Make(2008, 5, 31), 1, "q", Days::Make(2008, 2, 29)},
        {"two weeks back", Days::Make(2008, 3, 31), 2, "ww", Days::Make(2008, 3, 17)},
        {"minus one day moves forward", Days::Make(2008, 3, 31), -1, "d", Days::Make(2008, 4, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PeriodStart(c.today, c.count, QLatin1String(c.unit)), c.expected);
    }
}

TEST(JournalPrintRules, CountStepFollowsTheCount)
{
    // The counts sit on both sides of each threshold, 29 and 30, 59 and 60, 119 and 120. Zero and
    // negative counts take the widest step, 30, not the step of the small counts.
    const std::pair<int, int> cases[] = {{1, 1}, {29, 1}, {30, 5}, {59, 5}, {60, 15}, {119, 15},
                                         {120, 30}, {0, 30}, {-5, 30}};
    for (const auto& [count, step] : cases)
        EXPECT_EQ(JournalPrintRules::CountStep(count), step) << "count " << count;
}

TEST(JournalPrintRules, RangesEnableTheirControls)
{
    using JournalPrintRules::ControlsFor;
    // The argument is the position of the range choice in the dialog: 0 the journal's date, 1 a
    // range of dates, 2 the ticked entries, 3 the previous period.
    EXPECT_FALSE(ControlsFor(0).Dates || ControlsFor(0).Separate || ControlsFor(0).Entries);
    EXPECT_TRUE(ControlsFor(1).Dates && ControlsFor(1).Separate && ControlsFor(1).Topics);
    EXPECT_TRUE(ControlsFor(2).Entries && !ControlsFor(2).Topics) << "the ticked entries keep the topic but not its box";
    EXPECT_TRUE(ControlsFor(3).Count && !ControlsFor(3).Dates);
}

TEST_F(JournalPrintRoutine, EntryRowsNameTheTopicFromOneRead)
{
    db::Database d = db::Database::open(file);
    const auto rows = JournalPrintRules::LoadEntryRows(d, QStringLiteral("Topic:"), QStringLiteral("James' Journal"));
    // Rows are read by position up to 5 below, so a wrong count must stop the test first.
    ASSERT_EQ(rows.size(), std::size(kEntries));
    EXPECT_EQ(rows[1].Text, QStringLiteral("Mar. 10, 2025 - Topic: James' Journal"));
    EXPECT_EQ(rows[2].Text, QStringLiteral("Mar. 10, 2025 - Topic: Work"));
    EXPECT_EQ(rows[5].Text, QStringLiteral("Mar. 12, 2025 - Topic: ")) << "a topic without its row has no name";
    std::set<qint32> ids;
    // A set drops duplicates, so an Id carried by two rows would leave it smaller than the list.
    for (const auto& row : rows)
        ids.insert(row.Id);
    EXPECT_EQ(ids.size(), rows.size()) << "each row carries its own entry";
}

} // namespace
