#pragma once
// The weekly picker: seven day boxes, Sunday to Saturday, with all-on and
// all-off buttons. cWeekly shows it through the WeekPicker port.

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

class frmWeek : public QDialog {
    Q_OBJECT
public:
    explicit frmWeek(QWidget* parent = nullptr);

    // True after Cancel (or the close box), false after OK.
    bool pubWasCancelled = false;

    void setDays(const std::array<bool, 7>& days);
    std::array<bool, 7> days() const;

    std::array<QCheckBox*, 7> chkDays{};  // chkSunday .. chkSaturday
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnAllOn = nullptr;
    QPushButton* btnAllOff = nullptr;

    void reject() override;

private:
    void setAll(bool on);
};

// Makes frmWeek the program's weekly picker.
void InstallWeekPicker();
