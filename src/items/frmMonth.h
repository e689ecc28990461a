#pragma once
// The monthly picker: 31 day buttons laid out like a calendar page and a
// last-day button. A chosen day shows its caption underlined and bold.
// cMonthly shows it through the MonthPicker port.

#include "items/ui/DayPickerDialog.h"

#include <array>

class frmMonth : public DayPickerDialog {
    Q_OBJECT
public:
    explicit frmMonth(QWidget* parent = nullptr);

    // Index 0 to 30 the days 1 to 31, 31 the last day.
    void setDays(const std::array<bool, 32>& days);
    std::array<bool, 32> days() const;
    bool isChosen(int index) const;

    std::array<QPushButton*, 32> btnDays{};

protected:
    void SetAll(bool on) override;

private:
    void setChosen(int index, bool chosen);
};

// Makes frmMonth the program's monthly picker.
void InstallMonthPicker();
