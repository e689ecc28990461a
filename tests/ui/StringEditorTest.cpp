// The string editor and its String Options commands: adding, changing and
// removing strings reach the per-user copy of the strings database and
// never the installed file; blank entries are refused; "Edit String" opens
// the editor only on a key that has a text.

#include "UiTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "ui/frmGetText.h"
#include "ui/frmStringEditor.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/ScriptedPorts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The tests work on two strings databases in a temporary folder: an installed file, copied afresh
// for each test, and a per-user copy whose path is only announced to cTranslator. Edits made
// through frmStringEditor are then looked for in the per-user copy, both by a direct query and
// through a new cTranslator. The installed file is hashed at the end of SetUp and again in
// TearDown, so each test also checks that its bytes are unchanged. Where a command opens its own
// dialog, the ScriptedModal steps must be queued before the command runs.
class StringEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An installed file of our own, so its bytes can be compared.
        installed = tmp.file(QStringLiteral("Vantrel2008.vtt"));
        CopyBuiltStrings(installed);
        // Made writable so that a stray write would succeed and change the hash, instead of being
        // refused by the file system and going unnoticed.
        QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner);
        ProgramState::current().StringsDBPath = installed;
        userCopy = tmp.file(QStringLiteral("user/Vantrel2008.vtt"));
        cTranslator::SetUserCopyPath(userCopy);
        // Taken last, once the copy is complete.
        installedHash = hash(installed);
    }
    void TearDown() override { EXPECT_EQ(hash(installed), installedHash) << "the installed file was written"; }

    // A file that cannot be opened gives an empty array, so an installed file deleted during a
    // test also differs from the digest taken in SetUp.
    static QByteArray hash(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }

    // The rows of a key in the per-user copy.
    QStringList userRows(const QString& key)
    {
        // Returns a list, not a single text, so that a key stored twice shows up as two entries.
        // No per-user copy yet counts as no rows.
        QStringList texts;
        if (!QFile::exists(userCopy))
            return texts;
        db::Database d = db::Database::open(userCopy);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT English FROM Strings WHERE Key = ? ORDER BY rowid"), {key});
        for (; !rs.isEOF(); rs.MoveNext())
            texts << rs.text(QStringLiteral("English"));
        return texts;
    }

    TempFolder tmp;
    QString installed;
    QString userCopy;
    QByteArray installedHash;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

} // namespace

// One key goes through its whole life, each stage relying on the row the one before left. The
// inner blocks end the editor and its translator before the next stage starts with new ones.
TEST_F(StringEditor, AddEditAndDeleteReachThePerUserCopy)
{
    {
        cTranslator t;
        frmStringEditor add(frmStringEditor::AddString, t);
        add.show();
        EXPECT_FALSE(add.btnDeleteString->isVisible());
        EXPECT_FALSE(add.txtKey->isReadOnly());
        add.txtKey->setText(QStringLiteral("  Test.NewKey "));
        add.txtString->setPlainText(QStringLiteral("  First line\nsecond line\n  "));
        add.btnOK->click();
        EXPECT_FALSE(add.isVisible());
    }
    // Only blanks are trimmed: the line breaks stay.
    EXPECT_EQ(userRows(QStringLiteral("Test.NewKey")), QStringList{QStringLiteral("First line\nsecond line\n")});
    // A new translator has to read the stored text, and the key in small letters shows that lookup
    // ignores case.
    EXPECT_EQ(cTranslator().GetContents(QStringLiteral("test.newkey")), QStringLiteral("First line\nsecond line\n"));

    {
        cTranslator t;
        // The lookup comes before the editor is built: it leaves the key and its text in t, and
        // the editor fills its boxes from there.
        t.GetContents(QStringLiteral("Test.NewKey"));
        frmStringEditor edit(frmStringEditor::EditString, t);
        edit.show();
        EXPECT_TRUE(edit.txtKey->isReadOnly());
        EXPECT_TRUE(edit.btnDeleteString->isVisible());
        EXPECT_EQ(edit.txtKey->text(), QStringLiteral("Test.NewKey"));
        EXPECT_EQ(edit.txtString->toPlainText(), QStringLiteral("First line\nsecond line\n"));
        edit.txtString->setPlainText(QStringLiteral("Changed"));
        edit.btnOK->click();
    }
    // A single row shows that the edit replaced the old text and did not add a second row beside
    // it.
    EXPECT_EQ(userRows(QStringLiteral("Test.NewKey")), QStringList{QStringLiteral("Changed")});

    {
        cTranslator t;
        t.GetContents(QStringLiteral("Test.NewKey"));
        frmStringEditor edit(frmStringEditor::EditString, t);
        edit.show();
        // One answer for each of the two clicks below, in order: the first click is refused, the
        // second confirmed.
        messages.script({MsgAnswer::No, MsgAnswer::Yes});
        edit.btnDeleteString->click();
        EXPECT_TRUE(edit.isVisible()) << "No keeps the editor open";
        EXPECT_EQ(userRows(QStringLiteral("Test.NewKey")).size(), 1);
        edit.btnDeleteString->click();
        EXPECT_FALSE(edit.isVisible());
        ASSERT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("Delete this string, are you sure?"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Confirm"));
        EXPECT_EQ(messages.last().defaultAnswer, MsgAnswer::No) << "Enter deletes nothing";
    }
    EXPECT_TRUE(userRows(QStringLiteral("Test.NewKey")).isEmpty());
    // A deleted key reads like one that never existed.
    EXPECT_EQ(cTranslator().GetContents(QStringLiteral("Test.NewKey")), QStringLiteral("n/a"));
}

// A blank key or text leaves the editor open for correction, while a key that already exists
// closes it after the message. With both boxes blank only the key is reported, so the key is
// checked first.
TEST_F(StringEditor, BlankEntriesAreRefusedAndAnExistingKeyIsNotAddedAgain)
{
    struct Case { const char* name; const char* key; const char* text; const char* prompt; const char* title; bool staysOpen; };
    const Case cases[] = {
        {"key of blanks", "   ", "text", "Please enter a Key", "Empty Key", true},
        {"text of blanks", "Test.Key", "    ", "Please enter a String value.", "Empty String", true},
        {"both blank: the key first", "", "", "Please enter a Key", "Empty Key", true},
        {"existing key in other letters", "FRMPRINT.CAPTION", "Other", "Key already exists.", "Key Exists", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        cTranslator t;
        frmStringEditor add(frmStringEditor::AddString, t);
        add.show();
        add.txtKey->setText(QString::fromLatin1(c.key));
        add.txtString->setPlainText(QString::fromLatin1(c.text));
        add.btnOK->click();
        // ASSERT, because the lines below read last().
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, QString::fromLatin1(c.prompt));
        EXPECT_EQ(messages.last().title, QString::fromLatin1(c.title));
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        EXPECT_EQ(add.isVisible(), c.staysOpen);
        // Trimming is applied to the value checked, not to the box: "   " is still there after the
        // refusal.
        EXPECT_EQ(add.txtKey->text(), QString::fromLatin1(c.key));
    }
    // The refused "FRMPRINT.CAPTION" must not have replaced the text "Print" of the key it
    // matches.
    EXPECT_EQ(cTranslator().GetContents(QStringLiteral("frmPrint.Caption")), QStringLiteral("Print"));
}

// EditString first asks for a key with frmGetText and then opens frmStringEditor if that key has a
// text. The rows cover the ways it can end: editor, message, beep, or nothing at all after Cancel.
TEST_F(StringEditor, EditStringOpensTheEditorOnlyOnAKeyWithAText)
{
    {
        // A stored text of exactly "n/a" counts as missing.
        cTranslator t;
        t.Key = QStringLiteral("Test.NotApplicable");
        t.Contents = QStringLiteral("n/a");
        // Must succeed, or the "n/a" row below would merely repeat the case of a missing key.
        ASSERT_EQ(t.SaveData(), 1);
    }
    struct Case { const char* name; const char* typed; bool confirm; bool editorOpens; bool notFound; };
    const Case cases[] = {
        {"a key with a text", "  frmPrint.Caption ", true, true, false},
        {"a missing key", "No.Such.Key", true, false, true},
        {"a key whose text is n/a", "Test.NotApplicable", true, false, true},
        {"cancelled", "frmPrint.Caption", false, false, false},
        {"blank text only beeps", "   ", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // The feedback port lives as long as the fixture, so its counter is reset for each row.
        feedback.beeps = 0;
        uitest::ScriptedModal modal;
        QString editorKey;
        modal.then([&](QDialog& d) {
            // A cast to a reference throws when another kind of dialog appears, so a wrong order
            // of dialogs cannot pass.
            auto& ask = dynamic_cast<frmGetText&>(d);
            EXPECT_EQ(ask.windowTitle(), QStringLiteral("Enter Key to edit."));
            ask.txtText->setText(QString::fromLatin1(c.typed));
            (c.confirm ? ask.btnOK : ask.btnCancel)->click();
        });
        // Queued for every row, though only the first should reach it. In the others editorKey
        // stays empty and the number of dialogs shown tells the difference.
        modal.then([&](QDialog& d) { editorKey = dynamic_cast<frmStringEditor&>(d).txtKey->text(); });
        StringOptions::EditString();

        EXPECT_EQ(modal.shown.size(), c.editorOpens ? 2u : 1u);
        if (c.editorOpens) {
            // The key was typed with blanks around it, so it was trimmed before the lookup.
            EXPECT_EQ(editorKey, QStringLiteral("frmPrint.Caption"));
        }
        EXPECT_EQ(messages.count(), c.notFound ? 1 : 0);
        if (c.notFound) {
            EXPECT_EQ(messages.last().prompt, QStringLiteral("Key was not found!"));
            EXPECT_EQ(messages.last().title, QStringLiteral("Key Not Found"));
        }
        // Follows from the typed text alone: "   " trims to nothing and beeps once, while the
        // cancelled row holds a real key and stays silent.
        EXPECT_EQ(feedback.beeps, QString::fromLatin1(c.typed).trimmed().isEmpty() ? 1 : 0);
    }
}

// AddMenu puts two entries before the given action, a separator and the options menu, so a help
// menu of one command grows to three.
TEST_F(StringEditor, TheMenuIsAddedHiddenBeforeTheAboutCommand)
{
    QMenu help;
    QAction* about = help.addAction(QStringLiteral("About"));
    QAction* options = StringOptions::AddMenu(help, about, nullptr);
    EXPECT_FALSE(options->isVisible());
    const auto actions = help.actions();
    // Guards the indexing below, which would otherwise run past the end of a shorter list.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(actions[1], options);
    EXPECT_EQ(actions[2], about);
    EXPECT_EQ(options->text(), QStringLiteral("&String Options"));
    ASSERT_TRUE(options->menu());
    QStringList commands;
    for (QAction* a : options->menu()->actions())
        commands << a->text();
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(commands, (QStringList{QStringLiteral("Add String"), QStringLiteral("Edit String")}));

    // "Add String" opens the editor in mode 1 on an empty key and text.
    uitest::ScriptedModal modal;
    modal.then([](QDialog& d) {
        auto& editor = dynamic_cast<frmStringEditor&>(d);
        EXPECT_EQ(editor.pubMode, frmStringEditor::AddString);
        EXPECT_TRUE(editor.txtKey->text().isEmpty());
        EXPECT_TRUE(editor.txtString->toPlainText().isEmpty());
    });
    // Works although the menu entry itself is hidden: the command is triggered directly. The step
    // queued above runs while its dialog is open.
    options->menu()->actions()[0]->trigger();
    EXPECT_EQ(modal.shown, std::vector<QString>{QStringLiteral("Translation String Editor")});
}
