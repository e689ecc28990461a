// The journal's editing, headless: the toolbar read from the selection,
// each format applied and stored, the format keys and the access keys, the
// edit commands of the Journal menu on the editor and on other widgets, the
// menu's enabling, the pane sizes and the spell check on a dictionary of a
// few words.

#include "JournalWindowFixture.h"

#include "journal/JournalLayout.h"
#include "journal/ui/JournalEditCommand.h"
#include "journal/ui/JournalTextFormat.h"
#include "services/CoachWindows.h"
#include "mainwindow/MainCommands.h"
#include "ui/ColorButton.h"
#include "platform/SpellChecker.h"
#include "platform/SpellPort.h"
#include "services/AccessKeys.h"
#include "services/cTranslator.h"
#include "testsupport/StandInMainWindow.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>
#include <QtTest/QTest>

#include <deque>
#include <functional>
#include <map>

using namespace journaltest;

namespace {

// The main window's Journal menu as the journal sets it and shows it.
class RecordingMainWindow : public StandInMainWindow {
public:
    // The map keeps the last state set for each command, and a command that was never set has no
    // key at all, which the menu test relies on for the time stamp item.
    void SetCommandEnabled(const QString& command, bool enabled) override { states[command] = enabled; }
    void ShowPopupMenu(const QString& menu, const QPoint&) override { shown << menu; }
    std::map<QString, bool> states;
    QStringList shown;
};

class JournalEditing : public JournalWindowRoutine {
protected:
    // The editor holding html, the characters from..to selected.
    void select(const QString& html, int from, int to)
    {
        // setHtml replaces the whole text, so nothing of an earlier case stays. Positions count
        // characters, and a paragraph break counts as one: in "one" and "two" as two paragraphs, 0
        // to 6 takes "one", the break and "tw".
        window->rtfJournal->setHtml(html);
        QTextCursor cursor(window->rtfJournal->document());
        cursor.setPosition(from);
        // KeepAnchor leaves the anchor at from and moves the other end to to. With from equal to
        // to there is just a caret and no selection.
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // The cursor is an object of its own; the editor's selection changes when the cursor is
        // handed back to it.
        window->rtfJournal->setTextCursor(cursor);
    }
    QString storedHtml()
    {
        db::Database d = db::Database::open(file);
        // The highest Id is the entry added last. The HTML comes from the file and not from the
        // editor, so a format that was applied but not stored fails the case.
        return d.scalar(QStringLiteral("SELECT FContents FROM Journal ORDER BY Id DESC LIMIT 1")).toString();
    }
    // The stored entry's character format at a position.
    QTextCharFormat storedFormatAt(int position)
    {
        QTextDocument stored;
        stored.setHtml(storedHtml());
        QTextCursor cursor(&stored);
        // QTextCursor::charFormat gives the format of the character before the cursor, so the
        // cursor goes one past the one asked for: position 0 sets it to 1 and reads the first
        // character.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    RecordingMainWindow mainWindow;
    // Declared after mainWindow and so destroyed before it: the port is never left pointing at a
    // recorder that is gone.
    MainWindowPort::Override mainWindowInstalled{mainWindow};
};

TEST_F(JournalEditing, TheToolbarShowsTheSelectionsFormats)
{
    frmJournal& w = open();
    const QString plain = QStringLiteral("<p>Plain words</p>");
    struct Case {
        const char* name;
        QString html;
        int from, to;
        std::function<void(frmJournal&)> check;
    };
    const std::vector<Case> cases = {
        {"plain text", plain, 0, 5,
         [](frmJournal& j) {
             EXPECT_FALSE(j.btnBold->isChecked());
             EXPECT_FALSE(j.btnBullet->isChecked());
             EXPECT_TRUE(j.btnLeft->isChecked());
             EXPECT_FALSE(j.cboFonts->currentText().isEmpty());
             EXPECT_EQ(j.ctColor->color(), 0);
         }},
        {"partly bold: the button up", QStringLiteral("<p><b>Bold</b> plain</p>"), 0, 8,
         [](frmJournal& j) { EXPECT_FALSE(j.btnBold->isChecked()); }},
        {"all bold: the button down", QStringLiteral("<p><b>Bold</b> plain</p>"), 0, 4,
         [](frmJournal& j) { EXPECT_TRUE(j.btnBold->isChecked()); }},
        {"mixed fonts, sizes and colours: empty combos, black",
         QStringLiteral("<p><span style=\"font-family:Serif; font-size:14pt; color:#ff0000\">red</span>"
                        "<span style=\"font-family:Sans; font-size:9pt; color:#0000ff\">blue</span></p>"),
         0, 7,
         [](frmJournal& j) {
             // The selection 0 to 7 is "redblue", both spans whole. They agree on no font, size or
             // colour, so there is no single value to show.
             EXPECT_EQ(j.cboFonts->currentText(), QString());
             EXPECT_EQ(j.cboFontSizes->currentText(), QString());
             EXPECT_EQ(j.ctColor->color(), 0);
         }},
        {"one colour and size: shown, 10.5 points as 10",
         QStringLiteral("<p><span style=\"font-family:Serif; font-size:10.5pt; color:#ff0000\">red</span></p>"), 0, 3,
         [](frmJournal& j) {
             EXPECT_EQ(j.cboFonts->currentText(), QStringLiteral("Serif"));
             EXPECT_EQ(j.cboFontSizes->currentText(), QStringLiteral("10"));
             // The colour button holds red in the lowest byte: the HTML's #ff0000 comes back as
             // 0x000000FF, not as 0x00FF0000.
             EXPECT_EQ(j.ctColor->color(), 0x000000FF);
         }},
        {"mixed alignments leave the buttons as they were",
         QStringLiteral("<p align=\"center\">one</p><p align=\"right\">two</p>"), 0, 6,
         [](frmJournal& j) {
             // The selection reaches from the centred paragraph into the right-aligned one. Centre
             // is down here from the select that each case begins with, not from this case's own
             // text.
             EXPECT_FALSE(j.btnLeft->isChecked());
             EXPECT_TRUE(j.btnCenter->isChecked());
             EXPECT_FALSE(j.btnRight->isChecked());
         }},
        {"a bulleted selection", QStringLiteral("<ul><li>one</li><li>two</li></ul>"), 0, 6,
         [](frmJournal& j) { EXPECT_TRUE(j.btnBullet->isChecked()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The alignment buttons as a centred paragraph left them.
        select(QStringLiteral("<p align=\"center\">x</p>"), 0, 1);
        // The explicit UpdateToolbar follows this second selection alone, so the mixed alignments
        // case also needs the first select to have pressed the centre button by itself.
        select(c.html, c.from, c.to);
        w.UpdateToolbar();
        c.check(w);
    }
}

TEST_F(JournalEditing, EachFormatChangesTheSelectionAndStoresTheEntry)
{
    frmJournal& w = open();
    struct Case {
        const char* name;
        std::function<void(frmJournal&)> apply;
        // Gets the character format and the paragraph as read back from the file. Alignment and
        // bullets belong to the paragraph, the other formats to the characters, so each case looks
        // at one of the two.
        std::function<bool(const QTextCharFormat&, const QTextBlock&)> stored;
    };
    const std::vector<Case> cases = {
        {"bold", [](frmJournal& j) { j.btnBold->click(); },
         [](const QTextCharFormat& f, const QTextBlock&) { return f.fontWeight() >= QFont::Bold; }},
        {"italic", [](frmJournal& j) { j.btnItalic->click(); },
         [](const QTextCharFormat& f, const QTextBlock&) { return f.fontItalic(); }},
        {"underline", [](frmJournal& j) { j.btnUnderline->click(); },
         [](const QTextCharFormat& f, const QTextBlock&) { return f.fontUnderline(); }},
        {"centre", [](frmJournal& j) { j.btnCenter->click(); },
         [](const QTextCharFormat&, const QTextBlock& b) { return bool(b.blockFormat().alignment() & Qt::AlignHCenter); }},
        {"right", [](frmJournal& j) { j.btnRight->click(); },
         [](const QTextCharFormat&, const QTextBlock& b) { return bool(b.blockFormat().alignment() & Qt::AlignRight); }},
        {"bullet", [](frmJournal& j) { j.btnBullet->click(); },
         [](const QTextCharFormat&, const QTextBlock& b) { return b.textList() != nullptr; }},
        {"font",
         [](frmJournal& j) {
             j.cboFonts->setCurrentText(QStringLiteral("Serif"));
             // Qt sends activated when a user picks an item, not when code sets the text, so the
             // case sends the signal itself.
             emit j.cboFonts->activated(0);
         },
         [](const QTextCharFormat& f, const QTextBlock&) {
             // value(0) gives an empty string when the list has no family, so an entry stored
             // without a font fails the comparison instead of reading past the end.
             return f.fontFamilies().toStringList().value(0) == QStringLiteral("Serif");
         }},
        {"size",
         [](frmJournal& j) {
             j.cboFontSizes->setCurrentText(QStringLiteral("18"));
             emit j.cboFontSizes->activated(0);
         },
         [](const QTextCharFormat& f, const QTextBlock&) { return f.fontPointSize() == 18; }},
        {"colour", [](frmJournal& j) { j.ctColor->setColor(0x0000FF00); },
         [](const QTextCharFormat& f, const QTextBlock&) { return f.foreground().color() == QColor(0, 255, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(QStringLiteral("<p>Ran far</p>"), 0, 3);
        // The format buttons are toggles. Without this, a button still down from the case before
        // would be released by the click, and the format taken off instead of put on.
        w.UpdateToolbar();
        c.apply(w);
        QTextDocument stored;
        stored.setHtml(storedHtml());
        QTextCursor at(&stored);
        // Position 1 lies just behind the "R" of "Ran", inside the three characters that were
        // selected, and in the first paragraph, whose block is checked as well.
        at.setPosition(1);
        EXPECT_TRUE(c.stored(at.charFormat(), at.block())) << storedHtml().toStdString();
    }

    // A click that only releases the pressed alignment stores nothing.
    select(QStringLiteral("<p align=\"center\">Fresh</p>"), 0, 2);
    w.UpdateToolbar();
    ASSERT_TRUE(w.btnCenter->isChecked());
    // Taken when "Fresh" is already in the editor, so a difference after the click can come from
    // the click alone.
    const QStringList before = entries();
    w.btnCenter->click();
    EXPECT_FALSE(w.btnCenter->isChecked());
    EXPECT_EQ(entries(), before);
    w.UpdateToolbar();
    // The paragraph was centred all along; reading the selection again presses the button that the
    // click had let up.
    EXPECT_TRUE(w.btnCenter->isChecked());

    // Any key released stores, an arrow too.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // The events go straight to the editor, press before release, as one real key stroke would
        // come. The arrow changes no text, yet the release must store "Fresh".
        QKeyEvent key(type, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(w.rtfJournal, &key);
    }
    EXPECT_EQ(entries().last(), entry(kToday, 0, QStringLiteral("Fresh")));
}

// Ctrl+B, Ctrl+I and Ctrl+U typed in the editor press their buttons as a
// click does: the selection takes the format, the entry is stored, and the
// same key takes it off again. The buttons' tips name their keys.
TEST_F(JournalEditing, TheFormatKeysPressTheirButtons)
{
    frmJournal& w = open();
    // A shortcut of the editor waits for the editor to hold the focus in
    // the active window, as it does while the user writes.
    w.activateWindow();
    // Showing a window does not make it active at once. Without the wait the focus check below
    // could run too early, and the keys would find no shortcut to trigger.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.rtfJournal->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.rtfJournal);
    const struct {
        const char* name;
        Qt::Key key;
        QToolButton* button;
        std::function<bool(const QTextCharFormat&)> on;
    } cases[] = {
        {"Ctrl+B", Qt::Key_B, w.btnBold, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {"Ctrl+I", Qt::Key_I, w.btnItalic, [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"Ctrl+U", Qt::Key_U, w.btnUnderline, [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Just the end of the tip is compared, for example "(Ctrl+B)", so the words before it may
        // change.
        EXPECT_TRUE(c.button->toolTip().endsWith(QStringLiteral("(%1)").arg(QLatin1String(c.name))))
            << c.button->toolTip().toStdString();
        select(QStringLiteral("<p>Ran far</p>"), 0, 3);
        w.UpdateToolbar();
        QTest::keyClick(w.rtfJournal, c.key, Qt::ControlModifier);
        EXPECT_TRUE(c.button->isChecked());
        EXPECT_TRUE(c.on(storedFormatAt(0)));
        // In "Ran far" the selection covers 0 to 2, the space is 3 and 4 is the "f", the first
        // letter of the word that must stay plain.
        EXPECT_FALSE(c.on(storedFormatAt(4))) << "only the selection";
        EXPECT_EQ(w.rtfJournal->toPlainText(), QStringLiteral("Ran far")) << "the key types nothing";
        // The selection is still in place, so the same key works on the same three letters and the
        // stored entry must lose the format again.
        QTest::keyClick(w.rtfJournal, c.key, Qt::ControlModifier);
        EXPECT_FALSE(c.button->isChecked());
        EXPECT_FALSE(c.on(storedFormatAt(0)));
    }
}

// Every caption of the window with an access key has one of its own, and
// none of them is a key of the main window's menu bar, which the journal
// shares as its child window.
TEST_F(JournalEditing, EachCaptionHasAnAccessKeyOfItsOwn)
{
    frmJournal& w = open();
    cTranslator t;
    std::map<QChar, QString> keys;
    for (const char* menu : {"mdiMain.mnuFile.Caption", "mdiMain.mnuEdit.Caption", "mdiMain.mnuView.Caption",
                             "mdiMain.mnuHelp.Caption"}) {
        const QString caption = t.GetContents(QString::fromLatin1(menu));
        ASSERT_FALSE(AccessKeys::KeyOf(caption).isNull()) << menu;
        // The menu bar's keys go in first, so a caption of the journal that uses one of them fails
        // below just as two captions of the journal would.
        keys.emplace(AccessKeys::KeyOf(caption), caption);
    }
    int captions = 0;
    for (QWidget* control : w.findChildren<QWidget*>()) {
        QString text;
        // Buttons of every kind count through QAbstractButton. A label counts only with a buddy,
        // because its access key works by moving the focus to that buddy.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
            text = label->text();
        const QChar key = AccessKeys::KeyOf(text);
        if (key.isNull())
            continue;
        ++captions;
        // emplace does not overwrite: when the key is taken, added is false and held points at the
        // caption that had it first, so the failure can name both.
        const auto [held, added] = keys.emplace(key, text);
        EXPECT_TRUE(added) << text.toStdString() << " and " << held->second.toStdString() << " share "
                           << QString(key).toStdString();
    }
    // Guards against a loop that finds no captions and so passes without having compared anything.
    EXPECT_GE(captions, 4) << "add, rename, delete and the filter box";
}

TEST_F(JournalEditing, TheEditCommandsOnTheEditorAndOnOtherWidgets)
{
    frmJournal& w = open();
    QTextEdit& editor = *w.rtfJournal;
    QClipboard& clipboard = *QApplication::clipboard();
    PinnedClock clock(QDateTime(Days::ToDate(kToday), QTime(15, 5)));
    ProgramState::current().SetClock(&clock);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    struct Case {
        const char* name;
        QString html;
        int from, to;
        // Runs after the text is set, the selection made and the undo history cleared, so a case
        // can copy from its own selection before its command runs.
        std::function<void()> before;
        int code;
        QString text;  // the editor's plain text afterwards
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"copy then paste keeps the format", QStringLiteral("<p><b>Bold</b> and</p>"), 0, 4,
         [&] { JournalEditCommand(&editor, JournalEditCommands::Copy); editor.moveCursor(QTextCursor::End); },
         JournalEditCommands::Paste, QStringLiteral("Bold andBold"),
         [&] {
             QTextCursor at(editor.document());
             // The text is now "Bold andBold". The pasted word starts at 8, so a cursor at 10
             // reads its "o" and not the bold word at the front.
             at.setPosition(10);
             EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold);
         }},
        {"text from another program keeps its format", QStringLiteral("<p>x</p>"), 1, 1,
         [&] {
             // The clipboard takes ownership of the data, so it is not deleted here. It offers
             // both HTML and plain text, and the bold found afterwards shows that the HTML was
             // taken.
             auto* data = new QMimeData;
             data->setHtml(QStringLiteral("<b>outside</b>"));
             data->setText(QStringLiteral("outside"));
             clipboard.setMimeData(data);
         },
         JournalEditCommands::Paste, QStringLiteral("xoutside"),
         [&] {
             QTextCursor at(editor.document());
             // In "xoutside" a cursor at 3 reads the "u", which lies inside the pasted word.
             at.setPosition(3);
             EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold);
         }},
        {"a pasted picture", QStringLiteral("<p>x</p>"), 1, 1, [&] { clipboard.setImage(picture); },
         JournalEditCommands::Paste, QStringLiteral("x\uFFFC"), [] {}},
        {"cut leaves rich text on the clipboard", QStringLiteral("<p><i>Cut</i> rest</p>"), 0, 4, [] {},
         JournalEditCommands::Cut, QStringLiteral("rest"),
         [&] {
             EXPECT_TRUE(clipboard.mimeData()->hasHtml());
             // The selection 0 to 4 includes the space after "Cut", so the space goes to the
             // clipboard too and "rest" is left without one in front.
             EXPECT_EQ(clipboard.text(), QStringLiteral("Cut "));
         }},
        {"delete at the end of the text", QStringLiteral("<p>end</p>"), 3, 3, [] {}, JournalEditCommands::Delete,
         QStringLiteral("end"), [] {}},
        {"delete before a line break takes it whole", QStringLiteral("<p>one</p><p>two</p>"), 3, 3, [] {},
         JournalEditCommands::Delete, QStringLiteral("onetwo"), [] {}},
        {"select all", QStringLiteral("<p>all of it</p>"), 0, 0, [] {}, JournalEditCommands::SelectAll,
         QStringLiteral("all of it"), [&] { EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("all of it")); }},
        {"undo with nothing to undo", QStringLiteral("<p>same</p>"), 0, 0, [] {}, JournalEditCommands::Undo,
         QStringLiteral("same"), [] {}},
        {"the time stamp at 15:05 in place of the selection", QStringLiteral("<p>at noon</p>"), 3, 7, [] {},
         JournalEditCommands::InsertTime, QStringLiteral("at 3:05 PM"), [] {}},
        {"code 0", QStringLiteral("<p>same</p>"), 0, 4, [] {}, 0, QStringLiteral("same"), [] {}},
        {"code 7", QStringLiteral("<p>same</p>"), 0, 4, [] {}, JournalEditCommands::Nothing, QStringLiteral("same"), [] {}},
        {"code 9", QStringLiteral("<p>same</p>"), 0, 4, [] {}, 9, QStringLiteral("same"), [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.html, c.from, c.to);
        // Leaves the undo case with no step to take back, whatever was done to the document
        // before.
        editor.document()->clearUndoRedoStacks();
        c.before();
        JournalEditCommand(&editor, c.code);
        EXPECT_EQ(editor.toPlainText(), c.text);
        c.check();
    }

    // The picture survives storing and loading the entry.
    select(QStringLiteral("<p>x</p>"), 1, 1);
    clipboard.setImage(picture);
    JournalEditCommand(&editor, JournalEditCommands::Paste);
    w.SaveJournalEntry();
    w.Redraw();
    const QTextFormat image = [&] {
        QTextCursor at(editor.document());
        // The picture is one character, the second after "x", so a cursor at 2 reads its format.
        // The format holds the picture's name, under which the document keeps the image itself.
        at.setPosition(2);
        return QTextFormat(at.charFormat());
    }();
    ASSERT_TRUE(image.isImageFormat());
    const QVariant loaded =
        editor.document()->resource(QTextDocument::ImageResource, QUrl(image.toImageFormat().name()));
    // The size, 4 by 3, proves that real image data came back through the file and not just a
    // placeholder character.
    EXPECT_EQ(qvariant_cast<QImage>(loaded).size(), picture.size());

    // A widget that is no editor is left alone.
    QLabel label(QStringLiteral("label"));
    // Known text goes on the clipboard first, so a cut or copy that took something from the label
    // would show as a change of it.
    clipboard.setText(QStringLiteral("kept"));
    for (int code = 1; code <= 8; ++code)
        JournalEditCommand(&label, code);
    EXPECT_EQ(label.text(), QStringLiteral("label"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("kept"));
    // A plain-text box takes plain text.
    QPlainTextEdit box;
    // The box pastes "kept", still on the clipboard from the label check, so this step has to come
    // after that one.
    JournalEditCommand(&box, JournalEditCommands::Paste);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("kept"));
    ProgramState::current().SetClock(nullptr);
}

TEST_F(JournalEditing, TheJournalMenuIsEnabledByTheSelectionTheClipboardAndUndo)
{
    frmJournal& w = open();
    QClipboard& clipboard = *QApplication::clipboard();
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    struct Case {
        const char* name;
        bool selection;
        std::function<void()> clip;
        bool edited;
        bool cutCopy, paste, undo;
    };
    const std::vector<Case> cases = {
        {"nothing at all", false, [&] { clipboard.clear(); }, false, false, false, false},
        {"a selection and text", true, [&] { clipboard.setText(QStringLiteral("t")); }, false, true, true, false},
        {"HTML", false,
         [&] {
             // HTML without plain text: Paste must be enabled by the HTML alone.
             auto* data = new QMimeData;
             data->setHtml(QStringLiteral("<b>h</b>"));
             clipboard.setMimeData(data);
         },
         false, false, true, false},
        {"a picture and an edit to undo", false, [&] { clipboard.setImage(picture); }, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(QStringLiteral("<p>words</p>"), 0, c.selection ? 3 : 0);
        w.rtfJournal->document()->clearUndoRedoStacks();
        // textCursor returns a copy, but the insertion goes into the document itself. Coming after
        // the history is cleared, it is the one step that Undo can take back.
        if (c.edited)
            w.rtfJournal->textCursor().insertText(QStringLiteral("new "));
        c.clip();
        // Emptied for each case, so the comparison below also fails when the menu is shown twice.
        mainWindow.shown.clear();
        w.ShowEditMenu(QPoint());
        EXPECT_EQ(mainWindow.shown, QStringList{QStringLiteral("mnuJournal")});
        EXPECT_EQ(mainWindow.states[QStringLiteral("mnuJournalCut")], c.cutCopy);
        EXPECT_EQ(mainWindow.states[QStringLiteral("mnuJournalCopy")], c.cutCopy);
        EXPECT_EQ(mainWindow.states[QStringLiteral("mnuJournalPaste")], c.paste);
        EXPECT_EQ(mainWindow.states[QStringLiteral("mnuJournalUndo")], c.undo);
        // Uses count because operator[] would add the missing key. The time stamp item needs
        // neither selection, clipboard nor history, and the journal sets no state for it.
        EXPECT_EQ(mainWindow.states.count(QStringLiteral("mnuJournalTime")), 0u);
    }

    // The main window's items run on the open journal's editor.
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
    CoachWindows coach;
    CoachWindows::Override coachInstalled{coach};
    // Fills JournalEdit in the parts installed above, so the override must already be in place.
    // The journal window is open by now, and the commands below act on its editor.
    frmJournal::InstallOpeners();
    ASSERT_TRUE(parts.JournalEdit);
    select(QStringLiteral("<p>menu</p>"), 0, 4);
    parts.JournalEdit(JournalEditCommands::Cut);
    EXPECT_EQ(w.rtfJournal->toPlainText(), QString());
    parts.JournalEdit(JournalEditCommands::Paste);
    parts.JournalEdit(JournalEditCommands::Undo);
    // Cut empties the editor, Paste brings "menu" back and Undo takes that paste away again, so
    // the editor is empty for the time stamp.
    EXPECT_EQ(w.rtfJournal->toPlainText(), QString());
    PinnedClock clock(QDateTime(Days::ToDate(kToday), QTime(9, 7)));
    ProgramState::current().SetClock(&clock);
    parts.JournalEdit(JournalEditCommands::InsertTime);
    EXPECT_EQ(w.rtfJournal->toPlainText(), QStringLiteral("9:07 AM"));
    // The program holds a pointer to the clock, which lives in this test alone, so it is taken out
    // before the test ends.
    ProgramState::current().SetClock(nullptr);
}

TEST(JournalPanes, ThePaneArithmeticOnTheWindowsNumbers)
{
    using namespace JournalLayout;
    // A frame's width, then its height. The sizes are in units of 15 to the pixel: the 2250
    // expected below is the 150 pixels the layout shows at least.
    const Frame wide{5000, 6000};
    EXPECT_EQ(ViewWidth(5000, wide), 3950);
    EXPECT_EQ(TaskWidth(ViewWidth(5000, wide), wide), 600);
    // The least width holds even where it passes the upper bound.
    EXPECT_EQ(ViewWidth(0, wide), 2250);
    EXPECT_EQ(ViewWidth(0, Frame{2000, 6000}), 2250);
    // A wish above the upper bound is cut to it, while one below the least width is raised past
    // it. In a frame 2000 wide, asking for 0 gives 2250 and asking for 3000 gives 1400.
    EXPECT_EQ(ViewWidth(3000, Frame{2000, 6000}), 1400);
    // A release far to the left keeps 60 pixels; the layout shows 150.
    EXPECT_EQ(StoredViewWidth(-500, 8000, wide), 900);
    // The stored 900 is not corrected when it is kept; the least width comes in at the layout,
    // which shows 2250.
    EXPECT_EQ(ViewWidth(StoredViewWidth(-500, 8000, wide), wide), 2250);
    // The calendar height is kept as chosen and bounded at each layout.
    EXPECT_EQ(CalendarHeight(9000, Frame{5000, 6000}), 4200);
    // The bound follows the frame's height: 9000 comes down to 4200 in a frame 6000 high and
    // stands in one 20000 high.
    EXPECT_EQ(CalendarHeight(9000, Frame{5000, 20000}), 9000);
    EXPECT_EQ(CalendarHeight(100, Frame{5000, 6000}), 900);
    EXPECT_EQ(InitialCalendarHeight(15), 3000);
    EXPECT_FALSE(ShowsWeekdayHeader(3399));
    // The limit itself counts as high enough: 3399 hides the weekday header and 3400 shows it.
    EXPECT_TRUE(ShowsWeekdayHeader(3400));
    // A third of 600 would be 200, but 250 is given; a third of 3000 is the 1000 expected next.
    EXPECT_EQ(TopicButtonWidth(600), 250);
    EXPECT_EQ(TopicButtonWidth(3000), 1000);
}

TEST_F(JournalEditing, TheSplittersKeepTheirSizes)
{
    frmJournal& w = open();
    w.ViewSplitterReleased(-40);
    // The chosen width is kept in the open routine and, as the next check reads, written to its
    // file by the release itself, without a save of the journal entry.
    EXPECT_EQ(cRoutine::instance().PreferredJournalSize, 900.0f);
    db::Database d = db::Database::open(file);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT PreferredJournalSize FROM Preferences")).toDouble(), 900.0);
    EXPECT_EQ(w.sngViewSize, 2250);
    w.CalendarSplitterReleased(5000);
    // 5000 pixels at 15 units each, kept as chosen although the window cannot show it;
    // sngCalendarSize holds the bounded height that is laid out.
    EXPECT_EQ(w.JournalCalendarSize, 75000);
    EXPECT_LT(w.sngCalendarSize, 75000);
    // A new load starts the calendar at 200 pixels again.
    w.Load();
    EXPECT_EQ(w.JournalCalendarSize, 3000);
}

// Answers each misspelt word from a script.
class ScriptedSpelling : public SpellPort {
public:
    SpellAnswer ask(const QString& word, const QStringList&) override
    {
        asked << word;
        // Taking front of an empty deque is undefined, so a question beyond the script gets a
        // default answer; the word is already in asked, where the test sees it.
        if (answers.empty())
            return {};
        SpellAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<SpellAnswer> answers;
    QStringList asked;
};

TEST_F(JournalEditing, TheSpellCheckKeepsTheFormatStoresThenTells)
{
    const QString aff = tmp.file(QStringLiteral("tiny.aff"));
    const QString dic = tmp.file(QStringLiteral("tiny.dic"));
    for (const auto& [path, text] : {std::pair{aff, QByteArray("SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n")},
                                     std::pair{dic, QByteArray("3\nran\nfar\ntoday\n")}}) {
        // The file closes when f goes at the end of each round, so both texts are on disk before
        // the checker reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The dictionary knows "ran", "far" and "today", so "farr" is the one word of the entry that
    // can be asked about.
    SpellChecker checker(aff, dic);
    ScriptedSpelling spelling;
    SpellPort::Override spellingInstalled{spelling};
    frmJournal& w = open();
    select(QStringLiteral("<p>ran <b>farr</b> today</p>"), 0, 0);
    spelling.answers = {{SpellAnswer::Replace, QStringLiteral("far")}};
    feedback.events.clear();
    w.CheckSpelling(checker);
    EXPECT_EQ(spelling.asked, QStringList{QStringLiteral("farr")});
    EXPECT_EQ(w.rtfJournal->toPlainText(), QStringLiteral("ran far today"));
    EXPECT_EQ(entries(), QStringList{entry(kToday, 0, QStringLiteral("ran far today"))});
    EXPECT_GE(storedFormatAt(4).fontWeight(), QFont::Bold);
    EXPECT_GE(storedFormatAt(6).fontWeight(), QFont::Bold);
    // In "ran far today" the replaced word lies at 4 to 6 and "today" starts at 8. The new word is
    // bold from its first letter to its last, and the bold does not run on.
    EXPECT_LT(storedFormatAt(8).fontWeight(), QFont::Bold);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    EXPECT_EQ(messages.last().title, QStringLiteral("Spelling Check"));
}

} // namespace
