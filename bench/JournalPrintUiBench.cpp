// Journal printing and the scratch pad on the large routine (LargeRoutine.h)
// at 1x, 4x and 10x, with `scale` years of daily journal entries in 20
// topics and 100 scratch pad pages `scale` times over: the print-journal
// dialog's load (the list of all entries), composing every entry for
// print, opening the scratch pad and switching its pages. Each should
// grow in proportion to the rows. And a month of entries of a page of
// typed, formatted text each printed to a PDF file, entries not printed
// before in this run, with the processor time of the judges of rich text
// the print waited for beside its own (children_ms); and the same month,
// each page holding a line in a font of its own (<font>), which the quick
// check leaves to the judge.
#include "ChildProcesses.h"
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
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>
#include <QListWidget>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <set>

#include <sys/resource.h>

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

// A page of text as the user types and formats it in the journal, as the
// journal stores it (Qt's own HTML): paragraphs with a bold and an italic
// word, a list, a link; its words its own for each number.
QString TypedPage(int number)
{
    QTextDocument page;
    QTextCursor cursor(&page);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/plan/%1").arg(number));
    link.setFontUnderline(true);
    for (int paragraph = 0; paragraph < 12; ++paragraph) {
        if (paragraph > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Day %1, note %2: ran five kilometres along the river, then ")
                              .arg(number)
                              .arg(paragraph),
                          plain);
        cursor.insertText(QStringLiteral("stretched"), bold);
        cursor.insertText(QStringLiteral(" and wrote the plan for the week ahead, "), plain);
        cursor.insertText(QStringLiteral("slowly"), italic);
        cursor.insertText(QStringLiteral(", with the list below and the "), plain);
        cursor.insertText(QStringLiteral("link"), link);
        cursor.insertText(QStringLiteral("."), plain);
    }
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDisc);
    for (int item = 0; item < 6; ++item) {
        if (item > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Item %1 of the week %2").arg(item).arg(number), plain);
    }
    return page.toHtml();
}

// The processor time of the processes this one has waited for and of the
// judges it keeps, in ms.
double ChildrenMs()
{
    return benchsupport::ChildrenCpuMs();
}

// A typed page with a line in a font of its own, as a mail or an older
// editor writes it.
QString FontPage(int number)
{
    QString page = TypedPage(number);
    return page.replace(QStringLiteral("</body>"),
                        QStringLiteral("<p><font face=\"Georgia\" color=\"#336699\">A line of its own.</font></p></body>"));
}

// The last 31 days of the 1x routine printed as the print dialog prints a
// date range: composed, laid out and put on the pages of a PDF file. Each
// run first gives the month's entries pages of their own, so that each is
// printed for the first time.
void BM_JournalPrintAMonth(benchmark::State& state)
{
    UseJournalRoutine(1);
    JournalPrintChoice choice;
    choice.FileName = cRoutine::instance().FileName;
    choice.Range = JournalPrintRules::DateRange;
    choice.FromDate = Days::Today() - 30;
    choice.ToDate = Days::Today();
    QTemporaryDir folder;
    static int printed = 0;
    int pages = 0;
    double children = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            db::Database d = db::Database::open(cRoutine::instance().FileName);
            db::Transaction t(d);
            for (DayNumber day = choice.FromDate; day <= choice.ToDate; ++day)
                d.execute(QStringLiteral("UPDATE Journal SET FContents = ? WHERE EntryDate = ?"),
                          {state.range(0) ? FontPage(++printed) : TypedPage(++printed), day});
            t.commit();
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("month.pdf")));
        const double before = ChildrenMs();
        state.ResumeTiming();
        basJournalPrint::PrintJournal(choice, [&](const basJournalPrint::ComposedJob& job) {
            return basJournalPrint::PrintRichText(job, printer, basJournalPrint::OneInchMargins,
                                                  [&](int, int count) {
                                                      pages = count;
                                                      return true;
                                                  });
        });
        state.PauseTiming();
        children += ChildrenMs() - before;
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["children_ms"] = benchmark::Counter(children, benchmark::Counter::kAvgIterations);
    Finish();
}
BENCHMARK(BM_JournalPrintAMonth)->ArgName("font")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
