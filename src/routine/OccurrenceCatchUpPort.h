#pragma once
// The occurrence engine's entry point for the day's first login: it stores
// the occurrences of a recurring appointment whose pattern dates fell after
// the last login, up to Goal::TodayDate. A seam between two parts of the
// core: until the occurrence engine installs itself here, the login stores
// none; once it does, cLogin calls the engine directly and this goes.

#include "platform/Port.h"
#include "services/DayNumber.h"

class cRecurrence;

class OccurrenceCatchUpPort : public Port<OccurrenceCatchUpPort> {
public:
    virtual ~OccurrenceCatchUpPort() = default;

    // Called with the recurrence loaded from its event (FileName, EventId,
    // EventStyle set). Reports its own failures.
    virtual void CreateOccurrencesSinceLastLogin(cRecurrence& recurrence, DayNumber lastLoginDate) = 0;
};
