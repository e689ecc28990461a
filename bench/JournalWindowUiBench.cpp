// The journal window on the large routine (LargeRoutine.h) with 20 topics
// and a year of daily entries per topic, all `scale` times over, at 1x, 4x
// and 10x: opening the window to its first drawn screen, alone and from
// View > Journal in the shown main window, and moving the calendar a month
// on (the entry stored, the list marked, the month's days coloured). Each
// should grow in proportion to the journal.
#include "WindowBench.h"

#include "ui/MonthCalendar.h"
#include "journal/frmJournal.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "routine/RoutineLock.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>
#include <optional>

namespace {

// The journal of the scale, added to its large routine once.
void UseJournalRoutine(int scale)
{
    benchsupport::WindowBenchSetting::instance().Use(scale);
    const QString path = cRoutine::instance().FileName;
    db::Database d = db::Database::open(path);
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM JournalTopics")).toInt() > 0)
        return;
    const DayNumber today = Days::Today();
    db::Transaction t(d);
    for (int topic = 1; topic <= 20 * scale; ++topic) {
        d.execute(QStringLiteral("INSERT INTO JournalTopics (Id, Topic, ParentId, ParentType) VALUES (?, ?, 0, 10)"),
                  {topic, QStringLiteral("Topic %1").arg(topic)});
        for (int day = 0; day < 365; ++day)
            d.execute(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) "
                                     "VALUES (?, '<p>Entry</p>', 'Entry', ?)"),
                      {today - day, topic});
    }
    t.commit();
}

void Finish()
{
    benchsupport::LeaveWindowBench();
}

void BM_JournalWindowOpen(benchmark::State& state)
{
    UseJournalRoutine(int(state.range(0)));
    ProgramState::current().JournalCurrentDate = Days::Today();
    int rows = 0;
    for (auto _ : state) {
        std::optional<frmJournal> window;
        window.emplace();
        window->resize(1000, 700);
        window->show();
        window->Load();
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        rows = window->ctJournalEntries->topLevelItemCount();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["topics"] = rows;
    Finish();
}
BENCHMARK(BM_JournalWindowOpen)
    ->ArgName("scale")
    ->Arg(1)->Arg(4)->Arg(10)
    ->Apply(benchsupport::FiveRuns);

// The click on View > Journal in the shown main window, with the routine
// open there, to the main window drawn with the journal in it: its entry,
// its topics and its month. Closing the journal again is set-up.
void BM_JournalOpenFromTheMainWindow(benchmark::State& state)
{
    UseJournalRoutine(int(state.range(0)));
    const QString path = cRoutine::instance().FileName;
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
    std::optional<mdiMain> window;
    window.emplace();
    window->Load(QString());
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    cRoutine::instance().OpenThisRoutine(path);
    ProgramState::current().JournalCurrentDate = Days::Today();
    QApplication::processEvents();
    window->Children().CloseAll();
    QApplication::processEvents();
    QAction* journal = window->Shell().Action(QStringLiteral("mnuViewJournal"));
    int topics = 0;
    for (auto _ : state) {
        journal->trigger();
        QApplication::processEvents();
        window->repaint();
        state.PauseTiming();
        const frmJournal* shown = window->findChild<frmJournal*>();
        topics = shown ? shown->ctJournalEntries->topLevelItemCount() : 0;
        if (!shown)
            state.SkipWithError("the journal did not open");
        window->Children().CloseAll();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["topics"] = topics;
    cRoutine::instance().CloseRoutine();
    window.reset();
    Finish();
}
BENCHMARK(BM_JournalOpenFromTheMainWindow)
    ->ArgName("scale")
    ->Arg(1)->Arg(4)->Arg(10)
    ->Apply(benchsupport::FiveRuns);

void BM_JournalWindowMonthStep(benchmark::State& state)
{
    UseJournalRoutine(int(state.range(0)));
    ProgramState::current().JournalCurrentDate = Days::Today();
    {
        frmJournal window;
        window.resize(1000, 700);
        window.show();
        window.Load();
        QApplication::processEvents();
        int step = 0;
        for (auto _ : state) {
            // Back a month and forward again, by turns, as a day picked.
            const DayNumber day = window.ctCurDate->Day() + (++step % 2 ? -30 : 30);
            window.pubLoading = true;
            window.ctCurDate->SetDay(day);
            window.pubLoading = false;
            window.DayPicked();
            window.repaint();
            QApplication::processEvents();
        }
    }
    Finish();
}
BENCHMARK(BM_JournalWindowMonthStep)
    ->ArgName("scale")
    ->Arg(1)->Arg(4)->Arg(10)
    ->Apply(benchsupport::FiveRuns);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
