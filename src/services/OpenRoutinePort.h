#pragma once
// What the services, the item classes and the engine need of the open
// routine, which lives a layer above them: its file, its terms and its
// preferences. The program's routine object answers here (InstallOpenRoutine
// in routine/OpenRoutine.h), in the program and in tests alike.

#include "platform/Port.h"
#include "services/DayNumber.h"
#include "services/RoutineTerms.h"

#include <QString>

struct RoutinePreferences;  // schema/RoutinePreferences.h

// The preferences of the program's routine (cRoutine::instance()), read-only.
const RoutinePreferences& OpenRoutinePreferences();

class OpenRoutinePort : public Port<OpenRoutinePort> {
public:
    virtual ~OpenRoutinePort() = default;
    // The open routine's path; empty while none is open.
    virtual QString FileName() const = 0;
    // Its terms and the user's names as held in memory, whether or not a
    // routine is open.
    virtual RoutineTerms Terms() const = 0;
    // Tells this opening of the routine from every other, of the same file
    // too: what is kept of an opening ends with it. 0 for none told apart.
    virtual quint64 Opening() const { return 0; }
    // The open routine's first login date; TodayDate while none is open,
    // the answer for a routine without logins.
    virtual DayNumber FirstLoginDate() const = 0;
};
