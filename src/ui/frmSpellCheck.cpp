/*
 * Shows one misspelt word in a modal dialog and hands the user's answer back through the port. The
 * constructor fills the "Change to" box and ties the list to it, so that box holds the text
 * Replace will send, typed or picked. Replace, Ignore and reject each write pubAnswer before
 * closing, and the port reads it once the modal run has ended. InstallSpellDialog has to run
 * before a check can reach this dialog.
 */
#include "ui/frmSpellCheck.h"

#include "services/cTranslator.h"
#include "ui/DialogSupport.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmSpellCheck::frmSpellCheck(const QString& word, const QStringList& suggestions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    cTranslator words;
    auto text = [&words](const char* key) { return words.GetContents(QString::fromLatin1(key)); };
    setWindowTitle(text("frmSpellCheck.Caption"));

    lblWord = new QLabel(text("frmSpellCheck.lblWord"), this);
    txtWord = new QLineEdit(word, this);
    txtWord->setReadOnly(true);
    txtWord->setFocusPolicy(Qt::NoFocus);
    lblWord->setBuddy(txtWord);
    lblChangeTo = new QLabel(text("frmSpellCheck.lblChangeTo"), this);
    // With suggestions "their" and "there" the box starts as "their"; with none it starts as the
    // misspelt word, ready to be corrected by hand.
    txtChangeTo = new QLineEdit(suggestions.isEmpty() ? word : suggestions.first(), this);
    lblChangeTo->setBuddy(txtChangeTo);
    lblSuggestions = new QLabel(text("frmSpellCheck.lblSuggestions"), this);
    lstSuggestions = new QListWidget(this);
    lstSuggestions->addItems(suggestions);
    if (!suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    lblSuggestions->setBuddy(lstSuggestions);

    btnReplace = new QPushButton(text("frmSpellCheck.btnReplace"), this);
    btnIgnore = new QPushButton(text("frmSpellCheck.btnIgnore"), this);
    btnCancel = new QPushButton(text("btnCancel"), this);
    btnReplace->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(lblWord, 0, 0);
    grid->addWidget(txtWord, 0, 1);
    grid->addWidget(lblChangeTo, 1, 0);
    grid->addWidget(txtChangeTo, 1, 1);
    grid->addWidget(lblSuggestions, 2, 0, Qt::AlignTop);
    grid->addWidget(lstSuggestions, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnReplace);
    buttons->addWidget(btnIgnore);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    // Replace reads only the text box, so a row counts by being copied there, overwriting anything
    // typed. Row 0 was selected before this connection, when the box already held its text.
    connect(lstSuggestions, &QListWidget::currentTextChanged, txtChangeTo, &QLineEdit::setText);
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { Replace(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { Replace(); });
    connect(btnIgnore, &QPushButton::clicked, this, [this] { Ignore(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });

    // The converted size is a minimum: longer translated captions widen the dialog instead of
    // being cut off.
    setFixedSize(DialogSupport::TwipsToPixels(6000, 3600).expandedTo(sizeHint()));
    txtChangeTo->setFocus();
    txtChangeTo->selectAll();
}

void frmSpellCheck::Replace()
{
    pubAnswer = {SpellAnswer::Replace, txtChangeTo->text().trimmed()};
    accept();
}

void frmSpellCheck::Ignore()
{
    pubAnswer = {SpellAnswer::Ignore, QString()};
    accept();
}

// QDialog calls this virtual for Escape and the close box too, so each way of cancelling records
// its answer here.
void frmSpellCheck::reject()
{
    pubAnswer = {SpellAnswer::Cancel, QString()};
    QDialog::reject();
}

namespace {

class frmSpellCheckPort : public SpellPort {
public:
    SpellAnswer ask(const QString& word, const QStringList& suggestions) override
    {
        // A new dialog is made for each word, and its answer is copied out before it is destroyed.
        frmSpellCheck dialog(word, suggestions, QApplication::activeWindow());
        DialogSupport::RunModal(dialog);
        return dialog.pubAnswer;
    }
};

} // namespace

void InstallSpellDialog()
{
    // The port is given this object's address, so it must outlive the call; a second call installs
    // the same object.
    static frmSpellCheckPort dialog;
    SpellPort::install(&dialog);
}
