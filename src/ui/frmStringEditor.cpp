/*
 * Edits one key and its string on a cTranslator that the caller owns. The constructor copies Key
 * and Contents into the boxes, and the translator stays unchanged until OK writes them back and
 * stores them, or Delete removes the string. The StringOptions commands at the end create that
 * translator, load it when an existing key is wanted, and keep it alive while the modal editor
 * runs.
 */
#include "ui/frmStringEditor.h"

#include "platform/MessagePort.h"
#include "services/cTranslator.h"
#include "ui/frmGetText.h"
#include "services/TrappedSlot.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Push buttons in a dialog are auto-default from the start, so both flags are cleared. Otherwise
// Enter in the key box could press Delete, the first button made.
QPushButton* plainButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // Enter presses no button of the editor.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// The translator is held by reference and must outlive the dialog. Its Key and Contents are read
// once, here, so they have to be set beforehand.
frmStringEditor::frmStringEditor(short mode, cTranslator& translator, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubMode(mode)
    , myTranslator(translator)
{
    setWindowTitle(QStringLiteral("Translation String Editor"));

    auto* lblKey = new QLabel(QStringLiteral("Key:"), this);
    lblKey->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtKey = new QLineEdit(this);
    txtKey->setMaxLength(120);
    lblKey->setBuddy(txtKey);
    txtString = new QPlainTextEdit(this);
    txtString->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnDeleteString = plainButton(QStringLiteral("Delete"), this);
    btnOK = plainButton(QStringLiteral("OK"), this);
    btnCancel = plainButton(QStringLiteral("Cancel"), this);

    auto* keyRow = new QHBoxLayout;
    keyRow->addStretch(1);
    keyRow->addWidget(lblKey);
    keyRow->addWidget(txtKey, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDeleteString);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keyRow);
    layout->addWidget(txtString, 1);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmStringEditor - cmdOK_Click", [this] { OK(); }));
    connect(btnDeleteString, &QPushButton::clicked, this,
            TrappedSlot("frmStringEditor - cmdDeleteString_Click", [this] { DeleteString(); }));
    connect(btnCancel, &QPushButton::clicked, this, &frmStringEditor::Cancel);

    // Loading.
    txtKey->setText(myTranslator.Key);
    txtString->setPlainText(myTranslator.Contents);
    // The key tells which stored string is being changed, so it is fixed while editing. Delete is
    // shown only in that mode, as a string being added is not stored yet.
    txtKey->setReadOnly(pubMode == EditString);
    btnDeleteString->setVisible(pubMode == EditString);

    setFixedSize(DialogSupport::TwipsToPixels(6600, 3825).expandedTo(sizeHint()));
}

// The caller loads the translator first. The call returns when the dialog has closed, and gives no
// sign of whether the user saved, deleted or cancelled.
void frmStringEditor::Edit(cTranslator& translator, QWidget* parent)
{
    frmStringEditor editor(EditString, translator, parent);
    DialogSupport::RunModal(editor);
}

void frmStringEditor::CreateNew(cTranslator& translator, QWidget* parent)
{
    frmStringEditor editor(AddString, translator, parent);
    DialogSupport::RunModal(editor);
}

void frmStringEditor::OK()
{
    // Trimming comes before the tests, so a key of three spaces counts as empty and " Save " is
    // stored as "Save".
    const QString key = DialogSupport::TrimSpaces(txtKey->text());
    const QString text = DialogSupport::TrimSpaces(txtString->toPlainText());
    // The key is tested first, so with both boxes blank only the key's message appears. Both tests
    // come before the translator is written, so a refusal leaves it as it was.
    if (key.isEmpty()) {
        modFuncs::ShowErrorMessage(QStringLiteral("Please enter a Key"), QStringLiteral("Empty Key"));
        return;
    }
    if (text.isEmpty()) {
        modFuncs::ShowErrorMessage(QStringLiteral("Please enter a String value."), QStringLiteral("Empty String"));
        return;
    }
    if (pubMode == AddString) {
        myTranslator.Key = key;
        myTranslator.Contents = text;
        myTranslator.SaveData();
    } else {
        // The key box is read-only in this mode, so the key written back can differ from the
        // loaded one only by the trimming.
        myTranslator.Contents = text;
        myTranslator.Key = key;
        myTranslator.UpdateData();
    }
    // SaveData and UpdateData have said so themselves when they stored nothing.
    accept();
}

void frmStringEditor::DeleteString()
{
    const MsgAnswer answer = MessagePort::current().ask(MsgIcon::None, QStringLiteral("Delete this string, are you sure?"),
                                                        QStringLiteral("Confirm"), MsgButtons::YesNo, MsgAnswer::No);
    // Any answer but Yes returns to the open editor, with the text typed so far still in its box.
    if (answer != MsgAnswer::Yes)
        return;
    // Works on the translator's own Key, which only OK overwrites; unsaved text in the box plays
    // no part.
    myTranslator.Remove();
    accept();
}

void frmStringEditor::Cancel()
{
    reject();
}

void frmStringEditor::keyPressEvent(QKeyEvent* event)
{
    // Escape closes nothing here: no button is bound to it.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject() and lose the typed text, so the key is used up
        // here. Other keys go on to QDialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace StringOptions {

void AddString(QWidget* parent)
{
    cTranslator translator;
    frmStringEditor::CreateNew(translator, parent);
}

void EditString(QWidget* parent)
{
    frmGetText ask(parent);
    ask.setWindowTitle(QStringLiteral("Enter Key to edit."));
    DialogSupport::RunModal(ask);
    if (ask.bWasCancelled)
        return;
    cTranslator translator;
    // Trimmed as OK trims before storing, so typing " Save " finds the string kept under "Save".
    translator.Key = DialogSupport::TrimSpaces(ask.txtText->text());
    translator.LoadData();
    // LoadData reports a missing key through the text "n/a". The comparison is exact and
    // case-sensitive, so "N/A" would open the editor.
    if (translator.Contents != QStringLiteral("n/a"))
        frmStringEditor::Edit(translator, parent);
    else
        modFuncs::ShowErrorMessage(QStringLiteral("Key was not found!"), QStringLiteral("Key Not Found"));
}

// The submenu belongs to helpMenu and is the context of both connections, which end with it. The
// commands keep dialogParent as a plain pointer, so that widget must live as long as the menu can
// be used.
QAction* AddMenu(QMenu& helpMenu, QAction* before, QWidget* dialogParent)
{
    auto* menu = new QMenu(QStringLiteral("&String Options"), &helpMenu);
    QObject::connect(menu->addAction(QStringLiteral("Add String")), &QAction::triggered, menu,
                     TrappedSlot("mdiMain - mnuStringAdd_Click", [dialogParent] { AddString(dialogParent); }));
    QObject::connect(menu->addAction(QStringLiteral("Edit String")), &QAction::triggered, menu,
                     TrappedSlot("mdiMain - mnuStringEdit_Click", [dialogParent] { EditString(dialogParent); }));
    // Each insertion lands directly before `before`, so adding the separator first puts it above
    // the submenu. A null `before` appends both at the end, in the same order.
    helpMenu.insertSeparator(before);
    QAction* action = helpMenu.insertMenu(before, menu);
    action->setVisible(false);
    return action;
}

} // namespace StringOptions
