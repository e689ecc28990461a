#pragma once
// What the services and item classes need of the open routine, which lives
// a layer above them: its file and its terms. The program's routine object
// answers here (InstallOpenRoutine in routine/OpenRoutine.h), in the
// program and in tests alike.

#include "platform/Port.h"
#include "services/DayNumber.h"
#include "services/RoutineTerms.h"

#include <QString>

class OpenRoutinePort : public Port<OpenRoutinePort> {
public:
    virtual ~OpenRoutinePort() = default;
    // The open routine's path; empty while none is open.
    virtual QString FileName() const = 0;
    // Its terms and the user's names as held in memory, whether or not a
    // routine is open.
    virtual RoutineTerms Terms() const = 0;
    // The open routine's first login date; TodayDate while none is open,
    // the answer for a routine without logins.
    virtual DayNumber FirstLoginDate() const = 0;
};
