/*
 * Fills the tokens in a text with a routine's terms and names, and tells whether a term is free of
 * markup signs.
 */
#include "services/RoutineTerms.h"

#include <array>

QString RoutineTerms::Replace(const QString& original) const
{
    QString text = original;
    const std::array<std::pair<QLatin1StringView, const QString*>, 9> steps{{
        {QLatin1StringView("[*_OBJECTIVE_*]"), &Objective},
        {QLatin1StringView("[*_GOAL_*]"), &Goal},
        {QLatin1StringView("[*_TASK_*]"), &Task},
        {QLatin1StringView("[*_APPOINTMENT_*]"), &Appointment},
        {QLatin1StringView("[*_CREED_*]"), &Creed},
        {QLatin1StringView("[*_QUESTION_*]"), &Question},
        {QLatin1StringView("[*_STIMULANT_*]"), &Stimulant},
        {QLatin1StringView("[*_FIRST_*]"), &First},
        {QLatin1StringView("[*_LAST_*]"), &Last},
    }};
    // Each step searches the text as the earlier ones left it: a Goal of "[*_TASK_*]" ends as the
    // Task term, but a Task holding "[*_GOAL_*]" keeps that token.
    for (const auto& [token, value] : steps)
        text.replace(token, *value, Qt::CaseSensitive);
    return text;
}

bool RoutineTerms::IsPlain(const QString& term)
{
    return !term.contains(QLatin1Char('<')) && !term.contains(QLatin1Char('>'));
}
