#pragma once
// One priority, colour or status given to everything below a goal or a task or
// appointment, at every depth, whatever each item's status or archive flag.

#include "items/ItemRef.h"

#include <QString>

#include <functional>

class cEvent;
class cGoal;

namespace EventWalks {
class Trail;
}

namespace BranchValues {

enum class Field { Priority, Color, Status };

// What goes on below each supporting event or child goal, once it has its
// value.
using EventWalk = std::function<void(cEvent&)>;
using GoalWalk = std::function<void(cGoal&)>;

// Writes `value` into `field` of the questions, supporting events and (under
// a goal, ParentType 2) child goals below the item, then walks on below each
// event and goal. The item itself is left as it is. The caller has entered
// the item in `trail`, whose label reports a loop or a failed save; a
// `belowEvent` that starts the event's own walk reports what happens below
// the event under that walk's label instead; without it the same walk goes
// on, in the same trail.
void GiveBelow(const QString& fileName, int parentId, short parentType, Field field, int value,
               EventWalks::Trail& trail, const EventWalk& belowEvent = {});

// Writes `value` into `field` of everything below `item` (a goal, or a task
// or appointment by its EventStyle), at every depth, in one walk with a
// trail of its own whose `label` reports a loop or a failed save. The item
// itself is left as it is.
void GiveToBranch(const ItemRef& item, Field field, int value, const char* label);

// A status given to the active items directly below the item: each
// question, supporting event and (with `belowGoal`, under a goal) child goal
// whose Status is 1 takes `status` and is saved; the others keep theirs and
// are not written. Below every event and child goal, changed or not,
// `belowEvent` and `belowGoal` go on.
void GiveToActiveBelow(const QString& fileName, int parentId, short parentType, int status,
                       EventWalks::Trail& trail, const EventWalk& belowEvent, const GoalWalk& belowGoal = {});

} // namespace BranchValues
