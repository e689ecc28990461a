// Whether the journal shows, pastes and prints a text formatted is decided
// by Qt's own work on it in the judge's process: a text that would keep Qt
// busy for many seconds however the markup hides it (a style rule over
// deep nesting, <body> written again and again, a size behind blanks or a
// comment, a <pre> of half a million lines) is shown, pasted and printed
// within seconds, formatted or as its plain words, every line kept. A
// verdict is asked once for a text, never at a key. Without a judge that
// runs, a text is shown as its plain words with a line that says why, and
// nothing is stored over it; a copy of a text shown so gives its words
// line for line.

#include "JournalWindowFixture.h"

#include "journal/ui/JournalEditCommand.h"
#include "journal/ui/basJournalPrint.h"
#include "platform/RichTextJudgePlacePort.h"
#include "services/cTranslator.h"
#include "testsupport/PdfText.h"
#include "ui/FileTextDocument.h"
#include "ui/FileTextEdit.h"
#include "ui/RichTextJudge.h"

#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <memory>

using namespace journaltest;

namespace {

// The memory the process has held at its most, in bytes.
qint64 PeakBytes()
{
    qint64 peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long kilobytes = 0;
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
                peak = qint64(kilobytes) * 1024;
        }
        std::fclose(status);
    }
    return peak;
}

// The processor time the program and its judges took on texts since the
// start or the last restart, in ms: a bound that holds on a loaded machine.
class Processor {
public:
    void start() { m_started = Now(); }
    void restart() { start(); }
    qint64 elapsedMs() const { return Now() - m_started; }

private:
    static qint64 Now()
    {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& time) { return qint64(time.tv_sec) * 1000 + time.tv_usec / 1000; };
        return ms(usage.ru_utime) + ms(usage.ru_stime) + RichTextJudge::JudgedMs();
    }
    qint64 m_started = Now();
};

// A text of a few kilobytes to a megabyte that Qt's parse and layout would
// take from ten seconds to minutes over, between the words "before" and
// "after".
struct Heavy {
    const char* what;
    QString html;
};

QString Around(const QString& markup)
{
    return QStringLiteral("<html><body><p>before</p>%1<p>after</p></body></html>").arg(markup);
}

QString NestedUnderRules(int rules)
{
    QString style;
    for (int rule = 0; rule < rules; ++rule)
        style += QStringLiteral("q%1 b{color:red} ").arg(rule);
    return QStringLiteral("<html><head><style>%1</style></head><body><p>before</p>").arg(style)
           + QStringLiteral("<b>").repeated(1000) + QStringLiteral("deep") + QStringLiteral("</b>").repeated(1000)
           + QStringLiteral("<p>after</p></body></html>");
}

QString BodiesOfDivisions(int segments)
{
    return QStringLiteral("<p>before</p>")
           + (QStringLiteral("<body>") + QStringLiteral("<div>").repeated(4990)).repeated(segments)
           + QStringLiteral("after");
}

QString LargeBehind(const QString& between)
{
    return Around(QStringLiteral("<p><span style=\"font-size:") + between + QStringLiteral("720pt\">")
                  + QStringLiteral("x ").repeated(8000) + QStringLiteral("</span></p>"));
}

std::vector<Heavy> HeavyTexts()
{
    return {
        {"a style rule over 1,000 nested <b>", NestedUnderRules(1)},
        {"ten style rules over 1,000 nested <b>", NestedUnderRules(10)},
        {"four segments of <body> and 4,990 <div>", BodiesOfDivisions(4)},
        {"ten segments of <body> and 4,990 <div>", BodiesOfDivisions(10)},
        {"720 points behind 100 blanks over 8,000 words", LargeBehind(QString(100, u' '))},
        {"720 points behind a comment over 8,000 words",
         LargeBehind(QStringLiteral("/* %1 */").arg(QString(100, u'-')))},
        {"a <pre> of 500,000 lines",
         Around(QStringLiteral("<pre>") + QStringLiteral("x\n").repeated(500000) + QStringLiteral("</pre>"))},
    };
}

class JudgedRichText : public JournalWindowRoutine {
protected:
    void SetUp() override
    {
        JournalWindowRoutine::SetUp();
        RichTextJudge::ForgetVerdicts();
    }
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        RichTextJudge::ForgetVerdicts();
        JournalWindowRoutine::TearDown();
    }

    // The text stored as today's entry of the user's own journal (none
    // when empty).
    void storeEntry(const QString& html)
    {
        exec(QStringLiteral("DELETE FROM Journal"));
        if (!html.isEmpty())
            exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, 0)"),
                 {kToday, html, QStringLiteral("before after")});
    }
    QString storedEntry()
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT FContents FROM Journal")).toString();
    }
    QString storedWords()
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT Contents FROM Journal")).toString();
    }
    // The journal on today, drawn.
    frmJournal& drawn()
    {
        frmJournal& w = open();
        w.rtfJournal->viewport()->grab();
        return w;
    }
    // The HTML alone on the clipboard, pasted (Ctrl+V) into an empty journal.
    frmJournal& pasted(const QString& html)
    {
        auto* data = new QMimeData;
        data->setHtml(html);
        QApplication::clipboard()->setMimeData(data);
        storeEntry({});
        frmJournal& w = drawn();
        w.rtfJournal->setFocus();
        QTest::keyClick(w.rtfJournal, Qt::Key_V, Qt::ControlModifier);
        w.rtfJournal->viewport()->grab();
        return w;
    }
    // The entry composed as the journal prints it and printed to a PDF,
    // the stop box answering "stop" after `pages` pages: whether it printed
    // whole, and the words of what it printed then.
    std::pair<bool, QString> printed(const QString& html, int pages)
    {
        JournalPrintBlock block;
        block.DateHeading = true;
        block.Date = kToday;
        block.Topic = QStringLiteral("Own");
        block.Contents = html;
        const basJournalPrint::ComposedJob job = basJournalPrint::ComposeJob({block});
        const QString pdf = tmp.file(QStringLiteral("printed.pdf"));
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const bool whole = basJournalPrint::PrintRichText(job, printer, basJournalPrint::OneInchMargins,
                                                          [pages](int done, int) { return done < pages; });
        return {whole, whole ? pdftext::Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}) : QString()};
    }
};

// The words of a text, as shown or printed, without spacing.
QString Words(const QString& text)
{
    return text.simplified();
}

// Each heavy text is shown, pasted and printed within seconds of
// processor time (the program's and its judges') and within a few hundred
// megabytes more, formatted or as its plain words; shown or
// pasted as its plain words, a <pre> keeps every line. Each measured here
// at most 2.7 s (the judge's 2 s of processor time and its start; the
// <pre> pasted, its 500,000 lines laid out) and 65 MB, where Qt's own
// parse of them took 10 seconds to minutes and up to 700 MB.
TEST_F(JudgedRichText, HeavyTextsAreShownPastedAndPrintedWithinSeconds)
{
    constexpr qint64 kMostMs = 10000;
    constexpr qint64 kMostBytes = qint64(300) << 20;
    const QString plainLine = FileTextDocument::PlainLine();
    for (const Heavy& text : HeavyTexts()) {
        SCOPED_TRACE(text.what);
        const qint64 lines = text.html.count(u'\n');
        Processor clock;
        const auto within = [&](const char* path) {
            EXPECT_LT(clock.elapsedMs(), kMostMs) << path;
        };
        const qint64 peak = PeakBytes();

        clock.start();
        storeEntry(text.html);
        {
            frmJournal& w = drawn();
            const QString shown = w.rtfJournal->toPlainText();
            within("shown");
            EXPECT_TRUE(Words(shown).startsWith(u"before") || Words(shown).startsWith(Words(plainLine) + QStringLiteral(" before")))
                << Words(shown).left(300).toStdString();
            EXPECT_TRUE(Words(shown).endsWith(u"after")) << Words(shown).right(300).toStdString();
            if (shown.startsWith(plainLine)) {
                EXPECT_TRUE(w.rtfJournal->isReadOnly());
                EXPECT_GE(shown.count(u'\n'), lines);
            }
            window.reset();
        }
        EXPECT_EQ(storedEntry(), text.html);

        messages.clear();
        clock.restart();
        {
            frmJournal& w = pasted(text.html);
            const QString shown = w.rtfJournal->toPlainText();
            within("pasted");
            EXPECT_TRUE(Words(shown).startsWith(u"before")) << Words(shown).left(300).toStdString();
            EXPECT_TRUE(Words(shown).endsWith(u"after")) << Words(shown).right(300).toStdString();
            // Told once when it went in as plain text.
            EXPECT_LE(messages.count(), 1);
            if (messages.count() == 1)
                EXPECT_GE(shown.count(u'\n'), lines);
            window.reset();
        }

        clock.restart();
        const auto [whole, words] = printed(text.html, 5);
        within("printed");
        if (whole) {
            EXPECT_TRUE(Words(words).contains(u"before")) << Words(words).left(300).toStdString();
            EXPECT_TRUE(Words(words).contains(u"after")) << Words(words).right(300).toStdString();
        } else {
            // Only the <pre> is longer than five pages.
            EXPECT_GT(lines, 1000);
        }
        EXPECT_LT(PeakBytes() - peak, kMostBytes) << (PeakBytes() - peak) / (1 << 20) << " MB";
    }
}

// A text of tables four deep and links is judged once: shown again it asks
// no judge, and neither does a key typed into it.
TEST_F(JudgedRichText, ATextIsJudgedOnceAndAKeyAsksNoJudge)
{
    QString sections;
    for (int section = 0; section < 55; ++section)
        sections += QStringLiteral("<tr><td><table><tr><td><table><tr><td><table><tr><td>Section %1 "
                                   "<a href=\"https://shop.example/%1\">Buy now</a></td></tr></table></td></tr>"
                                   "</table></td></tr></table></td></tr>")
                        .arg(section);
    const QString html = QStringLiteral("<p>before</p><table>%1</table><p>after</p>").arg(sections);
    storeEntry(html);
    const long started = RichTextJudge::Handed();
    frmJournal& w = drawn();
    EXPECT_EQ(RichTextJudge::Handed(), started + 1);
    EXPECT_FALSE(w.rtfJournal->isReadOnly());
    for (int time = 0; time < 2; ++time) {
        w.LoadJournalEntry();
        w.rtfJournal->viewport()->grab();
    }
    w.rtfJournal->setFocus();
    QTest::keyClicks(w.rtfJournal, QStringLiteral("typed"));
    QApplication::processEvents();
    EXPECT_EQ(RichTextJudge::Handed(), started + 1);
    EXPECT_TRUE(storedWords().contains(u"typed"));
}

// 6,000 list items, past the most a text may hold, pasted from a
// clipboard that offers HTML alone go in as plain text, told so, and are
// stored as 6,000 lines; shown again they are the entry's plain words, and
// a copy of them (Ctrl+C, the copy command, a cut, which only copies) gives
// those words line for line, without the line over them.
TEST_F(JudgedRichText, ListItemsPastTheLimitsArePastedAndCopiedLineForLine)
{
    QString items;
    QStringList lines{QStringLiteral("before")};
    for (int item = 1; item <= 6000; ++item) {
        items += QStringLiteral("<li>item %1</li>").arg(item);
        lines << QStringLiteral("item %1").arg(item);
    }
    lines << QStringLiteral("after");
    const QString html = QStringLiteral("<p>before</p><ul>%1</ul><p>after</p>").arg(items);
    {
        frmJournal& w = pasted(html);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("FileTextEdit.PastedAsPlainTitle")));
        EXPECT_TRUE(w.close());
        window.reset();
    }
    EXPECT_EQ(storedWords().split(u'\n'), lines);

    storeEntry(html);
    frmJournal& w = drawn();
    QTextEdit& editor = *w.rtfJournal;
    ASSERT_TRUE(editor.toPlainText().startsWith(FileTextDocument::PlainLine()));
    const QString words = lines.join(u'\n');
    const auto copied = [&](const std::function<void()>& copy) {
        QApplication::clipboard()->clear();
        copy();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        EXPECT_FALSE(data->hasHtml());
        return data->text();
    };
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(copied([&] { QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier); }), words);
    EXPECT_EQ(copied([&] { JournalEditCommand(&editor, JournalEditCommands::Copy); }), words);
    // Part of the words, from within the line over them.
    QTextCursor part(editor.document());
    part.setPosition(3);
    part.setPosition(editor.toPlainText().indexOf(u"item 2\n"), QTextCursor::KeepAnchor);
    editor.setTextCursor(part);
    EXPECT_EQ(copied([&] { QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier); }),
              QStringLiteral("before\nitem 1\n"));
    EXPECT_TRUE(editor.toPlainText().startsWith(FileTextDocument::PlainLine()));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(storedEntry(), html);
}

// The judge where a test puts it, waited for by the clock no longer than
// `backstopMs` (the program's own backstop when 0), and no verdict
// remembered before or after.
class JudgeAt : public RichTextJudgePlacePort {
public:
    explicit JudgeAt(QString program, int backstopMs = 0)
        : m_program(std::move(program))
        , m_backstopMs(backstopMs)
    {
        RichTextJudge::ForgetVerdicts();
    }
    ~JudgeAt() override { RichTextJudge::ForgetVerdicts(); }
    QString judgeProgram() override { return m_program; }
    int backstopMs() override { return m_backstopMs; }

private:
    QString m_program;
    int m_backstopMs;
    Override m_installed{*this};
};

// Without a judge that gives a verdict (none beside the program, one that
// crashes, is killed, or keeps the program waiting past its backstop), a
// stored text is shown as its plain words under the line that says so, and
// no key, format or close stores those words over it; a paste goes in as
// plain text and says why. None of these is the text's verdict: with a
// judge that answers, the next showing shows it formatted.
TEST_F(JudgedRichText, WithoutAVerdictATextIsShownPlainToldWhyAndAskedAgain)
{
    const QString line = FileTextDocument::PlainLine(FileTextDocument::Plain::NotJudged);
    ASSERT_NE(line, FileTextDocument::PlainLine());
    const QString standIn = QStringLiteral(VANTREL_JUDGE_STANDIN);
    const struct {
        const char* what;
        QString judge;
        const char* word;  // what the stand-in does with the text
        int backstopMs;
    } cases[] = {
        {"no judge", tmp.file(QStringLiteral("VantrelRichTextJudge")), "missing", 0},
        {"a crash", standIn, "crash", 0},
        {"a kill", standIn, "killed", 0},
        {"the backstop", standIn, "sleep", 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A style rule, which no quick check passes: only a judge may.
        const QString html = QStringLiteral("<html><head><style>p { color: red }</style></head>"
                                            "<body><p>before <b>bold</b> %1</p><p>after</p></body></html>")
                                 .arg(QLatin1String(c.word));
        const QString words = QStringLiteral("before bold %1\nafter").arg(QLatin1String(c.word));
        {
            JudgeAt at(c.judge, c.backstopMs);
            storeEntry(html);
            {
                frmJournal& w = drawn();
                EXPECT_EQ(w.rtfJournal->toPlainText(), line + u'\n' + words);
                EXPECT_TRUE(w.rtfJournal->isReadOnly());
                w.rtfJournal->setFocus();
                QTest::keyClick(w.rtfJournal, Qt::Key_X);
                w.rtfJournal->selectAll();
                w.rtfJournal->setFontWeight(QFont::Bold);
                EXPECT_TRUE(w.close());
                window.reset();
            }
            EXPECT_EQ(storedEntry(), html);

            messages.clear();
            frmJournal& w = pasted(html);
            EXPECT_FALSE(w.rtfJournal->isReadOnly());
            EXPECT_EQ(w.rtfJournal->toPlainText(), words);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().prompt,
                      cTranslator().GetContents(QStringLiteral("FileTextEdit.PastedNotJudgedMsg")));
            window.reset();
        }
        // The judge the build made, asked again.
        storeEntry(html);
        frmJournal& w = drawn();
        EXPECT_EQ(w.rtfJournal->toPlainText(), words);
        EXPECT_FALSE(w.rtfJournal->isReadOnly());
        window.reset();
    }
}

// A sheet as a spreadsheet puts it on the clipboard: HTML of `rows` rows
// of 5 cells, with its plain text beside.
QMimeData* Sheet(int rows)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"
                                  "<table cellspacing=\"0\" border=\"0\"><colgroup width=\"85\" span=\"5\"></colgroup>\n");
    QString text;
    for (int row = 1; row <= rows; ++row) {
        const QStringList cells{QString::number(row), QStringLiteral("Item %1").arg(row),
                                QStringLiteral("2026-01-%1").arg(row % 28 + 1, 2, 10, QLatin1Char('0')),
                                QStringLiteral("%1.50").arg(row * 3), QStringLiteral("note %1").arg(row)};
        html += QStringLiteral("<tr>");
        for (const QString& cell : cells)
            html += QStringLiteral("<td height=\"17\" align=\"left\">%1</td>").arg(cell);
        html += QStringLiteral("</tr>\n");
        text += cells.join(u'\t') + u'\n';
    }
    html += QStringLiteral("</table></body></html>");
    auto* data = new QMimeData;
    data->setHtml(html);
    data->setText(text);
    return data;
}

// A sheet pasted goes in formatted only where what the editor stores of it
// is shown formatted and editable at every later showing (each judged anew,
// as in a later run), or goes in as its plain text, told so.
TEST_F(JudgedRichText, APastedSheetIsShownAsItWentInAtEveryLaterShowing)
{
    int formatted = 0;
    for (const int rows : {1000, 3000, 4000, 4500, 5000}) {
        SCOPED_TRACE(rows);
        RichTextJudge::ForgetVerdicts();
        messages.clear();
        const std::unique_ptr<QMimeData> sheet(Sheet(rows));
        FileTextEdit pasted;
        pasted.resize(600, 400);
        FileTextEdit::Insert(pasted, sheet.get());
        const QString stored = pasted.toHtml();
        if (messages.count() > 0) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title,
                      cTranslator().GetContents(QStringLiteral("FileTextEdit.PastedAsPlainTitle")));
            EXPECT_EQ(pasted.toPlainText().trimmed(), sheet->text().trimmed());
            continue;
        }
        // In as a table.
        EXPECT_EQ(pasted.document()->rootFrame()->childFrames().size(), 1);
        ++formatted;
        for (int showing = 0; showing < 3; ++showing) {
            RichTextJudge::ForgetVerdicts();
            FileTextEdit shown;
            shown.resize(600, 400);
            FileTextDocument::Show(shown, stored);
            EXPECT_FALSE(shown.isReadOnly()) << "showing " << showing;
            EXPECT_FALSE(FileTextDocument::StandsInFor(*shown.document())) << "showing " << showing;
            EXPECT_EQ(shown.document()->rootFrame()->childFrames().size(), 1) << "showing " << showing;
        }
    }
    // A sheet of 1,000 rows, well within, goes in formatted.
    EXPECT_GE(formatted, 1);
}

// A sheet stored formatted before (Qt's own HTML of 4,500 or 5,000 rows of
// 5 cells, about eight times the pasted HTML) is left to the judge, which
// decides on Qt's work on it, never refused by the count at once.
TEST_F(JudgedRichText, ASheetStoredFormattedIsLeftToTheJudge)
{
    for (const int rows : {4500, 5000}) {
        SCOPED_TRACE(rows);
        RichTextJudge::ForgetVerdicts();
        const std::unique_ptr<QMimeData> sheet(Sheet(rows));
        FileTextDocument parsed;
        parsed.setHtml(sheet->html());
        const QString stored = parsed.toHtml();
        FileTextEdit shown;
        shown.resize(600, 400);
        const long handed = RichTextJudge::Handed();
        FileTextDocument::Show(shown, stored);
        EXPECT_EQ(RichTextJudge::Handed(), handed + 1);
        // Formatted and editable, or plain words past the judge's limit.
        EXPECT_EQ(shown.isReadOnly(), FileTextDocument::StandsInFor(*shown.document()).has_value());
        if (shown.isReadOnly())
            EXPECT_TRUE(shown.toPlainText().startsWith(FileTextDocument::PlainLine()));
    }
}

} // namespace
