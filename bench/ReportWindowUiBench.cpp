// Opening the reports window on the large routine (LargeRoutine.h) at 1x,
// 4x and 10x with a report (1, the objective report a new routine opens
// with; 2 the objective support report; 3 the routine outline, the longest;
// 6 the insufficient support report), as the user meets it: the routine
// open in the shown main window, the clock started at the click on
// View > Reports (the report is the routine's default one) and stopped
// when the window is drawn with its report's first screen, which should
// stay under 100 ms at 1x. Beside it, counted apart: the time until the
// whole report is written and drawn (whole_ms), the longest time the event
// loop was held meanwhile (held_ms, from a timer probe that ticks every
// millisecond), which should stay under 100 ms at 10x, and the memory of
// the process with the report written against the routine's file
// (rss_per_file: resident memory over file size).
#include "WindowBench.h"

#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "reports/frmReport.h"
#include "routine/cRoutine.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The process's resident memory, in bytes.
double ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() * 1024;
    }
    return 0;
}

// The longest gap between the ticks of a 1 ms timer while it runs: how
// long the event loop was held at most.
class HoldProbe {
public:
    HoldProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed());
            m_sinceTick.restart();
        });
        m_sinceTick.start();
        m_timer.start();
    }
    // The longest hold so far, counting the one that lasts now.
    double LongestMilliseconds() const { return double(std::max(m_longest, m_sinceTick.nsecsElapsed())) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

// The main window shown with the routine of a scale open, and nothing else.
class ShownMainWindow {
public:
    explicit ShownMainWindow(int scale)
    {
        benchsupport::WindowBenchSetting::instance().Use(scale);
        m_path = cRoutine::instance().FileName;
        cRoutine::instance().FileName.clear();
        m_window.emplace();
        m_window->Load(QString());
        QElapsedTimer waited;
        waited.start();
        while (!(m_window->windowHandle() && m_window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        cRoutine::instance().OpenThisRoutine(m_path);
        QApplication::processEvents();
        CloseChildWindows();
    }
    ~ShownMainWindow()
    {
        CloseChildWindows();
        cRoutine::instance().CloseRoutine();
        m_window.reset();
        QApplication::processEvents();
        benchsupport::LeaveWindowBench();
    }

    mdiMain& Window() { return *m_window; }
    double FileBytes() const { return double(QFileInfo(m_path).size()); }
    void CloseChildWindows()
    {
        while (frmReport* report = frmReport::OpenWindow())
            delete report;
        QApplication::processEvents();
    }
    // The click on View > Reports.
    void ClickReports() { m_window->Shell().Action(QStringLiteral("mnuViewReports"))->trigger(); }

private:
    QString m_path;
    std::optional<mdiMain> m_window;
};

// Argument 0: the report type; 1: the routine's scale.
void BM_ReportWindowFromMainWindow(benchmark::State& state)
{
    ShownMainWindow main(int(state.range(1)));
    cRoutine::instance().DefaultReport = decltype(cRoutine::instance().DefaultReport)(state.range(0));
    std::vector<double> whole;
    std::vector<double> held;
    double rss = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer clicked;
        clicked.start();
        std::optional<HoldProbe> probe;
        probe.emplace();
        main.ClickReports();
        const QPointer<frmReport> window = frmReport::OpenWindow();
        if (!window) {
            state.SkipWithError("no reports window");
            break;
        }
        main.Window().repaint();
        state.PauseTiming();
        // The rest of the report, written between the user's events.
        while (window->Building())
            QApplication::processEvents(QEventLoop::AllEvents);
        main.Window().repaint();
        whole.push_back(double(clicked.nsecsElapsed()) / 1e6);
        held.push_back(probe->LongestMilliseconds());
        probe.reset();
        rows = window->Document().RowCount();
        rss = ResidentBytes();
        main.CloseChildWindows();
        state.ResumeTiming();
    }
    state.counters["whole_ms"] = Median(whole);
    state.counters["held_ms"] = Median(held);
    state.counters["rows"] = rows;
    state.counters["rss_per_file"] = main.FileBytes() > 0 ? rss / main.FileBytes() : 0;
    state.counters["rss_mb"] = rss / 1e6;
}
BENCHMARK(BM_ReportWindowFromMainWindow)
    ->ArgNames({"report", "scale"})
    ->ArgsProduct({{1, 2, 3, 6}, {1, 4, 10}})
    ->Apply(benchsupport::FiveRuns);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
