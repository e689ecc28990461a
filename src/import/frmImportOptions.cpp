/*
 * Lets the user edit the open import file's properties in a modal dialog and tells the caller
 * whether they were stored. Run creates the dialog, whose constructor lays out the fields,
 * connects the signals and calls Load to fill them from cImportFile. OK gathers the boxes into an
 * ImportOptionsEntry, which validates and stores them; only after that does it clear
 * pubWasCancelled, the flag that Run reads once the dialog has ended. InstallOpener makes Run the
 * main window's ImportPreferences command.
 */
#include "import/frmImportOptions.h"

#include "import/cImportFile.h"
#include "services/MainWindowParts.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/Background.h"
#include "ui/HelpKey.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// No box takes more than the import file's field for it.
constexpr int kNameLength = 20;
constexpr int kCompanyLength = 60;
constexpr int kCopyrightLength = 80;
// Shared by the four password boxes, so a password and its verification are limited alike.
constexpr int kPasswordLength = 14;
// QPlainTextEdit has no length limit of its own, so the textChanged handler in the constructor
// enforces this one; the other lengths go to setMaxLength.
constexpr int kNotesLength = 255;

// Creates a child widget and gives it an object name, by which Qt's findChild and style sheets can
// pick it out. The parent owns the widget and deletes it, so callers keep plain pointers.
template <typename Widget>
Widget* Named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A panel drawn with a raised edge; the button bar's is white.
QFrame* RaisedPanel(QWidget* parent, const char* name, bool white)
{
    auto* panel = Named<QFrame>(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    if (white)
        FillBackground(*panel, Qt::white);
    return panel;
}

// The length limit holds for text set by code as well as for typing: QLineEdit cuts a longer text
// that Load puts in. A secret box shows mask characters, but text() still returns what was typed.
QLineEdit* TextBox(QWidget* parent, const char* name, int maxLength, int widthTwips, bool secret = false)
{
    auto* box = Named<QLineEdit>(parent, name);
    box->setMaxLength(maxLength);
    box->setFixedWidth(DialogSupport::TwipsToPixels(widthTwips));
    if (secret)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, leaving only the title and the close
// button asked for here. The constructor also loads the current values, so the dialog is ready to
// run once built.
frmImportOptions::frmImportOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmImportOptions"));
    setModal(true);

    picBtnBar = RaisedPanel(this, "picBtnBar", true);
    btnOK = Named<QPushButton>(picBtnBar, "btnOK");
    // Enter presses OK from the single-line boxes. Cancel and Help have autoDefault switched off,
    // because such a button would otherwise become the default while it has the focus.
    btnOK->setDefault(true);
    btnCancel = Named<QPushButton>(picBtnBar, "btnCancel");
    btnCancel->setAutoDefault(false);
    btnHelp = Named<QPushButton>(picBtnBar, "btnHelp");
    btnHelp->setAutoDefault(false);
    for (QPushButton* button : {btnOK, btnCancel})
        button->setMinimumWidth(DialogSupport::TwipsToPixels(1545));
    auto* buttons = new QHBoxLayout(picBtnBar);
    buttons->setContentsMargins(DialogSupport::TwipsToPixels(1110), 6, 12, 6);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    // The stretch takes up the spare width and so pushes Help to the right end of the bar.
    buttons->addStretch(1);
    buttons->addWidget(btnHelp);

    picMain = RaisedPanel(this, "picMain", false);
    lblFirst = Named<QLabel>(picMain, "lblFirst");
    txtFirstName = TextBox(picMain, "txtFirstName", kNameLength, 1500);
    lblLast = Named<QLabel>(picMain, "lblLast");
    txtLastName = TextBox(picMain, "txtLastName", kNameLength, 1500);
    lblCompany = Named<QLabel>(picMain, "lblCompany");
    txtCompany = TextBox(picMain, "txtCompany", kCompanyLength, 3090);
    lblCopyright = Named<QLabel>(picMain, "lblCopyright");
    txtCopyright = TextBox(picMain, "txtCopyright", kCopyrightLength, 3090);
    lblPassword = Named<QLabel>(picMain, "lblPassword");
    txtPassword = TextBox(picMain, "txtPassword", kPasswordLength, 1800, true);
    chkRemovePassword = Named<QCheckBox>(picMain, "chkRemovePassword");
    lblVerify = Named<QLabel>(picMain, "lblVerify");
    txtVerify = TextBox(picMain, "txtVerify", kPasswordLength, 1800, true);
    lblSettingsPassword = Named<QLabel>(picMain, "lblSettingsPassword");
    txtSettingsPassword = TextBox(picMain, "txtSettingsPassword", kPasswordLength, 1800, true);
    chkRemoveSettingsPassword = Named<QCheckBox>(picMain, "chkRemoveSettingsPassword");
    lblSettingsVerify = Named<QLabel>(picMain, "lblSettingsVerify");
    txtSettingsVerify = TextBox(picMain, "txtSettingsVerify", kPasswordLength, 1800, true);
    lblReadOnly = Named<QLabel>(picMain, "lblReadOnly");
    chkReadOnly = Named<QCheckBox>(picMain, "chkReadOnly");
    lblNotes = Named<QLabel>(picMain, "lblNotes");
    txtNotes = Named<QPlainTextEdit>(picMain, "txtNotes");
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setTabChangesFocus(true);
    txtNotes->setFixedSize(DialogSupport::TwipsToPixels(4710, 1425));
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtNotes->toPlainText();
        // Setting the text fires this handler again, and the length test stops the repeat: 300
        // pasted characters become 255, and the second call finds nothing to cut. The cursor is
        // then put back at the end.
        if (text.size() > kNotesLength) {
            txtNotes->setPlainText(text.left(kNotesLength));
            txtNotes->moveCursor(QTextCursor::End);
        }
    });

    // Each field in its row, its label right-aligned at its left; a pair's
    // remove box stands beside its first box.
    auto* grid = new QGridLayout(picMain);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, DialogSupport::TwipsToPixels(2790));
    // Each entry becomes one grid row, from top to bottom. A field created above but not listed
    // here would get no place in the layout.
    const struct {
        QLabel* label;
        QWidget* field;
        QWidget* beside;
    } rows[] = {
        {lblFirst, txtFirstName, nullptr},
        {lblLast, txtLastName, nullptr},
        {lblCompany, txtCompany, nullptr},
        {lblCopyright, txtCopyright, nullptr},
        {lblPassword, txtPassword, chkRemovePassword},
        {lblVerify, txtVerify, nullptr},
        {lblSettingsPassword, txtSettingsPassword, chkRemoveSettingsPassword},
        {lblSettingsVerify, txtSettingsVerify, nullptr},
        {lblReadOnly, chkReadOnly, nullptr},
        {lblNotes, txtNotes, nullptr},
    };
    int row = 0;
    for (const auto& r : rows) {
        // The notes box is several lines high, so its label stands level with the first line; the
        // other labels are centred on their fields.
        r.label->setAlignment(Qt::AlignRight | (r.field == txtNotes ? Qt::AlignTop : Qt::AlignVCenter));
        // With a buddy set, a shortcut letter marked by an ampersand in the label's caption moves
        // the focus to the field.
        r.label->setBuddy(r.field);
        grid->addWidget(r.label, row, 0);
        if (r.beside) {
            // The field and its remove box share one cell, and the stretch after them keeps the
            // two side by side at the left.
            auto* pair = new QHBoxLayout;
            pair->addWidget(r.field);
            pair->addWidget(r.beside);
            pair->addStretch(1);
            grid->addLayout(pair, row, 1);
        } else {
            // Left alignment keeps the field at its own size instead of spreading it over the
            // whole column.
            grid->addWidget(r.field, row, 1, Qt::AlignLeft);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, DialogSupport::TwipsToPixels(90));
    whole->setSpacing(DialogSupport::TwipsToPixels(165));
    whole->addWidget(picBtnBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(DialogSupport::TwipsToPixels(90), 0, DialogSupport::TwipsToPixels(90), 0);
    body->addWidget(picMain, 1);
    whole->addLayout(body, 1);
    // The button bar was created before the fields, so OK would otherwise come ahead of them in
    // the tab order. The order is a ring: from the notes the focus goes to OK, then Cancel and
    // Help, and round to the first name.
    setTabOrder(txtNotes, btnOK);

    HelpKey::SetTopic(*this, QString::fromLatin1(kHelpTopic));
    RemoveTogglesPair(*chkRemovePassword, *txtPassword, *txtVerify);
    RemoveTogglesPair(*chkRemoveSettingsPassword, *txtSettingsPassword, *txtSettingsVerify);
    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmImportOptions - btnOK_Click", [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnHelp, &QPushButton::clicked, this,
            TrappedSlot("frmImportOptions - btnHelp_Click", [this] { ShowHelp(); }));

    // The captions have to be in place before the size is fixed, since the size hint depends on
    // their widths. At 15 twips to the pixel the smallest size is 531 by 415 pixels, and a larger
    // hint wins.
    Load();
    setFixedSize(sizeHint().expandedTo(DialogSupport::TwipsToPixels(7965, 6225)));
    txtFirstName->setFocus();
}

// Ticking the remove box empties and disables both boxes, so a removal never reaches Entry
// together with a typed password. Unticking enables them again, but the text typed earlier is
// gone. The lambda keeps references to the two boxes, so they must live as long as the remove box
// can be toggled; here all three are children of picMain.
void frmImportOptions::RemoveTogglesPair(QCheckBox& remove, QLineEdit& password, QLineEdit& verify)
{
    connect(&remove, &QCheckBox::toggled, &remove, [&password, &verify](bool removed) {
        for (QLineEdit* box : {&password, &verify}) {
            if (removed)
                box->clear();
            box->setEnabled(!removed);
        }
    });
}

void frmImportOptions::Load()
{
    cTranslator t;
    const auto text = [&](const char* key) { return t.GetContents(QString::fromLatin1(key)); };
    setWindowTitle(text("frmImportOptions.Caption"));
    const struct {
        QLabel* label;
        const char* key;
        // Marks the labels whose text comes from GetTranslatedContents instead of GetContents;
        // these are the last name and the notes.
        bool withTerms;
    } labels[] = {
        {lblFirst, "frmImportOptions.lblFirst", false},
        {lblLast, "frmImportOptions.lblLast", true},
        {lblCompany, "frmImportOptions.lblCompany", false},
        {lblCopyright, "frmImportOptions.lblCopyright", false},
        {lblPassword, "frmImportOptions.lblPassword", false},
        {lblVerify, "frmImportOptions.lblVerify", false},
        {lblSettingsPassword, "frmImportOptions.lblSettingsPassword", false},
        {lblSettingsVerify, "frmImportOptions.lblSettingsVerify", false},
        {lblReadOnly, "frmImportOptions.lblReadOnly", false},
        {lblNotes, "frmImportOptions.lblNotes", true},
    };
    for (const auto& l : labels) {
        const QString key = QString::fromLatin1(l.key);
        // Plain text keeps a caption with characters such as < from being taken for rich text.
        l.label->setTextFormat(Qt::PlainText);
        l.label->setText(l.withTerms ? t.GetTranslatedContents(key) : t.GetContents(key));
    }
    chkRemovePassword->setText(text("frmImportOptions.chkRemovePassword"));
    chkRemoveSettingsPassword->setText(text("frmImportOptions.chkRemoveSettingsPassword"));
    btnOK->setText(text("btnOK"));
    btnCancel->setText(text("btnCancel"));
    btnHelp->setText(text("btnHelp"));

    // Starts out as cancelled, so that Escape, Cancel and the title bar's close button need not
    // set anything; only a successful OK changes it.
    pubWasCancelled = true;
    const ImportOptionsEntry entry = ImportOptionsEntry::Of(cImportFile::instance());
    txtFirstName->setText(entry.FirstName);
    txtLastName->setText(entry.LastName);
    txtCompany->setText(entry.Company);
    txtCopyright->setText(entry.Copyright);
    // Unticking comes before the boxes are cleared. If a remove box was ticked, its toggled signal
    // enables the pair again.
    chkRemovePassword->setChecked(false);
    chkRemoveSettingsPassword->setChecked(false);
    // The password boxes start empty whatever the file holds, so a current password is not filled
    // in, not even masked.
    for (QLineEdit* box : {txtPassword, txtVerify, txtSettingsPassword, txtSettingsVerify})
        box->clear();
    chkReadOnly->setChecked(entry.IsReadOnly);
    // Goes through the textChanged handler as well, so the length limit also applies to loaded
    // notes.
    txtNotes->setPlainText(entry.Notes);
}

// Copies the boxes as they stand, with no trimming and no checks; judging them is left to
// ImportOptionsEntry::Validate. A field added to the dialog must be copied here too, or OK will
// not pass it on.
ImportOptionsEntry frmImportOptions::Entry() const
{
    ImportOptionsEntry entry;
    entry.FirstName = txtFirstName->text();
    entry.LastName = txtLastName->text();
    entry.Company = txtCompany->text();
    entry.Copyright = txtCopyright->text();
    entry.Password = txtPassword->text();
    entry.Verify = txtVerify->text();
    entry.RemovePassword = chkRemovePassword->isChecked();
    entry.SettingsPassword = txtSettingsPassword->text();
    entry.SettingsVerify = txtSettingsVerify->text();
    entry.RemoveSettingsPassword = chkRemoveSettingsPassword->isChecked();
    entry.IsReadOnly = chkReadOnly->isChecked();
    entry.Notes = txtNotes->toPlainText();
    return entry;
}

// Works on one snapshot of the boxes, so what is stored is exactly what was validated. A refused
// check or a failed store returns with the dialog open and pubWasCancelled still true.
void frmImportOptions::OK()
{
    const ImportOptionsEntry entry = Entry();
    const ImportOptionsEntry::Check check = entry.Validate();
    if (check != ImportOptionsEntry::Check::Passed) {
        const ImportOptionsEntry::Refusal refusal = ImportOptionsEntry::RefusalOf(check);
        cTranslator t;
        modFuncs::ShowErrorMessage(t.GetContents(QString::fromLatin1(refusal.MessageKey)),
                                   t.GetContents(QString::fromLatin1(refusal.TitleKey)));
        using Field = ImportOptionsEntry::Field;
        // Any field other than the first three lands on the settings password, so a new Field
        // value needs its own branch here.
        QLineEdit* focus = refusal.FocusOn == Field::FirstName   ? txtFirstName
                           : refusal.FocusOn == Field::LastName  ? txtLastName
                           : refusal.FocusOn == Field::Password ? txtPassword
                                                                 : txtSettingsPassword;
        focus->setFocus();
        // With the whole text selected, the next key typed replaces the refused entry.
        focus->selectAll();
        return;
    }
    // A store the file refused has been reported; the entries stay for
    // another try or Cancel.
    if (!entry.Store(cImportFile::instance()))
        return;
    // Cleared only after the store has succeeded, and before accept() ends the modal loop that Run
    // is waiting on.
    pubWasCancelled = false;
    accept();
}

void frmImportOptions::ShowHelp()
{
    HelpTopics::Show(QString::fromLatin1(kHelpTopic));
}

void frmImportOptions::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, "frmImportOptions - Form_KeyDown", [this] { ShowHelp(); }))
        return;
    // Keys that did not open the help go to QDialog, which handles Enter and Escape.
    QDialog::keyPressEvent(event);
}

bool frmImportOptions::Run()
{
    // Stays false if the body stops early inside Trap, so the caller takes a dialog that failed to
    // open for a cancelled one.
    bool confirmed = false;
    Trap("frmImportOptions - Form_Load", [&] {
        frmImportOptions dialog(DialogSupport::ActiveWindow());
        DialogSupport::RunModal(dialog);
        // Read while the dialog still exists; it is a local of this block and is destroyed at its
        // end.
        confirmed = !dialog.pubWasCancelled;
    });
    return confirmed;
}

void frmImportOptions::InstallOpener()
{
    // A command already registered stays, so calling this twice changes nothing.
    MainWindowParts& parts = MainWindowParts::current();
    if (!parts.ImportPreferences)
        parts.ImportPreferences = [] { return Run(); };
}
