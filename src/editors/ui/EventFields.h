#pragma once
// The controls the task and appointment editor and the occurrence editor
// share, under the names both windows give them: the frame with the item's
// text, its colour and the text's spell check, and the date frame with the
// date, the start date, the start time, the length and the priority, each
// with its label. Each window places the date frame's controls in its own
// layout.

#include <functional>

class ColorButton;
class DayDateEdit;
class NumericEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class EventFields {
public:
    QGroupBox* fraEvent = nullptr;
    QPlainTextEdit* txtEvent = nullptr;
    QLabel* lblColor = nullptr;
    ColorButton* btnColor = nullptr;
    QPushButton* btnSpellCheck = nullptr;
    QGroupBox* fraDateTime = nullptr;
    QLabel* lblDate = nullptr;
    DayDateEdit* dtpADate = nullptr;
    QLabel* lblSDate = nullptr;
    DayDateEdit* dtpSDate = nullptr;
    QLabel* lblTime = nullptr;
    QComboBox* cboTimes = nullptr;
    QLabel* lblDuration = nullptr;
    NumericEdit* txtDurationHours = nullptr;  // whole hours, spun from 0 to 99
    QLabel* lblDurationMinutes = nullptr;
    QComboBox* cboDuration = nullptr;  // the four quarter-hour entries
    QLabel* lblPriority = nullptr;
    QComboBox* cboPriority = nullptr;

protected:
    // The frame with the text box over the row of the colour and the spell
    // check, at the right; the spell check runs under the trace label.
    void BuildTextFrame(QWidget* parent, const char* spellCheckTraceLabel);

    // A window's own control in front of a date (a list of presets, a
    // check box), made in the frame given.
    using Lead = std::function<QWidget*(QWidget* frame)>;
    // The date frame and its controls, made in the order the keyboard
    // visits them: the date's label, its lead, the date, the start date's
    // label, its lead, the start date, then the time, the length and the
    // priority. A label names its row's lead, else its date; an empty lead
    // makes none.
    void BuildDateFrame(QWidget* parent, const Lead& dateLead, const Lead& startDateLead);

    // The captions both editors give the shared controls.
    void CaptionFields();
};
