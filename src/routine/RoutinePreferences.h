#pragma once
// The fields of a routine's Preferences row, one member per field with the
// field's name and type. cRoutine carries them as its properties.

struct RoutinePreferences {
};
