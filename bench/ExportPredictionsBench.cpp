// The export manager's predicted rows on the large routine (LargeRoutine.h)
// at 1x, 4x and 10x its size: 1,000, 4,000 and 10,000 recurring events,
// weekly from ten weeks back, every other one made a task here so that both
// styles are walked. The export's day and week runs list the week after
// today's; beside them, the calendar's week predictions of that same week,
// which walk the same frame. Each run should grow in proportion to the
// events, and the export's week near the calendar's.

#include "LargeRoutine.h"

#include "calendar/CalendarItemTarget.h"
#include "calendar/CalendarPredictions.h"
#include "engine/PredictionWindows.h"
#include "export/ExportPredictions.h"
#include "platform/db/Database.h"
#include "routine/SortDatabase.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

const StandInPorts g_ports;

struct Routine {
    explicit Routine(int scale)
    {
        const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
        ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
        cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
        ProgramState::current().SortDBPath = dir.filePath(QStringLiteral("Vantrel2008.srt"));
        path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")), scale);
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("UPDATE Events SET EventStyle = 3 WHERE IsRecurrence <> 0 AND Id % 2 = 0"));
    }

    QTemporaryDir dir;
    QString path;
};

// One routine per scale, made on first use and kept for the process; the
// calendar shows the week after today's.
void use(int scale)
{
    static std::map<int, std::unique_ptr<Routine>> routines;
    auto& routine = routines[scale];
    if (!routine)
        routine = std::make_unique<Routine>(scale);
    cRoutine::instance().FileName = routine->path;
    ProgramState::current().TodayDate = Days::Today();
    ProgramState::current().CalendarCurrentDate = Days::Today() + 7;
}

DayNumber listed() { return ProgramState::current().CalendarCurrentDate; }

template <std::vector<ExportPredictedRow> (*Run)(DayNumber, bool)>
void BM_Export(benchmark::State& state)
{
    use(int(state.range(0)));
    size_t rows = 0;
    for (auto _ : state) {
        rows = Run(listed(), false).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

class CountingView : public CalendarItemTarget {
public:
    int AddItem(int, int, DayNumber, const QString&, const QString&) override { return ++items; }
    void SetItemPicture(int, int, short) override {}
    void SetItemColor(int, qint32) override {}
    void SetItemColumn(int, qint32) override {}
    int items = 0;
};

void BM_CalendarWeekAppointments(benchmark::State& state)
{
    use(int(state.range(0)));
    const DayNumber sunday = PredictionWindows::SundayOnOrBefore(listed());
    int items = 0;
    for (auto _ : state) {
        CountingView view;
        bool appAdded = false;
        CalendarPredictions::PredictWeekViewAppointmentRecurrences(view, sunday, false, appAdded);
        items = view.items;
        benchmark::DoNotOptimize(items);
    }
    state.counters["rows"] = items;
}

void BM_CalendarWeekTasks(benchmark::State& state)
{
    use(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SortDatabase::Prepare(false);
        state.ResumeTiming();
        CalendarPredictions::PredictWeekViewTaskRecurrences(false);
    }
}

void scales(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_Export<&ExportPredictions::PredictDayAppointmentRecurrences>)->Apply(scales);
BENCHMARK(BM_Export<&ExportPredictions::PredictDayTaskRecurrences>)->Apply(scales);
BENCHMARK(BM_Export<&ExportPredictions::PredictWeekAppointmentRecurrences>)->Apply(scales);
BENCHMARK(BM_Export<&ExportPredictions::PredictWeekTaskRecurrences>)->Apply(scales);
BENCHMARK(BM_CalendarWeekAppointments)->Apply(scales);
BENCHMARK(BM_CalendarWeekTasks)->Apply(scales);
