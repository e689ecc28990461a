#pragma once
// The weekly picker: seven day boxes, Sunday to Saturday, with all-on and
// all-off buttons. cWeekly shows it through the WeekPicker port.

#include "items/ui/DayPickerDialog.h"

#include <array>

class QCheckBox;

class frmWeek : public DayPickerDialog {
    Q_OBJECT
public:
    explicit frmWeek(QWidget* parent = nullptr);

    void setDays(const std::array<bool, 7>& days);
    std::array<bool, 7> days() const;

    std::array<QCheckBox*, 7> chkDays{};  // chkSunday .. chkSaturday

protected:
    void SetAll(bool on) override;
};

// Makes frmWeek the program's weekly picker.
void InstallWeekPicker();
