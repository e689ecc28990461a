// The program's peak resident memory against its routine file, on the large
// routine (LargeRoutine.h) at 1x, 4x and 10x: each window as the user opens
// it from the shown main window with the routine open, in a process of its
// own, so the high mark is that of the program that did it, start-up,
// opening and all.
//
//   opening    the routine opened in the shown main window, nothing more
//   listview   View > List View, the all-items listing read in whole
//   calendar   View > Calendar, the calendar drawn
//   report6    View > Reports with the insufficient support report (6),
//              written whole
//   export     the calendar open, the export manager's next week, every
//              row sent to the handheld
//   importdrop the import window open on a new import file, a goal's branch
//              of the routine dropped onto its root as from the success
//              tree
//   journal    View > Journal, today's entry a shop's newsletter of 222
//              tables four deep, 165 links and 55 pictures, shown
//
// Counters: peak_mb, the process's high mark (VmHWM); judges_mb, the high
// marks of the judges of rich text it started (those running summed, and
// the largest of those ended), and judges_own_mb the same less what the
// judges running share with other processes (the libraries the program
// has loaded too); opened_mb, the high
// mark once the routine was open, before the window; settled_mb, what the
// process held once the opening was over (VmRSS), which shows what an
// opening keeps for good; file_mb, the routine file's size; peak_x, peak_mb
// and judges_mb over file_mb, and own_x, peak_mb and judges_own_mb over
// file_mb, the medians of the runs. The goal: peak_x under 4 at 10x. Each run works on a fresh copy of the
// routine (and of the import file), so every run is a first export and a
// first drop.
//
// Run as "MemoryUiBench --memory-run <window> <routine> [<import file>]",
// the program is that one process: it prints "peak_mb opened_mb settled_mb
// judges_mb judges_own_mb".
#include "ClickTiming.h"
#include "ShownMainWindow.h"
#include "ChildProcesses.h"
#include "WindowBench.h"

#include "calendar/frmCalendar.h"
#include "export/ExportManager.h"
#include "export/ItemExports.h"
#include "import/cImportFile.h"
#include "import/frmImport.h"
#include "journal/frmJournal.h"
#include "items/ItemExportPort.h"
#include "items/TreeNodeKey.h"
#include "listview/frmListView.h"
#include "listview/ui/ListViewList.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Database.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "reports/frmReport.h"
#include "routine/ExchangeDatabase.h"
#include "routine/cRoutine.h"
#include "tree/TreeDrop.h"
#include "ui/TreeWidgetSink.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// A figure of /proc/self/status in MB: VmHWM, the process's resident high
// mark, or VmRSS, what it holds now.
double StatusMb(const char* field)
{
    const std::string key = std::string(field) + ':';
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) * 1024.0 / 1e6;
    }
    return 0;
}

double PeakResidentMb()
{
    return StatusMb("VmHWM");
}

double ResidentMb()
{
    return StatusMb("VmRSS");
}

void RunUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 600000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    benchsupport::RunPostedEvents();
}

frmCalendar* OpenCalendar(const mdiMain& window)
{
    for (QMdiSubWindow* sub : window.Children().mdiArea->subWindowList()) {
        if (auto* calendar = qobject_cast<frmCalendar*>(sub->widget()); calendar && sub->isVisible())
            return calendar;
    }
    return nullptr;
}

void OpenCalendarWindow(benchsupport::ShownMainWindow& main)
{
    main.Click(QStringLiteral("mnuViewCalendar"));
    RunUntil([&] { return OpenCalendar(main.Window()) != nullptr; });
    main.Window().repaint();
}

// The one run of a window in this process; false for a window it does not
// know or one that did not open.
bool RunWindow(const QString& which, const QString& routine, const QString& importFile, double& opened,
               double& openedResident)
{
    benchsupport::ShownMainWindow main(routine);
    opened = PeakResidentMb();
    openedResident = ResidentMb();
    if (which == QLatin1String("opening"))
        return true;
    if (which == QLatin1String("listview")) {
        main.Click(QStringLiteral("mnuViewListView"));
        auto* window = dynamic_cast<frmListView*>(cWindow::instance().CurrentWindow());
        if (!window)
            return false;
        RunUntil([&] { return !window->ListingUnderWay() && window->ctListView->EntryCount() > 0; });
        window->ctListView->viewport()->repaint();
        return true;
    }
    if (which == QLatin1String("calendar")) {
        OpenCalendarWindow(main);
        return OpenCalendar(main.Window()) != nullptr;
    }
    if (which == QLatin1String("report6")) {
        cRoutine::instance().DefaultReport = decltype(cRoutine::instance().DefaultReport)(6);
        main.Click(QStringLiteral("mnuViewReports"));
        const QPointer<frmReport> window = frmReport::OpenWindow();
        if (!window)
            return false;
        RunUntil([&] { return !window->Building(); });
        main.Window().repaint();
        return true;
    }
    if (which == QLatin1String("export")) {
        OpenCalendarWindow(main);
        ItemExports exports;
        ItemExportPort::Override installed(exports);
        cRoutine::instance().ExportOptions = 1;
        ExportManager manager;
        manager.pubMode = 3;
        manager.pubCurDate = Days::Today() + 7;
        manager.Load();
        manager.SelectAll();
        return manager.ExportSelected();
    }
    if (which == QLatin1String("journal")) {
        main.Click(QStringLiteral("mnuViewJournal"));
        RunUntil([&] { return main.Window().findChild<frmJournal*>() != nullptr; });
        main.Window().repaint();
        const frmJournal* journal = main.Window().findChild<frmJournal*>();
        return journal && journal->rtfJournal->document()->characterCount() > 1000;
    }
    if (which == QLatin1String("importdrop")) {
        cImportFile::instance().OpenThisFile(importFile, false);
        benchsupport::RunPostedEvents();
        frmImport* window = frmImport::Open();
        QTreeWidgetItem* root = window ? window->Sink().ItemByKey(TreeNodeKey::RoutineRoot) : nullptr;
        if (!root)
            return false;
        // As the user drags the goal's node from the success tree.
        window->Drop(TreeDrop::SuccessTree, TreeNodeKey::Of(TreeNodeLetter::Goal, 1), root);
        benchsupport::RunPostedEvents();
        main.Window().repaint();
        // The branch is in the import file: the goal and the eight below it.
        db::Database copied = db::Database::open(importFile);
        return copied.scalar(QStringLiteral("SELECT count(*) FROM Goals")).toInt() == 9;
    }
    return false;
}

// The new import file the drops go into, made once.
struct Files {
    QTemporaryDir dir;
    QString import;

    static Files& instance()
    {
        static Files files;
        return files;
    }

    QString Import()
    {
        if (import.isEmpty()) {
            import = dir.filePath(QStringLiteral("Shared.vti"));
            cImportFile& file = cImportFile::instance();
            file.CreateNew(import, QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QString(), QString(),
                           QString());
            file.SetFileName(QString());
        }
        return import;
    }
};

// Today's entry of the user's own journal in the routine: a shop's
// newsletter as pasted from a mail, some 140 KB of tables four deep, links
// and pictures.
void AddNewsletterEntry(const QString& routine)
{
    QString sections;
    for (int section = 0; section < 55; ++section) {
        QString cells;
        for (int cell = 0; cell < 13; ++cell)
            cells += QStringLiteral("<td style=\"padding:6px; font-family:Arial; font-size:13px; color:#333\">"
                                    "<font size=\"2\">Fresh peppers, basil and mint, picked this week. %1</font></td>")
                         .arg(cell < 3 ? QStringLiteral("<a href=\"https://shop.example/item/%1\">Buy now</a>").arg(section)
                                       : QStringLiteral("Ships free."));
        sections += QStringLiteral(
                        "<tr><td><table width=\"100%\" cellpadding=\"4\" style=\"line-height:1.5\"><tr><td>"
                        "<table border=\"0\" cellspacing=\"0\"><tr><td><table><tr><td>Section %1"
                        "<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\" "
                        "width=\"40\" height=\"40\"></td></tr></table></td><td>"
                        "<table cellpadding=\"2\"><tr>%2</tr></table></td></tr></table></td></tr></table></td></tr>")
                        .arg(section)
                        .arg(cells);
    }
    db::Database d = db::Database::open(routine);
    d.execute(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, 0)"),
              {Days::Today(), QStringLiteral("<html><body><table width=\"600\">%1</table></body></html>").arg(sections),
               QStringLiteral("Newsletter")});
}

// Argument: the routine's scale.
void BM_PeakMemory(benchmark::State& state, const char* window)
{
    const QString which = QString::fromLatin1(window);
    const int scale = int(state.range(0));
    const QString routine = benchsupport::WindowBenchSetting::instance().Path(scale);
    const QString import = which == QLatin1String("importdrop") ? Files::instance().Import() : QString();
    const QString runRoutine = Files::instance().dir.filePath(QStringLiteral("Run.vtr"));
    const QString runImport = Files::instance().dir.filePath(QStringLiteral("Run.vti"));
    std::vector<double> peaks, openings, settled, judges, together, own, togetherOwn;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& old : {runRoutine, runImport, ExchangeDatabase::PathFor(runRoutine)})
            QFile::remove(old);
        QFile::copy(routine, runRoutine);
        if (!import.isEmpty())
            QFile::copy(import, runImport);
        if (which == QLatin1String("journal"))
            AddNewsletterEntry(runRoutine);
        state.ResumeTiming();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--memory-run"), which, runRoutine, import.isEmpty() ? QString() : runImport});
        child.waitForFinished(-1);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 5) {
            state.SkipWithError("the run failed");
            return;
        }
        peaks.push_back(figures.at(0).toDouble());
        openings.push_back(figures.at(1).toDouble());
        settled.push_back(figures.at(2).toDouble());
        judges.push_back(figures.at(3).toDouble());
        together.push_back(figures.at(0).toDouble() + figures.at(3).toDouble());
        own.push_back(figures.at(4).toDouble());
        togetherOwn.push_back(figures.at(0).toDouble() + figures.at(4).toDouble());
    }
    const double fileMb = double(QFileInfo(routine).size()) / 1e6;
    using benchsupport::Median;
    state.counters["peak_mb"] = Median(peaks);
    state.counters["opened_mb"] = Median(openings);
    state.counters["settled_mb"] = Median(settled);
    state.counters["judges_mb"] = Median(judges);
    state.counters["judges_own_mb"] = Median(own);
    state.counters["file_mb"] = fileMb;
    state.counters["peak_x"] = fileMb > 0 ? Median(together) / fileMb : 0;
    state.counters["own_x"] = fileMb > 0 ? Median(togetherOwn) / fileMb : 0;
}
void scales(benchmark::internal::Benchmark* b)
{
    b->ArgName("scale")->Arg(1)->Arg(4)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_PeakMemory, opening, "opening")->Apply(scales);
BENCHMARK_CAPTURE(BM_PeakMemory, listview, "listview")->Apply(scales);
BENCHMARK_CAPTURE(BM_PeakMemory, calendar, "calendar")->Apply(scales);
BENCHMARK_CAPTURE(BM_PeakMemory, report6, "report6")->Apply(scales);
BENCHMARK_CAPTURE(BM_PeakMemory, export, "export")->Apply(scales);
BENCHMARK_CAPTURE(BM_PeakMemory, importdrop, "importdrop")->Apply(scales);
BENCHMARK_CAPTURE(BM_PeakMemory, journal, "journal")->Apply(scales);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--memory-run") == 0) {
        IsolatedProfile profile;
        QApplication app(argc, argv);
        StandInPorts ports;
        double opened = 0;
        double openedResident = 0;
        const bool ran = RunWindow(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                   argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString(), opened, openedResident);
        if (!ran)
            return 1;
        std::printf("%.2f %.2f %.2f %.2f %.2f\n", PeakResidentMb(), opened, openedResident, benchsupport::ChildrenPeakMb(),
                    benchsupport::ChildrenPeakMb(true));
        return 0;
    }
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
