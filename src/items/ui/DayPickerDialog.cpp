/*
 * Builds the button column and window layout for a day picker and records how the window was
 * closed. A derived constructor fills the group box and then calls AddButtons once; the all-on and
 * all-off buttons call back into the derived SetAll.
 */
#include "items/ui/DayPickerDialog.h"

#include "services/cTranslator.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DayPickerDialog::DayPickerDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_days(new QGroupBox(this))
{
}

void DayPickerDialog::AddButtons(const QString& allOnCaption, const QString& allOffCaption, bool autoDefault)
{
    cTranslator words;
    btnOK = new QPushButton(words.GetContents(QStringLiteral("btnOK")), this);
    btnCancel = new QPushButton(words.GetContents(QStringLiteral("btnCancel")), this);
    btnAllOn = new QPushButton(allOnCaption, this);
    btnAllOff = new QPushButton(allOffCaption, this);
    // Push buttons in a dialog are auto-default from the start, and a focused one would take Enter
    // from OK.
    if (!autoDefault) {
        for (auto* button : {btnOK, btnCancel, btnAllOn, btnAllOff})
            button->setAutoDefault(false);
    }
    btnOK->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    buttons->addWidget(btnAllOn);
    buttons->addWidget(btnAllOff);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_days);
    layout->addLayout(buttons);
    // Keeps the window at its size hint, so it fits whatever days the picker added and can't be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnAllOn, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(btnAllOff, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        pubWasCancelled = false;
        hide();
    });
    // Esc and the close box cancel, as the Cancel button does.
    connect(btnCancel, &QPushButton::clicked, this, &DayPickerDialog::reject);
}

// Hiding ends a modal run but, unlike QDialog::reject, sets no result code and emits no rejected
// signal, so the outcome must be read from pubWasCancelled.
void DayPickerDialog::reject()
{
    pubWasCancelled = true;
    hide();
}
