#pragma once
// The open routine: one instance for the whole program. FileName is the
// routine's path, empty while none is open; the fields of its Preferences
// row are its properties.

#include "routine/RoutinePreferences.h"

#include <QString>

class cRoutine : public RoutinePreferences {
public:
    static cRoutine& instance();

    QString FileName;
    bool IsOpen() const { return !FileName.isEmpty(); }

    // --- Routine database: table creators, first rows, upgrade, creation
    //     (cRoutineTables.cpp, cRoutineCreate.cpp, cRoutineUpgrade.cpp)

    // --- Preferences: new row, defaults, load and save, preference functions
    //     (cRoutinePreferences.cpp and the files it names)

    // Puts the seven terms and the user's names in place of their tokens
    // ("[*_GOAL_*]", "[*_FIRST_*]"...), token by token in a fixed order.
    QString ReplaceTerminology(const QString& text) const;

    // --- Life cycle: opening and closing (cRoutineLifecycle.cpp)
};
