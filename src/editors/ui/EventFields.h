#pragma once
// The controls the task and appointment editor and the occurrence editor
// share: the frame with the item's text, its colour and the text's spell
// check, and the date frame's start time, length and priority fields with
// their labels. Each window places them in its own layout.

class ColorButton;
class NumericEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace EventFields {

struct TextFrame {
    QGroupBox* frame = nullptr;
    QPlainTextEdit* text = nullptr;
    QLabel* colorLabel = nullptr;
    ColorButton* color = nullptr;
    QPushButton* spellCheck = nullptr;
};
// The frame with the text box over the row of the colour and the spell
// check, at the right; the spell check runs under the trace label.
TextFrame BuildTextFrame(QWidget* parent, const char* spellCheckTraceLabel);

struct TimeFields {
    QLabel* timeLabel = nullptr;
    QComboBox* times = nullptr;
    QLabel* durationLabel = nullptr;
    NumericEdit* hours = nullptr;  // whole hours, spun from 0 to 99
    QLabel* minutesLabel = nullptr;
    QComboBox* minutes = nullptr;  // the four quarter-hour entries
    QLabel* priorityLabel = nullptr;
    QComboBox* priority = nullptr;
};
TimeFields BuildTimeFields(QWidget* parent);

// The captions both editors give the shared fields, the date frame and
// its date and start-date labels.
void Caption(const TextFrame& text, const TimeFields& time, QGroupBox* dateFrame, QLabel* dateLabel,
             QLabel* startDateLabel);

} // namespace EventFields
