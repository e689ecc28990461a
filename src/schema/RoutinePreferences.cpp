#include "schema/RoutinePreferences.h"

namespace {

// A member's reset value. A term's built-in word is its key until the
// interface texts are read; a value the reset list leaves to the routine
// (today's date) stays empty until the routine gives it.
template <typename T>
T resetValue(const Prefs::FieldValue& value)
{
    switch (value.kind) {
    case Prefs::FieldValue::Kind::Literal:
        return Prefs::FromValue<T>(value.literal);
    case Prefs::FieldValue::Kind::TermKey:
        return Prefs::FromValue<T>(value.key);
    default:
        return T{};
    }
}

} // namespace

RoutinePreferences::RoutinePreferences()
{
#define VANTREL_PREF_RESET(Name, Type, Size, New, Reset, ReadOrder, Savers) \
    Name = resetValue<VANTREL_PREF_CPP_##Type>(Prefs::Reset);
    VANTREL_PREFERENCE_FIELDS(VANTREL_PREF_RESET)
#undef VANTREL_PREF_RESET
}
