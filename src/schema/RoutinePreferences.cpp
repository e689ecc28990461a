#include "schema/RoutinePreferences.h"

#include "schema/PreferenceFields.h"

RoutinePreferences::RoutinePreferences()
{
    // The reset values; a term's built-in word is its key until the
    // interface texts are read.
    for (const auto& f : Prefs::Fields()) {
        if (f.resetValue.kind == Prefs::FieldValue::Kind::Literal)
            Prefs::Set(*this, f, f.resetValue.literal);
        else if (f.resetValue.kind == Prefs::FieldValue::Kind::TermKey)
            Prefs::Set(*this, f, f.resetValue.key);
    }
}
