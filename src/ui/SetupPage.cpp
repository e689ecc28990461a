/*
 * Builds a set-up page in stages on one shared form layout. The constructor makes the white page,
 * the title and an empty form; each row call appends to that form; Finish then adds the buttons
 * and footer and nests everything in layouts. Ok, Cancel and Footer stay null until Finish has
 * run, and it runs once, as a widget takes only one top-level layout. No wording is set here, so
 * title, labels and buttons start blank.
 */
#include "ui/SetupPage.h"

#include "ui/DialogSupport.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget* whitePage(QDialog& dialog)
{
    auto* page = new QWidget(&dialog);
    // A plain child widget does not paint its own Window colour unless this is on.
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    page->setPalette(white);
    return page;
}

QLabel* title(QWidget* page)
{
    auto* label = new QLabel(page);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(14.25);
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Title is built from Page, which works because the class declares Page first. The form has no
// parent until Finish nests it.
SetupPage::SetupPage(QDialog& dialog)
    : Page(whitePage(dialog))
    , Title(title(Page))
    , m_dialog(dialog)
    , m_form(new QFormLayout)
{
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setHorizontalSpacing(10);
    m_form->setVerticalSpacing(8);
}

QLineEdit* SetupPage::NewTextBox(int maxLength, bool secret, int minimumWidthTwips) const
{
    auto* box = new QLineEdit(Page);
    // Zero or less leaves Qt's own limit of 32767 characters.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (secret)
        box->setEchoMode(QLineEdit::Password);
    box->setMinimumWidth(DialogSupport::TwipsToPixels(minimumWidthTwips));
    return box;
}

QLabel* SetupPage::AddRow(QWidget* field)
{
    auto* label = new QLabel(Page);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    m_form->addRow(label, field);
    return label;
}

std::pair<QLabel*, QLineEdit*> SetupPage::AddTextRow(int maxLength, bool secret, int minimumWidthTwips)
{
    QLineEdit* box = NewTextBox(maxLength, secret, minimumWidthTwips);
    return {AddRow(box), box};
}

void SetupPage::Finish()
{
    Ok = new QPushButton(Page);
    Ok->setDefault(true);  // Enter; QDialog takes Escape as Cancel
    Cancel = new QPushButton(Page);
    // With this off, Enter still presses OK while Cancel has the focus.
    Cancel->setAutoDefault(false);
    Footer = new QLabel(Page);
    Footer->setStyleSheet(QStringLiteral("QLabel { color: #505050; }"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    auto* block = new QVBoxLayout;
    block->addWidget(Title);
    block->addSpacing(16);
    block->addLayout(m_form);
    block->addSpacing(12);
    block->addLayout(buttons);
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addLayout(block);
    centred->addStretch();
    auto* back = new QVBoxLayout(Page);
    back->setContentsMargins(DialogSupport::TwipsToPixels(90), 24, 24, 8);
    // Spare height is split 2 to 3, so 100 spare pixels put 40 above the block and 60 below.
    back->addStretch(2);
    back->addLayout(centred);
    back->addStretch(3);
    back->addWidget(Footer, 0, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(&m_dialog);
    // Without margins the white page reaches the dialog's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Page);
}
