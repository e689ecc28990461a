#include "editors/ui/EventFields.h"

#include "editors/ui/ColorButton.h"
#include "editors/ui/NumericEdit.h"
#include "editors/ui/SpellCheckBox.h"
#include "services/cTranslator.h"
#include "services/ui/DialogSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DialogSupport::TwipsToPixels;

namespace EventFields {

namespace {

QLabel* labelFor(QWidget* parent, QWidget* buddy)
{
    auto* label = new QLabel(parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TextFrame BuildTextFrame(QWidget* parent, const char* spellCheckTraceLabel)
{
    TextFrame f;
    f.frame = new QGroupBox(parent);
    f.text = new QPlainTextEdit(f.frame);
    f.text->setTabChangesFocus(true);
    f.text->setMinimumHeight(TwipsToPixels(600));
    f.color = new ColorButton(f.frame);
    f.color->setFixedSize(TwipsToPixels(855), TwipsToPixels(285) + 6);
    f.colorLabel = labelFor(f.frame, f.color);
    f.spellCheck = SpellCheckBox::Button(f.frame, *f.text, spellCheckTraceLabel);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(f.colorLabel);
    row->addSpacing(TwipsToPixels(75));
    row->addWidget(f.color);
    row->addSpacing(TwipsToPixels(15));
    row->addWidget(f.spellCheck);
    auto* layout = new QVBoxLayout(f.frame);
    layout->addWidget(f.text, 1);
    layout->addLayout(row);
    return f;
}

TimeFields BuildTimeFields(QWidget* parent)
{
    TimeFields f;
    f.times = new QComboBox(parent);
    f.timeLabel = labelFor(parent, f.times);
    f.hours = new NumericEdit(0, 99, parent);
    f.hours->setMinimumWidth(TwipsToPixels(900));
    f.durationLabel = labelFor(parent, f.hours);
    f.minutes = new QComboBox(parent);
    f.minutesLabel = labelFor(parent, f.minutes);
    f.priority = new QComboBox(parent);
    f.priorityLabel = labelFor(parent, f.priority);
    return f;
}

void Caption(const TextFrame& text, const TimeFields& time, QGroupBox* dateFrame, QLabel* dateLabel,
             QLabel* startDateLabel)
{
    cTranslator words;
    const auto caption = [&words](const char* key) { return words.GetContents(QString::fromLatin1(key)); };
    text.colorLabel->setText(caption("allItemForms.ColorLabel"));
    dateFrame->setTitle(caption("frmEvent.fraDateTime"));
    dateLabel->setText(caption("frmEvent.lblDate"));
    startDateLabel->setText(caption("frmEvent.lblSDate"));
    time.timeLabel->setText(caption("frmEvent.lblTime"));
    time.durationLabel->setText(caption("frmEvent.lblDuration"));
    time.minutesLabel->setText(caption("lblDurationMinutes"));
    time.priorityLabel->setText(caption("frmEvent.lblPriority"));
}

} // namespace EventFields
