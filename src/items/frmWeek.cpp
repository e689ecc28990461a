/*
 * Shows the seven weekdays as check boxes and converts them to and from an array of flags. The
 * constructor fills the base class's group box and then has the base add its buttons, whose all-on
 * and all-off come back through SetAll.
 */
#include "items/frmWeek.h"

#include "items/cWeekly.h"
#include "services/cTranslator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

frmWeek::frmWeek(QWidget* parent)
    : DayPickerDialog(parent)
{
    cTranslator words;
    setWindowTitle(words.GetContents(QStringLiteral("frmWeek.Caption")));

    // The order fixes the meaning of each index: 0 is Sunday and 6 is Saturday, here and in
    // setDays and days.
    static const char* const dayKeys[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    auto* dayColumn = new QVBoxLayout(DaysFrame());
    for (int i = 0; i < 7; ++i) {
        chkDays[i] = new QCheckBox(words.GetContents(QString::fromLatin1(dayKeys[i])), DaysFrame());
        dayColumn->addWidget(chkDays[i]);
    }
    AddButtons(words.GetContents(QStringLiteral("frmWeek.btnAllOn")),
               words.GetContents(QStringLiteral("frmWeek.btnAllOff")), true);
}

void frmWeek::SetAll(bool on)
{
    for (auto* box : chkDays)
        box->setChecked(on);
}

void frmWeek::setDays(const std::array<bool, 7>& days)
{
    for (int i = 0; i < 7; ++i)
        chkDays[i]->setChecked(days[i]);
}

std::array<bool, 7> frmWeek::days() const
{
    std::array<bool, 7> result{};
    for (int i = 0; i < 7; ++i)
        result[i] = chkDays[i]->isChecked();
    return result;
}

void InstallWeekPicker()
{
    InstallDayPicker<frmWeek, WeekPicker, 7>();
}
