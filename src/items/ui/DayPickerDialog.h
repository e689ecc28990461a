#pragma once
// The frame both schedule pickers (frmWeek, frmMonth) share: the days'
// group box beside a column of OK, Cancel, all on and all off. OK hides the
// window with pubWasCancelled false; Cancel, Escape and the close box hide
// it with pubWasCancelled true. A picker fills the group box with its days
// and says how all on and all off set them; InstallDayPicker puts a picker
// behind its port.

#include "ui/DialogSupport.h"

#include <QDialog>
#include <array>
#include <cstddef>

class QGroupBox;
class QPushButton;

class DayPickerDialog : public QDialog {
    Q_OBJECT
public:
    // True after Cancel (or the close box), false after OK.
    bool pubWasCancelled = false;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnAllOn = nullptr;
    QPushButton* btnAllOff = nullptr;

    void reject() override;

protected:
    explicit DayPickerDialog(QWidget* parent);

    // The group box the picker fills with its days.
    QGroupBox* DaysFrame() const { return m_days; }
    // The buttons, made after the days so that the keyboard visits the days
    // first, and the window's layout. With autoDefault off, only OK answers
    // Enter, whichever button has the focus.
    void AddButtons(const QString& allOnCaption, const QString& allOffCaption, bool autoDefault);
    // All on and all off.
    virtual void SetAll(bool on) = 0;

private:
    QGroupBox* m_days;
};

// Makes Window (a DayPickerDialog with setDays and days over N flags) the
// program's picker behind PickerPort.
template <typename Window, typename PickerPort, std::size_t N>
void InstallDayPicker()
{
    class WindowPicker : public PickerPort {
    public:
        bool Pick(std::array<bool, N>& days) override { return DialogSupport::PickDays<Window>(days); }
    };
    static WindowPicker picker;
    PickerPort::install(&picker);
}
