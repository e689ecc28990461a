/*
 * Asks for one line of text and lets OK through only when it holds more than blanks. OK and Cancel
 * record the outcome in bWasCancelled and end the dialog; the rejected signal covers the ways out
 * that pass by both buttons.
 */
#include "ui/frmGetText.h"

#include "platform/FeedbackPort.h"
#include "ui/DialogSupport.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmGetText::frmGetText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Text Entry"));

    txtText = new QLineEdit(this);
    txtText->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnOK->setDefault(true);  // Enter; QDialog takes Escape as Cancel

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtText);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &frmGetText::OK);
    connect(btnCancel, &QPushButton::clicked, this, &frmGetText::Cancel);
    // Escape and the title bar's close button reject the dialog without calling Cancel, so the
    // flag is set here too, even after an earlier OK cleared it.
    connect(this, &QDialog::rejected, this, [this] { bWasCancelled = true; });

    setFixedSize(sizeHint().expandedTo(DialogSupport::TwipsToPixels(5490, 1035)));
}

void frmGetText::OK()
{
    if (DialogSupport::TrimSpaces(txtText->text()).isEmpty()) {
        FeedbackPort::current().beep();
        return;
    }
    bWasCancelled = false;
    accept();
}

void frmGetText::Cancel()
{
    bWasCancelled = true;
    reject();
}
