/*
 * Supplies a new routine's terms from an installed source, or the built-in words while that source
 * is empty.
 */
#include "routine/NewRoutineTerms.h"

namespace NewRoutineTerms {

namespace {
std::function<Terms()>& source()
{
    static std::function<Terms()> s;
    return s;
}
} // namespace

Terms BuiltIn()
{
    return {QStringLiteral("Major Goal"), QStringLiteral("Goal"), QStringLiteral("Task"),
            QStringLiteral("Appointment"), QStringLiteral("Success Creed"), QStringLiteral("Success Question"),
            QStringLiteral("Success Stimulant")};
}

Terms Current()
{
    // Asked anew on each call, so a change in the source's terms shows at once.
    return source() ? source()() : BuiltIn();
}

void SetSource(std::function<Terms()> s)
{
    source() = std::move(s);
}

} // namespace NewRoutineTerms
