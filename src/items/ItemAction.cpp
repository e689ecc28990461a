/*
 * Builds the wording for an item by pairing the open routine's term for its kind with the item's
 * own title or text. The preferences are fetched on each call, so the terms follow the routine
 * open at that moment.
 */
#include "items/ItemAction.h"

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"

namespace ItemAction {

namespace {

const QString& eventTerm(short style)
{
    const RoutinePreferences& terms = OpenRoutinePreferences();
    // Any style other than Task takes the appointment's term.
    return style == ItemTypeCode::Task ? terms.TaskTerm : terms.AppointmentTerm;
}

} // namespace

QString Name(const cGoal& goal)
{
    const RoutinePreferences& terms = OpenRoutinePreferences();
    // A goal with ParentId 0 stands at the top and is called an objective.
    return UserAction::Item(goal.ParentId == 0 ? terms.ObjectiveTerm : terms.GoalTerm, goal.Title);
}

QString Name(const cEvent& event)
{
    return UserAction::Item(eventTerm(event.EventStyle), event.Contents);
}

QString Name(const cOccurrence& occurrence)
{
    return UserAction::Item(eventTerm(occurrence.OccStyle), occurrence.Contents);
}

QString Name(const cEnhancement& item)
{
    const RoutinePreferences& terms = OpenRoutinePreferences();
    // A type that is neither Creed nor Question falls to the stimulant's term.
    const QString& term = item.EnhancementType == ItemTypeCode::Creed      ? terms.CreedTerm
                          : item.EnhancementType == ItemTypeCode::Question ? terms.QuestionTerm
                                                                           : terms.StimulantTerm;
    return UserAction::Item(term, item.Enhancement);
}

} // namespace ItemAction
