// Every way into the journal's and the scratch pad's text takes the same
// thing the same way: Ctrl+V, the pop-up menu's Paste, the edit command and
// a drop each put a picture into the text (stored with it and shown again),
// keep the heading, list, table and bold of formatted text, and put plain
// text in as it stands. A picture past what one picture may decode to is
// left out, the user told, and the text stays as it was.

#include "JournalAndScratchPadFixture.h"

#include "journal/ui/JournalEditCommand.h"
#include "services/CoachWindows.h"
#include "services/cTranslator.h"
#include "services/MainWindowParts.h"
#include "ui/FileTextDocument.h"
#include "ui/FileTextEdit.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <set>

using namespace journaltest;

// Texts in the failures as text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// What a text shows, in words: its headings, lists, tables, bold outside
// headings and pictures (with the size each picture is drawn from), in order met.
QStringList Features(QTextDocument& document)
{
    QStringList found;
    std::set<QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            found << QStringLiteral("heading %1 \"%2\"").arg(block.blockFormat().headingLevel()).arg(block.text());
        if (QTextList* list = block.textList(); list && lists.insert(list).second)
            found << QStringLiteral("list of %1").arg(list->count());
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run) {
            const QTextCharFormat format = run.fragment().charFormat();
            if (format.isImageFormat()) {
                const QImage drawn = qvariant_cast<QImage>(
                    document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())));
                found << QStringLiteral("picture %1x%2").arg(drawn.width()).arg(drawn.height());
            } else if (format.fontWeight() >= QFont::Bold && block.blockFormat().headingLevel() == 0) {
                found << QStringLiteral("bold \"%1\"").arg(run.fragment().text());
            }
        }
    }
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            found << QStringLiteral("table %1x%2").arg(table->rows()).arg(table->columns());
    }
    return found;
}

QImage Picture()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// What is pasted or dropped, made afresh for each way in (the clipboard
// takes what it is given).
struct Payload {
    const char* name;
    std::function<QMimeData*()> make;
    QString plainAfter;      // the editor's plain text after "x" and the payload
    QStringList features;    // what the text shows, in the editor and once stored
};

const Payload kPayloads[] = {
    {"a picture",
     [] {
         auto* data = new QMimeData;
         data->setImageData(Picture());
         return data;
     },
     QStringLiteral("x\uFFFC"), {QStringLiteral("picture 4x3")}},
    {"formatted text from another program, with its plain text beside it",
     [] {
         auto* data = new QMimeData;
         data->setHtml(QStringLiteral("<p>Notes</p><h1>Plan</h1><ul><li>run</li><li><b>swim</b></li></ul>"
                                      "<table><tr><td>a</td><td>b</td></tr></table>"));
         data->setText(QStringLiteral("Notes\nPlan\nrun\nswim\na b"));
         return data;
     },
     {},
     {QStringLiteral("heading 1 \"Plan\""), QStringLiteral("list of 2"), QStringLiteral("bold \"swim\""),
      QStringLiteral("table 1x2")}},
    {"plain text that looks like markup",
     [] {
         auto* data = new QMimeData;
         data->setText(QStringLiteral("<b>as typed</b>"));
         return data;
     },
     QStringLiteral("x<b>as typed</b>"), {}},
};

// The journal or the scratch pad on a stored "x", the cursor at its end;
// the text stored is the rich text.
struct Window : TypedWindow {
    // The pop-up menu's Paste as the window offers it.
    std::function<void()> popupPaste;
};

class OnePaste : public JournalAndScratchPad {
protected:
    Window journal()
    {
        addEntry(kToday, 0, QStringLiteral("x"));
        open();
        return {{window->rtfJournal, window->lblNotSaved, [this] { return storedEntry("FContents"); }},
                // The main window's Journal menu runs its items on the
                // journal's editor.
                [] { MainWindowParts::current().JournalEdit(JournalEditCommands::Paste); }};
    }
    Window scratchPad()
    {
        homePage(QStringLiteral("x"));
        openPad();
        return {{pad->rtfScratchPad, pad->lblNotSaved, [this] { return storedPage(); }},
                // The editor's own menu, as a right click shows it.
                [this] {
                    std::unique_ptr<QMenu> menu(pad->rtfScratchPad->createStandardContextMenu());
                    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
                    ASSERT_NE(paste, nullptr);
                    ASSERT_TRUE(paste->isEnabled());
                    paste->trigger();
                }};
    }

    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
    CoachWindows coach;
    CoachWindows::Override coachInstalled{coach};
};

void Drop(QTextEdit& editor, const QMimeData& data)
{
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    const QPoint at = editor.cursorRect(end).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
}

TEST_F(OnePaste, EveryWayInTakesPicturesFormattingAndPlainTextAlike)
{
    frmJournal::InstallOpeners();
    const struct {
        const char* name;
        std::function<void(Window&, const Payload&)> paste;
    } doors[] = {
        {"Ctrl+V",
         [](Window& w, const Payload& p) {
             QApplication::clipboard()->setMimeData(p.make());
             QTest::keyClick(w.editor, Qt::Key_V, Qt::ControlModifier);
         }},
        {"the pop-up menu's Paste",
         [](Window& w, const Payload& p) {
             QApplication::clipboard()->setMimeData(p.make());
             w.popupPaste();
         }},
        {"the edit command",
         [](Window& w, const Payload& p) {
             QApplication::clipboard()->setMimeData(p.make());
             JournalEditCommand(w.editor, JournalEditCommands::Paste);
         }},
        {"a drop",
         [](Window& w, const Payload& p) {
             const std::unique_ptr<QMimeData> data(p.make());
             Drop(*w.editor, *data);
         }},
    };
    for (const bool inJournal : {true, false}) {
        for (const auto& door : doors) {
            for (const Payload& payload : kPayloads) {
                SCOPED_TRACE(std::string(inJournal ? "the journal, " : "the scratch pad, ") + door.name + ", "
                             + payload.name);
                fresh();
                Window w = inJournal ? journal() : scratchPad();
                ASSERT_EQ(w.editor->toPlainText(), QStringLiteral("x"));
                w.editor->setFocus();
                w.editor->moveCursor(QTextCursor::End);
                door.paste(w, payload);
                if (HasFatalFailure())
                    return;
                if (!payload.plainAfter.isEmpty())
                    EXPECT_EQ(w.editor->toPlainText(), payload.plainAfter);
                EXPECT_EQ(Features(*w.editor->document()), payload.features);
                // After what came in.
                EXPECT_TRUE(w.editor->textCursor().atEnd());

                // Stored as shown, and shown again so.
                ASSERT_TRUE(w.notice->StoreTyped());
                FileTextEdit again;
                FileTextDocument::Show(again, w.stored());
                EXPECT_EQ(Features(*again.document()), payload.features);
            }
        }
    }
    QApplication::clipboard()->clear();
}

// A picture past what one picture may decode to is left out: the user is
// told, and the text stays as it was; the menu offers Paste for a picture
// alone.
TEST_F(OnePaste, APictureOverTheBudgetIsLeftOutAndTheUserTold)
{
    Window w = journal();
    w.editor->moveCursor(QTextCursor::End);
    const QString before = w.editor->toHtml();
    // 4 bytes a pixel: just over the budget.
    const int side = int(std::sqrt(double(FileTextDocument::kPictureBudget) / 4)) + 1;
    QImage large(side, side, QImage::Format_RGB32);
    large.fill(Qt::blue);
    auto* data = new QMimeData;
    data->setImageData(large);
    QApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(JournalEditCommands::CanPaste(QApplication::clipboard()->mimeData()));
    messages.clear();
    JournalEditCommand(w.editor, JournalEditCommands::Paste);
    EXPECT_TRUE(Features(*w.editor->document()).isEmpty());
    EXPECT_EQ(w.editor->toHtml(), before);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("FileTextEdit.PictureLeftOutTitle")));
    QApplication::clipboard()->clear();
}

} // namespace
