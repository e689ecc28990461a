#include "routine/cRoutine.h"

#include <array>

QString cRoutine::ReplaceTerminology(const QString& original) const
{
    QString text = original;
    // The order matters: a term may hold the token of a later step, which
    // that step then expands; the names come last.
    const std::array<std::pair<QLatin1StringView, const QString*>, 9> steps{{
        {QLatin1StringView("[*_OBJECTIVE_*]"), &ObjectiveTerm},
        {QLatin1StringView("[*_GOAL_*]"), &GoalTerm},
        {QLatin1StringView("[*_TASK_*]"), &TaskTerm},
        {QLatin1StringView("[*_APPOINTMENT_*]"), &AppointmentTerm},
        {QLatin1StringView("[*_CREED_*]"), &CreedTerm},
        {QLatin1StringView("[*_QUESTION_*]"), &QuestionTerm},
        {QLatin1StringView("[*_STIMULANT_*]"), &StimulantTerm},
        {QLatin1StringView("[*_FIRST_*]"), &First},
        {QLatin1StringView("[*_LAST_*]"), &Last},
    }};
    for (const auto& [token, value] : steps)
        text.replace(token, *value, Qt::CaseSensitive);
    return text;
}

