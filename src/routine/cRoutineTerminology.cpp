/*
 * Gathers the routine's term members into a RoutineTerms at each call, which does the replacing.
 */
#include "routine/cRoutine.h"

RoutineTerms cRoutine::Terms() const
{
    return {ObjectiveTerm, GoalTerm, TaskTerm, AppointmentTerm, CreedTerm, QuestionTerm, StimulantTerm, First, Last};
}

QString cRoutine::ReplaceTerminology(const QString& text) const
{
    return Terms().Replace(text);
}
