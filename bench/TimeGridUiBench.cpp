// Filling and drawing the calendar's week view: 100, 400 and 1,000 items
// added as the loaders add them (item, pictures, colour), then one paint of
// the shown view, and one hit test. The fill and the paint should grow with
// the items, no faster.
#include "calendar/ui/MultiDayView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr DayNumber Sunday = 46369;

void Fill(MultiDayView& week, int items)
{
    week.RemoveAllItems();
    for (int i = 0; i < items; ++i) {
        const int start = 420 + (i * 37) % 900;
        const int index = week.AddItem(start, start + 30 + (i % 5) * 15, Sunday + i % 7,
                                       QStringLiteral("Appointment number %1").arg(i), QStringLiteral("A %1").arg(i));
        week.SetItemPicture(index, 1, 1);
        week.SetItemPicture(index, 2, 4);
        week.SetItemColor(index, 0x00B9FAFF + i);
    }
}

void BM_FillAndPaintWeek(benchmark::State& state)
{
    const int items = int(state.range(0));
    MultiDayView week(MultiDayView::Mode::Days);
    week.resize(1100, 700);
    week.SetFirstDate(Sunday);
    TimeGridSettings settings;
    settings.FirstTime = 420;
    settings.LastTime = 1380;
    week.SetSettings(settings);
    QImage image(1100, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Fill(week, items);
        week.render(&image);
        benchmark::DoNotOptimize(week.ItemAt(QPoint(500, 300)));
    }
    state.counters["items"] = items;
}
BENCHMARK(BM_FillAndPaintWeek)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

// A widget needs an application object.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
