#pragma once
// The monthly picker: 31 day buttons laid out like a calendar page and a
// last-day button. A chosen day shows its caption underlined and bold.
// cMonthly shows it through the MonthPicker port.

#include <QDialog>
#include <array>

class QPushButton;

class frmMonth : public QDialog {
    Q_OBJECT
public:
    explicit frmMonth(QWidget* parent = nullptr);

    // True after Cancel (or the close box), false after OK.
    bool pubWasCancelled = false;

    // Index 0 to 30 the days 1 to 31, 31 the last day.
    void setDays(const std::array<bool, 32>& days);
    std::array<bool, 32> days() const;
    bool isChosen(int index) const;

    std::array<QPushButton*, 32> btnDays{};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnAllOn = nullptr;
    QPushButton* btnAllOff = nullptr;

    void reject() override;

private:
    void setChosen(int index, bool chosen);
};

// Makes frmMonth the program's monthly picker.
void InstallMonthPicker();
