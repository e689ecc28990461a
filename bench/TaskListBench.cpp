// The calendar's task list on routines of 1x, 4x and 10x (250, 1,000 and
// 2,500 stored tasks under goals, with notes, and a fifth as many recurring
// tasks with their pending occurrence and ten past ones): collecting today's
// list (day mode) and the week's (week mode, predictions included) with the
// parent and notes lines on, and showing the rows in a list that only
// counts them.
//
// Arguments: scale, mode (1 day, 3 week).

#include "calendar/TaskListCollection.h"
#include "calendar/TaskListDisplay.h"
#include "calendar/TaskListTarget.h"
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// A fixed date keeps the stored due dates, the week shown and so the row count the same on
// whatever day the benchmark runs.
const DayNumber kToday = Days::Make(2025, 3, 12);  // a Wednesday

// Nothing given to a setter is kept apart from the settings, so a key, date, width or tick read
// back is the same constant whatever was set before. The time measured then holds no widget's
// work.
class CountingList : public TaskListTarget {
public:
    void RemoveAllColumns() override {}
    int AddColumn(const QString&, int, bool, short) override { return 0; }
    void SetColumnWidth(int, int) override {}
    int ColumnWidth(int) const override { return 0; }
    void SetTickColumn(int) override {}
    void SetFillColumn(int, int) override {}
    int ListWidth() const override { return 500; }
    // Back to 0 so that a list cleared before each filling ends with the count of its last one,
    // not the sum over the iterations.
    void RemoveAllRows() override { rows = 0; }
    // Returns the new row's index, counted from 0: the first call gives 0 and leaves the count at
    // 1.
    int AddRow(const QStringList&) override { return rows++; }
    int RowCount() const override { return rows; }
    void SetRowKey(int, const QString&) override {}
    QString RowKey(int) const override { return {}; }
    void SetRowDate(int, DayNumber) override {}
    DayNumber RowDate(int) const override { return 0; }
    void SetCheckMark(int, short) override {}
    short CheckMark(int) const override { return 0; }
    void SetCellPicture(int, int, short) override {}
    void SetRowColor(int, qint32) override {}
    void SetSecondLine(int, const QString&) override {}
    void SetColumnColor(int, qint32) override {}
    void SetSettings(const TaskListSettings& given) override { settings = given; }
    const TaskListSettings& Settings() const override { return settings; }

    // Held as a member because Settings() hands out a reference, which must outlive the call.
    TaskListSettings settings;

    int rows = 0;
};

struct Routine {
    explicit Routine(int scale)
    {
        path = dir.filePath(QStringLiteral("bench.vtr"));
        CreateTemplateRoutine(path);
        const int tasks = 250 * scale;
        const int recurring = tasks / 5;
        db::Database d = db::Database::open(path);
        // One transaction for all the inserts, 9,050 of them at scale 10; SQLite would otherwise
        // commit each statement, and wait for the disk, by itself.
        db::Transaction t(d);
        for (int g = 1; g <= 50; ++g)
            d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, ParentId, Status, ShowInCalendar) "
                                     "VALUES (?, 'A goal of the routine', 0, 1, -1)"),
                      {g});
        // Ids run through the plain tasks first, then the recurring ones: at scale 4, 1 to 1,000
        // and 1,001 to 1,200. The parent, 1 + e % 50, stays within the 50 goals above.
        for (int e = 1; e <= tasks + recurring; ++e) {
            const bool isRecurring = e > tasks;
            // Due from a month ago to a month ahead, a quarter of them done.
            const DayNumber due = kToday - 30 + e % 60;
            // Of the plain tasks, those due today have e % 60 = 30, which 4 never divides, so all
            // of them are open: at scale 1, tasks 30, 90, 150 and 210.
            d.execute(QStringLiteral("INSERT INTO Events (Id, Event, EventStyle, ParentId, ParentType, Status, "
                                     "ADatePreset, ADate, SDatePreset, ArchiveDate, IsArchived, IsRecurrence, Notes, "
                                     "PriorityId) VALUES (?, 'A task to do', 3, ?, 2, ?, 17, ?, 0, ?, 0, ?, "
                                     "'Some notes', ?)"),
                      {e, 1 + e % 50, !isRecurring && e % 4 == 0 ? 3 : 1, due, due, isRecurring ? -1 : 0,
                       1 + e % 5});
            if (!isRecurring)
                continue;
            d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, RecSubStyle, Every, SDate, ADate, "
                                     "ADateStyle, ADatePreset) VALUES (?, 1, 1, 3, ?, ?, 4, 0)"),
                      {e, kToday - 40, ProgramState::MaxDate});
            // Dates go from 30 days ago to today in steps of 3. The last, w = 10, falls on today
            // and is the one left pending and marked as next, so each recurring task has an
            // occurrence for today's list.
            for (int w = 0; w <= 10; ++w) {
                const DayNumber date = kToday - 30 + 3 * w;
                d.execute(QStringLiteral("INSERT INTO Occurrences (EventId, OccStyle, OrigADate, ADate, SDate, "
                                         "Status, IsDeleted, IsNextTaskOccurrence, ArchiveDate, Event, PriorityId) "
                                         "VALUES (?, 3, ?, ?, ?, ?, 0, ?, ?, 'A task to do', 2)"),
                          {e, date, date, date, w == 10 ? 1 : 3, w == 10 ? -1 : 0, date});
            }
        }
        t.commit();
    }

    QTemporaryDir dir;
    QString path;
};

// The state all runs share. The members are built before the constructor's body, so the folder is
// there when the paths into it are set, and the sort database goes away with it.
struct Process {
    Process()
    {
        ProgramState::current().StringsDBPath = CopyBuiltStrings(strings.filePath(QStringLiteral("strings.vtt")));
        ProgramState::current().TodayDate = kToday;
        ProgramState::current().CalendarCurrentDate = kToday;
        ProgramState::current().SortDBPath = strings.filePath(QStringLiteral("Vantrel2008.srt"));
    }
    StandInPorts ports;
    QTemporaryDir strings;
};

void openRoutineOf(int scale)
{
    static Process process;
    // Kept between calls because the library may call a benchmark several times to settle its
    // iterations; each scale's routine is built once, at its first use.
    static std::map<int, std::unique_ptr<Routine>> routines;
    auto& routine = routines[scale];
    if (!routine)
        routine = std::make_unique<Routine>(scale);
    cRoutine& open = cRoutine::instance();
    // The file is named directly, not through OpenThisRoutine, so no work of an opening touches
    // the inserted rows.
    open.FileName = routine->path;
    open.ShowParentInTaskList = true;
    open.ShowNotesInTaskList = true;
}

void BM_TaskList(benchmark::State& state)
{
    openRoutineOf(int(state.range(0)));
    const auto period = TaskListCollection::Period::Of(short(state.range(1)), kToday, kToday);
    CountingList list;
    for (auto _ : state) {
        // Collecting comes first: its result reaches the display through shared state, not through
        // an argument.
        TaskListCollection::LoadCalendarTasks(period, false);
        TaskListDisplay::LoadTasksFromSortList(list, {});
    }
    state.counters["rows"] = list.rows;
}

BENCHMARK(BM_TaskList)
    ->ArgsProduct({{1, 4, 10}, {1, 3}})
    ->ArgNames({"scale", "mode"})
    ->Unit(benchmark::kMillisecond);

} // namespace
