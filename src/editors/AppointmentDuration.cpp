/*
 * Converts a length in minutes to whole hours plus a quarter-hour place and back. Split can drop
 * minutes, so Entered compares the controls with what loading showed before it lets Join replace
 * the stored length.
 */
#include "editors/AppointmentDuration.h"

#include "editors/NumberFieldRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AppointmentDuration {

Parts Split(int minutes)
{
    Parts parts;
    parts.Hours = minutes / 60;
    int rest = minutes;
    // 135 gives 2 hours and rest 15, so place 1. A negative length gives 0 hours and place 0.
    if (parts.Hours >= 1)
        rest = minutes - 60 * parts.Hours;
    else
        parts.Hours = 0;
    switch (rest) {
    case 15: parts.QuarterPlace = 1; break;
    case 30: parts.QuarterPlace = 2; break;
    case 45: parts.QuarterPlace = 3; break;
    default: parts.QuarterPlace = 0; break;
    }
    return parts;
}

bool SplitsExactly(int minutes)
{
    const Parts parts = Split(minutes);
    return Join(parts.Hours, parts.QuarterPlace) == minutes;
}

int Join(double hours, int quarterPlace)
{
    const double minutes = 60.0 * hours + 15.0 * quarterPlace;
    // NaN passes through clamp, and converting it to int is undefined.
    if (!std::isfinite(minutes))
        return 0;
    // nearbyint rounds in the default mode: to the nearest, a half to even.
    const double clamped = std::clamp(minutes, double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()));
    return int(std::nearbyint(clamped));
}

int Entered(int stored, const Entry& loaded, const Entry& now)
{
    if (now == loaded)
        return stored;
    // Place -1 would otherwise take 15 minutes off.
    return Join(NumberFieldRules::LeadingNumber(now.Hours), std::max(0, now.QuarterPlace));
}

} // namespace AppointmentDuration
