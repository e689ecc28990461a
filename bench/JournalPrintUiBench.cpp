// Journal printing and the scratch pad on the large routine (LargeRoutine.h)
// at 1x, 4x and 10x, with `scale` years of daily journal entries in 20
// topics and 100 scratch pad pages `scale` times over: the print-journal
// dialog's load (the list of all entries), composing every entry for
// print, opening the scratch pad and switching its pages. Each should
// grow in proportion to the rows.
#include "WindowBench.h"

#include "journal/DefaultJournalName.h"
#include "journal/JournalPrintPlan.h"
#include "journal/JournalPrintRules.h"
#include "journal/frmJournalPrint.h"
#include "journal/frmScratchPad.h"
#include "journal/ui/basJournalPrint.h"
#include "routine/RoutineLock.h"
#include "routine/cRoutine.h"
#include "services/cWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <set>

namespace {

const int kTopics = 20;

DayNumber FirstEntryDate(int scale)
{
    return Days::Today() - 365 * scale;
}

// The journal and the pages, added once to each scale's routine.
void UseJournalRoutine(int scale)
{
    static std::set<int> filled;
    benchsupport::WindowBenchSetting::instance().Use(scale);
    if (!filled.insert(scale).second)
        return;
    db::Database d = db::Database::open(cRoutine::instance().FileName);
    db::Transaction t(d);
    for (int topic = 1; topic < kTopics; ++topic)
        d.execute(QStringLiteral("INSERT INTO JournalTopics (Id, Topic, ParentId, ParentType) VALUES (?, ?, 0, 10)"),
                  {topic, QStringLiteral("Topic %1").arg(topic)});
    const DayNumber first = FirstEntryDate(scale);
    for (int day = 0; day < 365 * scale; ++day)
        d.execute(QStringLiteral("INSERT INTO Journal (EntryDate, JournalTopicId, FContents, Contents) VALUES (?, ?, ?, '')"),
                  {first + day, day % kTopics,
                   QStringLiteral("<p>Entry of day %1, with <b>a few</b> words of its own.</p>").arg(day)});
    for (int page = 0; page < 100 * scale; ++page)
        d.execute(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES (?, ?, 0)"),
                  {QStringLiteral("Page %1").arg(page), QStringLiteral("<p>Notes of page %1</p>").arg(page)});
    t.commit();
}

void Finish()
{
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}

void BM_JournalPrintDialogLoad(benchmark::State& state)
{
    UseJournalRoutine(int(state.range(0)));
    int entries = 0;
    for (auto _ : state) {
        frmJournalPrint dialog(QStringLiteral("words"), Days::Today());
        entries = dialog.lstEntries->count();
    }
    state.counters["entries"] = entries;
    Finish();
}
BENCHMARK(BM_JournalPrintDialogLoad)->ArgName("scale")->Arg(1)->Arg(4)->Arg(10)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_JournalComposeEveryEntry(benchmark::State& state)
{
    const int scale = int(state.range(0));
    UseJournalRoutine(scale);
    JournalPrintChoice choice;
    choice.FileName = cRoutine::instance().FileName;
    choice.Range = JournalPrintRules::DateRange;
    choice.FromDate = FirstEntryDate(scale);
    choice.ToDate = Days::Today();
    int characters = 0;
    for (auto _ : state) {
        const auto jobs = PlanJournalPrint(choice, DefaultJournalName(QStringLiteral("Ann")));
        const basJournalPrint::ComposedJob composed = basJournalPrint::ComposeJob(jobs.at(0));
        characters = 0;
        for (const auto& document : composed)
            characters += document->characterCount();
    }
    state.counters["characters"] = characters;
    Finish();
}
BENCHMARK(BM_JournalComposeEveryEntry)->ArgName("scale")->Arg(1)->Arg(4)->Arg(10)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Opening the window and switching to every tenth page.
void BM_ScratchPadOpenAndSwitch(benchmark::State& state)
{
    UseJournalRoutine(int(state.range(0)));
    for (auto _ : state) {
        frmScratchPad window;
        for (int i = 0; i < window.cboScratchPadTopics->count(); i += 10) {
            window.cboScratchPadTopics->setCurrentIndex(i);
            window.SwitchPage();
        }
    }
    Finish();
}
BENCHMARK(BM_ScratchPadOpenAndSwitch)->ArgName("scale")->Arg(1)->Arg(4)->Arg(10)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
