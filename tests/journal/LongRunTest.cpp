// A run of characters with no place to break a line (a link, a key, a hash)
// in the journal and the scratch pad: pasted, stored, shown again from the
// file, a key typed and the whole text copied, the file and the clipboard
// hold exactly what was typed, the run laid out within the view. A text
// stored with invisible breaks in such a run keeps them as they are, and a
// word of a million characters is shown in about two seconds. The ordinary
// words of an entry holding such a run break between words, shown and
// printed.

#include "JournalAndScratchPadFixture.h"

#include "journal/ui/basJournalPrint.h"
#include "testsupport/PdfText.h"
#include "testsupport/UnbrokenRun.h"
#include "ui/FileTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>

using namespace journaltest;

namespace {

QString PlainOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

double ProcessorSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Whether every line of the editor's text fits the view.
bool LinesFit(QTextEdit& editor)
{
    const std::optional<int> lines = LinesWithinWidth(*editor.document());
    return lines && *lines > 1
           && editor.document()->documentLayout()->documentSize().width() <= editor.viewport()->width();
}

// The journal on today or the scratch pad on its page, opened anew on
// what the file holds.
struct Window {
    const char* name;
    // Stores the text as today's entry or the page, in rich text.
    std::function<void(const QString& html, const QString& plain)> store;
    std::function<QTextEdit&()> open;
    // What the file holds of the text, in rich text and in plain text.
    std::function<std::pair<QString, QString>()> stored;
};

class LongRun : public JournalAndScratchPad {
protected:
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        JournalAndScratchPad::TearDown();
    }

    std::vector<Window> windows()
    {
        return {
            {"the journal",
             [this](const QString& html, const QString& plain) {
                 exec(QStringLiteral("DELETE FROM Journal"));
                 exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) "
                                     "VALUES (?, ?, ?, 0)"),
                      {kToday, html, plain});
             },
             [this]() -> QTextEdit& {
                 window.reset();
                 return *open().rtfJournal;
             },
             [this] {
                 db::Database d = db::Database::open(file);
                 db::Query q(d, QStringLiteral("SELECT FContents, Contents FROM Journal WHERE EntryDate = ?"), {kToday});
                 return q.next() ? std::pair(q.text(0), q.text(1)) : std::pair(QString(), QString());
             }},
            {"the scratch pad",
             [this](const QString& html, const QString&) { homePage(html); },
             [this]() -> QTextEdit& { return *openPad().rtfScratchPad; },
             [this] {
                 db::Database d = db::Database::open(file);
                 const QString html = d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad")).toString();
                 return std::pair(html, PlainOf(html));
             }},
        };
    }

    // An entry of ordinary paragraphs with a run of `length` capitals and
    // digits in one of them, shown and printed: see the test below.
    void OrdinaryWordsBreakBetweenWordsAround(int length)
    {
        // Capitals and digits, where the words around it are in small letters.
        QString run;
        quint32 seed = 17;
        for (int at = 0; at < length; ++at) {
            seed = seed * 1103515245 + 12345;
            run += QLatin1Char("QW3ERT7YUI0OPA5SDF9GHJ2KLZ4XCV8BNM16"[(seed >> 16) % 36]);
        }
        const QString words = QStringLiteral("peppers grow free of pests in a sunny bed when watered early each "
                                             "morning and picked before the first frost ");
        const QString html = QStringLiteral("<p>%1</p><p>%2 link %3 kept %2</p><p>%1</p>")
                                 .arg(words.repeated(4).trimmed(), words.trimmed(), run);
        windows()[0].store(html, PlainOf(html));
        QTextEdit& editor = windows()[0].open();
        ASSERT_EQ(editor.toPlainText(), PlainOf(html));

        // Shown: no line begins inside an ordinary word, and every line fits.
        int lines = 0;
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const int runAt = text.indexOf(run);
            const QTextLayout* layout = block.layout();
            for (int i = 1; i < layout->lineCount(); ++i, ++lines) {
                const int at = layout->lineAt(i).textStart();
                const bool inRun = runAt >= 0 && at > runAt && at < runAt + run.size();
                EXPECT_TRUE(inRun || text[at - 1].isSpace() || text[at].isSpace())
                    << "a line breaks " << text.mid(at - 6, 6).toStdString() << "|" << text.mid(at, 6).toStdString();
            }
        }
        EXPECT_GT(lines, 12);
        EXPECT_TRUE(LinesFit(editor));

        // Printed: every word on paper is one of the entry's or its headings',
        // and the rest, in order, is the run.
        JournalPrintJob job{{false, kToday, 0, QStringLiteral("Mine"), html}};
        const basJournalPrint::ComposedJob composed = basJournalPrint::ComposeJob(job);
        QSet<QString> whole;
        for (const auto& document : composed)
            for (const QString& word : document->toPlainText().split(QRegularExpression(QStringLiteral("\\s+")),
                                                                     Qt::SkipEmptyParts))
                whole.insert(word);
        const QString pdf = tmp.file(QStringLiteral("entry.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // A page as tall as the entry, so that the run is read back from
        // the paper in one piece.
        printer.setPageSize(QPageSize(QSizeF(8.5, 60), QPageSize::Inch));
        ASSERT_TRUE(basJournalPrint::PrintRichText(composed, printer, basJournalPrint::OneInchMargins));
        QString printedRun;
        int printedWords = 0;
        for (int page = 1; page <= pdftext::PageCount(pdf); ++page) {
            for (const QString& word :
                 pdftext::PageText(pdf, page).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                if (word.contains(QRegularExpression(QStringLiteral("[a-z]")))) {
                    EXPECT_TRUE(whole.contains(word)) << "printed " << word.toStdString();
                    ++printedWords;
                } else {
                    printedRun += word;
                }
            }
        }
        EXPECT_GT(printedWords, 80);
        EXPECT_EQ(printedRun, run);
    }
};

TEST_F(LongRun, WhatIsStoredAndCopiedIsWhatWasTyped)
{
    for (Window& w : windows()) {
        for (const int length : {1500, 3000}) {
            SCOPED_TRACE(std::string(w.name) + ", a run of " + std::to_string(length));
            const QString run = Unbroken(length);
            w.store(QStringLiteral("<p>Link:</p>"), QStringLiteral("Link:"));
            QTextEdit* editor = &w.open();
            editor->setFocus();
            ToEnd(*editor);
            QApplication::clipboard()->setText(QStringLiteral(" ") + run);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            const QString pasted = QStringLiteral("Link: ") + run;
            ASSERT_EQ(w.stored().second, pasted);

            // Shown again from the file, a key typed, the whole copied.
            editor = &w.open();
            EXPECT_EQ(editor->toPlainText(), pasted);
            EXPECT_TRUE(LinesFit(*editor));
            editor->setFocus();
            ToEnd(*editor);
            QTest::keyClick(editor, Qt::Key_Period);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);

            const QString typed = pasted + u'.';
            const auto [rich, plain] = w.stored();
            EXPECT_EQ(plain, typed);
            EXPECT_EQ(PlainOf(rich), typed);
            EXPECT_FALSE(rich.contains(QChar(0x200B)) || rich.contains(QLatin1String("8203"), Qt::CaseInsensitive)
                         || rich.contains(QLatin1String("x200b"), Qt::CaseInsensitive));
            const QMimeData* copied = QApplication::clipboard()->mimeData();
            ASSERT_NE(copied, nullptr);
            EXPECT_EQ(copied->text(), typed);
            if (copied->hasHtml())
                EXPECT_EQ(PlainOf(copied->html()), typed);
        }
    }
}

// A text stored with invisible breaks in a long run is shown and stored
// with them, each where it was: the program takes nothing out of a text.
TEST_F(LongRun, InvisibleBreaksStoredBeforeAreKept)
{
    QString run = Unbroken(3000);
    run.insert(2000, QChar(0x200B));
    run.insert(1000, QChar(0x200B));
    for (Window& w : windows()) {
        SCOPED_TRACE(w.name);
        w.store(QStringLiteral("<p>%1</p>").arg(run), run);
        QTextEdit& editor = w.open();
        EXPECT_EQ(editor.toPlainText(), run);
        editor.setFocus();
        ToEnd(editor);
        QTest::keyClick(&editor, Qt::Key_Period);
        const auto [rich, plain] = w.stored();
        EXPECT_EQ(PlainOf(rich), run + u'.');
    }
}

// A million characters (1 MB) of runs shown from the file and pasted, in
// the window, drawn. One word of a million: measured 1.5 to 3.7 s of
// processor time with every core of the machine busy, most of it Qt's own
// layout of the run, where lines broken between words alone take minutes.
// A million in runs as long as the longest that keeps the words of its
// text whole, each in a paragraph of words: measured 0.6 to 2.3 s, where
// runs two and a half times as long took 6 s in the scratch pad. Held to
// 6 s for a loaded machine.
TEST_F(LongRun, AMillionCharactersOfLongRunsAreShownInAboutTwoSeconds)
{
    constexpr double kMostSeconds = 6;
    const QString word = Unbroken(1000000);
    const QString runs = QStringLiteral("<p>words before %1 words after</p>")
                             .arg(Unbroken(FileTextDocument::kLongestRun))
                             .repeated(1000000 / FileTextDocument::kLongestRun);
    const struct {
        const char* name;
        QString html;
        QString plain;
    } texts[] = {
        {"a word of a million characters", QStringLiteral("<p>%1</p>").arg(word), word},
        {"a million in runs as long as the longest", runs, PlainOf(runs)},
    };
    for (Window& w : windows()) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(w.name) + ", " + text.name);
            w.store(text.html, text.plain);
            double started = ProcessorSeconds();
            QTextEdit& editor = w.open();
            editor.viewport()->grab();
            const double shown = ProcessorSeconds() - started;
            EXPECT_LT(shown, kMostSeconds);
            EXPECT_EQ(editor.toPlainText(), text.plain);

            w.store(QStringLiteral("<p>Pasted:</p>"), QStringLiteral("Pasted:"));
            QTextEdit& empty = w.open();
            empty.setFocus();
            ToEnd(empty);
            auto* pasted = new QMimeData;
            pasted->setHtml(text.html);
            QApplication::clipboard()->setMimeData(pasted);
            started = ProcessorSeconds();
            QTest::keyClick(&empty, Qt::Key_V, Qt::ControlModifier);
            empty.viewport()->grab();
            EXPECT_LT(ProcessorSeconds() - started, kMostSeconds);
            EXPECT_EQ(w.stored().second, QStringLiteral("Pasted:") + text.plain);
        }
    }
}

// An entry of ordinary paragraphs with a long run inside one of them (of
// 1,050 characters, and of 20,000, longer than the longest run Qt lays out
// cheaply between words), shown in the journal and printed as the journal
// prints it: every line of the view and of the paper begins after a space
// or inside the run, and the run is printed whole.
TEST_F(LongRun, OrdinaryWordsOfAnEntryWithALongRunBreakBetweenWords)
{
    for (const int length : {1050, 20000}) {
        SCOPED_TRACE(length);
        OrdinaryWordsBreakBetweenWordsAround(length);
    }
}
} // namespace
