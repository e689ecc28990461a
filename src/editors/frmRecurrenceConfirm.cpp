// The recurrence editor's OK: its fourteen tests in order, each refusing
// with its message on its tab and control, and the write-back of the
// entries into the recurrence.

#include "editors/frmRecurrence.h"

#include "editors/AppointmentDuration.h"
#include "editors/NumberFieldRules.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/NumericEdit.h"
#include "items/cRecurrence.h"
#include "platform/MessagePort.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "services/modFuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <limits>

using NumberFieldRules::LeadingNumber;

namespace {

// The number of a text taken to the nearest whole number (halves to the
// even one), held to the range of the column it is written to.
template <typename Int>
Int wholeNumber(const QString& text)
{
    const double rounded = std::nearbyint(LeadingNumber(text));
    return Int(std::clamp(rounded, double(std::numeric_limits<Int>::min()), double(std::numeric_limits<Int>::max())));
}

// An interval field that a 16-bit column can hold, from 1 up.
bool validInterval(const NumericEdit* field)
{
    const double value = LeadingNumber(field->value());
    return value >= 1 && value <= std::numeric_limits<short>::max();
}

// The selected entry's code; the stored code when no entry is selected.
template <typename Int>
Int codeOf(const QComboBox* combo, Int stored)
{
    return combo->currentIndex() >= 0 ? Int(combo->currentData().toInt()) : stored;
}

float amountOf(const QLineEdit* box)
{
    return float(LeadingNumber(box->text()));
}

int lastDayOfMonth(int month)
{
    switch (month) {
    case 2: return 29;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

} // namespace

bool frmRecurrence::DurationChanged() const
{
    return txtDurationHours->value() != m_loadedHours || cboDuration->currentIndex() != m_loadedQuarter;
}

int frmRecurrence::DurationToWrite() const
{
    return AppointmentDuration::Entered(pubRecurrence->Duration, {m_loadedHours, m_loadedQuarter},
                                        {txtDurationHours->value(), cboDuration->currentIndex()});
}

const frmRecurrence::CheckFailure* frmRecurrence::FirstFailedCheck() const
{
    const auto fail = [this](const char* message, const char* title, TabIndex tab, QWidget* focus) {
        m_failure = {message, title, tab, focus};
        return &m_failure;
    };
    const cRecurrence& r = *pubRecurrence;

    if (r.EventStyle == ItemTypeCode::Appointment) {
        const bool none = DurationChanged()
                              ? std::trunc(LeadingNumber(txtDurationHours->value())) < 1 && cboDuration->currentIndex() <= 0
                              : r.Duration < 1;
        if (none)
            return fail("frmRecurrence.VerifyNoDurationMsg", "frmRecurrence.VerifyNoDurationTitle", TabPattern,
                        cboDuration);
    }
    if (rdoDaily->isChecked() && rdoDailyEvery->isChecked() && !validInterval(txtDailyEvery))
        return fail("frmRecurrence.VerifyNoDailyEveryMsg", "frmRecurrence.VerifyNoDailyEveryTitle", TabPattern,
                    txtDailyEvery);
    if (rdoWeekly->isChecked()) {
        if (!validInterval(txtWeeklyEvery))
            return fail("frmRecurrence.VerifyNoWeeklyEveryMsg", "frmRecurrence.VerifyNoWeeklyEveryTitle", TabPattern,
                        txtWeeklyEvery);
        const auto boxes = dayBoxes();
        if (std::none_of(boxes.begin(), boxes.end(), [](QCheckBox* day) { return day->isChecked(); }))
            return fail("frmRecurrence.VerifyNoWeekdaysMsg", "frmRecurrence.VerifyNoWeekdaysTitle", TabPattern,
                        chkMonday);
    }
    if (rdoMonthly->isChecked() && rdoMonthEvery->isChecked()) {
        if (!validInterval(txtMonthEvery))
            return fail("frmRecurrence.VerifyNoMonthEveryMsg", "frmRecurrence.VerifyNoMonthEveryTitle", TabPattern,
                        txtMonthEvery);
        if (DialogSupport::TrimSpaces(lblMonthSchedule->text()).isEmpty())
            return fail("frmRecurrence.VerifyNoMonthScheduleMsg", "frmRecurrence.VerifyNoMonthScheduleTitle",
                        TabPattern, btnMonthSchedule);
    }
    if (rdoMonthly->isChecked() && rdoMonthThe->isChecked() && !validInterval(txtMonthTheEvery))
        return fail("frmRecurrence.VerifyNoMonthTheEveryMsg", "frmRecurrence.VerifyNoMonthTheEveryTitle", TabPattern,
                    txtMonthTheEvery);
    if (rdoYearly->isChecked() && rdoYearlyEvery->isChecked()) {
        const double day = LeadingNumber(txtYearlyDOM->value());
        const int month = cboYearlyMOY->currentIndex() >= 0 ? cboYearlyMOY->currentData().toInt() : 0;
        // An unknown month bounds the day by what its column holds only.
        const int last = month >= 1 && month <= 12 ? lastDayOfMonth(month) : std::numeric_limits<short>::max();
        if (day < 1 || day > last)
            return fail("frmRecurrence.VerifyYearlyDayNotValidMsg", "frmRecurrence.VerifyYearlyDayNotValidTitle",
                        TabPattern, txtYearlyDOM);
    }
    if (rdoOccurrences->isChecked() && LeadingNumber(txtNumOccurrences->value()) < 1)
        return fail("frmRecurrence.VerifyNoOccurrencesMsg", "frmRecurrence.VerifyNoOccurrencesTitle", TabPattern,
                    txtNumOccurrences);
    if (rdoEndDate->isChecked() && dtpEndDate->day() < dtpSDate->day())
        return fail("frmRecurrence.VerifyEndDateBeforeSDateMsg", "frmRecurrence.VerifyEndDateBeforeSDateTitle",
                    TabPattern, dtpEndDate);
    if (chkPerformanceTracking->isChecked()) {
        if (DialogSupport::TrimSpaces(txtContributionQuestion->toPlainText()).isEmpty())
            return fail("frmRecurrence.VerifyNoContributionQuestionMsg",
                        "frmRecurrence.VerifyNoContributionQuestionTitle", TabTracking, txtContributionQuestion);
        if (codeOf(cboIncreaseStyle, r.IncreaseStyle) != 0) {
            if (DialogSupport::TrimSpaces(txtIncreaseRate->text()).isEmpty())
                return fail("frmRecurrence.VerifyNoIncreaseRateMsg", "frmRecurrence.VerifyNoIncreaseRateTitle",
                            TabTracking, txtIncreaseRate);
            const double goal = LeadingNumber(txtContributionGoal->text());
            if (goal > LeadingNumber(txtMax->text()))
                return fail("frmRecurrence.VerifyMaxMsg", "frmRecurrence.VerifyMaxTitle", TabTracking, txtMax);
            if (goal < LeadingNumber(txtMin->text()))
                return fail("frmRecurrence.VerifyMinMsg", "frmRecurrence.VerifyMinTitle", TabTracking, txtMin);
        }
    }
    return nullptr;
}

void frmRecurrence::WriteEntries(cRecurrence& r) const
{
    // 1. Start time and length.
    if (r.EventStyle == ItemTypeCode::Appointment) {
        r.STime = codeOf(cboStartTime, r.STime);
        r.Duration = DurationToWrite();
    }

    // 2. The pattern of the chosen kind; the other kinds keep their fields.
    if (rdoDaily->isChecked()) {
        r.Pattern.RecStyle = 1;
        if (rdoDailyEvery->isChecked()) {
            r.Pattern.RecSubStyle = 1;
            r.Pattern.Every = wholeNumber<short>(txtDailyEvery->value());
        } else if (rdoDailyWeekdays->isChecked()) {
            r.Pattern.RecSubStyle = 2;
        }
    } else if (rdoWeekly->isChecked()) {
        r.Pattern.RecStyle = 2;
        r.Pattern.Every = wholeNumber<short>(txtWeeklyEvery->value());
        const auto boxes = dayBoxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            r.Pattern.Weekdays.set(int(i) + Days::Sunday, boxes[i]->isChecked());
    } else if (rdoMonthly->isChecked()) {
        r.Pattern.RecStyle = 3;
        if (rdoMonthEvery->isChecked()) {
            r.Pattern.RecSubStyle = 4;
            r.Pattern.Every = wholeNumber<short>(txtMonthEvery->value());
            r.Pattern.MonthDOM = DialogSupport::TrimSpaces(lblMonthSchedule->text());
        } else if (rdoMonthThe->isChecked()) {
            r.Pattern.RecSubStyle = 5;
            r.Pattern.MonthWOM = codeOf(cboMonthRepetition, r.Pattern.MonthWOM);
            r.Pattern.MonthDOW = codeOf(cboMonthDOW, r.Pattern.MonthDOW);
            r.Pattern.Every = wholeNumber<short>(txtMonthTheEvery->value());
        }
    } else if (rdoYearly->isChecked()) {
        r.Pattern.RecStyle = 4;
        if (rdoYearlyEvery->isChecked()) {
            r.Pattern.RecSubStyle = 6;
            r.Pattern.YearMonth = codeOf(cboYearlyMOY, r.Pattern.YearMonth);
            r.Pattern.YearDOM = wholeNumber<short>(txtYearlyDOM->value());
            r.Pattern.Every = 1;
        } else if (rdoYearlyThe->isChecked()) {
            r.Pattern.RecSubStyle = 7;
            r.Pattern.YearWOM = codeOf(cboYearlyTheRepetition, r.Pattern.YearWOM);
            r.Pattern.YearDOW = codeOf(cboYearlyTheDOW, r.Pattern.YearDOW);
            r.Pattern.YearMonth = codeOf(cboYearlyTheMOY, r.Pattern.YearMonth);
            r.Pattern.Every = 1;
        }
    }

    // 3. The start; a preset that no entry showed keeps its code.
    r.SDatePreset = codeOf(cboSDatePreset, r.SDatePreset);
    r.Pattern.SDate = dtpSDate->day();

    // 4. The end rule; the count and the end preset belong to their rule only.
    if (rdoOccurrences->isChecked()) {
        r.Pattern.ADateStyle = 2;
        r.Pattern.ADate = dtpEndDate->day();
        r.Pattern.NumOccurrences = wholeNumber<int>(txtNumOccurrences->value());
    } else if (rdoEndDate->isChecked()) {
        r.Pattern.ADateStyle = 3;
        r.Pattern.ADate = dtpEndDate->day();
    } else if (rdoADatePreset->isChecked()) {
        r.Pattern.ADateStyle = 4;
        r.Pattern.ADatePreset = codeOf(cboADatePreset, r.Pattern.ADatePreset);
        r.Pattern.ADate = dtpEndDate->day();
    }

    // 5. Tracking; cleared, it keeps the question and the amounts.
    r.PerformanceTrack = chkPerformanceTracking->isChecked();
    if (r.PerformanceTrack) {
        r.ContributionQuestion = DialogSupport::TrimSpaces(txtContributionQuestion->toPlainText());
        r.ContributionGoal = amountOf(txtContributionGoal);
        r.DestinationGoal = amountOf(txtDestinationGoal);
        r.NumberStyle = codeOf(cboNumberStyle, r.NumberStyle);
        r.ContributionStyle = codeOf(cboContributionStyle, r.ContributionStyle);
        r.IncreaseStyle = codeOf(cboIncreaseStyle, r.IncreaseStyle);
        if (r.IncreaseStyle != 0) {
            r.IncreaseRate = amountOf(txtIncreaseRate);
            r.IncreaseFrom = codeOf(cboIncreaseFrom, r.IncreaseFrom);
            r.MaxContribution = amountOf(txtMax);
            r.MinContribution = amountOf(txtMin);
        }
    }
}

void frmRecurrence::OK()
{
    if (const CheckFailure* failed = FirstFailedCheck()) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetTranslatedContents(QString::fromLatin1(failed->messageKey)),
                                   words.GetTranslatedContents(QString::fromLatin1(failed->titleKey)));
        tabRecurrence->setCurrentIndex(failed->tab);
        failed->focus->setFocus();
        return;
    }
    // The end date of "End after" is walked once more from what the fields
    // hold now: a count put in without a key (pasted from the menu) still
    // ends the series on its own date, never on the date shown before.
    if (rdoOccurrences->isChecked())
        CalcDateRangeInfo();
    WriteEntries(*pubRecurrence);
    pubRecurrence->WasCancelled = false;
    pubRecurrence->WasRemoved = false;
    QDialog::done(QDialog::Accepted);
}
