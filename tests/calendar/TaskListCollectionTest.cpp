// The calendar's task list: which stored tasks, stored task occurrences and
// predicted occurrences each day and week lists, with the texts, dates,
// flags and colours of their rows; and the display of the rows in the six
// orders with their marks, pictures, priorities and second lines.

#include "items/EngineFixture.h"

#include "calendar/TaskListCollection.h"
#include "calendar/TaskListDisplay.h"
#include "calendar/TaskListTarget.h"
#include "items/CalendarItemKey.h"
#include "platform/db/RowMap.h"
#include "routine/SortDatabase.h"
#include "testsupport/RoutineBuilder.h"

#include <QLocale>
#include <map>
#include <set>

namespace {

using namespace enginetest;

// The tables below count days from here, but some tests write the dates out: 2025-03-11 is t-1 and
// 2025-03-14 is t+2. A change of this day needs those literals changed with it.
const DayNumber t = kToday;  // Wednesday 12 March 2025; its week runs from t-3 to t+3

// Names a day by its distance from today, so that a failed comparison can be read against the
// tables. The difference brings its own minus sign, and only the plus has to be added: t+5 gives
// "t+5", t-3 gives "t-3".
QString Rel(DayNumber day)
{
    if (day == t)
        return QStringLiteral("t");
    return QStringLiteral("t%1%2").arg(day > t ? QStringLiteral("+") : QString()).arg(day - t);
}

// What the list was asked, row by row.
class RecordingList : public TaskListTarget {
public:
    // The -1 defaults show a value that was never set, apart from a real 0 such as the mark of an
    // active row or the date of a row with "None". The order of the fields matters, since AddRow
    // fills them by position.
    struct Row {
        QStringList cells;
        QString key;
        short mark = -1;
        std::map<int, short> pictures;
        qint32 colour = -1;
        QString second;
        DayNumber date = -1;
    };

    // The calls that lay out the columns leave no trace in the log, so the expected logs below
    // hold nothing of them.
    void RemoveAllColumns() override {}
    int AddColumn(const QString&, int, bool, short) override { return 0; }
    void SetColumnWidth(int, int) override {}
    int ColumnWidth(int) const override { return 0; }
    void SetTickColumn(int) override {}
    void SetFillColumn(int, int) override {}
    int ListWidth() const override { return 500; }
    // The rows go but the log stays, so a test can see that the list was cleared and at what point
    // among the logged calls.
    void RemoveAllRows() override
    {
        rows.clear();
        log << QStringLiteral("clear");
    }
    // The index returned is what the setters below take as their row. Those use at(), so a row
    // that was never added throws instead of writing past the end.
    int AddRow(const QStringList& cells) override
    {
        rows.push_back({cells, {}, -1, {}, -1, {}, -1});
        return int(rows.size()) - 1;
    }
    int RowCount() const override { return int(rows.size()); }
    void SetRowKey(int row, const QString& key) override { rows.at(row).key = key; }
    QString RowKey(int row) const override { return rows.at(row).key; }
    void SetRowDate(int row, DayNumber date) override { rows.at(row).date = date; }
    DayNumber RowDate(int row) const override { return rows.at(row).date; }
    void SetCheckMark(int row, short mark) override { rows.at(row).mark = mark; }
    short CheckMark(int row) const override { return rows.at(row).mark; }
    void SetCellPicture(int row, int column, short picture) override { rows.at(row).pictures[column] = picture; }
    void SetRowColor(int row, qint32 colour) override { rows.at(row).colour = colour; }
    void SetSecondLine(int row, const QString& text) override { rows.at(row).second = text; }
    // Logged in base 16 without leading zeros: 0x00ff0000 reads "ff0000". The log keeps the order
    // of the list-wide calls, which the rows alone could not show.
    void SetColumnColor(int column, qint32 colour) override
    {
        log << QStringLiteral("column %1 colour %2").arg(column).arg(colour, 0, 16);
    }
    // Kept for Settings() and logged as well, so the log tells both the values given and when they
    // came.
    void SetSettings(const TaskListSettings& given) override
    {
        settings = given;
        log << QStringLiteral("second size %1, second colour %2")
                   .arg(given.SecondLineFontPoints)
                   .arg(given.SecondLineColour, 0, 16);
    }
    const TaskListSettings& Settings() const override { return settings; }

    // The keys from the top row down, which is all that the test of the orders compares.
    QStringList Keys() const
    {
        QStringList keys;
        for (const Row& r : rows)
            keys << r.key;
        return keys;
    }

    std::vector<Row> rows;
    TaskListSettings settings;
    QStringList log;
};

// Stores tasks and occurrences in the routine's file, runs the collection on a view and a date,
// and reads back the sort file. The rows are named by the role each item was given, so the
// expected lists don't depend on the ids the database hands out.
class TaskListCollectionTest : public EngineRoutine {
protected:
    void SetUp() override
    {
        EngineRoutine::SetUp();
        // Set before Prepare is called, and Rows() opens the same path to read what the collection
        // wrote.
        ProgramState::current().SortDBPath = tmp.file(QStringLiteral("Vantrel2008.srt"));
        // The default locale holds for the whole process. It is fixed here so that the machine's
        // own locale can't change the texts the tests compare.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        cRoutine& routine = cRoutine::instance();
        routine.DateFormat = 4;  // mm/dd/yyyy
        // The settings from here on are the starting point of each test: items at the top of the
        // routine allowed, own colours, no second line. Tests that need others change them after
        // this, on the same cRoutine instance.
        routine.CalendarShowRoutineCol = true;
        routine.ColorStyle = 1;
        routine.ColorCalendar = false;
        routine.ShowParentInTaskList = false;
        routine.ShowNotesInTaskList = false;
        SortDatabase::Prepare(false);
    }

    // The defaults make an active, undated task at the top of the routine, so a test names only
    // what matters to it. Two fields are easily confused: archived is the archive date, while
    // isArchived is the flag that takes the task out of the lists.
    struct Task {
        QString text = QStringLiteral("Task");
        short status = ItemStatus::Active;
        std::optional<DayNumber> due = std::nullopt;    // none: ADatePreset 0
        std::optional<DayNumber> start = std::nullopt;  // none: SDatePreset 0
        DayNumber archived = 0;
        bool recurring = false;
        bool isArchived = false;
        int priority = 2;
        qint32 colour = 0x00336699;
        int parentId = 0;
        short parentType = ItemTypeCode::None;
        QString notes = QString();
    };

    // A task without a due or start date still gets t-40 stored in that date, with the preset None
    // beside it. Code that read the date and ignored the preset would take an undated task for one
    // 40 days overdue, and the expected "None" would fail.
    int Add(const QString& role, const Task& task)
    {
        const int id = RoutineBuilder::AddTask(
            file, {.text = task.text, .parentId = task.parentId, .parentType = task.parentType,
                   .due = task.due.value_or(t - 40), .preset = task.due ? DatePreset::Custom : DatePreset::None,
                   .status = task.status, .archived = task.isArchived, .recurring = task.recurring,
                   .priority = task.priority, .colour = task.colour, .notes = task.notes, .createDate = t - 60,
                   .archiveDate = task.archived, .start = task.start.value_or(t - 40),
                   .startPreset = task.start ? DatePreset::Custom : DatePreset::None});
        // The same form as the key of the task's row in the sort list, a "T" and the id, so
        // Collect can look the role up by the row's key.
        roles[QStringLiteral("T%1").arg(id)] = role;
        return id;
    }

    // The colour differs from the default of Task, so a row shows whether it took the colour of
    // the occurrence or of its task. With next set, the occurrence is the pending one of its task.
    struct Occurrence {
        DayNumber date = 0;
        short status = ItemStatus::Active;
        bool next = false;
        DayNumber archived = 0;
        bool deleted = false;
        bool exception = false;
        bool tracked = false;
        QString text = QStringLiteral("Occurrence");
        int priority = 2;
        qint32 colour = 0x00446688;
    };

    // The date is stored both as the original and as the current one. A "moved" occurrence
    // therefore differs by its exception flag alone, not by two dates.
    int AddOccurrence(const QString& role, int eventId, const Occurrence& o)
    {
        const int id = RoutineBuilder::AddOccurrence(file, {.eventId = eventId, .style = ItemTypeCode::Task,
                                                            .orig = o.date, .date = o.date, .sDate = t - 30,
                                                            .status = o.status, .deleted = o.deleted,
                                                            .exception = o.exception, .next = o.next,
                                                            .archiveDate = o.archived, .text = o.text,
                                                            .priority = o.priority, .colour = o.colour,
                                                            .tracked = o.tracked});
        // Tasks and occurrences may have the same id; the letter before it keeps their roles
        // apart.
        roles[QStringLiteral("O%1").arg(id)] = role;
        return id;
    }

    // Collects the period of the view on the date and answers its rows in
    // SortList order: "role date" with the date as it sorts, or "None".
    QStringList Collect(short view, DayNumber date, bool filter = false)
    {
        // The current date is set along with the period, so that the calendar's state and the
        // period passed in agree on the day.
        ProgramState::current().CalendarCurrentDate = date;
        // An EXPECT, not an ASSERT: a failed load is reported, and the rows are read all the same,
        // so the comparison after it still shows what was written.
        EXPECT_TRUE(TaskListCollection::LoadCalendarTasks(TaskListCollection::Period::Of(view, date, t), filter));
        QStringList listed;
        for (const SortListRow& row : Rows()) {
            // A row whose key has no role comes out under its raw key, such as "R7 t+2", so an
            // unexpected row shows up in the comparison instead of being lost.
            const QString role = roles.value(row.ItemIdStr, row.ItemIdStr);
            const QDate day = QDate::fromString(row.ADateStr, Qt::ISODate);
            // "None" is no ISO date, so the text is passed on as it stands; a real date such as
            // 2025-03-14 becomes "t+2".
            listed << role + QLatin1Char(' ') + (day.isValid() ? Rel(Days::FromDate(day)) : row.ADateStr);
        }
        return listed;
    }

    // Reads the sort file back through the column map of SortListRow. The order by Id matters to
    // the tests that compare the rows in the order collected. The key read along with each row is
    // not used.
    static std::vector<SortListRow> Rows()
    {
        std::vector<SortListRow> rows;
        db::Database db = db::Database::open(ProgramState::current().SortDBPath);
        const auto& columns = SortListRow::Columns();
        db::Query q(db, QStringLiteral("SELECT %1 FROM SortList ORDER BY Id").arg(columns.selectList(QStringLiteral("SortList"))));
        while (q.next()) {
            SortListRow row;
            qint64 key = 0;
            columns.read(q, 0, row, key);
            rows.push_back(row);
        }
        return rows;
    }

    // Filled by Add and AddOccurrence; a predicted row has no stored item behind it, so a test
    // that wants a role for it puts the "R" key in itself.
    QMap<QString, QString> roles;
};

// The states of stored tasks and occurrences against the days and weeks
// around today that list them.
TEST_F(TaskListCollectionTest, EachDayAndWeekListsTheTasksOfItsPeriod)
{
    // An active task with a due date is listed on the days up to that date, and today as well
    // while it is overdue. This one is on t-4, t-3, t-1 and t, but not on t+1.
    Add(QStringLiteral("overdue"), {.due = t - 1});
    // Listed up to and on t+5 and gone on t+6. The week from t+4 to t+10 still has it, the week
    // from t+11 doesn't.
    Add(QStringLiteral("due"), {.due = t + 5});
    // The start date holds it back: not on t+1, but from t+3 to its due date t+10. This week lists
    // it even when seen from today, since t+3 is the week's Saturday.
    Add(QStringLiteral("started"), {.due = t + 10, .start = t + 3});
    // With neither date it belongs to no day in particular, and each case of the table lists it.
    Add(QStringLiteral("undated"), {});
    // Held back until its start date like the one above, but with no due date to end it: still
    // listed on t+11.
    Add(QStringLiteral("undated-started"), {.start = t + 2});
    // A finished task is listed on its due date and on its archive date, here t-3 and t-1, and not
    // on the days around them. The week before ends at t-4 and so doesn't have it.
    Add(QStringLiteral("done"), {.status = ItemStatus::Completed, .due = t - 3, .archived = t - 1});
    // The same two dates for a task not completed: t+6 and t+8. Both lie in the week from t+4,
    // which still lists it once.
    Add(QStringLiteral("failed"), {.status = ItemStatus::NotCompleted, .due = t + 6, .archived = t + 8});
    Add(QStringLiteral("archived"), {.due = t + 1, .isArchived = true});
    // Recurring tasks: never a "T" row; no pattern is stored, so nothing is
    // predicted for them.
    const int swim = Add(QStringLiteral("swim"), {.due = t + 1, .recurring = true});
    const int run = Add(QStringLiteral("run"), {.due = t + 1, .recurring = true});
    // The pending occurrence goes by the rule of a dated active task: on the days up to t+2, and
    // no longer on t+3.
    AddOccurrence(QStringLiteral("swim-pending"), swim, {.date = t + 2, .next = true});
    // Shows both halves of the rule for the overdue: listed on t-4 and t-3, gone on t-1 because
    // its date t-2 is past by then, and back on t because today gathers what is overdue.
    AddOccurrence(QStringLiteral("run-pending-overdue"), run, {.date = t - 2, .next = true});
    // Past days don't list a finished occurrence, so Day t-4 lacks it; the week from t-10 to t-4
    // has it.
    AddOccurrence(QStringLiteral("swim-done"), swim,
                  {.date = t - 4, .status = ItemStatus::Completed, .archived = t - 4});
    // Active but not the pending one, so it is listed on its own date alone: on t+4, not on t+3.
    AddOccurrence(QStringLiteral("swim-moved"), swim, {.date = t + 4, .exception = true});
    // Its date t+3 lies in this week and has a case of its own as a day, yet no expected list
    // names it: deleted occurrences stay out.
    AddOccurrence(QStringLiteral("swim-deleted"), swim, {.date = t + 3, .deleted = true});
    // Two weeks list it, one for its date t-8 and one for its archive date t+1. Day t+1 lists it
    // too, still under the date t-8.
    AddOccurrence(QStringLiteral("swim-failed-later"), swim,
                  {.date = t - 8, .status = ItemStatus::NotCompleted, .archived = t + 1});
    // A completed occurrence ticked off again: active, no longer the
    // pending one.
    AddOccurrence(QStringLiteral("run-reactivated"), run, {.date = t - 1});
    // After today, so the day t+5 lists it. The one before it, on t-1, is found in this week but
    // not on the day t-1.
    AddOccurrence(QStringLiteral("run-reactivated-later"), run, {.date = t + 5});

    // The numbers Period::Of takes for a view. A week runs from Sunday to Saturday around the date
    // given, which is why the cases for t and t+3 expect the same rows.
    const short Day = 1, Column = 2, Week = 3;
    struct Case {
        const char* name;
        short view;
        DayNumber date;
        QStringList expected;  // as a set
    };
    // The weeks the dates fall in: t-7 gives t-10 to t-4, t gives t-3 to t+3, t+4 gives t+4 to
    // t+10, and t+11 is the Sunday of the week after that.
    const Case cases[] = {
        {"today: the overdue task and the overdue pending occurrence", Day, t,
         {"overdue t-1", "due t+5", "undated None", "swim-pending t+2", "run-pending-overdue t-2"}},
        {"yesterday: due today or later; the overdue ones only up to their dates", Day, t - 1,
         {"overdue t-1", "due t+5", "undated None", "done t-3", "swim-pending t+2"}},
        {"a past day: a completed task on its due date; a past occurrence not listed", Day, t - 3,
         {"overdue t-1", "due t+5", "undated None", "done t-3", "swim-pending t+2", "run-pending-overdue t-2"}},
        {"a past day: the completed occurrence not listed", Day, t - 4,
         {"overdue t-1", "due t+5", "undated None", "swim-pending t+2", "run-pending-overdue t-2"}},
        {"tomorrow, in the column view: future stored occurrences on their dates", Column, t + 1,
         {"due t+5", "undated None", "swim-pending t+2", "swim-failed-later t-8"}},
        {"from a start date on", Day, t + 3,
         {"due t+5", "started t+10", "undated None", "undated-started None"}},
        {"a moved occurrence on its date after today", Day, t + 4,
         {"due t+5", "started t+10", "undated None", "undated-started None", "swim-moved t+4"}},
        {"the reactivated occurrence on its date after today", Day, t + 5,
         {"due t+5", "started t+10", "undated None", "undated-started None", "run-reactivated-later t+5"}},
        {"not completed: its due date and its archive date", Day, t + 6,
         {"started t+10", "undated None", "undated-started None", "failed t+6"}},
        {"", Day, t + 8, {"started t+10", "undated None", "undated-started None", "failed t+6"}},
        {"after every due date", Day, t + 11, {"undated None", "undated-started None"}},
        {"the week before: due in it or later, stored occurrences of the week", Week, t - 7,
         {"overdue t-1", "due t+5", "undated None", "swim-pending t+2", "run-pending-overdue t-2", "swim-done t-4",
          "swim-failed-later t-8"}},
        {"this week: every state of the week, both rows of the reactivated task", Week, t,
         {"overdue t-1", "due t+5", "started t+10", "undated None", "undated-started None", "done t-3",
          "swim-pending t+2", "run-pending-overdue t-2", "swim-failed-later t-8", "run-reactivated t-1"}},
        {"this week from its Saturday", Week, t + 3,
         {"overdue t-1", "due t+5", "started t+10", "undated None", "undated-started None", "done t-3",
          "swim-pending t+2", "run-pending-overdue t-2", "swim-failed-later t-8", "run-reactivated t-1"}},
        {"the week after: no overdue task", Week, t + 4,
         {"due t+5", "started t+10", "undated None", "undated-started None", "failed t+6", "swim-moved t+4",
          "run-reactivated-later t+5"}},
        {"two weeks on", Week, t + 11, {"undated None", "undated-started None"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The date is traced besides the name, since one case has an empty name.
        SCOPED_TRACE(Rel(c.date).toStdString());
        QStringList listed = Collect(c.view, c.date);
        QStringList expected = c.expected;
        // Both sides are sorted, so this test says nothing of the order of the rows; the next one
        // compares them as collected.
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed.join(QStringLiteral(", ")).toStdString(), expected.join(QStringLiteral(", ")).toStdString());
    }
}

TEST_F(TaskListCollectionTest, TheFilterAndThePredictionsDecideWithTheStoredRows)
{
    // The two objectives have the same title and status and differ in showInCalendar alone, so the
    // flag of the parent must decide, not its name.
    const int shown = RoutineBuilder::AddObjective(
        file, {.title = QStringLiteral("Health"), .status = ItemStatus::Active, .showInCalendar = true});
    const int hidden = RoutineBuilder::AddObjective(
        file, {.title = QStringLiteral("Health"), .status = ItemStatus::Active, .showInCalendar = false});
    Add(QStringLiteral("top"), {.due = t + 1});
    Add(QStringLiteral("shown"), {.due = t + 1, .parentId = shown, .parentType = ItemTypeCode::Goal});
    Add(QStringLiteral("hidden"), {.due = t + 1, .parentId = hidden, .parentType = ItemTypeCode::Goal});
    // The recurring task is under the hidden objective. Its occurrence has no parent of its own
    // here, so the filter has to reach the objective through the task.
    const int swim = Add(QStringLiteral("swim"), {.due = t + 1, .recurring = true, .parentId = hidden,
                                                  .parentType = ItemTypeCode::Goal});
    AddOccurrence(QStringLiteral("swim-pending"), swim, {.date = t + 1, .next = true});
    // A daily task whose pattern is stored without any occurrence.
    const int walk = Add(QStringLiteral("walk"), {.due = t + 1, .recurring = true});
    // The pattern began on t-5, yet the cases expect no prediction before today: of this week's
    // days, only t to t+3 are predicted.
    cRecurrence daily = Daily(walk, ItemTypeCode::Task, t - 5);
    StoreRowOnly(daily);
    // The predictions of a task share one key, "R" and the task's id, so one role serves them all
    // and the date tells them apart.
    roles[QStringLiteral("R%1").arg(walk)] = QStringLiteral("walk-predicted");

    struct Case {
        const char* name;
        short view;
        DayNumber date;
        bool filter;
        bool routineColumn;
        QStringList expected;  // in the order collected
    };
    // Compared unsorted: the stored rows first, then the predictions by date. "top" and "walk"
    // have no parent, so with the filter on they depend on the routine's column, and turning it
    // off leaves "shown" alone.
    const Case cases[] = {
        {"today: no prediction", 1, t, false, true, {"top t+1", "shown t+1", "hidden t+1", "swim-pending t+1"}},
        {"tomorrow: the prediction after the stored rows", 1, t + 1, false, true,
         {"top t+1", "shown t+1", "hidden t+1", "swim-pending t+1", "walk-predicted t+1"}},
        {"the filter: no objective hidden from the calendar, its occurrences neither", 1, t + 1, true, true,
         {"top t+1", "shown t+1", "walk-predicted t+1"}},
        {"the filter without the routine's column: nothing at the top of the routine", 1, t + 1, true, false,
         {"shown t+1"}},
        {"this week: from today to Saturday", 3, t, false, true,
         {"top t+1", "shown t+1", "hidden t+1", "swim-pending t+1", "walk-predicted t", "walk-predicted t+1",
          "walk-predicted t+2", "walk-predicted t+3"}},
        {"today's week from its Saturday", 3, t + 3, true, true,
         {"top t+1", "shown t+1", "walk-predicted t", "walk-predicted t+1", "walk-predicted t+2",
          "walk-predicted t+3"}},
        {"a week gone: no prediction", 3, t - 7, false, true,
         {"top t+1", "shown t+1", "hidden t+1", "swim-pending t+1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, since the value left by the case before would otherwise decide.
        cRoutine::instance().CalendarShowRoutineCol = c.routineColumn;
        EXPECT_EQ(Collect(c.view, c.date, c.filter).join(QStringLiteral(", ")).toStdString(),
                  QStringList(c.expected).join(QStringLiteral(", ")).toStdString());
    }
}

TEST_F(TaskListCollectionTest, NoQualifyingTaskLeavesTheListEmptyAndStillPredicts)
{
    // Finished on t-9, it has nothing to do with t+2. The first collection thus finds no row at
    // all, and the second finds only a prediction.
    Add(QStringLiteral("done"), {.status = ItemStatus::Completed, .due = t - 9, .archived = t - 9});
    EXPECT_TRUE(Collect(1, t + 2).isEmpty());
    const int walk = Add(QStringLiteral("walk"), {.due = t + 1, .recurring = true});
    cRecurrence daily = Daily(walk, ItemTypeCode::Task, t - 5);
    StoreRowOnly(daily);
    // No role was given to the prediction, so it is expected under its raw key.
    EXPECT_EQ(Collect(1, t + 2), QStringList{QStringLiteral("R%1 t+2").arg(walk)});
    // A fresh collection starts from an empty table.
    EXPECT_EQ(Collect(1, t + 2).size(), 1);
}

// Every field of the stored rows: texts, dates in both forms, flags and the
// colour rule.
TEST_F(TaskListCollectionTest, TheRowsCarryTheirTextsDatesFlagsAndColours)
{
    cRoutine& routine = cRoutine::instance();
    const int goal = [&] {
        db::Database db = db::Database::open(file);
        // A goal's title holds 60 characters; its line shows 50.
        return int(db.append(QStringLiteral("Goals"), {QStringLiteral("Title"), QStringLiteral("Status")},
                             {QString(60, QLatin1Char('g')), int(ItemStatus::Active)}));
    }();
    // Longer than a row's text may be: 255 of the 300 characters are expected back.
    const QString longText = QString(300, QLatin1Char('x'));
    // The text is trimmed and its semicolon becomes a space, which with the space already there
    // gives "Call  Ann" with two. Notes made of blanks count as none, so its second line holds the
    // parent alone.
    const int overdue = Add(QStringLiteral("overdue"),
                            {.text = QStringLiteral(" Call; Ann "), .due = t - 1, .priority = 3,
                             .parentId = goal, .parentType = ItemTypeCode::Goal, .notes = QStringLiteral("   ")});
    const int undated = Add(QStringLiteral("undated"), {.text = longText, .notes = QStringLiteral(" Bring water ")});
    // Never a row itself, but its occurrences take their parent and notes from it: "Lane 3" is
    // expected on theirs.
    const int swim = Add(QStringLiteral("swim"), {.due = t, .recurring = true, .parentId = goal,
                                                  .parentType = ItemTypeCode::Goal, .notes = QStringLiteral("Lane 3")});
    // The semicolon, the carriage return and the line feed each become one space, hence the three
    // in "Swim   laps". All three flags are set, which gives "111".
    const int late = AddOccurrence(QStringLiteral("late"), swim,
                                   {.date = t - 2, .next = true, .exception = true, .tracked = true,
                                    .text = QStringLiteral("Swim;\r\nlaps"), .priority = 5});
    const int done = Add(QStringLiteral("done"), {.status = ItemStatus::Completed, .due = t});
    // Dated t+2 but listed today, because today is its archive date. The row still carries its own
    // date, 2025-03-14.
    const int failed = AddOccurrence(QStringLiteral("failed"), swim,
                                     {.date = t + 2, .status = ItemStatus::NotCompleted, .next = true, .archived = t});

    // Joins a row into one line: key, type, text, date as it sorts, date as the user reads it,
    // status, priority, the flags for recurring, exception and tracked, second line, and colour in
    // base 16.
    const auto fields = [](const SortListRow& r) {
        return QStringList{r.ItemIdStr, QString::number(r.ItemType), r.Contents, r.ADateStr, r.UserADateStr,
                           QString::number(r.Status), QString::number(r.PriorityId),
                           QStringLiteral("%1%2%3").arg(int(r.IsRecurring)).arg(int(r.IsException)).arg(int(r.IsPerformance)),
                           r.SubString, QString::number(r.ItemColor, 16)}
            .join(QLatin1Char('|'))
            .toStdString();
    };
    // Collects today again on each call, with the settings as they are then. The two blocks below
    // differ in nothing but the settings, the stored items being the same.
    const auto collect = [&] {
        ProgramState::current().CalendarCurrentDate = t;
        TaskListCollection::LoadCalendarTasks(TaskListCollection::Period::Of(1, t, t), false);
        std::map<QString, std::string> byKey;
        for (const SortListRow& row : Rows())
            byKey[row.ItemIdStr] = fields(row);
        return byKey;
    };
    const QString T = QStringLiteral("T%1"), O = QStringLiteral("O%1");

    {
        SCOPED_TRACE("both switches off, own colours");
        const auto rows = collect();
        // Two plain tasks, the finished one and two occurrences; the recurring task is not among
        // them. As an ASSERT it stops the test before a missing key makes at() throw.
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows.at(T.arg(overdue)), "T" + std::to_string(overdue) + "|3|Call  Ann|2025-03-11|03/11/2025|1|3|000||336699");
        EXPECT_EQ(rows.at(T.arg(undated)),
                  "T" + std::to_string(undated) + "|3|" + QString(255, QLatin1Char('x')).toStdString() + "|None|None|1|2|000||336699");
        EXPECT_EQ(rows.at(O.arg(late)), "O" + std::to_string(late) + "|3|Swim   laps|2025-03-10|03/10/2025|1|5|111||446688");
        EXPECT_EQ(rows.at(T.arg(done)), "T" + std::to_string(done) + "|3|Task|2025-03-12|03/12/2025|3|2|000||336699");
        EXPECT_EQ(rows.at(O.arg(failed)), "O" + std::to_string(failed) + "|3|Occurrence|2025-03-14|03/14/2025|4|2|100||446688");
    }
    {
        SCOPED_TRACE("both switches on, date-sensitive colours");
        routine.ShowParentInTaskList = true;
        routine.ShowNotesInTaskList = true;
        routine.ColorStyle = 2;
        routine.ColorCalendar = true;
        // Four small, distinct values, so the last field of a row tells which rule chose its
        // colour. The status goes before the date: "failed" gets 4 though its date is still to
        // come, and "done" gets 3 though it is due today. An undated task counts as current and
        // gets 1.
        routine.ColorCurrent = 0x000001;
        routine.ColorPastDue = 0x000002;
        routine.ColorCompleted = 0x000003;
        routine.ColorNotCompleted = 0x000004;
        const QString parent = QStringLiteral("Parent: ") + QString(50, QLatin1Char('g'));
        const auto rows = collect();
        EXPECT_EQ(rows.at(T.arg(overdue)), ("T" + QString::number(overdue) + "|3|Call  Ann|2025-03-11|03/11/2025|1|3|000|"
                                            + parent + "|2").toStdString());
        EXPECT_EQ(rows.at(T.arg(undated)), "T" + std::to_string(undated) + "|3|" + QString(255, QLatin1Char('x')).toStdString()
                                               + "|None|None|1|2|000|Notes: Bring water|1");
        // With both switches on, the parent comes first, then a line break, then the notes.
        EXPECT_EQ(rows.at(O.arg(late)), ("O" + QString::number(late) + "|3|Swim   laps|2025-03-10|03/10/2025|1|5|111|" + parent
                                         + "\r\nNotes: Lane 3|2").toStdString());
        EXPECT_EQ(rows.at(T.arg(done)), "T" + std::to_string(done) + "|3|Task|2025-03-12|03/12/2025|3|2|000||3");
        EXPECT_EQ(rows.at(O.arg(failed)), ("O" + QString::number(failed) + "|3|Occurrence|2025-03-14|03/14/2025|4|2|100|" + parent
                                           + "\r\nNotes: Lane 3|4").toStdString());
    }
}

// Tests the display by itself: the rows are written straight to the sort file, without the
// collection, so statuses, dates and flags can be combined freely.
class TaskListDisplayTest : public TaskListCollectionTest {
protected:
    // Rows as the collection writes them: key, status, priority, text, date.
    void Store(const QString& key, short status, int priority, const QString& text, const QString& date,
               bool recurring = false, bool exception = false, bool tracked = false, const QString& sub = {})
    {
        SortListRow row;
        row.ItemIdStr = key;
        row.ItemType = ItemTypeCode::Task;
        row.Contents = text;
        row.ADateStr = date;
        // The "u" makes the user's form of the date differ from the form that sorts, so the cells
        // show which of the two was displayed.
        row.UserADateStr = QStringLiteral("u") + date;
        row.Status = status;
        row.PriorityId = priority;
        row.IsRecurring = recurring;
        row.IsException = exception;
        row.IsPerformance = tracked;
        row.SubString = sub;
        row.ItemColor = 0x00ABCDEF;
        SortDatabase::AddTo(row);
    }

    // Loads what is stored into a new list and returns it with its log. The colour and size set
    // here come back in the log as "808080" and "8".
    RecordingList Show(short column, short direction)
    {
        RecordingList list;
        TaskListDisplay::Settings settings;
        settings.SortColumn = column;
        settings.Direction = direction;
        settings.NotesColour = 0x00808080;
        settings.SecondLineFontPoints = 8;
        TaskListDisplay::LoadTasksFromSortList(list, settings);
        return list;
    }
};

TEST_F(TaskListDisplayTest, TheSixOrdersPutTheStatusFirstAndTiesInTheirCollectedOrder)
{
    // T1 and R6 are alike in all but the key, and so show what happens to ties. T2 has the text of
    // R5 but is completed, which shows that the status goes before the text.
    Store(QStringLiteral("T1"), ItemStatus::Active, 2, QStringLiteral("beta"), QStringLiteral("2025-03-14"));
    Store(QStringLiteral("T2"), ItemStatus::Completed, 1, QStringLiteral("alpha"), QStringLiteral("2025-03-10"));
    Store(QStringLiteral("T3"), ItemStatus::Active, 1, QStringLiteral("Gamma"), QStringLiteral("None"));
    Store(QStringLiteral("O4"), ItemStatus::NotCompleted, 3, QStringLiteral("delta"), QStringLiteral("2025-03-01"));
    Store(QStringLiteral("R5"), ItemStatus::Active, 1, QStringLiteral("alpha"), QStringLiteral("2025-03-14"));
    Store(QStringLiteral("R6"), ItemStatus::Active, 2, QStringLiteral("beta"), QStringLiteral("2025-03-14"));

    struct Case {
        short column, direction;
        const char* keys;
    };
    // Descending is not the ascending list read backwards. Column 6 ascending gives R5 T1 R6 T3 T2
    // O4, which backwards would have R6 before T1; the descending order expected keeps T1 before
    // R6. The groups of the status do turn round, so O4 comes first.
    const Case cases[] = {
        // "None" sorts by its text, after the dates.
        {6, 2, "R5 T1 R6 T3 T2 O4"},
        {6, 1, "O4 T2 T3 T1 R6 R5"},
        {0, 2, "R5 T1 R6 T3 T2 O4"},  // any other column sorts by the date
        {4, 2, "R5 T3 T1 R6 T2 O4"},
        {4, 1, "O4 T2 T1 R6 T3 R5"},
        // Text without regard to case; equal rows keep their order.
        {5, 2, "R5 T1 R6 T3 T2 O4"},
        {5, 1, "O4 T2 T3 T1 R6 R5"},
        {5, 7, "O4 T2 T3 T1 R6 R5"},  // any direction but 2 descends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << ", direction " << c.direction);
        EXPECT_EQ(Show(c.column, c.direction).Keys().join(QLatin1Char(' ')).toStdString(), c.keys);
    }
    // Each row carries the date it stands for, never shown; "None" is none.
    std::vector<DayNumber> dates;
    // The loop runs over a member of the returned list, which keeps the whole temporary list alive
    // until the loop ends. A function called on that list to fetch the rows would not surely do
    // so.
    for (const RecordingList::Row& r : Show(6, 2).rows)
        dates.push_back(r.date);
    const DayNumber fourteenth = Days::Make(2025, 3, 14);
    // The 0 stands for "None" and was set by the display; a row whose date was never set would
    // show -1.
    EXPECT_EQ(dates, (std::vector<DayNumber>{fourteenth, fourteenth, fourteenth, 0, Days::Make(2025, 3, 10),
                                             Days::Make(2025, 3, 1)}));
}

TEST_F(TaskListDisplayTest, EachRowShowsItsMarkPicturesPriorityColourAndSecondLine)
{
    Store(QStringLiteral("T1"), ItemStatus::Active, 1, QStringLiteral("Call Ann"), QStringLiteral("2025-03-10"),
          false, false, false, QStringLiteral("Parent: Health\r\nNotes: at six"));
    // Recurring without exception gives picture 4 in column 2, tracked gives picture 6 in column
    // 3. Priority 99 leaves its cell empty, and a second line of blanks comes out empty.
    Store(QStringLiteral("O2"), ItemStatus::Completed, 99, QStringLiteral("Swim"), QStringLiteral("2025-03-11"), true,
          false, true, QStringLiteral("   "));
    // An exception gives picture 5 in column 2 in place of 4, and without tracking column 3 has no
    // picture. Priority 5 is shown by its label "A", not by its number.
    Store(QStringLiteral("O3"), ItemStatus::NotCompleted, 5, QStringLiteral("Run"), QStringLiteral("2025-03-12"), true,
          true, false);
    Store(QStringLiteral("R4"), ItemStatus::Active, 2, QStringLiteral("Walk"), QStringLiteral("2025-03-13"), true,
          false, true);

    const RecordingList list = Show(6, 2);
    ASSERT_EQ(list.rows.size(), 4u);
    // The cells are joined by semicolons, so the first three, which are empty, show as ";;;"
    // before the priority. The pictures come from a map sorted by column, which keeps the text the
    // same whatever order they were set in.
    const auto describe = [](const RecordingList::Row& r) {
        QStringList pictures;
        for (const auto& [column, picture] : r.pictures)
            pictures << QStringLiteral("%1:%2").arg(column).arg(picture);
        return QStringLiteral("%1 [%2] mark %3 pictures {%4} colour %5 second '%6'")
            .arg(r.key, r.cells.join(QLatin1Char(';')))
            .arg(r.mark)
            .arg(pictures.join(QLatin1Char(' ')))
            .arg(r.colour, 0, 16)
            .arg(r.second)
            .toStdString();
    };
    // Active rows first, by date; a priority without a row shows nothing.
    EXPECT_EQ(describe(list.rows[0]),
              "T1 [;;;1;Call Ann;u2025-03-10] mark 0 pictures {} colour abcdef second 'Parent: Health\r\nNotes: at six'");
    EXPECT_EQ(describe(list.rows[1]), "R4 [;;;2;Walk;u2025-03-13] mark 0 pictures {2:4 3:6} colour abcdef second ''");
    // O2 has an earlier date than R4 but comes after it, since completed rows follow the active
    // ones.
    EXPECT_EQ(describe(list.rows[2]), "O2 [;;;;Swim;u2025-03-11] mark 1 pictures {2:4 3:6} colour abcdef second ''");
    EXPECT_EQ(describe(list.rows[3]), "O3 [;;;A;Run;u2025-03-12] mark 2 pictures {2:5} colour abcdef second ''");
    // The order counts here: the list is cleared first, and the column's colour and the settings
    // are each given once, however many rows there are.
    EXPECT_EQ(list.log.join(QStringLiteral(", ")).toStdString(),
              "clear, column 4 colour ff0000, second size 8, second colour 808080");
}

TEST_F(TaskListDisplayTest, AnEmptyListStillTakesTheListWideSettings)
{
    // Nothing is stored, yet the log is the same as with four rows: the clearing and the list-wide
    // settings don't wait for a first row.
    EXPECT_EQ(Show(6, 2).log.join(QStringLiteral(", ")).toStdString(),
              "clear, column 4 colour ff0000, second size 8, second colour 808080");
}

} // namespace
