// The roll-over menu's captions: each weekday's name and the date the
// roll-over command gives an item of the date, over the turn of a month and
// of a year, and a weekday name the strings database lacks.

#include "mainwindow/RollOverCaptions.h"
#include "platform/db/Database.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/TempFolder.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Sets the process-wide state the captions are read under: default locale, strings path and user
// copy path. Google Test builds a new fixture for each test, so a change one test makes to its
// paths is made again from the start for the next.
class RollOverCaptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected captions carry English month abbreviations such as "Jan.", so they must not
        // depend on the locale of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("user-strings.vtt")));
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the lookup connection is let go
        // before the temporary folder that may hold its database.
        cTranslator::ReleaseLookupConnection();
        QLocale::setDefault(QLocale::c());
    }

    ProgramStateGuard state;
    TempFolder tmp;
};

// Keeps the order of the menu, Sunday at index 0 to Saturday at index 6, and drops the commands.
QStringList captionsOf(DayNumber itemDate, DayNumber today)
{
    QStringList captions;
    for (const RollOverCaption& item : UpdateRollOverMenu(itemDate, today))
        captions << item.caption;
    return captions;
}

} // namespace

TEST_F(RollOverCaptionsTest, EachWeekdayShowsTheDateTheCommandGives)
{
    // Wednesday 16 January 2008.
    const DayNumber today = Days::Make(2008, 1, 16);
    // Pins the day numbering itself; the cases below are built from it.
    ASSERT_EQ(today, 39463);
    struct Case {
        const char* name;
        DayNumber itemDate;
        DayNumber today;
        QStringList captions;
    };
    // Each caption gives the first such weekday after the later of the item's date and yesterday.
    // With today the 16th, an item of the 10th counts from the 15th, so Wednesday is the 16th; an
    // item of the 16th counts from the 16th, so Wednesday is the 23rd.
    const Case cases[] = {
        {"an item dated today: its weekday a week on", today, today,
         {"Sunday -> Jan. 20, 2008", "Monday -> Jan. 21, 2008", "Tuesday -> Jan. 22, 2008",
          "Wednesday -> Jan. 23, 2008", "Thursday -> Jan. 17, 2008", "Friday -> Jan. 18, 2008",
          "Saturday -> Jan. 19, 2008"}},
        {"an item of 10 January: counted from yesterday, so today comes first", Days::Make(2008, 1, 10), today,
         {"Sunday -> Jan. 20, 2008", "Monday -> Jan. 21, 2008", "Tuesday -> Jan. 22, 2008",
          "Wednesday -> Jan. 16, 2008", "Thursday -> Jan. 17, 2008", "Friday -> Jan. 18, 2008",
          "Saturday -> Jan. 19, 2008"}},
        {"an item of Tuesday 29 January: over the month's end", Days::Make(2008, 1, 29), today,
         {"Sunday -> Feb. 03, 2008", "Monday -> Feb. 04, 2008", "Tuesday -> Feb. 05, 2008",
          "Wednesday -> Jan. 30, 2008", "Thursday -> Jan. 31, 2008", "Friday -> Feb. 01, 2008",
          "Saturday -> Feb. 02, 2008"}},
        {"an old item on Sunday 28 December 2008: over the year's end", Days::Make(2008, 11, 3),
         Days::Make(2008, 12, 28),
         {"Sunday -> Dec. 28, 2008", "Monday -> Dec. 29, 2008", "Tuesday -> Dec. 30, 2008",
          "Wednesday -> Dec. 31, 2008", "Thursday -> Jan. 01, 2009", "Friday -> Jan. 02, 2009",
          "Saturday -> Jan. 03, 2009"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(captionsOf(c.itemDate, c.today), c.captions);
    }

    // The items, Sunday to Saturday; today is the program's by default.
    ProgramState::current().TodayDate = today;
    const auto items = UpdateRollOverMenu(today);
    EXPECT_EQ(items[0].command, QStringLiteral("mnuOccurrencesRollOverToSunday"));
    EXPECT_EQ(items[3].command, QStringLiteral("mnuOccurrencesRollOverToWednesday"));
    EXPECT_EQ(items[6].command, QStringLiteral("mnuOccurrencesRollOverToSaturday"));
    EXPECT_EQ(items[3].caption, QStringLiteral("Wednesday -> Jan. 23, 2008"));
}

TEST_F(RollOverCaptionsTest, AWeekdayNameTheStringsLackReadsNotAvailable)
{
    // The row is deleted from a copy, as the built strings serve the other tests too.
    const QString copy = CopyBuiltStrings(tmp.file(QStringLiteral("strings.vtt")));
    {
        // The inner block closes this connection before the translator reads the copy.
        db::Database d = db::Database::open(copy);
        d.execute(QStringLiteral("DELETE FROM Strings WHERE Key = ?"), {QStringLiteral("Friday")});
    }
    // Drops a connection that may still be open on the earlier strings, so that the next lookup
    // goes by the path set below.
    cTranslator::ReleaseLookupConnection();
    ProgramState::current().StringsDBPath = copy;

    const DayNumber today = Days::Make(2008, 1, 16);
    const QStringList captions = captionsOf(today, today);
    // Only the name falls back; the date is still worked out, two days after Wednesday the 16th.
    // Thursday, whose row remains, keeps its name.
    EXPECT_EQ(captions[5], QStringLiteral("n/a -> Jan. 18, 2008"));
    EXPECT_EQ(captions[4], QStringLiteral("Thursday -> Jan. 17, 2008"));
}
