// The Recurrences row: defaults, start-time slots, and storing and loading
// through a routine file.

#include "items/ItemRef.h"
#include "items/cRecurrence.h"
#include "engine/Occurrences.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "routine/RoutineCreation.h"
#include "schema/RoutineSchema.h"
#include "services/Goal.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Slots count from 1 at midnight in steps of a quarter hour, so 0, 1 and 14 share slot 1 and 15
// starts slot 2. A negative time is held at slot 1.
TEST(cRecurrence, SetStartTimeMinutesGivesTheSlot)
{
    struct Case { short minutes; int slot; };
    const Case cases[] = {{0, 1}, {-30, 1}, {1, 1}, {14, 1}, {15, 2}, {360, 25}, {1425, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        cRecurrence r;
        r.SetStartTimeMinutes(c.minutes);
        EXPECT_EQ(r.STime, c.slot);
        // The way back holds for whole quarter hours from 0 up. Minute 14 becomes slot 1, which
        // reads as 0, and -30 also reads as 0.
        if (c.minutes >= 0 && c.minutes % 15 == 0) {
            EXPECT_EQ(r.StartTimeMinutes(), c.minutes);
        }
    }
}

TEST(cRecurrence, SetDefaultsResetsThePatternAndKeepsTheCallersValues)
{
    // SetDefaults reads both of these globals: today's date fills the date fields and the
    // prime-time start gives the start slot. They must be set before the call.
    ProgramState::current().TodayDate = Days::Make(2008, 1, 7);
    cRoutine::instance().CalendarPrimeTimeStart = 360;
    cRecurrence r;
    // The first three values belong to the caller and must survive SetDefaults. The two pattern
    // values after them must not, or a reused object would carry old days into a new pattern.
    r.EventStyle = 4;
    r.WasCancelled = true;
    r.FileName = QStringLiteral("x.vtr");
    r.Pattern.MonthDOM = QStringLiteral("01");
    r.Pattern.Weekdays.DoFri = true;
    r.SetDefaults();

    EXPECT_EQ(r.Id, -1);
    EXPECT_EQ(r.EventId, -1);
    // 360 minutes, the prime-time start set above, is slot 360 / 15 + 1 = 25.
    EXPECT_EQ(r.STime, 25);
    for (DayNumber date : {r.Pattern.SDate, r.Pattern.ADate, r.CreateDate, r.LastDatePerformed, r.LastResultUpdate})
        EXPECT_EQ(date, ProgramState::current().TodayDate);
    EXPECT_EQ(r.Pattern.RecStyle, 1);
    EXPECT_EQ(r.Pattern.RecSubStyle, 1);
    EXPECT_EQ(r.Pattern.Every, 1);
    EXPECT_EQ(r.Pattern.ADateStyle, 3);
    EXPECT_EQ(r.Pattern.NumOccurrences, 15);
    EXPECT_EQ(r.Duration, 15);
    EXPECT_FALSE(r.Pattern.Weekdays.any());
    EXPECT_TRUE(r.Pattern.MonthDOM.isEmpty());
    EXPECT_EQ(r.Pattern.MonthWOM, 1);
    EXPECT_EQ(r.Pattern.MonthDOW, 2);
    EXPECT_EQ(r.ContributionStyle, 2);
    EXPECT_EQ(r.IncreaseFrom, 2);
    EXPECT_EQ(r.EventStyle, 4);
    EXPECT_TRUE(r.WasCancelled);
    EXPECT_EQ(r.FileName, QStringLiteral("x.vtr"));
}

class StoredRecurrence : public ::testing::Test {
protected:
    // Creates a file that holds the Recurrences table and nothing else, so these tests can't
    // depend on events or occurrences being stored beside it.
    void SetUp() override
    {
        path = folder.file(QStringLiteral("Test.vtr"));
        db::Database d = db::Database::create(path);
        ASSERT_TRUE(RoutineCreation::AppendTable(d, RoutineSchema::Recurrences()));
    }

    // A recurrence with a distinct value in every stored field.
    cRecurrence sample() const
    {
        cRecurrence r;
        r.FileName = path;
        // The event's Id is far above the first row Ids of a new table, so a lookup that mixes up
        // Id and EventId finds nothing instead of passing by luck.
        r.EventId = 41;
        r.Pattern.RecStyle = 3;
        r.Pattern.RecSubStyle = 5;
        r.Pattern.ADateStyle = 2;
        r.SDatePreset = 17;
        r.Pattern.ADatePreset = 5;
        // The dates are plain day numbers and differ from one another, so two swapped date columns
        // would be seen.
        r.CreateDate = 39450;
        r.Pattern.SDate = 39455;
        r.Pattern.ADate = 39800;
        r.STime = 37;
        r.Duration = 90;
        r.Pattern.NumOccurrences = 10;
        r.Pattern.Every = 3;
        r.Pattern.Weekdays.DoMon = r.Pattern.Weekdays.DoThu = true;
        r.Pattern.MonthDOM = QStringLiteral("01, 15, Last Day");
        r.Pattern.MonthWOM = 2;
        r.Pattern.MonthDOW = 3;
        r.Pattern.YearDOM = 15;
        r.Pattern.YearWOM = 4;
        r.Pattern.YearDOW = 9;
        r.Pattern.YearMonth = 11;
        r.PerformanceTrack = true;
        r.ContributionQuestion = QStringLiteral("How many pages?");
        // This and the other fractions used here (0.5, 100.5, 1.25) are exact in binary, so
        // storing them brings in no rounding of its own.
        r.ContributionGoal = 2.5f;
        r.ContributionStyle = 1;
        r.IncreaseRate = 0.5f;
        r.IncreaseStyle = 2;
        r.IncreaseFrom = 1;
        r.DestinationGoal = 100.5f;
        r.NumberStyle = 2;
        r.MinContribution = 1.25f;
        r.MaxContribution = 8;
        r.LastDatePerformed = 39451;
        r.LastResultUpdate = 39452;
        return r;
    }

    // Compares what the row stores. Id, FileName and EventStyle are left out: the tests check the
    // Id where it matters, and EventStyle is the caller's value, which a load does not change.
    static void expectSamePattern(const cRecurrence& a, const cRecurrence& b)
    {
        EXPECT_EQ(a.EventId, b.EventId);
        EXPECT_EQ(a.Pattern.RecStyle, b.Pattern.RecStyle);
        EXPECT_EQ(a.Pattern.RecSubStyle, b.Pattern.RecSubStyle);
        EXPECT_EQ(a.Pattern.ADateStyle, b.Pattern.ADateStyle);
        EXPECT_EQ(a.SDatePreset, b.SDatePreset);
        EXPECT_EQ(a.Pattern.ADatePreset, b.Pattern.ADatePreset);
        EXPECT_EQ(a.CreateDate, b.CreateDate);
        EXPECT_EQ(a.Pattern.SDate, b.Pattern.SDate);
        EXPECT_EQ(a.Pattern.ADate, b.Pattern.ADate);
        EXPECT_EQ(a.STime, b.STime);
        EXPECT_EQ(a.Duration, b.Duration);
        EXPECT_EQ(a.Pattern.NumOccurrences, b.Pattern.NumOccurrences);
        EXPECT_EQ(a.Pattern.Every, b.Pattern.Every);
        EXPECT_EQ(a.Pattern.Weekdays, b.Pattern.Weekdays);
        EXPECT_EQ(a.Pattern.MonthDOM, b.Pattern.MonthDOM);
        EXPECT_EQ(a.Pattern.MonthWOM, b.Pattern.MonthWOM);
        EXPECT_EQ(a.Pattern.MonthDOW, b.Pattern.MonthDOW);
        EXPECT_EQ(a.Pattern.YearDOM, b.Pattern.YearDOM);
        EXPECT_EQ(a.Pattern.YearWOM, b.Pattern.YearWOM);
        EXPECT_EQ(a.Pattern.YearDOW, b.Pattern.YearDOW);
        EXPECT_EQ(a.Pattern.YearMonth, b.Pattern.YearMonth);
        EXPECT_EQ(a.PerformanceTrack, b.PerformanceTrack);
        EXPECT_EQ(a.ContributionQuestion, b.ContributionQuestion);
        EXPECT_FLOAT_EQ(a.ContributionGoal, b.ContributionGoal);
        EXPECT_EQ(a.ContributionStyle, b.ContributionStyle);
        EXPECT_FLOAT_EQ(a.IncreaseRate, b.IncreaseRate);
        EXPECT_EQ(a.IncreaseStyle, b.IncreaseStyle);
        EXPECT_EQ(a.IncreaseFrom, b.IncreaseFrom);
        EXPECT_FLOAT_EQ(a.DestinationGoal, b.DestinationGoal);
        EXPECT_EQ(a.NumberStyle, b.NumberStyle);
        EXPECT_FLOAT_EQ(a.MinContribution, b.MinContribution);
        EXPECT_FLOAT_EQ(a.MaxContribution, b.MaxContribution);
        EXPECT_EQ(a.LastDatePerformed, b.LastDatePerformed);
        EXPECT_EQ(a.LastResultUpdate, b.LastResultUpdate);
    }

    // Each test gets its own folder, and both ports record what the code under test would
    // otherwise show or sound to the user.
    TempFolder folder;
    QString path;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

TEST_F(StoredRecurrence, AddLoadAndUpdateKeepEveryField)
{
    cRecurrence stored = sample();
    stored.Id = -1;
    stored.AddToDatabase(Occurrences::Initialize);
    ASSERT_GT(stored.Id, 0);

    // Starts from a fresh object with just a file and an event, so the fields compared below must
    // have come from the row. The load also has to fill in the row's Id, which the Update further
    // down relies on.
    cRecurrence byEvent;
    byEvent.FileName = path;
    byEvent.EventId = 41;
    // Set before the load to show that loading leaves it alone; the check for 4 follows.
    byEvent.EventStyle = 4;
    byEvent.LoadFromEventId();
    EXPECT_EQ(byEvent.Id, stored.Id);
    EXPECT_EQ(byEvent.EventStyle, 4);
    expectSamePattern(byEvent, stored);

    byEvent.Pattern.Every = 2;
    byEvent.Pattern.MonthDOM = QStringLiteral("Last Day");
    byEvent.Update(Occurrences::RebuildAfterChange);
    // A third object, loaded by Id, reads back what Update wrote. Comparing with byEvent shows
    // that the two changed fields arrived and that the others were not lost on the way.
    cRecurrence byId;
    byId.FileName = path;
    byId.Id = stored.Id;
    byId.Load();
    expectSamePattern(byId, byEvent);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(feedback.beeps, 0);

    // YearDOM is a text column holding the day's digits.
    db::Database d = db::Database::open(path);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT YearDOM FROM Recurrences")).toString(), QStringLiteral("15"));
    // True is stored as -1, not 1, so a query that compares a flag column with 1 would miss it.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT DoMon FROM Recurrences")).toInt(), -1);
}

TEST_F(StoredRecurrence, LoadWithoutARowBeepsAndKeepsTheValues)
{
    // The table is empty, so 12 matches nothing. The load then sets Id to -1 and leaves the
    // sample's values in place, which a fresh sample() confirms.
    cRecurrence r = sample();
    r.Id = 12;
    r.Load();
    EXPECT_EQ(r.Id, -1);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(messages.count(), 0);
    expectSamePattern(r, sample());

    // The same by event: the Id is dropped, but the EventId the search went by stays, so the
    // object still knows its event.
    cRecurrence byEvent = sample();
    byEvent.Id = 5;
    byEvent.LoadFromEventId();
    EXPECT_EQ(byEvent.Id, -1);
    EXPECT_EQ(byEvent.EventId, 41);

    cRecurrence missing = sample();
    missing.Id = 3;
    missing.Update(Occurrences::RebuildAfterChange);  // no row: a beep, nothing written
    // The count runs on through the test: one beep for Load, one for LoadFromEventId and one for
    // Update.
    EXPECT_EQ(feedback.beeps, 3);
}

// The one loader reads a recurrence by the event it belongs to: the ref
// names the event, and the answer says whether a row was found.
TEST_F(StoredRecurrence, LoadItemFindsARecurrenceByItsEvent)
{
    cRecurrence stored = sample();
    stored.Id = -1;
    stored.AddToDatabase(Occurrences::Initialize);
    ASSERT_GT(stored.Id, 0);

    cRecurrence found;
    // The 41 in the ref is the event's Id, because the key says EventId. The ref also supplies the
    // file, since found has no FileName of its own yet.
    EXPECT_TRUE(LoadItem(ItemRef{path, ItemTypeCode::Appointment, 41}, found, LoadKey::EventId));
    EXPECT_EQ(found.Id, stored.Id);
    EXPECT_EQ(found.EventId, 41);
    expectSamePattern(found, stored);

    // An event without a recurrence, though its Id is the row's own.
    ASSERT_NE(stored.Id, 41);
    cRecurrence missing;
    // Here the row's own Id is passed as if it were an event's. A loader that ignored the key
    // would find the row and answer true.
    EXPECT_FALSE(LoadItem(ItemRef{path, ItemTypeCode::None, stored.Id}, missing, LoadKey::EventId));
    EXPECT_EQ(missing.Id, -1);
    // The one beep is from the miss; the successful load above made none.
    EXPECT_EQ(feedback.beeps, 1);
}

TEST_F(StoredRecurrence, NullColumnsLeaveTheValuesAndBadValuesAreReported)
{
    {
        db::Database d = db::Database::open(path);
        // First of two rows in a new table, so it gets Id 1 and the next gets Id 2. Columns not
        // named stay null, MinContribution among them.
        d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, YearDOM, YearWOM) VALUES (7, 4, '15', 3)"));
        d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, YearDOM, YearWOM) VALUES (8, 4, 'x', 3)"));
    }
    cRecurrence r;
    r.FileName = path;
    // No default, and null in the row, so it must still be 1.5 after the load. YearDOM, stored as
    // the text '15', must arrive as the number 15.
    r.MinContribution = 1.5f;
    r.EventId = 7;
    r.LoadFromEventId();
    EXPECT_EQ(r.Pattern.YearDOM, 15);
    EXPECT_EQ(r.Pattern.YearWOM, 3);
    EXPECT_FLOAT_EQ(r.MinContribution, 1.5f);

    // A YearDOM that is no number fails the load: reported under the load's
    // label, the columns after it keep their values and Id is kept.
    cRecurrence bad;
    bad.FileName = path;
    bad.EventId = 8;
    bad.LoadFromEventId();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cRecurrence - Load")));
    // Shows how far the load got. RecStyle is read before YearDOM and has its 4, while YearWOM
    // comes after it and stays at 0 although the row holds 3. The Id was already taken from the
    // row and is 2.
    EXPECT_EQ(bad.Pattern.RecStyle, 4);
    EXPECT_EQ(bad.Pattern.YearWOM, 0);
    EXPECT_EQ(bad.Id, 2);
    EXPECT_EQ(ProgramState::current().LastErrorAction, 3);
}

} // namespace
