#pragma once
// The occurrence engine's entry point for the day's first login: it stores
// the occurrences of a recurring appointment whose pattern dates fell after
// the last login, up to Goal::TodayDate. Until the engine fills this port,
// the login stores none.

#include "services/DayNumber.h"

class cRecurrence;

class OccurrenceCatchUpPort {
public:
    virtual ~OccurrenceCatchUpPort() = default;

    // Called with the recurrence loaded from its event (FileName, EventId,
    // EventStyle set). Reports its own failures.
    virtual void CreateOccurrencesSinceLastLogin(cRecurrence& /*recurrence*/, DayNumber /*lastLoginDate*/) {}

    static OccurrenceCatchUpPort& current();
    // Sets the port; nullptr goes back to the one that does nothing.
    // Returns the old one.
    static OccurrenceCatchUpPort* install(OccurrenceCatchUpPort* port);
};
