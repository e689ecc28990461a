// Contribution goals and unscheduled contributions: the goal grown from the
// last earlier row, and the two steps around the contribution dialog with a
// scripted dialog in its place.

#include "EventTestSupport.h"

#include "engine/ContributionGoal.h"
#include "items/ContributionDialogPort.h"
#include "items/ContributionEntry.h"
#include "items/ContributionFlows.h"
#include "items/cRecurrence.h"
#include "testsupport/TriggersRun.h"

#include <deque>
#include <optional>

using eventtest::d;

namespace {

// Works on bare rows: the tests insert a recurrence and earlier occurrences, then ask for the goal
// of an occurrence that is itself never stored.
class ContributionGoal : public eventtest::EventRoutine {
protected:
    static constexpr int kEvent = 6;

    // The floats are widened, not rounded to decimals, so the file holds exactly the value of the
    // float passed in.
    void AddRecurrence(float goal, short from, short style, float rate, float minimum, float maximum)
    {
        InsertRow(QStringLiteral("Recurrences"), {{"EventId", kEvent},
                                                  {"ContributionGoal", double(goal)},
                                                  {"IncreaseFrom", from},
                                                  {"IncreaseStyle", style},
                                                  {"IncreaseRate", double(rate)},
                                                  {"MinContribution", double(minimum)},
                                                  {"MaxContribution", double(maximum)}});
    }

    // The goal of an occurrence on the date; the caller's value stands
    // before the call.
    float GoalOn(DayNumber date, float callersGoal = 99)
    {
        // The default of 99 serves as a marker: getting it back means the call left the goal
        // alone, while 0 means it wrote a 0.
        cOccurrence o;
        o.SetDefaults();
        o.FileName = file;
        o.EventId = kEvent;
        o.ADate = date;
        o.ContributionGoal = callersGoal;
        Occurrences::SetContributionGoal(o);
        return o.ContributionGoal;
    }
};

TEST_F(ContributionGoal, GrownFromTheLastEarlierRow)
{
    const DayNumber jan10 = d(2008, 1, 10), jan20 = d(2008, 1, 20);
    // The amounts and the made flag are QVariants so that a case can store Null, which differs
    // from 0 here.
    struct Row {
        DayNumber orig, aDate;
        QVariant goal, actual, made;
        bool deleted = false;
    };
    // Each case asks for the goal on 20 January 2008, so a row counts as earlier only if its ADate
    // is before that day; orig only decides between rows with the same ADate.
    struct Case {
        const char* name;
        float goal;  // the recurrence's
        short from, style;
        float rate, minimum, maximum;
        std::vector<Row> rows;
        float expected;
    };
    // True is stored as -1, and a default QVariant goes in as Null.
    const QVariant yes = -1, no = 0, null;
    // From 1 takes the base from the last earlier row's goal, from 2 from its actual amount if it
    // was made and otherwise from its goal. Style 1 adds the rate, style 2 the base times the
    // rate, and the sum is then held between minimum and maximum: base 10 at rate 10 gives 10 +
    // 100 = 110, held to 50. With from or style 0 nothing grows and the limits are skipped, so 500
    // stands above a maximum of 100.
    const Case cases[] = {
        {"no earlier row: the recurrence's goal", 5, 1, 1, 2, 0, 100, {}, 5},
        {"increase from 0: the recurrence's goal, no limits", 500, 0, 1, 2, 0, 100, {{jan10, jan10, 10, null, no}}, 500},
        {"style 0: the recurrence's goal, no limits", 500, 1, 0, 2, 0, 100, {{jan10, jan10, 10, null, no}}, 500},
        {"style 1: 10 + 2", 5, 1, 1, 2, 0, 100, {{jan10, jan10, 10, null, no}}, 12},
        {"style 2: 10 + 10 x 0.5", 5, 1, 2, 0.5f, 0, 100, {{jan10, jan10, 10, null, no}}, 15},
        {"style 2: 110 held to 50", 5, 1, 2, 10, 0, 50, {{jan10, jan10, 10, null, no}}, 50},
        {"style 1: -2 raised to 1", 5, 1, 1, -5, 1, 100, {{jan10, jan10, 3, null, no}}, 1},
        {"a maximum of 0 holds a positive goal to 0", 5, 1, 1, 2, 0, 0, {{jan10, jan10, 10, null, no}}, 0},
        {"an unknown style keeps the caller's goal", 5, 1, 3, 2, 0, 100, {{jan10, jan10, 10, null, no}}, 99},
        {"from the actual when made: base 7", 5, 2, 1, 0, 0, 100, {{jan10, jan10, 9, 7, yes}}, 7},
        {"from the actual when not made: base 9", 5, 2, 1, 0, 0, 100, {{jan10, jan10, 9, 7, no}}, 9},
        {"from the actual, made Null: base 9", 5, 2, 1, 0, 0, 100, {{jan10, jan10, 9, 7, null}}, 9},
        {"an unknown origin grows from 0", 5, 3, 1, 4, 0, 100, {{jan10, jan10, 9, 7, yes}}, 4},
        {"a row on the same date is not earlier", 5, 1, 1, 1, 0, 100,
         {{jan10, jan10, 10, null, no}, {jan20, jan20, 30, null, no}}, 11},
        {"of two rows on one date the later pattern date is last", 5, 1, 1, 1, 0, 100,
         {{d(2008, 1, 9), jan10, 40, null, no}, {d(2008, 1, 8), jan10, 20, null, no}}, 41},
        {"the latest date wins over the insertion order", 5, 1, 1, 1, 0, 100,
         {{d(2008, 1, 15), d(2008, 1, 15), 60, null, no}, {jan10, jan10, 10, null, no}}, 61},
        {"an unscheduled row as base, from its goal", 5, 1, 1, 1, 0, 100, {{jan10, jan10, 0, 8, yes}}, 1},
        {"an unscheduled row as base, from its amount", 5, 2, 1, 1, 0, 100, {{jan10, jan10, 0, 8, yes}}, 9},
        {"a deleted row still gives the base", 5, 1, 1, 1, 0, 100, {{jan10, jan10, 10, null, no, true}}, 11},
    };
    // The cases share one file, so both tables are emptied first; a row left from the last case
    // could become the base of this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            db::Database db = db::Database::open(file);
            db.execute(QStringLiteral("DELETE FROM Occurrences"));
            db.execute(QStringLiteral("DELETE FROM Recurrences"));
        }
        AddRecurrence(c.goal, c.from, c.style, c.rate, c.minimum, c.maximum);
        for (const Row& r : c.rows) {
            InsertOccurrence(kEvent, r.orig, r.aDate,
                             {{"ContributionGoal", r.goal}, {"ActualContribution", r.actual},
                              {"ContributionMade", r.made}, {"IsDeleted", r.deleted ? -1 : 0}});
        }
        // Exact comparison works because each expected value is a whole number, which a float
        // holds without rounding.
        EXPECT_EQ(GoalOn(jan20), c.expected);
    }
    // The unknown style and the unknown origin are ordinary results too and must not raise a
    // message.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ContributionGoal, SumsInDoubleStoredAsSingle)
{
    // 0.1 + 0.2 in single precision differs from the sum taken in double and
    // rounded once.
    AddRecurrence(5, 1, 1, 0.2f, 0, 100);
    // Stored as the exact value of 0.1f, as AddRecurrence does with the rate, so the sum starts
    // from the same numbers as the expected value below.
    InsertOccurrence(kEvent, d(2008, 1, 5), d(2008, 1, 5), {{"ContributionGoal", double(0.1f)}});
    EXPECT_EQ(GoalOn(d(2008, 1, 6)), float(double(0.1f) + double(0.2f)));
}

TEST_F(ContributionGoal, AMissingRecurrenceGivesZeroAndANullAmountIsAFailure)
{
    // There is an earlier row but no recurrence yet. The caller's 99 has to be replaced by 0,
    // without a message.
    InsertOccurrence(kEvent, d(2008, 1, 5), d(2008, 1, 5), {{"ContributionGoal", 10}});
    EXPECT_EQ(GoalOn(d(2008, 1, 6)), 0);
    EXPECT_EQ(messages.count(), 0);

    AddRecurrence(5, 1, 1, 2, 0, 100);
    // This row is later than the one of 5 January, so it is the base now; the 10 stored there is
    // not used in place of the Null.
    InsertOccurrence(kEvent, d(2008, 1, 7), d(2008, 1, 7), {});  // its goal Null
    EXPECT_EQ(GoalOn(d(2008, 1, 8), 42), 42) << "the goal keeps its value";
    // The first part raised no message, so this one comes from the Null goal alone.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cOccurrence - SetContributionGoal")));
}

// The contribution dialog as a script: it records what it was shown with
// and answers as a user would, writing as the dialog does on OK.
class ScriptedContributionDialog : public ContributionDialogPort {
public:
    // The occurrence is held as a copy, since Show may change the caller's after it was recorded.
    struct Shown {
        EditorMode mode;
        DayNumber startDate;
        cOccurrence occurrence;
    };
    // Answers true only when the store took the row, and changes the caller's occurrence only
    // then; after a cancel or a refusal it is as it was passed in.
    bool Show(cOccurrence& occurrence, EditorMode mode, DayNumber startDate, const Store& store) override
    {
        // Recorded before the answer is looked at, so a cancelled dialog counts as shown too.
        shown.push_back({mode, startDate, occurrence});
        if (!answer)
            return false;
        // Confirm works on a copy, because the store can still refuse and the caller's occurrence
        // must not hold values that were never saved.
        cOccurrence confirmed = occurrence;
        ContributionEntry::Confirm(confirmed, answer->first, answer->second);
        // A refused store keeps the dialog open; the script then cancels it.
        if (!store(confirmed))
            return false;
        occurrence = confirmed;
        return true;
    }

    std::optional<std::pair<DayNumber, float>> answer;  // empty: Cancel
    std::vector<Shown> shown;

private:
    ContributionDialogPort::Override m_installed{*this};
};

// The event begins on 3 January 2008, which the tests expect back as the dialog's start date. The
// dialog has no answer at first, so a test that sets none gets a Cancel.
class Contributions : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        eventId = RoutineBuilder::AddAppointment(file, {.text = QStringLiteral("Run 5 km"), .recurring = true,
                                                        .colour = 0x0000FF, .start = d(2008, 1, 3)});
    }
    ScriptedContributionDialog dialog;
    int eventId = 0;
};

TEST_F(Contributions, AnUnscheduledContributionIsARowOfItsOwn)
{
    // The cancelled pass runs first, while the table is still empty, so a count of 0 proves that
    // nothing was stored.
    dialog.answer.reset();
    EXPECT_FALSE(AddUnscheduledContribution(file, eventId));
    EXPECT_EQ(Count("Occurrences"), 0) << "Cancel stores nothing";
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].mode, EditorMode::Add);
    EXPECT_EQ(dialog.shown[0].startDate, d(2008, 1, 3)) << "dates from the event's start";

    dialog.answer = {d(2008, 1, 12), 4.5f};
    EXPECT_TRUE(AddUnscheduledContribution(file, eventId));
    ASSERT_EQ(Count("Occurrences"), 1);
    // Stored takes a table, a row id and a column; the first occurrence in the file is expected
    // under id 1.
    const int id = Stored("Occurrences", 1, "Id").toInt();
    const cOccurrence o = LoadedOccurrence(id);
    EXPECT_EQ(o.EventId, eventId);
    EXPECT_EQ(o.OccStyle, 4);
    EXPECT_EQ(o.Status, 3);
    EXPECT_TRUE(o.ContributionMade && o.PerformanceTrack && o.IsSDate && o.IsNextTaskOccurrence);
    EXPECT_FALSE(o.IsException || o.IsDeleted);
    // The text is built from the translated tag, a space and the event's own text, so the test
    // asks the translator instead of fixing the wording.
    EXPECT_EQ(o.Contents, cTranslator().GetContents(QStringLiteral("frmReport.UnscheduledTag")) + QStringLiteral(" Run 5 km"));
    EXPECT_EQ(o.ItemColor, 0x0000FF);
    // All three dates take the day given in the dialog; no earlier pattern date exists for a row
    // outside the schedule.
    EXPECT_EQ(o.ADate, d(2008, 1, 12));
    EXPECT_EQ(o.OrigADate, d(2008, 1, 12));
    EXPECT_EQ(o.SDate, d(2008, 1, 12));
    EXPECT_EQ(o.ActualContribution, 4.5f);
    // This is the kind of row the goal cases above use as base: with from 1 and a rate of 1, its
    // goal of 0 grows to 1.
    EXPECT_EQ(o.ContributionGoal, 0);
    // The creation and archive dates come from the test's today, not from the 12 January entered
    // in the dialog.
    EXPECT_EQ(o.CreateDate, today.day());
    EXPECT_EQ(o.ArchiveDate, today.day());
    EXPECT_EQ(o.PriorityId, 5);
    EXPECT_EQ(o.Duration, 15);
    EXPECT_EQ(o.STime, 0);
}

TEST_F(Contributions, AChangeMovesOnlyTheDateAndTheAmount)
{
    // The three dates differ from one another and ContributionMade starts as 0, so a field
    // overwritten by mistake or a flag not set shows below.
    const int id = InsertOccurrence(eventId, d(2007, 12, 20), d(2007, 12, 21),
                                    {{"SDate", d(2007, 12, 19)}, {"IsSDate", -1}, {"Status", 3},
                                     {"ActualContribution", 2.0}, {"ContributionMade", 0}, {"Event", "Run"}});
    dialog.answer.reset();
    EXPECT_FALSE(ChangeRecordedContribution(file, id));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].mode, EditorMode::Edit);
    EXPECT_EQ(dialog.shown[0].occurrence.ADate, d(2007, 12, 21));
    // Read straight from the table, as the occurrence handed to the dialog says nothing about what
    // was stored.
    EXPECT_EQ(Stored("Occurrences", id, "ADate").toInt(), d(2007, 12, 21)) << "Cancel stores nothing";

    dialog.answer = {d(2008, 1, 25), 6.25f};
    EXPECT_TRUE(ChangeRecordedContribution(file, id));
    const cOccurrence o = LoadedOccurrence(id);
    EXPECT_EQ(o.ADate, d(2008, 1, 25));
    EXPECT_EQ(o.ActualContribution, 6.25f);
    // The row began with 0 here, so confirming a change also marks the contribution as made.
    EXPECT_TRUE(o.ContributionMade);
    // Unlike in a new contribution, the pattern date and SDate do not follow the new day: ADate
    // goes to 25 January while these stay in December.
    EXPECT_EQ(o.OrigADate, d(2007, 12, 20));
    EXPECT_EQ(o.SDate, d(2007, 12, 19));
    EXPECT_EQ(o.Status, 3);
    EXPECT_EQ(o.Contents, QStringLiteral("Run"));
}

// A store the file refuses answers that nothing was stored, with one
// message naming the file, so the report is not rebuilt as if it had been.
TEST_F(Contributions, ARefusedStoreAnswersNothingStoredWithOneMessage)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    // Has to be inserted before the triggers exist, since refuseAdd would stop this row as well.
    const int id = InsertOccurrence(eventId, d(2008, 1, 10), d(2008, 1, 10), {{"Status", 3}, {"Event", "Run"}});
    {
        db::Database db = db::Database::open(file);
        // ABORT makes the statement fail and undoes what it did, so the code under test sees an
        // error and the table stays unchanged.
        db.execute(QStringLiteral("CREATE TRIGGER refuseAdd BEFORE INSERT ON Occurrences "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db.execute(QStringLiteral("CREATE TRIGGER refuseChange BEFORE UPDATE ON Occurrences "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // The script confirms, so the false expected below can only come from the refused store and
    // not from a Cancel.
    dialog.answer = {d(2008, 1, 12), 4.5f};
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "an unscheduled contribution" : "a recorded contribution changed");
        // Emptied for each pass, so the count of 1 holds for adding and for changing separately.
        messages.clear();
        EXPECT_FALSE(adding ? AddUnscheduledContribution(file, eventId) : ChangeRecordedContribution(file, id));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle")));
        EXPECT_TRUE(messages.last().prompt.contains(file)) << messages.last().prompt.toStdString();
    }
    // The one row is the one inserted above, still on its old date: the add left nothing behind
    // and the change did not reach the file.
    EXPECT_EQ(Count("Occurrences"), 1);
    EXPECT_EQ(Stored("Occurrences", id, "ADate").toInt(), d(2008, 1, 10));
}

// Needs no routine file: Start is handed the occurrence, the mode and both days, and today is a
// plain argument, so the limits can be checked on fixed dates.
TEST(ContributionEntryRules, DatesAndStartingValues)
{
    cOccurrence recorded;
    recorded.ADate = d(2007, 12, 21);
    recorded.ActualContribution = 2.5f;
    const DayNumber today = d(2008, 1, 31), start = d(2008, 1, 3);
    struct Case {
        const char* name;
        EditorMode mode;
        DayNumber startDate, recordedDate;
        DayNumber earliest, latest, date;
        float amount;
    };
    // A new entry ignores the recorded date and amount and runs from the start date to today, or
    // today alone when the event starts later. An edited one has its range stretched to take in
    // its own date: 21 December is before the start on 3 January and becomes the earliest day, 9
    // February is after today, 31 January, and becomes the latest.
    const Case cases[] = {
        {"new: from the start date to today, today, 0", EditorMode::Add, start, d(2007, 12, 21), start, today, today, 0},
        {"new, the event starting later: today alone", EditorMode::Add, d(2008, 3, 1), d(2007, 12, 21), today, today,
         today, 0},
        {"a recorded one before the start date keeps its date", EditorMode::Edit, start, d(2007, 12, 21),
         d(2007, 12, 21), today, d(2007, 12, 21), 2.5f},
        {"a recorded one inside the range", EditorMode::Edit, start, d(2008, 1, 20), start, today, d(2008, 1, 20),
         2.5f},
        {"a recorded one after today keeps its date", EditorMode::Edit, start, d(2008, 2, 9), start, d(2008, 2, 9),
         d(2008, 2, 9), 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the date changes from case to case; the amount stays 2.5, so the 0 of a new entry
        // shows that it was not taken over.
        recorded.ADate = c.recordedDate;
        const ContributionEntry e = ContributionEntry::Start(recorded, c.mode, c.startDate, today);
        EXPECT_EQ(e.Earliest, c.earliest);
        EXPECT_EQ(e.Latest, c.latest);
        EXPECT_EQ(e.Date, c.date);
        EXPECT_EQ(e.Amount, c.amount);
    }
    // The text has to read back as the same float in the current locale. One third needs more than
    // six digits for that, and so does 16777216, which has eight.
    for (float amount : {0.0f, 0.1f, 1.0f / 3.0f, 12345.5f, -2.0f, 16777216.0f}) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(float(QLocale().toDouble(ContributionEntry::AmountText(amount))), amount);
    }
    // The shortest form is wanted: widening 0.1f to double and printing it in full would show a
    // tail such as 0.100000001.
    EXPECT_EQ(ContributionEntry::AmountText(0.1f), QLocale().toString(0.1));
}

} // namespace
