#include "items/frmMonth.h"

#include "items/cMonthly.h"
#include "services/cTranslator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

frmMonth::frmMonth(QWidget* parent)
    : DayPickerDialog(parent)
{
    cTranslator words;
    setWindowTitle(words.GetContents(QStringLiteral("frmMonth.Caption")));

    auto* page = new QGridLayout(DaysFrame());
    for (int i = 0; i < 31; ++i) {
        btnDays[i] = new QPushButton(QString::number(i + 1), DaysFrame());
        btnDays[i]->setAutoDefault(false);
        page->addWidget(btnDays[i], i / 7, i % 7);
    }
    // The last-day button takes the four places after the 31st. Its caption
    // is the text that monthly schedules hold for the last day.
    btnDays[31] = new QPushButton(cMonthly::LastDayText(), DaysFrame());
    btnDays[31]->setAutoDefault(false);
    page->addWidget(btnDays[31], 4, 3, 1, 4);
    for (int i = 0; i < 32; ++i)
        connect(btnDays[i], &QPushButton::clicked, this, [this, i] { setChosen(i, !isChosen(i)); });
    // Enter is OK's alone, whichever day button has the focus.
    AddButtons(words.GetContents(QStringLiteral("frmMonth.btnAllOn")),
               words.GetContents(QStringLiteral("frmMonth.btnAllOff")), false);
}

void frmMonth::SetAll(bool on)
{
    for (int i = 0; i < 32; ++i)
        setChosen(i, on);
}

// The underline is what marks a chosen day; bold goes with it.
bool frmMonth::isChosen(int index) const { return btnDays[index]->font().underline(); }

void frmMonth::setChosen(int index, bool chosen)
{
    QFont font = btnDays[index]->font();
    font.setUnderline(chosen);
    font.setBold(chosen);
    btnDays[index]->setFont(font);
}

void frmMonth::setDays(const std::array<bool, 32>& days)
{
    for (int i = 0; i < 32; ++i)
        setChosen(i, days[i]);
}

std::array<bool, 32> frmMonth::days() const
{
    std::array<bool, 32> result{};
    for (int i = 0; i < 32; ++i)
        result[i] = isChosen(i);
    return result;
}

void InstallMonthPicker()
{
    InstallDayPicker<frmMonth, MonthPicker, 32>();
}
