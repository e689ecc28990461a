// The month calendar's busy days: the answer for the month holding today
// on the calendar's large routine (CalendarRoutine.h) at 1x, 4x and 10x,
// with the "Filter Calendar" box clear and ticked, and without and with the
// routine's index on the tasks' and appointments' dates (Events ADate).
//
// Arguments: scale, filter (0 clear, 1 ticked), Events(ADate) index (0, 1).

#include "CalendarRoutine.h"

#include "calendar/BusyDays.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>

namespace {

class Month : public DayColorTarget {
public:
    qint32 NormalDayColor() const override { return 0x00FFFFFF; }
    qint32 DayColor(int day) const override { return colours.at(size_t(day)); }
    void SetDayColor(int day, qint32 colour) override { colours.at(size_t(day)) = colour; }
    std::array<qint32, 32> colours{};
};

struct Process {
    Process()
    {
        ProgramState::current().StringsDBPath = CopyBuiltStrings(strings.filePath(QStringLiteral("strings.vtt")));
        ProgramState::current().TodayDate = benchsupport::kCalendarToday;
    }
    StandInPorts ports;
    QTemporaryDir strings;
};

void BM_MonthHoldingToday(benchmark::State& state)
{
    static Process process;
    const QString path = benchsupport::CalendarRoutine(int(state.range(0)));
    {
        db::Database d = db::Database::open(path);
        // The routine's own index, or a routine without it.
        if (state.range(2))
            d.createIndex(QStringLiteral("Events"), {QStringLiteral("ADate")});
        else
            d.dropIndex(QStringLiteral("Events"), {QStringLiteral("ADate")});
    }
    ProgramState::current().TodayDate = benchsupport::kCalendarToday;
    cRoutine::instance().FileName = path;
    cRoutine::instance().ShowBusyDays = true;
    const int year = Days::Year(benchsupport::kCalendarToday);
    const int month = Days::Month(benchsupport::kCalendarToday);
    Month days;
    for (auto _ : state) {
        if (!BusyDays::LoadDayInfo(days, month, year, state.range(1) != 0, {}))
            state.SkipWithError("the answer failed");
        benchmark::DoNotOptimize(days.colours);
    }
    cRoutine::instance().FileName.clear();
}

BENCHMARK(BM_MonthHoldingToday)
    ->ArgsProduct({{1, 4, 10}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
