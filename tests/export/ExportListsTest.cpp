// The export manager's lists on routines made by the program's own creation
// code: the dates it lists, the appointment and task lists as tables of
// situations run through the day and the week lists, the exported mark of
// each target, the predictors' gates, the sort and the selection buttons.

#include "ExportFixture.h"

#include "export/ExportManager.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "schema/ItemTypes.h"
#include "testsupport/StatementLog.h"

#include <QRegularExpression>
#include <functional>
#include <map>
#include <set>

using namespace exporttest;

namespace {

// A manager whose predictors are recorded, and may append rows.
class RecordingManager : public ExportManager {
public:
    // Holds the names in call order, so a test can check both which gates opened and that
    // appointments were predicted before tasks.
    QStringList predicted;
    // Called with each predictor's name.
    std::function<void(ExportManager&, const QString&)> appendPredicted;

    void PredictDayAppointmentRecurrences() override { record("day appointments"); }
    void PredictDayTaskRecurrences() override { record("day tasks"); }
    void PredictWeekAppointmentRecurrences() override { record("week appointments"); }
    void PredictWeekTaskRecurrences() override { record("week tasks"); }

private:
    // The name is stored before the hook runs, so the hook receives the entry just added. With no
    // hook set, a predictor leaves only its name and the lists hold stored rows alone.
    void record(const char* what)
    {
        predicted << QString::fromLatin1(what);
        if (appendPredicted)
            appendPredicted(*this, predicted.last());
    }
};

// Keeps the row order of the grid. Callers that only care about membership sort the result or use
// contains.
QStringList Keys(const ExportGrid& grid)
{
    QStringList keys;
    for (const ExportGridRow& row : grid.Rows())
        keys << row.ItemKey;
    return keys;
}

// Flattens a row to one string, so that a failed comparison prints every cell. An unmarked
// appointment with id 4 on W reads "unchecked|Dentist|2025-03-12|A4|A4|N|" followed by the day
// number.
QString Shown(const ExportGridRow& r)
{
    const char* picture = r.Picture == ExportPicture::Checked     ? "checked"
                          : r.Picture == ExportPicture::Unchecked ? "unchecked"
                                                                  : "-";
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(QString::fromLatin1(picture), r.Text, r.DateText, r.ItemKey, r.SecondKey, r.Exported)
        .arg(r.Day);
}

class ExportLists : public ExportRoutine {
protected:
    // The week around W runs from W - 3, Sunday 9 March, to W + 3, Saturday 15 March. The offsets
    // in the tables below are chosen against these two edges.
    static inline const DayNumber W = kToday;  // Wednesday 12 March 2025

    // Makes a goal with no parent set here, which the filter treats as the top of a branch. The id
    // is read after AddToDatabase, once the goal has been stored.
    int objective(bool showInReports)
    {
        cGoal g;
        g.SetDefaults();
        g.FileName = file;
        g.Title = QStringLiteral("Health");
        g.ShowInReports = showInReports;
        g.AddToDatabase();
        return g.Id;
    }

    // Each call loads a fresh manager, so no rows or selection carry over from an earlier list.
    // Mode, filter and date are set first because Load works from them. Mode 1 lists the single
    // day and mode 3 the week that holds the date.
    RecordingManager listed(short mode, DayNumber date, bool filter = false)
    {
        RecordingManager m;
        m.pubMode = mode;
        m.pubFilter = filter;
        m.pubCurDate = date;
        m.Load();
        return m;
    }
};

// SetDates is called alone, without loading rows. Mode 3 widens any date to its Sunday and
// Saturday, with both edge days as cases, while modes 1 and 2 keep start and end on the date
// itself.
TEST_F(ExportLists, TheDaysListed)
{
    struct Case {
        const char* name;
        short mode;
        DayNumber date;
        DayNumber start;
        DayNumber end;
    };
    const DayNumber sunday = Days::Make(2025, 3, 9);
    const Case cases[] = {
        {"week of a Sunday", 3, sunday, sunday, sunday + 6},
        {"week of a Saturday", 3, sunday + 6, sunday, sunday + 6},
        {"week of a Wednesday", 3, sunday + 3, sunday, sunday + 6},
        {"day view", 1, sunday + 3, sunday + 3, sunday + 3},
        {"column view", 2, sunday + 3, sunday + 3, sunday + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportManager m;
        m.pubMode = c.mode;
        m.pubCurDate = c.date;
        m.SetDates();
        EXPECT_EQ(m.pubStartDate, c.start);
        EXPECT_EQ(m.pubEndDate, c.end);
    }
}

TEST_F(ExportLists, TheAppointmentsOfADayAndOfAWeek)
{
    // Target 1 has an exported mark, so unmarked rows carry N and the unchecked picture. With
    // target 0 both cells would be empty and the strings expected below would not match.
    cRoutine::instance().ExportOptions = 1;
    const short A = ItemTypeCode::Appointment;
    // Priority 7 is stored before priority 2, so the order of insertion differs from the order
    // expected of the day list.
    const int plain = event(A, QStringLiteral("Dentist"), W, [](cEvent& e) { e.PriorityId = 7; });
    const int early = event(A, QStringLiteral("Breakfast meeting"), W, [](cEvent& e) { e.PriorityId = 2; });
    const int archived = event(A, QStringLiteral("Archived"), W, [](cEvent& e) { e.IsArchived = true; });
    const int recurring = event(A, QStringLiteral("Standup"), W, [](cEvent& e) { e.IsRecurrence = true; });
    const int own = occurrence(recurring, A, QStringLiteral("Standup"), W);
    // Placed on W - 1, where no other row of this test falls, so if the deleted flag were ignored
    // the key would turn up in that day's list and in the week's.
    const int deleted = occurrence(recurring, A, QStringLiteral("Standup"), W - 1, [](cOccurrence& o) { o.IsDeleted = true; });
    // The original date is W but the occurrence now stands on W + 1. It must be found on Thursday
    // only, which fails if the list goes by OrigADate.
    const int moved = occurrence(recurring, A, QStringLiteral("Standup at the cafe"), W + 1, [](cOccurrence& o) {
        o.IsException = true;
        o.OrigADate = W;
    });
    const int completed = event(A, QStringLiteral("Completed"), W + 2, [](cEvent& e) { e.Status = ItemStatus::Completed; });
    const int missed = event(A, QStringLiteral("Not completed"), W + 2, [](cEvent& e) { e.Status = ItemStatus::NotCompleted; });
    const int undated = event(A, QStringLiteral("Some time"), W, [](cEvent& e) { e.ADatePreset = 0; });
    // W - 5 is Friday 7 March, two days before the Sunday that opens the week of W. Its own day
    // lists it and the week does not.
    const int lastWeek = event(A, QStringLiteral("Last week"), W - 5);
    // No event is made with id 999. The occurrence carries its own text and date and is still
    // listed, although its appointment cannot be loaded.
    const int orphan = occurrence(999, A, QStringLiteral("Its appointment is gone"), W + 1);
    (void)deleted;

    struct Case {
        const char* name;
        QString key;
        std::set<DayNumber> days;  // of W - 5, W - 1, W, W + 1, W + 2
        bool week;                 // the week of W
    };
    // Row keys are a letter and an id: A for an appointment's own row, O for an occurrence. Events
    // and occurrences may share an id number, so the letter is needed to tell them apart.
    const auto A_ = [](int id) { return QStringLiteral("A%1").arg(id); };
    const auto O_ = [](int id) { return QStringLiteral("O%1").arg(id); };
    const Case cases[] = {
        {"an appointment on its day", A_(plain), {W}, true},
        {"an archived appointment never", A_(archived), {}, false},
        {"a recurring appointment's own row never", A_(recurring), {}, false},
        {"its occurrence on its day", O_(own), {W}, true},
        {"a deleted occurrence never", O_(deleted), {}, false},
        {"an exception on its own date", O_(moved), {W + 1}, true},
        {"completed like active", A_(completed), {W + 2}, true},
        {"not completed like active", A_(missed), {W + 2}, true},
        {"preset 0 on its stored date", A_(undated), {W}, true},
        {"a day of last week", A_(lastWeek), {W - 5}, false},
        {"an occurrence whose appointment is gone", O_(orphan), {W + 1}, true},
    };
    // Each day is loaded once and all cases are checked against the stored keys, so every item is
    // also tested on the days where it must be absent.
    std::map<DayNumber, QStringList> dayKeys;
    for (const DayNumber d : {W - 5, W - 1, W, W + 1, W + 2})
        dayKeys[d] = Keys(listed(1, d).ssAppointments);
    const QStringList weekKeys = Keys(listed(3, W).ssAppointments);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing two truth values tests presence and absence together. For the moved occurrence
        // the right side is true for W + 1 alone, so finding its key on W fails just as missing it
        // on Thursday does.
        for (const auto& [d, keys] : dayKeys)
            EXPECT_EQ(keys.contains(c.key), c.days.count(d) == 1) << "day " << d - W;
        EXPECT_EQ(weekKeys.contains(c.key), c.week);
    }

    // The cells of the day list, by priority (2, the default 5, 7), and the
    // week list's second keys and dates.
    const RecordingManager day = listed(1, W);
    QStringList shown;
    for (const ExportGridRow& r : day.ssAppointments.Rows())
        shown << Shown(r);
    // The whole list is compared, so an extra row or a changed order fails too. Priorities 2, 5
    // and 7 give Breakfast meeting, Some time, Dentist, and the occurrence follows the
    // appointments. The preset 0 row shows None as its date but still carries W as its day.
    EXPECT_EQ(shown, (QStringList{
                         QStringLiteral("unchecked|Breakfast meeting|2025-03-12|A%1|A%1|N|%2").arg(early).arg(W),
                         QStringLiteral("unchecked|Some time|None|A%1|A%1|N|%2").arg(undated).arg(W),
                         QStringLiteral("unchecked|Dentist|2025-03-12|A%1|A%1|N|%2").arg(plain).arg(W),
                         QStringLiteral("unchecked|Standup|2025-03-12|O%1|O%1|N|%2").arg(own).arg(W),
                     }));
    const RecordingManager week = listed(3, W);
    // These conditions would pass over a missing row, but the table above has already required
    // both keys in the week. Unlike the day list, the week shows the stored date of a preset 0
    // appointment and puts a prefix on the second key.
    for (const ExportGridRow& r : week.ssAppointments.Rows()) {
        if (r.ItemKey == A_(undated)) {
            EXPECT_EQ(r.DateText, QStringLiteral("2025-03-12"));
            EXPECT_EQ(r.SecondKey, QStringLiteral("Vantrel-A%1").arg(undated));
        }
        if (r.ItemKey == O_(moved)) {
            EXPECT_EQ(r.Text, QStringLiteral("Standup at the cafe"));
            EXPECT_EQ(r.SecondKey, QStringLiteral("Vantrel-O%1").arg(moved));
        }
    }
    // Loading the appointment that is gone beeps, as its load would.
    feedback.beeps = 0;
    // The lists loaded earlier for this day and for the week met the same orphan, which is why the
    // count is reset before this one. Exactly one beep is expected for its single row, and no
    // message at all.
    listed(1, W + 1);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(messages.count(), 0);
}

// The objective at the top of the branch decides whether a row is listed. Rows directly under the
// routine have no objective and follow the routine column setting instead.
TEST_F(ExportLists, TheFilterListsByTheObjectivesShownInReports)
{
    const short A = ItemTypeCode::Appointment;
    const int hidden = objective(false);
    const int shownObjective = objective(true);
    // The goal between the objective and the appointment is not asked.
    cGoal between;
    // This goal is itself shown in reports but hangs under the hidden objective. A filter that
    // asked the nearest goal would list the appointment below it, and the second and third cases
    // would fail.
    between.SetDefaults();
    between.FileName = file;
    between.ParentId = hidden;
    between.ShowInReports = true;
    between.AddToDatabase();
    const int underRoutine = event(A, QStringLiteral("Routine's own"), W);
    const int underHidden = event(A, QStringLiteral("Hidden's"), W, [&](cEvent& e) {
        e.ParentId = between.Id;
        e.ParentType = ItemTypeCode::Goal;
    });
    const int underShown = event(A, QStringLiteral("Shown's"), W, [&](cEvent& e) {
        e.ParentId = shownObjective;
        e.ParentType = ItemTypeCode::Goal;
    });
    const int recurring = event(A, QStringLiteral("Hidden's recurring"), W, [&](cEvent& e) {
        e.IsRecurrence = true;
        e.ParentId = hidden;
        e.ParentType = ItemTypeCode::Goal;
    });
    // The occurrence has no goal of its own set here. It must be filtered by way of its recurring
    // appointment, which sits under the hidden objective.
    const int hiddenOccurrence = occurrence(recurring, A, QStringLiteral("Hidden's recurring"), W);

    struct Case {
        const char* name;
        bool filter;
        bool routineColumn;
        QStringList keys;
    };
    const auto k = [](const char* letter, int id) { return QString::fromLatin1(letter) + QString::number(id); };
    const Case cases[] = {
        {"filter off", false, false,
         {k("A", underRoutine), k("A", underHidden), k("A", underShown), k("O", hiddenOccurrence)}},
        {"filter on, routine column off", true, false, {k("A", underShown)}},
        {"filter on, routine column on", true, true, {k("A", underRoutine), k("A", underShown)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting lives on the shared routine object, so each case writes it before its lists
        // are loaded. Otherwise the value of the previous case would still hold.
        cRoutine::instance().CalendarShowRoutineCol = c.routineColumn;
        for (const short mode : {short(1), short(3)}) {
            QStringList keys = Keys(listed(mode, W, c.filter).ssAppointments);
            // Both sides are sorted as text, so only membership is compared here. A10 sorts before
            // A9, which does no harm because the expected keys are sorted the same way.
            keys.sort();
            QStringList expected = c.keys;
            expected.sort();
            EXPECT_EQ(keys, expected) << "mode " << mode;
        }
    }
}

// With the box ticked the rows under one goal climb its branch once: the
// goals are read as often for five appointments as for one.
TEST_F(ExportLists, TheFilterClimbsEachParentsBranchOnce)
{
    const int top = objective(true);
    cGoal goal;
    goal.SetDefaults();
    goal.FileName = file;
    goal.ParentId = top;
    goal.AddToDatabase();
    const auto underGoal = [&](cEvent& e) {
        e.ParentId = goal.Id;
        e.ParentType = ItemTypeCode::Goal;
    };
    db::Database held = db::Database::open(file);
    // Counts the statements that mention Goals while one filtered day list loads. The row count is
    // checked inside the run, so the number is known to belong to a list of that many
    // appointments.
    const auto goalReads = [&](int appointments) {
        const QStringList statements = StatementsRun(held, [&] {
            const RecordingManager m = listed(1, W, true);
            EXPECT_EQ(m.ssAppointments.MaxRows(), appointments);
        });
        return statements.filter(QStringLiteral("Goals")).size();
    };
    event(ItemTypeCode::Appointment, QStringLiteral("First"), W, underGoal);
    const int once = goalReads(1);
    // Without this check the last comparison would also hold at zero reads against zero, and would
    // say nothing about the climb.
    EXPECT_GT(once, 0);
    for (int i = 0; i < 4; ++i)
        event(ItemTypeCode::Appointment, QStringLiteral("More"), W, underGoal);
    // All five appointments share one parent goal. If each row climbed for itself, the count would
    // grow with the four added rows instead of staying equal.
    EXPECT_EQ(goalReads(5), once);
}

TEST_F(ExportLists, TheTasksOfADayAndOfAWeek)
{
    const short T = ItemTypeCode::Task;
    // Returns an edit that gives a task its due date. The preset is set with it because a preset
    // of 0 makes a task undated in these lists, whatever ADate holds. The inner lambda takes due
    // by value, as it outlives this call.
    const auto dated = [](DayNumber due) {
        return [due](cEvent& e) {
            e.ADate = due;
            e.ADatePreset = 17;
        };
    };
    const int dueFriday = event(T, QStringLiteral("Due Friday"), W + 2, dated(W + 2));
    // The start date W + 1 lies after the previous week's Saturday, W - 4, so that week leaves the
    // task out although it is open and due later. Today leaves it out for the same reason.
    const int startsThursday = event(T, QStringLiteral("Starts Thursday"), W + 2, [](cEvent& e) {
        e.ADatePreset = 17;
        e.SDatePreset = 17;
        e.SDate = W + 1;
    });
    // W - 3 is the Sunday of this week, so its own week is This. Previous lists it as well, since
    // seen from that week the due date still lies ahead. Among single days only today shows it,
    // not W - 1.
    const int pastDue = event(T, QStringLiteral("Past due"), W - 3, dated(W - 3));
    const int undated = event(T, QStringLiteral("Whenever"), W - 10, [](cEvent& e) { e.ADatePreset = 0; });
    // Due on W + 7 but settled on W - 1. It appears on those two days and on none between them,
    // and so in the week of each: This for W - 1 and Next for W + 7.
    const int done = event(T, QStringLiteral("Done early"), W + 7, [](cEvent& e) {
        e.ADatePreset = 17;
        e.Status = ItemStatus::Completed;
        e.ArchiveDate = W - 1;
    });
    const int archived = event(T, QStringLiteral("Archived"), W, [](cEvent& e) {
        e.ADatePreset = 17;
        e.IsArchived = true;
    });
    const int recurring = event(T, QStringLiteral("Water plants"), W, [](cEvent& e) { e.IsRecurrence = true; });
    // The pending flag makes this row behave like an open task due on W + 1: it is listed on each
    // tested day up to Thursday, and in the previous week too. The unflagged rows after it are
    // tied to their own dates.
    const int pending = occurrence(recurring, T, QStringLiteral("Water plants"), W + 1,
                                   [](cOccurrence& o) { o.IsNextTaskOccurrence = true; });
    const int laterRow = occurrence(recurring, T, QStringLiteral("Water plants"), W + 2);
    const int todaysRow = occurrence(recurring, T, QStringLiteral("Water plants"), W);
    // Its day, W - 7, is not among the days loaded below, so the empty day set only says that it
    // stays out of the later lists. The previous week is where it must be found.
    const int lastWeeksRow = occurrence(recurring, T, QStringLiteral("Water plants"), W - 7, [](cOccurrence& o) {
        o.Status = ItemStatus::Completed;
        o.ArchiveDate = W - 7;
    });
    const int deletedPending = occurrence(recurring, T, QStringLiteral("Water plants"), W, [](cOccurrence& o) {
        o.IsNextTaskOccurrence = true;
        o.IsDeleted = true;
    });

    // Each week is one bit, so a case can name any combination in a single number. Previous | This
    // is 3, and masking it with Next, 4, gives 0: absent from that week.
    enum Week { Previous = 1, This = 2, Next = 4 };
    struct Case {
        const char* name;
        QString key;
        std::set<DayNumber> days;  // of W - 1, W, W + 1, W + 2, W + 7
        int weeks;
    };
    const auto t = [](int id) { return QStringLiteral("T%1").arg(id); };
    const auto o = [](int id) { return QStringLiteral("O%1").arg(id); };
    const Case cases[] = {
        {"open: every day up to its due date", t(dueFriday), {W - 1, W, W + 1, W + 2}, Previous | This},
        {"not started: from its start date", t(startsThursday), {W + 1, W + 2}, This},
        {"past due: today only, and its own week", t(pastDue), {W}, Previous | This},
        {"without a due date: every day", t(undated), {W - 1, W, W + 1, W + 2, W + 7}, Previous | This | Next},
        {"completed: its due date and its settling day", t(done), {W - 1, W + 7}, This | Next},
        {"archived: never", t(archived), {}, 0},
        {"a recurring task's own row: never", t(recurring), {}, 0},
        {"the pending occurrence as an open task", o(pending), {W - 1, W, W + 1}, Previous | This},
        {"another row after today: its day", o(laterRow), {W + 2}, This},
        {"another row today: its week only", o(todaysRow), {}, This},
        {"another row of a past week: that week", o(lastWeeksRow), {}, Previous},
        {"a deleted pending row: never", o(deletedPending), {}, 0},
    };
    std::map<DayNumber, QStringList> dayKeys;
    for (const DayNumber d : {W - 1, W, W + 1, W + 2, W + 7})
        dayKeys[d] = Keys(listed(1, d).ssTasks);
    // The three dates are seven days apart, so the weeks meet without overlapping: W - 10 to W -
    // 4, W - 3 to W + 3, and W + 4 to W + 10.
    const std::map<int, QStringList> weekKeys = {{Previous, Keys(listed(3, W - 7).ssTasks)},
                                                 {This, Keys(listed(3, W).ssTasks)},
                                                 {Next, Keys(listed(3, W + 7).ssTasks)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [d, keys] : dayKeys)
            EXPECT_EQ(keys.contains(c.key), c.days.count(d) == 1) << "day " << d - W;
        for (const auto& [week, keys] : weekKeys)
            EXPECT_EQ(keys.contains(c.key), (c.weeks & week) != 0) << "week " << week;
    }

    // The cells: the "None" text of an undated task with its stored day,
    // the second keys.
    cRoutine::instance().ExportOptions = 2;
    const RecordingManager today = listed(1, W);
    QStringList shown;
    for (const ExportGridRow& r : today.ssTasks.Rows())
        shown << Shown(r);
    // Only two rows are checked, so the test asks whether they are contained and not for the whole
    // list. On failure all rows are printed, which shows the cell that differs.
    EXPECT_TRUE(shown.contains(QStringLiteral("unchecked|Whenever|None|T%1|Vantrel-T%1|N|%2").arg(undated).arg(W - 10)))
        << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.contains(
        QStringLiteral("unchecked|Water plants|2025-03-13|O%1|Vantrel-O%1|N|%2").arg(pending).arg(W + 1)));
}

TEST_F(ExportLists, TheExportedMarkIsTheTargetsOwnFlag)
{
    const short A = ItemTypeCode::Appointment;
    // The recurring appointment is marked for one target and its occurrence for another. If the
    // occurrence took its mark from the appointment, targets 2 and 3 would both come out reversed
    // in its column.
    const int recurring = event(A, QString(80, QLatin1Char('x')), W, [](cEvent& e) {
        e.IsRecurrence = true;
        e.ExportedToAct = true;
    });
    const int actOnly = event(A, QStringLiteral("Exported to ACT!"), W, [](cEvent& e) { e.ExportedToAct = true; });
    occurrence(recurring, A, QString(80, QLatin1Char('y')), W, [](cOccurrence& o) { o.ExportedToOutlook = true; });
    (void)actOnly;

    struct Case {
        int target;
        QString appointment;  // column 6 of the appointment's row
        QString occurrence;   // of its recurring appointment's occurrence
    };
    // Targets 1 to 3 each read a flag of their own. Values outside that range, tested with 0 and
    // 7, give no mark and no picture.
    const Case cases[] = {
        {0, QString(), QString()},
        {1, QStringLiteral("N"), QStringLiteral("N")},
        {2, QStringLiteral("N"), QStringLiteral("Y")},
        {3, QStringLiteral("Y"), QStringLiteral("N")},
        {7, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        cRoutine::instance().ExportOptions = c.target;
        const RecordingManager m = listed(1, W);
        // Stops the case here if the count is wrong, because both rows are read by index next. Two
        // rows are right: the recurring appointment's own row is not listed, only its occurrence.
        ASSERT_EQ(m.ssAppointments.MaxRows(), 2);
        const ExportGridRow& appointment = m.ssAppointments.Row(0);
        const ExportGridRow& occurrence = m.ssAppointments.Row(1);
        EXPECT_EQ(appointment.Exported, c.appointment);
        EXPECT_EQ(occurrence.Exported, c.occurrence);
        const auto picture = [](const QString& mark) {
            return mark.isEmpty() ? ExportPicture::None
                                  : mark == QLatin1String("Y") ? ExportPicture::Checked : ExportPicture::Unchecked;
        };
        EXPECT_EQ(appointment.Picture, picture(c.appointment));
        EXPECT_EQ(occurrence.Picture, picture(c.occurrence));
        // The stored text has 80 characters and the list keeps 50. The letter y shows that it
        // comes from the occurrence, as the recurring appointment's text is made of x.
        EXPECT_EQ(occurrence.Text, QString(50, QLatin1Char('y')));
        // Rows not marked exported are selected at first.
        EXPECT_EQ(m.ssAppointments.IsSelected(0), c.appointment != QLatin1String("Y"));
        EXPECT_EQ(m.ssAppointments.IsSelected(1), c.occurrence != QLatin1String("Y"));
    }
}

TEST_F(ExportLists, ThePredictorsRunUnderTheCalendarsGates)
{
    struct Case {
        const char* name;
        DayNumber today;
        short mode;
        DayNumber date;
        QStringList called;
    };
    const DayNumber saturday = W + 3;
    // The two week predictors have different gates. Appointments need a Saturday later than today,
    // while tasks also run when today is that Saturday. The day predictors run only for a date
    // after today, in the column view too.
    const Case cases[] = {
        {"a day before today", W, 1, W - 1, {}},
        {"today", W, 1, W, {}},
        {"a day after today", W, 2, W + 1, {"day appointments", "day tasks"}},
        {"a week whose Saturday is later", W, 3, W, {"week appointments", "week tasks"}},
        {"the week of today, a Saturday", saturday, 3, saturday, {"week tasks"}},
        {"a past week", W, 3, W - 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pin must be in place before the list loads, and it has to be a named object so that
        // it lasts until the end of this pass. Each case then sets its own today.
        PinnedToday pinned(c.today);
        EXPECT_EQ(listed(c.mode, c.date).predicted, c.called);
    }
}

TEST_F(ExportLists, PredictedRowsFollowTheStoredRowsOfTheirDay)
{
    cRoutine::instance().ExportOptions = 1;
    const short A = ItemTypeCode::Appointment;
    const int thursday = event(A, QStringLiteral("Thursday"), W + 1);
    const int friday = event(A, QStringLiteral("Friday"), W + 2, [](cEvent& e) { e.ExportedToPalm = true; });
    RecordingManager m;
    m.pubMode = 3;
    m.pubCurDate = W;
    // The hook is called for the week's tasks as well. Without the early return the three rows
    // would be appended a second time.
    m.appendPredicted = [&](ExportManager& manager, const QString& predictor) {
        if (predictor != QLatin1String("week appointments"))
            return;
        // The days are appended out of order, Friday before Thursday, and after both stored rows.
        // Load therefore has to sort once the predictors have run. The Friday row is written as
        // exported to test its selection.
        for (const DayNumber d : {W + 2, W + 1, W + 1}) {
            manager.ssAppointments.Append(ExportGridRow::Write(d == W + 2, QStringLiteral("Predicted"),
                                                               ExportGridRow::DayText(d), QStringLiteral("R9"),
                                                               QStringLiteral("A9"), d));
        }
    };
    m.Load();
    QStringList order;
    for (const ExportGridRow& r : m.ssAppointments.Rows())
        order << QStringLiteral("%1 %2").arg(r.ItemKey).arg(r.Day - W);
    // Within a day the stored row stays ahead of the predicted ones, which relies on the sort
    // keeping the order of equal days. The days run 1, 1, 1, 2, 2.
    EXPECT_EQ(order, (QStringList{QStringLiteral("A%1 1").arg(thursday), QStringLiteral("R9 1"), QStringLiteral("R9 1"),
                                  QStringLiteral("A%1 2").arg(friday), QStringLiteral("R9 2")}));

    const auto selected = [&] {
        std::vector<bool> states;
        for (int i = 0; i < m.ssAppointments.MaxRows(); ++i)
            states.push_back(m.ssAppointments.IsSelected(i));
        return states;
    };
    // Both Friday rows are exported, the stored one by its flag and the predicted one by its first
    // argument, so they start unselected. A selection fixed to the positions from before the sort
    // would not give this pattern.
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true, false, false}));
    m.SelectAll();
    // The parentheses matter: they ask for five elements of the given value, where braces would
    // make a list of two.
    EXPECT_EQ(selected(), (std::vector<bool>(5, true)));
    m.Deselect();
    EXPECT_EQ(selected(), (std::vector<bool>(5, false)));
    // Called with nothing selected, so the rows that are not exported must be switched on. The
    // result equals the selection that Load makes.
    m.SelectNotExported();
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true, false, false}));
}

// The lists find their rows through the routine's indexes: no read of the
// occurrences or of the appointments walks a whole table or a whole index.
// (The stored tasks' read lists every active task, and reads the events
// whole.)
TEST_F(ExportLists, TheListsReadThroughIndexes)
{
    db::Database held = db::Database::open(file);
    const QStringList statements = StatementsRun(held, [&] {
        listed(1, W);
        listed(3, W);
    });

    QStringList reads = statements.filter(QStringLiteral("FROM Occurrences"));
    // The stored tasks' read is recognised by its condition on EventStyle and left out. Rewording
    // that statement in the program would bring it into the reads checked here and change their
    // count.
    for (const QString& sql : statements.filter(QStringLiteral("FROM Events"))) {
        if (!sql.contains(QLatin1String("EventStyle = ?1")))
            reads << sql;
    }
    // The day's and the week's appointments, their occurrences and the
    // tasks' occurrences.
    ASSERT_EQ(reads.size(), 6) << reads.join(QLatin1Char('\n')).toStdString();
    for (const QString& sql : reads) {
        QStringList plan;
        // Column 3 of SQLite's query plan holds the readable step. It begins with SCAN where a
        // table or index is walked from end to end and with SEARCH where an index narrows the
        // rows, hence the pattern below.
        for (db::Query q(held, QStringLiteral("EXPLAIN QUERY PLAN ") + sql); q.next();)
            plan << q.text(3);
        EXPECT_TRUE(plan.filter(QRegularExpression(QStringLiteral("^SCAN"))).isEmpty())
            << sql.toStdString() << "\n" << plan.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ExportGridSort, RowsMoveInPlaceWithTheirSelectionAndKeepTheirOrderWithinADay)
{
    // Days chosen so that the rows move in cycles of one, two and three.
    const DayNumber days[] = {5, 1, 3, 1, 0, 7, 3};
    ExportGrid grid;
    for (int i = 0; i < int(std::size(days)); ++i)
        grid.Append(ExportGridRow::Write(false, QString(), QString(), QStringLiteral("K%1").arg(i), QString(), days[i]));
    // K3 shares its day with K1, and K6 with K2, while one of each pair is left unselected. A mark
    // that stayed at its old index or went to the wrong row of the pair would show up in the
    // result.
    for (const int i : {0, 3, 6})
        grid.SetSelected(i, true);
    grid.SortByDay();
    QStringList shown;
    for (int i = 0; i < grid.MaxRows(); ++i)
        shown << QStringLiteral("%1@%2%3").arg(grid.Row(i).ItemKey).arg(grid.Row(i).Day).arg(grid.IsSelected(i) ? "*" : "");
    EXPECT_EQ(shown, (QStringList{"K4@0", "K1@1", "K3@1*", "K2@3", "K6@3*", "K0@5*", "K5@7"}));
}

TEST_F(ExportLists, AFailingDayAppointmentListIsReportedOnceAndTheOtherListRuns)
{
    const short A = ItemTypeCode::Appointment;
    event(A, QStringLiteral("Fine"), W);
    const int broken = event(A, QStringLiteral("Broken"), W);
    const int recurring = event(A, QStringLiteral("Standup"), W, [](cEvent& e) { e.IsRecurrence = true; });
    const int own = occurrence(recurring, A, QStringLiteral("Standup"), W);
    const int task = event(ItemTypeCode::Task, QStringLiteral("Task"), W, [](cEvent& e) { e.ADatePreset = 17; });
    // A value that is no number in a column the list shows (the exported
    // mark), on an appointment's row or on an occurrence's.
    struct Case {
        const char* table;
        int id;
    };
    // The two tables are broken one at a time, so a fault among the occurrences must empty the
    // list just as one among the appointments does.
    for (const Case& c : {Case{"Events", broken}, Case{"Occurrences", own}}) {
        SCOPED_TRACE(c.table);
        // The first arg fills the table name and leaves %2 open. Each later arg then fills in the
        // value, and the id is bound to the question mark.
        const QString set = QStringLiteral("UPDATE %1 SET ExportedToPalm = %2 WHERE Id = ?").arg(QLatin1String(c.table));
        exec(set.arg(QStringLiteral("'high'")), {c.id});
        messages.clear();
        const RecordingManager m = listed(1, W);
        // Messages were cleared for this case, so one means the failure was reported once. The
        // check stops the case on any other count, since the next line reads the last message.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("frmExport - LoadDayAppointments")))
            << messages.last().prompt.toStdString();
        // The list ends empty, without even the intact appointment, so a half-filled list is never
        // shown. The task list loads all the same.
        EXPECT_EQ(m.ssAppointments.MaxRows(), 0);
        EXPECT_EQ(Keys(m.ssTasks), QStringList{QStringLiteral("T%1").arg(task)});
        // Puts a number back before the next case, so that the second failure can come only from
        // the occurrence.
        exec(set.arg(0), {c.id});
    }
}

TEST_F(ExportLists, TheTargetsTextsAndHelpTopics)
{
    struct Case {
        int target;
        const char* mode;
        const char* note;
        const char* topic;
    };
    const Case cases[] = {
        {1, "frmExporter.lblExportToPalm", "frmExporter.lblPalmNote", "Vantrel6/How_To_Export_To_Palm.htm"},
        {2, "frmExporter.lblExportToOutlook", "frmExporter.lblOutlookNote",
         "Vantrel6/How_To_Export_To_Microsoft_Outlook.htm"},
        {3, "frmExporter.lblExportToAct", "frmExporter.lblActNote", "Vantrel6/How_To_Export_To_Act_.htm"},
        {0, "frmExporter.lblExportToAct", "frmExporter.lblActNote", "Vantrel6/How_To_Export_To_Act_.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The texts depend on the target number alone, so no manager is made. Target 0 gets the
        // same texts as 3, although the lists give it no exported mark.
        const ExportManager::TargetTexts texts = ExportManager::TextsFor(c.target);
        EXPECT_EQ(texts.ModeKey, QString::fromLatin1(c.mode));
        EXPECT_EQ(texts.NoteKey, QString::fromLatin1(c.note));
        EXPECT_EQ(texts.HelpTopic, QString::fromLatin1(c.topic));
    }
}

} // namespace
