/*
 * Creates the widgets that two event editors have in common and gives them their captions.
 * BuildTextFrame lays its frame out completely, while BuildDateFrame only makes the controls as
 * children of its frame and leaves their placing to the derived window. CaptionFields writes to
 * widgets from both builders without a null check, so both have to run before it.
 */
#include "editors/ui/EventFields.h"

#include "ui/ColorButton.h"
#include "editors/ui/NumericEdit.h"
#include "editors/ui/SpellCheckBox.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "ui/DayDateEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DialogSupport::TwipsToPixels;

namespace {

QLabel* labelFor(QWidget* parent, QWidget* buddy)
{
    auto* label = new QLabel(parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

void EventFields::BuildTextFrame(QWidget* parent, const char* spellCheckTraceLabel)
{
    fraEvent = new QGroupBox(parent);
    txtEvent = new QPlainTextEdit(fraEvent);
    // Tab moves on to the next control instead of typing a tab character, so the keyboard can
    // leave the text box.
    txtEvent->setTabChangesFocus(true);
    txtEvent->setMinimumHeight(TwipsToPixels(600));
    btnColor = new ColorButton(fraEvent);
    // The 6 is added after the conversion, so it counts in pixels: at 15 twips to the pixel the
    // height is 19 + 6 = 25.
    btnColor->setFixedSize(TwipsToPixels(855), TwipsToPixels(285) + 6);
    lblColor = labelFor(fraEvent, btnColor);
    btnSpellCheck = SpellCheckBox::Button(fraEvent, *txtEvent, spellCheckTraceLabel);
    auto* row = new QHBoxLayout;
    // The stretch takes up the spare width and so pushes the colour and the spell check to the
    // right edge.
    row->addStretch(1);
    row->addWidget(lblColor);
    row->addSpacing(TwipsToPixels(75));
    row->addWidget(btnColor);
    row->addSpacing(TwipsToPixels(15));
    row->addWidget(btnSpellCheck);
    auto* layout = new QVBoxLayout(fraEvent);
    layout->addWidget(txtEvent, 1);
    layout->addLayout(row);
}

void EventFields::BuildDateFrame(QWidget* parent, const Lead& dateLead, const Lead& startDateLead)
{
    fraDateTime = new QGroupBox(parent);
    // The label and the date come in as references to pointers, so one routine fills the members
    // of either row. Qt's default tab order follows creation, which is why the lead is made before
    // the date.
    const auto dateRow = [this](const Lead& lead, QLabel*& label, DayDateEdit*& date) {
        label = new QLabel(fraDateTime);
        // An empty std::function tests false here; calling it would throw.
        QWidget* first = lead ? lead(fraDateTime) : nullptr;
        date = new DayDateEdit(fraDateTime);
        label->setBuddy(first ? first : date);
        date->setCaption(label);
    };
    dateRow(dateLead, lblDate, dtpADate);
    dateRow(startDateLead, lblSDate, dtpSDate);

    cboTimes = new QComboBox(fraDateTime);
    lblTime = labelFor(fraDateTime, cboTimes);
    // The bounds hold for spinning only: a typed 120 stays in the field as it is.
    txtDurationHours = new NumericEdit(0, 99, fraDateTime);
    txtDurationHours->setMinimumWidth(TwipsToPixels(900));
    lblDuration = labelFor(fraDateTime, txtDurationHours);
    cboDuration = new QComboBox(fraDateTime);
    lblDurationMinutes = labelFor(fraDateTime, cboDuration);
    cboPriority = new QComboBox(fraDateTime);
    lblPriority = labelFor(fraDateTime, cboPriority);
}

void EventFields::CaptionFields()
{
    cTranslator words;
    const auto caption = [&words](const char* key) { return words.GetContents(QString::fromLatin1(key)); };
    lblColor->setText(caption("allItemForms.ColorLabel"));
    fraDateTime->setTitle(caption("frmEvent.fraDateTime"));
    lblDate->setText(caption("frmEvent.lblDate"));
    lblSDate->setText(caption("frmEvent.lblSDate"));
    lblTime->setText(caption("frmEvent.lblTime"));
    lblDuration->setText(caption("frmEvent.lblDuration"));
    lblDurationMinutes->setText(caption("lblDurationMinutes"));
    lblPriority->setText(caption("frmEvent.lblPriority"));
}
