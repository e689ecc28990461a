// The export manager on the large routine (LargeRoutine.h) at 1x, 4x and 10x
// its size, headless: the load handler's work (both lists with their stored
// and predicted rows, the sort, the first selection) on the week holding
// today and on the day a week back, which holds every recurring
// appointment's stored occurrence; and the export of every row of the next
// week (its tasks and its predicted appointments) to the handheld, sent the
// first, second and third time, each run on a fresh copy of the routine.
// Each should
// grow in proportion to the routine.

#include "LargeRoutine.h"

#include "export/ExportManager.h"
#include "export/ItemExports.h"
#include "platform/db/Database.h"
#include "routine/ExchangeDatabase.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QFile>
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
        // The large routine leaves the occurrences' style and the tasks'
        // start preset Null, which no list lists: filled as the program
        // stores them.
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("UPDATE Occurrences SET OccStyle = 4, OrigADate = ADate"));
        d.execute(QStringLiteral("UPDATE Events SET SDatePreset = 0"));
    }

    QTemporaryDir dir;
    QString path;
};

Routine& use(int scale)
{
    static std::map<int, std::unique_ptr<Routine>> routines;
    auto& routine = routines[scale];
    if (!routine)
        routine = std::make_unique<Routine>(scale);
    cRoutine::instance().FileName = routine->path;
    cRoutine::instance().ExportOptions = 1;
    ProgramState::current().TodayDate = Days::Today();
    return *routine;
}

void BM_Load(benchmark::State& state, short mode, int fromToday)
{
    use(int(state.range(0)));
    size_t rows = 0;
    for (auto _ : state) {
        ExportManager manager;
        manager.pubMode = mode;
        manager.pubCurDate = Days::Today() + fromToday;
        manager.Load();
        rows = size_t(manager.ssAppointments.MaxRows() + manager.ssTasks.MaxRows());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The export of the next week's rows, as the user sends them for the n-th
// time: the sendings before it are made, untimed, on the same fresh copy.
void BM_ExportWeekToHandheld(benchmark::State& state, int sending)
{
    Routine& routine = use(int(state.range(0)));
    ItemExports exports;
    ItemExportPort::Override installed(exports);
    const QString copy = routine.dir.filePath(QStringLiteral("Copy.vtr"));
    const auto exportWeek = [] {
        ExportManager manager;
        manager.pubMode = 3;
        manager.pubCurDate = Days::Today() + 7;
        manager.Load();
        manager.SelectAll();
        manager.ExportSelected();
    };
    size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::remove(ExchangeDatabase::PathFor(copy));
        QFile::copy(routine.path, copy);
        cRoutine::instance().FileName = copy;
        for (int earlier = 1; earlier < sending; ++earlier)
            exportWeek();
        ExportManager manager;
        manager.pubMode = 3;
        manager.pubCurDate = Days::Today() + 7;
        manager.Load();
        manager.SelectAll();
        rows = size_t(manager.ssAppointments.MaxRows() + manager.ssTasks.MaxRows());
        state.ResumeTiming();
        manager.ExportSelected();
    }
    cRoutine::instance().FileName = routine.path;
    state.counters["rows"] = double(rows);
}

void scales(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK_CAPTURE(BM_Load, week_of_today, short(3), 0)->Apply(scales);
BENCHMARK_CAPTURE(BM_Load, day_a_week_back, short(1), -7)->Apply(scales);
BENCHMARK_CAPTURE(BM_ExportWeekToHandheld, first, 1)->Apply(scales)->Iterations(1);
BENCHMARK_CAPTURE(BM_ExportWeekToHandheld, second, 2)->Apply(scales)->Iterations(1);
BENCHMARK_CAPTURE(BM_ExportWeekToHandheld, third, 3)->Apply(scales)->Iterations(1);
