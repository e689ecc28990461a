// The main window's start-up, from its construction to the shown window
// with a routine open and its coach drawn, the interface translation
// included, and to the shown routine manager when no routine opens, beside
// a bare Qt main window shown in the same run, both at 800x600 and shown
// the way the program's window is (maximized); the whole start-up of a
// process, from its launch to its first shown window, to the routine
// manager and to the main window with the 1x large routine (a same-day
// reopening and a day's first login), each start paired with one of a
// program of Qt alone showing the bare window; the translation alone (one
// strings lookup a text, with the texts held and read key by key); and the
// day's first opening of the large routine (LargeRoutine.h) at 1x, 4x and
// 10x in the shown main window up to its start-up window drawn, beside the
// same opening with no main window (the routine's own work, as the
// start-up's routine manager has it done);
// then the success tree built when its pane is first shown after such an
// opening.
#include "ClickTiming.h"
#include "LargeRoutine.h"

#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/RoutineLock.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/Goal.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"
#include "ui/ModalDialogPort.h"
#include "ui/VantrelApplication.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class RejectingModal : public ModalDialogPort {
public:
    int Run(QDialog&) override { return QDialog::Rejected; }
};

struct Setting {
    QTemporaryDir dir;
    QString plan;
    // A settled strings file was last changed an hour ago, as a user's
    // usually was: its texts are held in memory. One just changed is read
    // key by key.
    explicit Setting(bool settledStrings = true)
    {
        const QString strings = dir.filePath(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        if (settledStrings) {
            QFile file(strings);
            if (!file.open(QIODevice::ReadWrite)
                || !file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
                std::abort();
        }
        cTranslator::SetUserCopyPath(strings);
        ProgramState::current().StringsDBPath = strings;
        // The user's settings first, so the routine takes the default terms.
        cGlobalSettings::instance().LoadData();
        plan = dir.filePath(QStringLiteral("Plan.vtr"));
        cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), plan, QString());
        cRoutine::instance().CloseRoutine();
        cGlobalSettings::instance().LoadOnStartUp.clear();
    }
};

// The size the window was shown at, so a floor and the program are seen
// to fill the same area.
void countSize(benchmark::State& state, const QWidget& window)
{
    state.counters["width"] = window.width();
    state.counters["height"] = window.height();
}

// The processor time of the process so far, user and system, in milliseconds.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void BM_StartUpToTheShownMainWindow(benchmark::State& state)
{
    Setting setting;
    for (auto _ : state) {
        {
            mdiMain window;
            window.Load(setting.plan);
            QApplication::processEvents();
            benchmark::DoNotOptimize(window.isVisible());
            state.PauseTiming();
            countSize(state, window);
            cRoutine::instance().CloseRoutine();
            cWindow::instance().reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheShownMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(5);

// The same start-up when the routine holds a table of another program's
// whose name is `range(0)` characters long: the engine parses the schema,
// that name with it, at every connection the opening and the window make;
// the day's first login, as the heaviest opening.
void BM_StartUpWithALongTableName(benchmark::State& state)
{
    Setting setting;
    if (!benchsupport::AddLongNamedTable(setting.plan, state.range(0)))
        state.SkipWithError("the table could not be made");
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::DropTodaysLogin(setting.plan);
        state.ResumeTiming();
        {
            mdiMain window;
            window.Load(setting.plan);
            QApplication::processEvents();
            if (cRoutine::instance().FileName != setting.plan)
                state.SkipWithError("the routine was not opened");
            state.PauseTiming();
            cRoutine::instance().CloseRoutine();
            cWindow::instance().reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithALongTableName)
    ->Arg(1000)->Arg(10000000)
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The start-up with no routine to open: the main window shown with the
// routine manager in it.
void BM_StartUpToTheRoutineManager(benchmark::State& state)
{
    Setting setting;
    for (auto _ : state) {
        {
            mdiMain window;
            window.Load(QString());
            QApplication::processEvents();
            benchmark::DoNotOptimize(window.isVisible());
            state.PauseTiming();
            countSize(state, window);
            cWindow::instance().reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheRoutineManager)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(5);

// A bare Qt main window, shown at 800x600 or maximized on the screen.
void showBareQtMainWindow(benchmark::State& state, bool maximized)
{
    for (auto _ : state) {
        QMainWindow window;
        if (maximized) {
            window.resize(1024, 720);
            window.showMaximized();
        } else {
            window.resize(800, 600);
            window.show();
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
        state.PauseTiming();
        countSize(state, window);
        state.ResumeTiming();
    }
}

// The floor of any start-up: a bare Qt main window, shown.
void BM_BareQtMainWindow(benchmark::State& state)
{
    showBareQtMainWindow(state, false);
}
BENCHMARK(BM_BareQtMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(5);

// The fair floor of the program's start-up: a bare Qt main window shown
// the way the program's is, maximized on the same screen, so both fill the
// same area.
void BM_BareQtMainWindowMaximized(benchmark::State& state)
{
    showBareQtMainWindow(state, true);
}
BENCHMARK(BM_BareQtMainWindowMaximized)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(5);

// Argument 0: the large routine's scale; 1: opened in the shown main window
// (1) or with none (0). The time is the opening as the user waits for it:
// in the main window up to the routine's start-up window (the calendar)
// drawn in it, after the main window was drawn with the routine open (its
// tree, coach and status bar); with no main window, the routine's own work.
// Counters, medians of the runs, in milliseconds of the process's processor
// time (the steadier gauge on a shared machine) and of the wall clock:
// opening_cpu_ms / opening_wall_ms up to the drawn main window (its
// layouts settled), startup_window_cpu_ms / startup_window_wall_ms up to
// the start-up window's first frame on the screen (the calendar's view;
// its task list and the month's grid with its busy days follow it),
// startup_ratio_cpu / startup_ratio_wall, each run's second over its
// first, and startup_whole_cpu_ms / startup_whole_wall_ms up to the
// window drawn with all it shows.
void BM_OpenLargeRoutine(benchmark::State& state)
{
    Setting setting;
    const QString path =
        benchsupport::MakeLargeRoutine(setting.dir.filePath(QStringLiteral("Large.vtr")), int(state.range(0)));
    cRoutine& routine = cRoutine::instance();
    std::optional<mdiMain> window;
    if (state.range(1) != 0) {
        window.emplace();
        window->Load(QString());
        QElapsedTimer waited;
        waited.start();
        while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QApplication::processEvents();
    }
    const auto startUpWindowShown = [&window] {
        for (const QMdiSubWindow* sub : window->findChildren<QMdiSubWindow*>())
            if (sub->isVisible() && sub->widget())
                return true;
        return false;
    };
    // The first frame of the start-up window: the first paint of one of its
    // widgets, seen by a filter on the whole application, is on the screen
    // once the paint it is part of has flushed, which is when the event
    // posted at its start comes. The window's own work posted after that
    // frame (its task list, the month's grid and busy days) is not part of
    // it.
    class FirstFrame : public QObject {
    public:
        bool painting = false;
        bool drawn = false;
        double cpuMs = 0;
        qint64 wallNs = 0;
        const QElapsedTimer* wall = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !painting) {
                for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
                    if (qobject_cast<QMdiSubWindow*>(widget)) {
                        painting = true;
                        QMetaObject::invokeMethod(
                            this,
                            [this] {
                                cpuMs = processCpuMs();
                                wallNs = wall->nsecsElapsed();
                                drawn = true;
                            },
                            Qt::QueuedConnection);
                        break;
                    }
                }
            }
            return false;
        }
    } firstFrame;
    std::vector<double> openingCpu, openingWall, startUpCpu, startUpWall, ratioCpu, ratioWall, wholeCpu, wholeWall;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::DropTodaysLogin(path);
        state.ResumeTiming();
        const double cpuBefore = processCpuMs();
        QElapsedTimer wall;
        wall.start();
        routine.OpenThisRoutine(path);
        if (window) {
            // The opening drawn as the event loop draws it: the widgets it
            // made polished, its layouts settled and the widgets it showed
            // marked for their paint first. Drawn before them, the main
            // window is drawn again once they come, in the start-up
            // window's time, which the program does not do.
            for (int pass = 0; pass < 3; ++pass) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
            }
            window->repaint();
            openingCpu.push_back(processCpuMs() - cpuBefore);
            openingWall.push_back(double(wall.nsecsElapsed()) / 1e6);
            firstFrame.painting = firstFrame.drawn = false;
            firstFrame.wall = &wall;
            qApp->installEventFilter(&firstFrame);
            QElapsedTimer waited;
            waited.start();
            while (!(startUpWindowShown() && firstFrame.drawn) && waited.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            qApp->removeEventFilter(&firstFrame);
            startUpCpu.push_back(firstFrame.cpuMs - cpuBefore);
            startUpWall.push_back(double(firstFrame.wallNs) / 1e6);
            ratioCpu.push_back(startUpCpu.back() / openingCpu.back());
            ratioWall.push_back(startUpWall.back() / openingWall.back());
            benchsupport::RunUntilDrawn(*window, startUpWindowShown);
            wholeCpu.push_back(processCpuMs() - cpuBefore);
            wholeWall.push_back(double(wall.nsecsElapsed()) / 1e6);
        }
        state.PauseTiming();
        if (routine.FileName != path || (window && !startUpWindowShown()))
            state.SkipWithError("opening failed");
        routine.CloseRoutine();
        if (window)
            benchsupport::RunPostedEvents();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (window) {
        state.counters["opening_cpu_ms"] = benchsupport::Median(openingCpu);
        state.counters["opening_wall_ms"] = benchsupport::Median(openingWall);
        state.counters["startup_window_cpu_ms"] = benchsupport::Median(startUpCpu);
        state.counters["startup_window_wall_ms"] = benchsupport::Median(startUpWall);
        state.counters["startup_ratio_cpu"] = benchsupport::Median(ratioCpu);
        state.counters["startup_ratio_wall"] = benchsupport::Median(ratioWall);
        state.counters["startup_whole_cpu_ms"] = benchsupport::Median(wholeCpu);
        state.counters["startup_whole_wall_ms"] = benchsupport::Median(wholeWall);
    }
    window.reset();
    cWindow::instance().reset();
}
BENCHMARK(BM_OpenLargeRoutine)
    ->ArgNames({"scale", "inMainWindow"})
    ->ArgsProduct({{1, 4, 10}, {0, 1}})
    ->Apply(benchsupport::FiveRuns);

// The success tree of the large routine built when its pane is first
// shown after the opening showed the coach. Argument: the scale.
void BM_ShowTreePaneOfLargeRoutine(benchmark::State& state)
{
    Setting setting;
    const QString path =
        benchsupport::MakeLargeRoutine(setting.dir.filePath(QStringLiteral("Large.vtr")), int(state.range(0)));
    std::optional<mdiMain> window;
    window.emplace();
    window->Load(QString());
    cRoutine::instance().OpenThisRoutine(path);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        window->Panel().ChoosePane(2);
        window->DrawTrees();
        state.ResumeTiming();
        window->Panel().ChoosePane(1);
        QApplication::processEvents();
    }
    cRoutine::instance().CloseRoutine();
    window.reset();
    cWindow::instance().reset();
}
BENCHMARK(BM_ShowTreePaneOfLargeRoutine)
    ->Apply(benchsupport::AtLargeRoutineScales);

// Argument: the strings file settled (1: its texts held) or just changed (0:
// each text read by its key).
void BM_TranslateInterface(benchmark::State& state)
{
    Setting setting(state.range(0) != 0);
    mdiMain window;
    window.Load(QString());
    for (auto _ : state)
        window.Shell().TranslateInterface();
    cWindow::instance().reset();
}
BENCHMARK(BM_TranslateInterface)->ArgName("settled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(7);

// --- Whole start-ups: a process that starts the way the program does, timed
// from its launch to its first shown window. Every cache of the process
// (fonts, icons, styles) starts cold, as a user's start-up does; the
// profile's files (settings, font cache, the user's strings) are those a
// previous start left.

// Waits until the window is on the screen: its exposure draws it. What
// the program posts to follow the exposure (the routine's start-up window)
// is not part of it.
void waitUntilShown(QWidget& window)
{
    QApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// The child tells its parent it is shown: its processor time so far (ms)
// on descriptor 3, which the parent reads as the moment it was shown; with
// a routine, a second line when the routine's start-up window is shown.
constexpr int ShownDescriptor = 3;

void tellShown(bool last = true)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                         + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const QByteArray line = QByteArray::number(cpuMs) + '\n';
    if (write(ShownDescriptor, line.constData(), size_t(line.size())) != line.size())
        std::abort();
    if (last)
        close(ShownDescriptor);
}

// Waits until a child window stands in the main window (the routine's
// start-up window) and is drawn.
void waitForStartUpWindow(QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    auto shown = [&window] {
        for (const QMdiSubWindow* sub : window.findChildren<QMdiSubWindow*>())
            if (sub->isVisible() && sub->widget())
                return true;
        return false;
    };
    while (!shown() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QApplication::processEvents();
}

// The child's part, up to its telling it is shown. Modes: "bare" (a bare
// main window, maximized), "bare800"
// (800x600), "program" (the program's start-up with the routine of the
// command line, or the routine manager without one); "profile" makes the
// profile's files once, with the user's strings settled an hour back.
int runStartChild(const char* mode, int argc, char** argv)
{
    VantrelApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestova"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel 6.5"));
    if (std::strcmp(mode, "profile") == 0) {
        const QString strings = cTranslator::UserCopyPath();
        QDir().mkpath(QFileInfo(strings).absolutePath());
        CopyBuiltStrings(strings);
        QFile file(strings);
        if (!file.open(QIODevice::ReadWrite)
            || !file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
            return 1;
        tellShown();
        return 0;
    }
    if (std::strncmp(mode, "bare", 4) == 0) {
        auto* window = new QMainWindow;
        if (std::strcmp(mode, "bare800") == 0) {
            window->resize(800, 600);
            window->show();
        } else {
            window->resize(1024, 720);
            window->showMaximized();
        }
        waitUntilShown(*window);
        tellShown();
        delete window;
    } else {
        mdiMain window;
        const bool routine = argc > 1;
        if (window.Load(routine ? QString::fromLocal8Bit(argv[1]) : QString()) != mdiMain::StartOutcome::Started)
            return 1;
        waitUntilShown(window);
        tellShown(!routine);
        if (routine) {
            waitForStartUpWindow(window);
            tellShown();
        }
        // The routine closes as the program's would, so the next start
        // finds it free; none of it is start-up.
        window.close();
    }
    return 0;
}

struct ChildRun {
    double wallMs = 0;
    double cpuMs = 0;
    // With a routine: to its start-up window shown.
    double startUpWindowMs = 0;
    bool ok = false;
};

// The child: this benchmark itself in a mode, or with mode "qt" the
// program of Qt alone beside it (BareQtWindow), with "qt2" the furnished
// one (FurnishedQtWindow).
ChildRun runChild(const char* mode, const QString& routine = QString())
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const bool furnished = std::strcmp(mode, "qt2") == 0;
    const bool qtAlone = furnished || std::strcmp(mode, "qt") == 0;
    const QString floorProgram = furnished ? QStringLiteral("/FurnishedQtWindow") : QStringLiteral("/BareQtWindow");
    QByteArray self = QFile::encodeName(qtAlone ? QFileInfo(exe).absolutePath() + floorProgram : exe);
    QByteArray modeArg = QByteArray("--start-child=") + mode;
    QByteArray routineArg = QFile::encodeName(routine);
    std::vector<char*> args{self.data()};
    if (!qtAlone)
        args.push_back(modeArg.data());
    if (!routine.isEmpty())
        args.push_back(routineArg.data());
    args.push_back(nullptr);
    ChildRun run;
    int shown[2];
    if (pipe(shown) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, shown[1], ShownDescriptor);
    posix_spawn_file_actions_addclose(&actions, shown[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.constData(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(shown[1]);
    if (spawned != 0) {
        close(shown[0]);
        return run;
    }
    char line[64] = {};
    const ssize_t got = read(shown[0], line, sizeof line - 1);
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!qtAlone && !routine.isEmpty() && got > 0) {
        char second[64] = {};
        if (read(shown[0], second, sizeof second - 1) > 0)
            run.startUpWindowMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    close(shown[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return run;
    run.cpuMs = got > 0 ? std::atof(line) : 0;
    run.ok = got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Each iteration is a pair: the floor, a program of Qt alone showing a bare
// main window maximized (argument 1 of the second pair: 1), or the window
// the program must show at start, with its menus, a toolbar of 22 theme
// icons, a status bar and a list (2), and a start of this benchmark's program, launched
// one after the other (which goes first alternates), so whatever load the
// machine has falls on both. Argument: 1 this benchmark's program, which
// loads the program's libraries, showing the same bare window; 2 the same
// at 800x600; 3 the program to the routine manager; 4 the program to the
// main window with the 1x large routine reopened the same day; 5 the same
// with the day's first login. The time is the program's wall time from
// its launch to its shown window. The counters are medians over the
// pairs: wall_ms and cpu_ms (user and system time up to the shown window)
// of the program, floor_wall_ms and floor_cpu_ms of the floor, and
// wall_ratio and cpu_ratio, each pair's program over its floor; with a
// routine, startup_window_ms, from the launch to the routine's start-up
// window (the calendar) shown in the main window.
void BM_ProcessStartUp(benchmark::State& state)
{
    static bool profileMade = false;
    if (!profileMade) {
        profileMade = runChild("profile").ok;
        if (!profileMade) {
            state.SkipWithError("the profile could not be made");
            return;
        }
    }
    const int mode = int(state.range(0));
    std::optional<Setting> setting;
    QString routine;
    if (mode >= 4) {
        setting.emplace();
        routine = benchsupport::MakeLargeRoutine(setting->dir.filePath(QStringLiteral("Large.vtr")), 1);
        // The child opens it: this process lets it go.
        RoutineLock::Release();
    }
    const char* childMode = mode == 1 ? "bare" : mode == 2 ? "bare800" : "program";
    const char* floorMode = state.range(1) == 2 ? "qt2" : "qt";
    // One start of each first, so the profile holds what a previous start
    // left and both programs' files are in the page cache.
    if (!runChild(floorMode).ok || !runChild(childMode, routine).ok) {
        state.SkipWithError("the start failed");
        return;
    }
    std::vector<double> wall, cpu, floorWall, floorCpu, wallRatio, cpuRatio, startUpWindow;
    bool floorFirst = true;
    for (auto _ : state) {
        if (mode == 5)
            benchsupport::DropTodaysLogin(routine);
        ChildRun floor, run;
        if (floorFirst) {
            floor = runChild(floorMode);
            run = runChild(childMode, routine);
        } else {
            run = runChild(childMode, routine);
            floor = runChild(floorMode);
        }
        floorFirst = !floorFirst;
        if (!run.ok || !floor.ok) {
            state.SkipWithError("the start failed");
            return;
        }
        state.SetIterationTime(run.wallMs / 1e3);
        wall.push_back(run.wallMs);
        startUpWindow.push_back(run.startUpWindowMs);
        cpu.push_back(run.cpuMs);
        floorWall.push_back(floor.wallMs);
        floorCpu.push_back(floor.cpuMs);
        wallRatio.push_back(run.wallMs / floor.wallMs);
        cpuRatio.push_back(run.cpuMs / floor.cpuMs);
    }
    state.counters["wall_ms"] = benchsupport::Median(wall);
    state.counters["cpu_ms"] = benchsupport::Median(cpu);
    state.counters["floor_wall_ms"] = benchsupport::Median(floorWall);
    state.counters["floor_cpu_ms"] = benchsupport::Median(floorCpu);
    state.counters["wall_ratio"] = benchsupport::Median(wallRatio);
    state.counters["cpu_ratio"] = benchsupport::Median(cpuRatio);
    if (mode >= 4)
        state.counters["startup_window_ms"] = benchsupport::Median(startUpWindow);
}
BENCHMARK(BM_ProcessStartUp)
    ->ArgNames({"start", "floor"})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1}})
    ->ArgsProduct({{3, 4, 5}, {2}})
    ->UseManualTime()
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strncmp(argv[1], "--start-child=", 14) == 0) {
        const char* mode = argv[1] + 14;
        // The child's own arguments: the program's name, then the routine.
        argv[1] = argv[0];
        int childArgc = argc - 1;
        return runStartChild(mode, childArgc, argv + 1);
    }
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    RejectingModal modal;
    ModalDialogPort::Override modalInstalled(modal);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
