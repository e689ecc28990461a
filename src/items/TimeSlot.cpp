#include "items/TimeSlot.h"

#include "platform/AppError.h"

#include <limits>

namespace TimeSlot {

int FromMinutes(short minutes)
{
    if (minutes < 1)
        return Midnight;
    // Minutes between two slot starts fall into the slot that holds them.
    return minutes / 15 + 1;
}

short ToMinutes(int slot)
{
    const qint64 minutes = qint64(slot) * 15 - 15;
    if (minutes < std::numeric_limits<short>::min() || minutes > std::numeric_limits<short>::max())
        throw AppError(6, QStringLiteral("Overflow"));
    return short(minutes);
}

} // namespace TimeSlot
