// The recurrence editor's OK: its fourteen tests in order, each refusing
// with its message on its tab and control, and the write-back of the
// entries into the recurrence.

#include "editors/frmRecurrence.h"

#include "editors/AppointmentDuration.h"
#include "editors/NumberFieldRules.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/NumericEdit.h"
#include "editors/ui/RecurrenceFieldBindings.h"
#include "items/cRecurrence.h"
#include "platform/MessagePort.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "services/ProgramState.h"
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
    namespace Bindings = RecurrenceFieldBindings;
    FieldBinding::Values values;
    const auto read = [this, &values](std::span<const FieldBinding::Row> rows) {
        values.insert(FieldBinding::Read(*this, rows));
    };

    // 1. Start time and length.
    if (r.EventStyle == ItemTypeCode::Appointment) {
        read(Bindings::Appointment());
        r.Duration = DurationToWrite();
    }

    // 2. The pattern of the chosen kind and form; the other kinds keep
    // their fields, and a kind of one form its stored sub-style.
    for (const Bindings::PatternForm& form : Bindings::Patterns()) {
        if (!IsChecked(form.KindOption))
            continue;
        values.insert(QStringLiteral("RecStyle"), form.Style);
        if (form.FormOption && !IsChecked(form.FormOption))
            continue;
        if (form.SubStyle != 0)
            values.insert(QStringLiteral("RecSubStyle"), form.SubStyle);
        read(form.Rows);
        if (form.FixedEvery != 0)
            values.insert(QStringLiteral("Every"), form.FixedEvery);
        break;
    }

    // 3. The start and whether tracking is on; a preset that no entry
    // showed keeps its code.
    read(Bindings::Common());

    // 4. The end rule; the count and the end preset belong to their rule only.
    for (const Bindings::EndRule& rule : Bindings::EndRules())
        if (IsChecked(rule.Option)) {
            values.insert(QStringLiteral("ADateStyle"), rule.Style);
            read(rule.Rows);
            break;
        }

    // 5. Tracking; cleared, it keeps the question and the amounts, and
    // without growth the growth's fields.
    if (chkPerformanceTracking->isChecked()) {
        read(Bindings::Tracking());
        if (values.value(QStringLiteral("IncreaseStyle"), r.IncreaseStyle).toInt() != 0)
            read(Bindings::Growth());
    }
    Bindings::Write(r, values);
}

void frmRecurrence::OK()
{
    if (!DialogSupport::DatesRead(*this))
        return;
    cTranslator words;
    const auto refuse = [&](const QString& message, const QString& title, TabIndex tab, QWidget* focus) {
        modFuncs::ShowErrorMessage(message, title);
        tabRecurrence->setCurrentIndex(tab);
        focus->setFocus();
    };
    if (const CheckFailure* failed = FirstFailedCheck()) {
        refuse(words.GetTranslatedContents(QString::fromLatin1(failed->messageKey)),
               words.GetTranslatedContents(QString::fromLatin1(failed->titleKey)), failed->tab, failed->focus);
        return;
    }
    // The end date of "End after" is walked once more from what the fields
    // hold now: a count put in without a key (pasted from the menu) still
    // ends the series on its own date, never on the date shown before. A
    // count the pattern does not reach within the calendar is refused here,
    // once, and never while it is typed.
    if (rdoOccurrences->isChecked() && !CalcDateRangeInfo()) {
        refuse(words.GetTranslatedContents(QStringLiteral("frmRecurrence.VerifyCountNotReachedMsg"))
                   .arg(modFuncs::FormatShortDate(ProgramState::MaxDate)),
               words.GetTranslatedContents(QStringLiteral("frmRecurrence.VerifyCountNotReachedTitle")), TabPattern,
               txtNumOccurrences);
        return;
    }
    WriteEntries(*pubRecurrence);
    pubRecurrence->WasCancelled = false;
    pubRecurrence->WasRemoved = false;
    QDialog::done(QDialog::Accepted);
}
