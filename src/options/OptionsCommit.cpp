/*
 * Judges the values taken from the dialog's pages and merges them into a copy of the preferences.
 * Check stops at the first failure; Apply repeats none of its tests, so it is meant to run once
 * Check has returned nothing: two passwords that differ, for example, would not stop it. Both trim
 * texts through the same helper.
 */
#include "options/OptionsCommit.h"

#include "options/OptionsPages.h"
#include "schema/PreferenceFields.h"
#include "schema/RoutinePreferences.h"
#include "services/PasswordHash.h"
#include "services/RoutineTerms.h"
#include "services/modFuncs.h"

#include <cstring>

// The keys and control names are compared by content, since equal literals in different places
// need not share an address. None of the four pointers may be null.
bool OptionsCheckFailure::operator==(const OptionsCheckFailure& other) const
{
    return std::strcmp(MessageKey, other.MessageKey) == 0 && std::strcmp(TitleKey, other.TitleKey) == 0
           && Page == other.Page && std::strcmp(Control, other.Control) == 0;
}

namespace OptionsCommit {

// Paired with TermBoxes by position: index 2 is TaskTerm here and txtTask there. Check walks both
// with one index, so a change of order has to be made in both.
const std::array<const char*, 7> TermFields = {"ObjectiveTerm", "GoalTerm", "TaskTerm", "AppointmentTerm",
                                               "CreedTerm", "QuestionTerm", "StimulantTerm"};
const std::array<const char*, 7> TermBoxes = {"txtObjective", "txtGoal", "txtTask", "txtAppointment",
                                              "txtCreed", "txtQuestion", "txtStimulant"};

namespace {

QString Trimmed(const QString& text)
{
    return modFuncs::TrimSpaces(text);
}

bool Empty(const QString& text)
{
    return Trimmed(text).isEmpty();
}

} // namespace

std::optional<OptionsCheckFailure> Check(const OptionsValues& v)
{
    if (Empty(v.Text("First")))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoFirstMsg", "frmReportOptions.VerifyNoFirstTitle",
                                   OptionsPage::Name, "txtFirst"};
    if (Empty(v.Text("Last")))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoLastMsg", "frmReportOptions.VerifyNoLastTitle",
                                   OptionsPage::Name, "txtLast"};
    for (const auto& [field, box] : {std::pair{"First", "txtFirst"}, std::pair{"Last", "txtLast"}})
        if (!RoutineTerms::IsPlain(v.Text(field)))
            return OptionsCheckFailure{"frmReportOptions.VerifyNameNotPlainMsg",
                                       "frmReportOptions.VerifyNameNotPlainTitle", OptionsPage::Name, box};
    // Blanks around either entry do not count, but letter case does. Two blank boxes are equal and
    // pass, which is how an unchanged password gets through.
    if (!v.RemovePassword && Trimmed(v.Password) != Trimmed(v.Verify))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoVerifyMsg", "frmReportOptions.VerifyNoVerifyTitle",
                                   OptionsPage::Password, "txtPassword"};
    if (Empty(v.Text("CurrencyChar")))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoCurCharMsg", "frmReportOptions.VerifyNoCurCharTitle",
                                   OptionsPage::NumberDate, "txtCurChar"};
    if (Empty(v.Text("DecimalChar")))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoDecCharMsg", "frmReportOptions.VerifyNoDecCharTitle",
                                   OptionsPage::NumberDate, "txtDecChar"};
    if (Empty(v.Text("SepChar")))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoSepCharMsg", "frmReportOptions.VerifyNoSepCharTitle",
                                   OptionsPage::NumberDate, "txtSepChar"};
    for (std::size_t i = 0; i < TermFields.size(); ++i)
        if (Empty(v.Text(TermFields[i])))
            return OptionsCheckFailure{"frmReportOptions.VerifyNoTerminologyMsg",
                                       "frmReportOptions.VerifyNoTerminologyTitle", OptionsPage::Terminology,
                                       TermBoxes[i]};
    // A second loop, so that an empty term anywhere is told before one that is not plain: an empty
    // StimulantTerm comes ahead of a faulty ObjectiveTerm.
    for (std::size_t i = 0; i < TermFields.size(); ++i)
        if (!RoutineTerms::IsPlain(v.Text(TermFields[i])))
            return OptionsCheckFailure{"frmReportOptions.VerifyTermNotPlainMsg",
                                       "frmReportOptions.VerifyTermNotPlainTitle", OptionsPage::Terminology,
                                       TermBoxes[i]};
    return std::nullopt;
}

RoutinePreferences Apply(const OptionsValues& v, const RoutinePreferences& current)
{
    RoutinePreferences p = current;
    for (auto value = v.Fields.constBegin(); value != v.Fields.constEnd(); ++value) {
        const Prefs::Field* field = Prefs::FindField(value.key());
        // An unknown field name stops a debug build; a release build skips the entry.
        Q_ASSERT(field);
        if (!field)
            continue;
        // Trimming comes before the cut, so leading blanks use up none of the column: with a size
        // of 5, two blanks and "abcdef" give "abcde".
        if (field->type == db::FieldType::Text)
            Prefs::Set(p, *field, Trimmed(value->toString()).left(field->size));
        else
            Prefs::Set(p, *field, *value);
    }
    // Removal wins over anything typed. Without it, a blank password leaves the value in p alone.
    if (v.RemovePassword)
        p.Password = QString();
    else if (!Trimmed(v.Password).isEmpty())
        p.Password = PasswordHash::Store(Trimmed(v.Password));
    return p;
}

} // namespace OptionsCommit
