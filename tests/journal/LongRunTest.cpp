// A run of characters with no place to break a line (a link, a key, a hash)
// in the journal and the scratch pad: pasted, stored, shown again from the
// file, a key typed and the whole text copied, the file and the clipboard
// hold exactly what was typed, the run laid out within the view. A text
// stored with invisible breaks in such a run keeps them as they are, and a
// word of a million characters is shown in about two seconds.

#include "JournalAndScratchPadFixture.h"

#include "testsupport/UnbrokenRun.h"
#include "ui/FileTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMimeData>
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

// A word of a million characters (1 MB) shown from the file and pasted,
// in the window, drawn: measured 1.5 to 3.7 s of processor time with every
// core of the machine busy, most of it Qt's own layout of the run, where
// lines broken between words alone take minutes; held to 6 s for a loaded
// machine.
TEST_F(LongRun, AWordOfAMillionCharactersIsShownInAboutTwoSeconds)
{
    constexpr double kMostSeconds = 6;
    const QString word = Unbroken(1000000);
    for (Window& w : windows()) {
        SCOPED_TRACE(w.name);
        w.store(QStringLiteral("<p>%1</p>").arg(word), word);
        double started = ProcessorSeconds();
        QTextEdit& editor = w.open();
        editor.viewport()->grab();
        const double shown = ProcessorSeconds() - started;
        EXPECT_LT(shown, kMostSeconds);
        EXPECT_EQ(editor.document()->characterCount(), int(word.size()) + 1);

        w.store(QStringLiteral("<p>Pasted:</p>"), QStringLiteral("Pasted:"));
        QTextEdit& empty = w.open();
        empty.setFocus();
        ToEnd(empty);
        QApplication::clipboard()->setText(word);
        started = ProcessorSeconds();
        QTest::keyClick(&empty, Qt::Key_V, Qt::ControlModifier);
        empty.viewport()->grab();
        const double pasted = ProcessorSeconds() - started;
        EXPECT_LT(pasted, kMostSeconds);
        EXPECT_EQ(w.stored().second, QStringLiteral("Pasted:") + word);
    }
}

} // namespace
