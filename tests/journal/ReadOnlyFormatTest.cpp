// A text shown read-only (a stored text past the rich-text bounds, shown as
// its plain words) in the journal and the scratch pad, typed at through
// Qt's own key and mouse events: the format keys, the journal's format
// buttons and its menu's edit commands change nothing of it, and the
// buttons show that they cannot be pressed, their state as it was; the
// file keeps what it stored. The next entry shown that takes keys takes
// formats again.

#include "JournalAndScratchPadFixture.h"

#include "journal/ui/JournalEditCommand.h"
#include "journal/ui/JournalTextFormat.h"
#include "ui/ColorButton.h"
#include "ui/FileTextDocument.h"

#include <QComboBox>
#include <QToolButton>
#include <QtTest/QTest>

using namespace journaltest;

namespace {

// A text past the bound on elements: the page is shown as its plain words.
QString PastTheBounds()
{
    return QStringLiteral("<html><body><p>before</p>%1</body></html>")
        .arg(QStringLiteral("<p><b>para</b></p>").repeated(int(FileTextDocument::kMostElements)));
}

// What a read-only text and the controls over it show.
struct Seen {
    QString text;
    int revision = 0;
    QList<bool> checked;

    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* out)
{
    *out << "revision " << s.revision << ", checked";
    for (const bool checked : s.checked)
        *out << ' ' << checked;
    *out << ", text starting \"" << s.text.left(60).toStdString() << '"';
}

class ReadOnlyFormat : public JournalAndScratchPad {
protected:
    QList<QToolButton*> formatButtons() const
    {
        return {window->btnBold,   window->btnItalic, window->btnUnderline, window->btnLeft,
                window->btnCenter, window->btnRight,  window->btnBullet};
    }
    Seen seen(const QTextEdit& editor, const QList<QToolButton*>& buttons) const
    {
        Seen s{editor.toPlainText(), editor.document()->revision(), {}};
        for (const QToolButton* button : buttons)
            s.checked << button->isChecked();
        return s;
    }
    // Every format key typed over a selection of the editor's first words.
    static void typeFormatKeys(QTextEdit& editor)
    {
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        for (const Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_U})
            QTest::keyClick(&editor, key, Qt::ControlModifier);
    }
};

TEST_F(ReadOnlyFormat, NeitherTheKeysNorTheButtonsChangeATextShownReadOnly)
{
    const QString stored = PastTheBounds();
    exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, 'x', 0)"),
         {kToday, stored});
    frmJournal& w = open();
    ASSERT_TRUE(w.rtfJournal->isReadOnly());
    ASSERT_TRUE(w.rtfJournal->toPlainText().startsWith(FileTextDocument::PlainLine()));
    const QList<QToolButton*> buttons = formatButtons();
    for (QToolButton* button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(w.cboFonts->isEnabled());
    EXPECT_FALSE(w.cboFontSizes->isEnabled());
    EXPECT_FALSE(w.ctColor->isEnabled());

    QTest::keyClick(w.rtfJournal, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(w.rtfJournal, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    const Seen before = seen(*w.rtfJournal, buttons);
    typeFormatKeys(*w.rtfJournal);
    for (QToolButton* button : buttons)
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen(*w.rtfJournal, buttons), before);
    // Whatever path asks for a format, the text takes none.
    JournalTextFormat::SetBold(*w.rtfJournal, true);
    JournalTextFormat::SetBullet(*w.rtfJournal, true);
    JournalTextFormat::SetAlignment(*w.rtfJournal, JournalTextFormat::Centre);
    // Nor does an edit command of the Journal menu change it.
    for (const int code : {JournalEditCommands::Cut, JournalEditCommands::Delete, JournalEditCommands::InsertTime,
                           JournalEditCommands::Paste})
        JournalEditCommand(w.rtfJournal, code);
    EXPECT_EQ(seen(*w.rtfJournal, buttons), before);
    EXPECT_FALSE(w.lblNotSaved->Holding());
    EXPECT_TRUE(w.close());
    EXPECT_EQ(storedEntry("FContents"), stored);
    EXPECT_EQ(messages.count(), 0);

    // An entry that takes keys takes formats from the same buttons.
    window.reset();
    exec(QStringLiteral("UPDATE Journal SET FContents = '<p>Ran far</p>'"));
    frmJournal& again = open();
    ASSERT_FALSE(again.rtfJournal->isReadOnly());
    for (QToolButton* button : formatButtons())
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    typeFormatKeys(*again.rtfJournal);
    EXPECT_TRUE(again.btnBold->isChecked());
    EXPECT_TRUE(storedEntry("FContents").contains(QStringLiteral("font-weight:700")));
}

TEST_F(ReadOnlyFormat, TheFormatKeysLeaveAScratchPadPageShownReadOnlyAsItIs)
{
    const QString stored = PastTheBounds();
    homePage(stored);
    frmScratchPad& p = openPad();
    ASSERT_TRUE(p.rtfScratchPad->isReadOnly());
    const Seen before = seen(*p.rtfScratchPad, {});
    typeFormatKeys(*p.rtfScratchPad);
    EXPECT_EQ(seen(*p.rtfScratchPad, {}), before);
    EXPECT_TRUE(p.close());
    EXPECT_EQ(storedPage(), stored);
}

} // namespace
