// The journal window on the large routine (LargeRoutine.h) with 20 topics
// and a year of daily entries per topic, all `scale` times over, at 1x, 4x
// and 10x: opening the window to its first drawn screen, alone and from
// View > Journal in the shown main window, and moving the calendar a month
// on (the entry stored, the list marked, the month's days coloured). Each
// should grow in proportion to the journal. And a key typed into a long
// journal entry and a long scratch-pad page, from its press to the window
// drawn with the text stored: 100 KB and 500 KB of stored rich text (of
// about 40 and 200 KB of words), and 100 KB and 500 KB of typed words
// (about two and a half times that as rich text), with the minor page
// faults a key beside the time. And a click on a date showing an entry the
// window has not shown before (a page of typed, formatted text, and a
// shop's newsletter of 222 tables four deep, 165 links and 55 pictures),
// and the newsletter shown again, with the processor time of the processes
// the window waited for beside its own (children_ms).
#include "ChildProcesses.h"
#include "WindowBench.h"

#include "ui/MonthCalendar.h"
#include "journal/frmJournal.h"
#include "journal/frmScratchPad.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "routine/RoutineLock.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTextCharFormat>
#include <QTextList>
#include <QThread>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTextDocument>
#include <QWindow>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <sys/resource.h>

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

// Five runs of thirty keys, their aggregates a key in milliseconds.
void ThirtyKeysFiveTimes(benchmark::internal::Benchmark* b)
{
    b->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// Rich text of about `kilobytes` KB as the program stores it: paragraphs
// of a line each, a word in bold.
QString LongText(int kilobytes)
{
    const QString paragraph = QStringLiteral(
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
        "text-indent:0px;\">Day %1: ran five kilometres along the river, then <span style=\" font-weight:700;\">"
        "stretched</span> and wrote the plan for the week ahead.</p>\n");
    QString html = QStringLiteral("<html><body>\n");
    for (int day = 1; html.size() < kilobytes * 1024; ++day)
        html += paragraph.arg(day);
    return html + QStringLiteral("</body></html>");
}

// About `kilobytes` KB of words as a user types them, a line a paragraph,
// and the rich text the editor stores for them: the kind of page where
// each key's store costs most for the words it holds.
QString TypedText(int kilobytes)
{
    QString words;
    for (int line = 1; words.size() < kilobytes * 1024; ++line)
        words += QStringLiteral("Line %1: called the garage about the brakes, booked the car in for "
                                "Tuesday and moved the dentist.\n")
                     .arg(line);
    QTextDocument typed;
    typed.setPlainText(words);
    return typed.toHtml();
}

// The minor page faults of the process so far: memory handed back to the
// system and taken again shows as faults.
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One key as the user types it into the editor, pressed and released, and
// the window drawn after: a letter at even steps, a backspace rubbing it out
// at odd ones, so the text keeps its length.
void TypeKey(QTextEdit& editor, int step)
{
    const bool letter = step % 2 == 0;
    const int key = letter ? Qt::Key_A : Qt::Key_Backspace;
    const QString text = letter ? QStringLiteral("a") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &release);
    QApplication::processEvents();
}

// The editor shows the long text and has stored it once, the cursor at its
// end: what the user finds after typing a while.
void ShowLongText(QTextEdit& editor, const QString& html)
{
    frmScratchPad::ShowContents(editor, html);
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    editor.setFocus();
    TypeKey(editor, 0);
    TypeKey(editor, 1);
}

// The text of a key case: state.range(0) KB, of stored rich text or, where
// state.range(1) is 1, of typed words.
QString KeyCaseText(const benchmark::State& state)
{
    const int kilobytes = int(state.range(0));
    return state.range(1) ? TypedText(kilobytes) : LongText(kilobytes);
}

// Keys typed into a window's text of the case, shown at the window's usual
// size; `load` reads what the window shows.
template <class Window, class Load>
void TypeKeysInto(benchmark::State& state, QTextEdit* Window::*text, Load&& load)
{
    const QString html = KeyCaseText(state);
    {
        Window window;
        window.resize(1000, 700);
        window.show();
        load(window);
        QApplication::processEvents();
        ShowLongText(*(window.*text), html);
        int step = 0;
        const long faults = MinorFaults();
        for (auto _ : state)
            TypeKey(*(window.*text), step++);
        state.counters["faults"] = benchmark::Counter(double(MinorFaults() - faults), benchmark::Counter::kAvgIterations);
        state.counters["html_kb"] = double(html.size()) / 1024;
        // The words the page holds, as typed: a case of "500 KB" of typed
        // words holds half a megabyte of them, whatever its markup.
        state.counters["text_kb"] = double((window.*text)->toPlainText().size()) / 1024;
    }
    Finish();
}

void BM_JournalKey(benchmark::State& state)
{
    UseJournalRoutine(1);
    ProgramState::current().JournalCurrentDate = Days::Today();
    TypeKeysInto(state, &frmJournal::rtfJournal, [](frmJournal& window) { window.Load(); });
}
BENCHMARK(BM_JournalKey)
    ->ArgNames({"kb", "typed"})
    ->ArgsProduct({{100, 500}, {0, 1}})
    ->Apply(ThirtyKeysFiveTimes);

void BM_ScratchPadKey(benchmark::State& state)
{
    UseJournalRoutine(1);
    TypeKeysInto(state, &frmScratchPad::rtfScratchPad, [](frmScratchPad&) {});
}
BENCHMARK(BM_ScratchPadKey)
    ->ArgNames({"kb", "typed"})
    ->ArgsProduct({{100, 500}, {0, 1}})
    ->Apply(ThirtyKeysFiveTimes);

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

// A shop's newsletter as pasted from a mail: some 140 KB, 222 tables four
// deep, 165 links and a picture in each of 55 sections; its number in its
// first words.
QString Newsletter(int number)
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
    return QStringLiteral("<html><body><p>Newsletter %1</p><table width=\"600\">%2</table>"
                          "<table><tr><td>Unsubscribe</td></tr></table></body></html>")
        .arg(number)
        .arg(sections);
}

// The days of the routine of scale 2 that hold an entry of each kind: a
// typed page on each of the 400 days before today; the newsletter, its own
// on each of the 40 days before those, and the same one on two days before
// those.
constexpr int kPageDays = 400;
constexpr int kNewsletterDays = 40;

DayNumber PageDay(int index)
{
    return Days::Today() - 1 - index;
}
DayNumber NewsletterDay(int index)
{
    return PageDay(kPageDays) - index;
}
DayNumber SameNewsletterDay(int index)
{
    return NewsletterDay(kNewsletterDays) - index;
}
// A typed page with a line in a font of its own (<font>, which the quick
// check leaves to the judge) on each of the 40 days before those.
constexpr int kFontDays = 40;
DayNumber FontDay(int index)
{
    return SameNewsletterDay(2) - index;
}
QString FontPage(int number)
{
    QString page = TypedPage(number);
    return page.replace(QStringLiteral("</body>"),
                        QStringLiteral("<p><font face=\"Georgia\" color=\"#336699\">A line of its own.</font></p></body>"));
}

void FillEntriesRoutine()
{
    static bool filled = false;
    benchsupport::WindowBenchSetting::instance().Use(2);
    if (std::exchange(filled, true))
        return;
    db::Database d = db::Database::open(cRoutine::instance().FileName);
    db::Transaction t(d);
    const auto add = [&](DayNumber day, const QString& html) {
        d.execute(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, 0)"),
                  {day, html, QStringLiteral("Entry")});
    };
    for (int index = 0; index < kPageDays; ++index)
        add(PageDay(index), TypedPage(index));
    for (int index = 0; index < kNewsletterDays; ++index)
        add(NewsletterDay(index), Newsletter(index));
    for (int index = 0; index < 2; ++index)
        add(SameNewsletterDay(index), Newsletter(-1));
    for (int index = 0; index < kFontDays; ++index)
        add(FontDay(index), FontPage(kPageDays + index));
    t.commit();
}

// The processor time of the processes this one has waited for and of the
// judges it keeps, in ms.
double ChildrenMs()
{
    return benchsupport::ChildrenCpuMs();
}

// A click on each day `day` gives, the window drawn after it, from the
// open journal window; each run of a kind goes on from the days the runs
// before it clicked.
void ClickDays(benchmark::State& state, const char* kind, const std::function<DayNumber(int)>& day)
{
    FillEntriesRoutine();
    ProgramState::current().JournalCurrentDate = Days::Today();
    static std::map<std::string, int> clicked;
    int& next = clicked[kind];
    {
        frmJournal window;
        window.resize(1000, 700);
        window.show();
        window.Load();
        QApplication::processEvents();
        const double children = ChildrenMs();
        for (auto _ : state) {
            window.pubLoading = true;
            window.ctCurDate->SetDay(day(next++));
            window.pubLoading = false;
            window.DayPicked();
            window.repaint();
            QApplication::processEvents();
            // A user's clicks come a while apart, not back to back.
            state.PauseTiming();
            QThread::msleep(150);
            state.ResumeTiming();
        }
        state.counters["children_ms"] =
            benchmark::Counter(ChildrenMs() - children, benchmark::Counter::kAvgIterations);
        state.counters["text_kb"] = double(window.rtfJournal->document()->characterCount()) / 1024;
    }
    Finish();
}

// A page of typed, formatted text the window has not shown before.
void BM_JournalDateClickShowsAPage(benchmark::State& state)
{
    ClickDays(state, "page", [](int index) { return PageDay(index % kPageDays); });
}
BENCHMARK(BM_JournalDateClickShowsAPage)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A page with a line in a font of its own the window has not shown before.
void BM_JournalDateClickShowsAFontPage(benchmark::State& state)
{
    ClickDays(state, "font", [](int index) { return FontDay(index % kFontDays); });
}
BENCHMARK(BM_JournalDateClickShowsAFontPage)->Iterations(8)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The newsletter shown first (argument 1: each click a newsletter not
// shown before), and shown again (0: two days holding the same one, in
// turn).
void BM_JournalDateClickShowsTheNewsletter(benchmark::State& state)
{
    if (state.range(0))
        ClickDays(state, "first", [](int index) { return NewsletterDay(index % kNewsletterDays); });
    else
        ClickDays(state, "again", [](int index) { return SameNewsletterDay(index % 2); });
}
BENCHMARK(BM_JournalDateClickShowsTheNewsletter)->ArgName("first")->Arg(1)->Arg(0)->Iterations(6)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
