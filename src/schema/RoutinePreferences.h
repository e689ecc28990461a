#pragma once
// The fields of a routine's Preferences row, one member per field with the
// field's name and type (declared in PreferenceFieldList.h). cRoutine carries
// them as its properties. A new object holds the reset values, with the
// terms in their built-in words.
//
// Password holds the stored form of the routine's password
// (PasswordHash::Store of the plain text; empty for none), never the plain
// text: set it with PasswordHash::Store and test it with PasswordHash::Check.

#include "schema/PreferenceFieldList.h"

#include <QString>

struct RoutinePreferences {
    RoutinePreferences();

#define VANTREL_PREF_MEMBER(Name, Type, Size, New, Reset, ReadOrder, Saver) VANTREL_PREF_CPP_##Type Name{};
    VANTREL_PREFERENCE_FIELDS(VANTREL_PREF_MEMBER)
#undef VANTREL_PREF_MEMBER
};
