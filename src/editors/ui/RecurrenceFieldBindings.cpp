/*
 * Holds the constant tables that tie a recurrence's columns to the dialog's controls, and finds
 * the right group of rows for a style. ValuesOf turns a recurrence into values keyed by column
 * name, the rows describe how these reach the controls and come back, and Write stores the result.
 * Several forms bind the same column to different controls, so only the rows of the form in play
 * should be read back. The spans and pointers handed out refer to static arrays and stay valid
 * while the program runs.
 */
#include "editors/ui/RecurrenceFieldBindings.h"

#include "editors/NumberFieldRules.h"
#include "items/cRecurrence.h"
#include "platform/db/RowMap.h"
#include "ui/DialogSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace RecurrenceFieldBindings {

namespace {

using FieldBinding::Conversion;
using FieldBinding::ValueMap;
using NumberFieldRules::LeadingNumber;

// The number a typed text reads as, taken to the nearest whole number
// (halves to the even one) and held to what its column can store.
template <typename Int>
QVariant WholeNumber(const QVariant& typed)
{
    // With the default rounding mode "2.5" gives 2 and "3.5" gives 4. The clamp has to come before
    // the cast, because converting a double that is out of range to an integer is undefined: for a
    // short, "70000" becomes 32767. The outer int makes the variant hold an int for either column
    // width.
    const double rounded = std::nearbyint(LeadingNumber(typed.toString()));
    return QVariant(int(Int(std::clamp(rounded, double(std::numeric_limits<Int>::min()),
                                       double(std::numeric_limits<Int>::max())))));
}

// A value that does not convert to a number, a null one included, is shown as "0".
QVariant NumberShown(const QVariant& stored)
{
    return QString::number(stored.toLongLong());
}

// A number field of a 16-bit column; the count of the end rule takes 32 bits.
const ValueMap kShort = {NumberShown, WholeNumber<short>};
const ValueMap kInt = {NumberShown, WholeNumber<int>};

// An amount of tracking, shown with the digits it has and read as far as
// it reads as a number.
const ValueMap kAmount = {
    [](const QVariant& stored) { return QVariant(QString::number(stored.toDouble(), 'g', 9)); },
    [](const QVariant& typed) { return QVariant(float(LeadingNumber(typed.toString()))); },
};

// A text stored without its outer spaces.
const ValueMap kTrimmed = {
    [](const QVariant& stored) { return stored; },
    [](const QVariant& typed) { return QVariant(DialogSupport::TrimSpaces(typed.toString())); },
};

// Column and control names are plain strings, so the compiler does not notice when one of them is
// renamed elsewhere.
const Row kCommon[] = {
    {"SDatePreset", "cboSDatePreset", Conversion::ComboCode},
    {"SDate", "dtpSDate", Conversion::Day},
    {"PerformanceTrack", "chkPerformanceTracking", Conversion::Check},
};

const Row kAppointment[] = {
    {"STime", "cboStartTime", Conversion::ComboCode},
};

const Row kDailyEvery[] = {
    {"Every", "txtDailyEvery", Conversion::Text, &kShort},
};
const Row kWeekly[] = {
    {"Every", "txtWeeklyEvery", Conversion::Text, &kShort},
    {"DoSun", "chkSunday", Conversion::Check},
    {"DoMon", "chkMonday", Conversion::Check},
    {"DoTue", "chkTuesday", Conversion::Check},
    {"DoWed", "chkWednesday", Conversion::Check},
    {"DoThu", "chkThursday", Conversion::Check},
    {"DoFri", "chkFriday", Conversion::Check},
    {"DoSat", "chkSaturday", Conversion::Check},
};
// MonthDOM is bound to the text of a label, so wording put into that label for display would be
// taken for the stored days. It is kept as text, unlike YearDOM, which is a 16-bit number.
const Row kMonthOnDays[] = {
    {"Every", "txtMonthEvery", Conversion::Text, &kShort},
    {"MonthDOM", "lblMonthSchedule", Conversion::Text, &kTrimmed},
};
const Row kMonthNthWeekday[] = {
    {"MonthWOM", "cboMonthRepetition", Conversion::ComboCode},
    {"MonthDOW", "cboMonthDOW", Conversion::ComboCode},
    {"Every", "txtMonthTheEvery", Conversion::Text, &kShort},
};
// Neither yearly form has a row for Every; their entries in kPatterns carry a FixedEvery of 1
// instead.
const Row kYearOnDate[] = {
    {"YearMonth", "cboYearlyMOY", Conversion::ComboCode},
    {"YearDOM", "txtYearlyDOM", Conversion::Text, &kShort},
};
const Row kYearNthWeekday[] = {
    {"YearWOM", "cboYearlyTheRepetition", Conversion::ComboCode},
    {"YearDOW", "cboYearlyTheDOW", Conversion::ComboCode},
    {"YearMonth", "cboYearlyTheMOY", Conversion::ComboCode},
};

// A kind's first form is the one its option shows.
const PatternForm kPatterns[] = {
    {1, 1, "rdoDaily", "picDaily", "rdoDailyEvery", kDailyEvery},
    {1, 2, "rdoDaily", "picDaily", "rdoDailyWeekdays", {}},
    {2, 0, "rdoWeekly", "picWeekly", nullptr, kWeekly},
    {3, 4, "rdoMonthly", "picMonthly", "rdoMonthEvery", kMonthOnDays},
    {3, 5, "rdoMonthly", "picMonthly", "rdoMonthThe", kMonthNthWeekday},
    {4, 6, "rdoYearly", "picYearly", "rdoYearlyEvery", kYearOnDate, 1},
    {4, 7, "rdoYearly", "picYearly", "rdoYearlyThe", kYearNthWeekday, 1},
};

// Each end rule binds ADate to the same control, so the end date goes along with the count or the
// preset.
const Row kEndAfterCount[] = {
    {"ADate", "dtpEndDate", Conversion::Day},
    {"NumOccurrences", "txtNumOccurrences", Conversion::Text, &kInt},
};
const Row kEndOnDate[] = {
    {"ADate", "dtpEndDate", Conversion::Day},
};
// The preset first: EndPresetShown is this row alone.
const Row kEndByPreset[] = {
    {"ADatePreset", "cboADatePreset", Conversion::ComboCode},
    {"ADate", "dtpEndDate", Conversion::Day},
};

// Styles start at 2 here; for a style outside 2 to 4, EndRuleOf gives null.
const EndRule kEndRules[] = {
    {2, "rdoOccurrences", kEndAfterCount},
    {3, "rdoEndDate", kEndOnDate},
    {4, "rdoADatePreset", kEndByPreset},
};

// IncreaseStyle belongs to this group and not to kGrowth, because it is the choice that decides
// whether the growth rows are read.
const Row kTracking[] = {
    {"ContributionQuestion", "txtContributionQuestion", Conversion::Text, &kTrimmed},
    {"ContributionGoal", "txtContributionGoal", Conversion::Text, &kAmount},
    {"DestinationGoal", "txtDestinationGoal", Conversion::Text, &kAmount},
    {"NumberStyle", "cboNumberStyle", Conversion::ComboCode},
    {"ContributionStyle", "cboContributionStyle", Conversion::ComboCode},
    {"IncreaseStyle", "cboIncreaseStyle", Conversion::ComboCode},
};
const Row kGrowth[] = {
    {"IncreaseRate", "txtIncreaseRate", Conversion::Text, &kAmount},
    {"IncreaseFrom", "cboIncreaseFrom", Conversion::ComboCode},
    {"MaxContribution", "txtMax", Conversion::Text, &kAmount},
    {"MinContribution", "txtMin", Conversion::Text, &kAmount},
};

} // namespace

std::span<const Row> Common()
{
    return kCommon;
}

std::span<const Row> Appointment()
{
    return kAppointment;
}

std::span<const PatternForm> Patterns()
{
    return kPatterns;
}

// The search stops at the first match, so the order of kPatterns matters: style 3 gives the form
// with SubStyle 4, never the one with 5. An unknown style gives null, which the caller has to
// check.
const PatternForm* KindOf(short style)
{
    const auto found = std::ranges::find(kPatterns, style, &PatternForm::Style);
    return found == std::end(kPatterns) ? nullptr : &*found;
}

const PatternForm* FormOf(short style, short subStyle)
{
    const auto found = std::ranges::find_if(kPatterns, [=](const PatternForm& form) {
        // A SubStyle of 0 in the table matches whatever is stored: style 2 with sub-style 9 still
        // finds the weekly form, while style 1 with sub-style 3 finds none.
        return form.Style == style && (form.SubStyle == 0 || form.SubStyle == subStyle);
    });
    return found == std::end(kPatterns) ? nullptr : &*found;
}

std::span<const EndRule> EndRules()
{
    return kEndRules;
}

const EndRule* EndRuleOf(short style)
{
    const auto found = std::ranges::find(kEndRules, style, &EndRule::Style);
    return found == std::end(kEndRules) ? nullptr : &*found;
}

// The row is cut out by position, so putting ADate first in kEndByPreset would bring the date here
// in place of the preset.
std::span<const Row> EndPresetShown()
{
    return std::span<const Row>(kEndByPreset).first(1);
}

std::span<const Row> Tracking()
{
    return kTracking;
}

std::span<const Row> Growth()
{
    return kGrowth;
}

// Takes every column of the row map, including those that no table above binds to a control.
FieldBinding::Values ValuesOf(const cRecurrence& recurrence)
{
    FieldBinding::Values values;
    for (const auto& column : cRecurrence::Columns().columns())
        values.insert(column.column, column.get(recurrence));
    return values;
}

// Changes only the columns that are present in the values. With just Every and DoMon given, the
// recurrence keeps its other fields, which is how a form leaves alone what it does not show.
void Write(cRecurrence& recurrence, const FieldBinding::Values& values)
{
    // The loop runs over the row map and not over the values, so a name that matches no column is
    // passed over silently.
    for (const auto& column : cRecurrence::Columns().columns()) {
        const auto found = values.constFind(column.column);
        if (found != values.constEnd())
            column.set(recurrence, *found);
    }
}

} // namespace RecurrenceFieldBindings
