// One refresh of the calendar window in the week view, headless: the stored
// appointments and occurrences of the week, the week's predictions, the
// task list, and the week view and the task list painted into offscreen
// images. On an empty routine and on a routine of 10,000 items (100
// objectives, 900 goals, 8,000 tasks and appointments under them or under
// one another, and 1,000 recurring tasks and appointments of every pattern
// kind begun up to five years before today, with their stored occurrences),
// with the calendar filter off and on. The refresh should stay under 250 ms.
//
// Beside it, the walks up to the objective (GetObjId) that a filtered
// refresh makes, alone: one for each stored item of the week and one for
// each active recurring event the predictions consider.
//
// The large routine is written once, under the system's temporary folder,
// and reused by later runs.

#include "CalendarRoutine.h"
#include "WindowBench.h"

#include "calendar/frmCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TaskListView.h"
#include "engine/PatternWalk.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "routine/OneOpening.h"
#include "routine/RoutineLock.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"
#include "items/ItemHierarchy.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

const DayNumber kToday = Days::Make(2025, 3, 12);  // a Wednesday
// Thursday: its week runs from Sunday the 9th to Saturday the 15th, after
// today, so the week's predictions run.
const DayNumber kCalendarDate = kToday + 1;

cRecurrence randomPattern(std::mt19937& random, int i)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    cRecurrence r;
    r.SetDefaults();
    r.Pattern.SDate = kToday - pick(30, 5 * 365);
    r.Pattern.ADateStyle = 4;
    r.Pattern.ADatePreset = 0;
    r.Pattern.Every = short(pick(1, 3));
    r.STime = short(pick(29, 85));
    r.Duration = 15 * pick(2, 6);
    benchsupport::SetPatternKind(r, i, pick);
    return r;
}

void FillLargeRoutine(const QString& path)
{
    db::Database d = db::Database::open(path);
    db::Transaction t(d);
    d.execute(QStringLiteral("DELETE FROM Goals"));
    d.execute(QStringLiteral("DELETE FROM Events"));
    constexpr int objectives = 100;
    constexpr int goals = 900;
    for (int g = 1; g <= objectives + goals; ++g) {
        const bool objective = g <= objectives;
        d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, ParentId, Status, IsArchived, PriorityId, "
                                 "ShowInCalendar) VALUES (?, ?, ?, 1, 0, ?, ?)"),
                  {g, QStringLiteral("%1 %2").arg(objective ? QStringLiteral("Objective") : QStringLiteral("Goal")).arg(g),
                   objective ? 0 : 1 + g % objectives, 1 + g % 5, g % 10 == 0 ? 0 : -1});
    }
    // Tasks and appointments two years either side of today: a third under a
    // goal, a third under an objective, a third under the event before.
    constexpr int plain = 8000;
    for (int e = 1; e <= plain; ++e) {
        const short style = e % 2 ? ItemTypeCode::Task : ItemTypeCode::Appointment;
        int parent = 0;
        short parentType = ItemTypeCode::Goal;
        switch (e % 3) {
        case 0: parent = objectives + 1 + e % goals; break;
        case 1: parent = 1 + e % objectives; break;
        default:
            parent = e - 1;
            parentType = (e - 1) % 2 ? ItemTypeCode::Task : ItemTypeCode::Appointment;
            break;
        }
        d.execute(QStringLiteral("INSERT INTO Events (Id, Event, EventStyle, ParentId, ParentType, Status, ADatePreset, "
                                 "ADate, IsArchived, IsRecurrence, PriorityId, STime, Duration, ItemColor) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 0, ?, ?, ?, ?)"),
                  {e, QStringLiteral("Item %1").arg(e), int(style), parent, int(parentType), e % 10 == 0 ? 3 : 1,
                   kToday - 730 + (e * 7919) % 1461, e % 50 == 0 ? -1 : 0, 1 + e % 9, 29 + e % 48, 30 + 15 * (e % 5),
                   0x00336699 + e});
    }
    // The recurring ones with every pattern kind, and their stored
    // occurrences up to today: the past ones mostly completed.
    std::mt19937 random(1000);
    for (int i = 0; i < 1000; ++i) {
        const int id = plain + 1 + i;
        const short style = i % 2 ? ItemTypeCode::Task : ItemTypeCode::Appointment;
        cRecurrence r = randomPattern(random, i);
        d.execute(QStringLiteral("INSERT INTO Events (Id, Event, EventStyle, ParentId, ParentType, Status, ADatePreset, "
                                 "ADate, IsArchived, IsRecurrence, PriorityId, STime, Duration, ItemColor) "
                                 "VALUES (?, ?, ?, ?, 2, 1, 0, ?, 0, -1, ?, ?, ?, 0x00446688)"),
                  {id, QStringLiteral("Recurring %1").arg(i), int(style), 1 + i % (objectives + goals), r.Pattern.SDate,
                   1 + i % 9, int(r.STime), r.Duration});
        r.EventId = id;
        r.EventStyle = style;
        cRecurrence::Columns().insert(d, r);
        PatternCursor dates(r.Pattern, r.Pattern.SDate, kToday, PatternWalk::LastDayTextFor(r.Pattern));
        DayNumber date = 0;
        while (dates.next(date)) {
            d.execute(QStringLiteral("INSERT INTO Occurrences (EventId, OccStyle, OrigADate, ADate, Status, IsDeleted, "
                                     "IsException, IsNextTaskOccurrence, Event, STime, Duration, ItemColor) "
                                     "VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, 0x00446688)"),
                      {id, int(style), date, date, date < kToday - 7 ? 3 : 1,
                       style == ItemTypeCode::Task && date == kToday ? -1 : 0, QStringLiteral("Recurring %1").arg(i),
                       int(r.STime), r.Duration});
        }
    }
    t.commit();
}

// The routine, made through the program's creation code and filled; a
// finished file is reused.
QString Routine(bool large)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("vantrel-bench"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(large ? QStringLiteral("CalendarWeek10000-1.vtr")
                                                     : QStringLiteral("CalendarWeekEmpty-1.vtr"));
    if (QFile::exists(path))
        return path;
    const QString work = path + QStringLiteral(".work");
    QFile::remove(work);
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), work, QString());
    routine.FileName.clear();
    RoutineLock::Release();
    if (large)
        FillLargeRoutine(work);
    QFile::rename(work, path);
    return path;
}

struct Setting {
    QTemporaryDir dir;

    Setting()
    {
        const QString strings = dir.filePath(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        cTranslator::SetUserCopyPath(strings);
        ProgramState::current().StringsDBPath = strings;
        ProgramState::current().SortDBPath = dir.filePath(QStringLiteral("Vantrel2008.srt"));
        cGlobalSettings::instance().LoadData();
    }

    void Use(bool large)
    {
        const QString path = Routine(large);
        ProgramState::current().TodayDate = kToday;
        ProgramState::current().CalendarCurrentDate = kCalendarDate;
        cRoutine::instance().FileName = path;
    }
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// Arguments: the routine (0 empty, 1 of 10,000 items), the filter (0 off, 1 on).
void BM_CalendarWeekRefresh(benchmark::State& state)
{
    TheSetting().Use(state.range(0) != 0);
    int items = 0;
    int rows = 0;
    {
        frmCalendar window;
        window.pubCurView = 3;
        window.chkFilter->setChecked(state.range(1) != 0);
        window.resize(1200, 800);
        window.show();
        window.ResizeXs();
        QApplication::processEvents();
        QImage week(window.ctWeekView->size(), QImage::Format_ARGB32_Premultiplied);
        QImage tasks(window.ctTaskView->size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) {
            window.LoadDayViewEvents();
            window.ctWeekView->render(&week);
            window.ctTaskView->render(&tasks);
        }
        items = window.ctWeekView->Grid().ItemCount();
        rows = window.ctTaskView->RowCount();
    }
    state.counters["items"] = items;
    state.counters["taskRows"] = rows;
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_CalendarWeekRefresh)
    ->ArgNames({"large", "filter"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The GetObjId walks of a filtered week refresh of the large routine: the
// events of the week's stored appointments and occurrences and every
// active recurring event, loaded beforehand, walked under one opening.
void BM_ObjectiveWalksOfTheWeek(benchmark::State& state)
{
    TheSetting().Use(true);
    const QString file = cRoutine::instance().FileName;
    const DayNumber sunday = kCalendarDate - (Days::Weekday(kCalendarDate) - 1);
    std::vector<cEvent> events;
    {
        const OneOpening hold(file);
        std::vector<int> ids;
        {
            db::Database d = db::Database::open(file);
            db::Query q(d,
                        QStringLiteral("SELECT Id FROM Events WHERE EventStyle = 4 AND IsArchived = 0 AND ADate >= ? "
                                       "AND ADate <= ? AND IsRecurrence = 0 "
                                       "UNION ALL SELECT EventId FROM Occurrences WHERE OccStyle = 4 AND ADate >= ? "
                                       "AND ADate <= ? AND IsDeleted = 0 "
                                       "UNION ALL SELECT Id FROM Events WHERE IsRecurrence <> 0 AND IsArchived = 0 "
                                       "AND Status = 1"),
                        {sunday, sunday + 6, sunday, sunday + 6});
            while (q.next())
                ids.push_back(q.toInt(0));
        }
        for (const int id : ids) {
            cEvent event;
            event.SetDefaults();
            event.FileName = file;
            event.Id = id;
            event.Load();
            events.push_back(event);
        }
    }
    for (auto _ : state) {
        const OneOpening hold(file);
        for (cEvent& event : events)
            benchmark::DoNotOptimize(ItemHierarchy::GetObjId(event));
    }
    state.counters["walks"] = double(events.size());
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_ObjectiveWalksOfTheWeek)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
