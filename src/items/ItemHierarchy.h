#pragma once
// The one walk up the parent links of goals and events, and the questions
// both classes ask of the items above them. An item's link names its
// parent: a goal's parent is always a goal, an event's is a goal (parent
// type 1 or 2), another event (3 or 4) or nothing (0 and any other type).
// The climb goes from link to link and ends at the top, at a row that is
// missing, at a link to no item, where the caller stops it, or at a row it
// reached before: a loop, reported once under the trail's label (see
// EventWalks::Trail). The downward walk is EventWalks::Descendants.
//
// Costs one row read per level climbed; a walk holds its file open over
// all its levels (EventWalks::Trail::Hold).

#include "items/EventWalks.h"
#include "items/ItemRef.h"
#include "services/DayNumber.h"

#include <functional>
#include <optional>

class cEvent;
class cGoal;

namespace ItemHierarchy {

struct Link {
    qint32 ParentId = 0;
    short ParentType = ItemTypeCode::None;
};

// What a row of the walk is, by the type its link gives: nullopt for a
// type that names no goal or event.
std::optional<EventWalks::RowKind> RowKindOf(short type);

// How a climb ended, and at which item (none for the top).
enum class End { Top, MissingRow, NoItem, Loop, Stopped };
struct Ended {
    End How = End::Top;
    ItemRef At;
};

// What one step of a climb found at a row: the row's own link to go on
// with, no such row, or the row where the caller's question is answered.
struct Step {
    enum What { Next, Missing, Stop } Found = Next;
    Link Up;
};

// Climbs from `from` (the link of the item the walk starts at). `before`
// is asked with each link before it is followed, and true stops the climb
// there without reading the row; `visit` reads each row reached and says
// how to go on. Failures pass to the caller.
template <class Before, class Visit>
Ended Climb(const QString& file, Link from, EventWalks::Trail& trail, Before&& before, Visit&& visit)
{
    Link link = from;
    ItemRef at{file, ItemTypeCode::None, 0};
    for (;;) {
        if (link.ParentId <= 0)
            return {End::Top, at};
        at = ItemRef{file, link.ParentType, link.ParentId};
        if (before(at))
            return {End::Stopped, at};
        const std::optional<EventWalks::RowKind> kind = RowKindOf(link.ParentType);
        if (!kind)
            return {End::NoItem, at};
        if (!trail.Enter(*kind, link.ParentId))
            return {End::Loop, at};
        const Step step = visit(at);
        if (step.Found == Step::Missing)
            return {End::MissingRow, at};
        if (step.Found == Step::Stop)
            return {End::Stopped, at};
        // A goal's parent is always a goal.
        link = *kind == EventWalks::RowKind::Goal ? Link{step.Up.ParentId, ItemTypeCode::Goal} : step.Up;
    }
}

// An upward walk from the link (ParentId, ParentType) of one item, goals
// loaded through cGoal and events through cEvent: types 1 and 2 name a
// goal, 3 and 4 an event; it stops at a ParentId of 0 or less, at any other
// type, at a parent whose load fails or finds no row, and at a row reached
// before. Failures are reported under the trail's label.
struct Upward {
    QString FileName;
    int ParentId = 0;
    short ParentType = 0;
    std::function<void(cGoal&)> Goal;
    std::function<void(cEvent&)> Event;
    // Asked with each link before it is followed; true ends the walk there
    // (an answer found, or a link the caller takes on itself).
    std::function<bool(int parentId, short parentType)> Stop;
};
void WalkUp(const Upward& walk, EventWalks::Trail& trail);

// The objective at the top of the chain from `from`: its id (Stopped), a
// goal of the chain whose row is missing (MissingRow at a goal), an event
// whose row is missing or a link to no item (the item belongs to no
// objective), or a loop. `linkOf` reads a row's link, nullopt for no row.
using LinkOf = std::function<std::optional<Link>(const ItemRef&)>;
Ended ObjectiveAbove(const QString& file, Link from, EventWalks::Trail& trail, const LinkOf& linkOf);
// Reads a goal's or event's link from its row in the file.
std::optional<Link> StoredLink(const ItemRef& item);

// The latest date the items above `from` allow below them: the nearest
// dated goal's ADate or the nearest dated event's limit (a recurring
// event's end date). The top, a missing row or a link to no item bind
// nothing (answer `unbound`); a loop answers 0. Reports under the trail's
// label.
DayNumber LimitAbove(const QString& file, Link from, EventWalks::Trail& trail, DayNumber unbound);
// Whether an event binds the items below it, and with which date: its
// ADate, or for a recurring event the recurrence's end when `asAncestor`.
struct Limit {
    bool Dated = false;
    DayNumber Date = 0;
};
Limit LimitOf(const cEvent& e, bool asAncestor);

// Raises every item above `from` that is due before `date` to `date`,
// ending at the first that is not: events through `setEventDate`, goals by
// their ADate. Reports under the trail's label.
void RaiseAbove(const QString& file, Link from, DayNumber date, EventWalks::Trail& trail,
                const std::function<void(cEvent&, DayNumber)>& setEventDate);

// The level of a downward walk that the date rules take under an event:
// the events directly below it, whichever kind their link names, and no
// success items. The caller adds what is done to each.
EventWalks::Downward DatedLevelBelow(const cEvent& e);

// Saves every item above `from` that is not active as active; archive
// flags and dates stay. Reports under the trail's label.
void ActivateAbove(const QString& file, Link from, EventWalks::Trail& trail);

// --- The questions goals and events ask of the items above them ---

// The objective at the top of the goal's branch: the goal itself when it
// is one; -1 when a goal above it is missing; 0 on a loop.
int GetObjId(const cGoal& goal);
// The objective at the top of the event's branch; RoutineObjId when no
// goal lies above it, when a parent type is not 1 to 4, or on a loop; -1
// when a parent goal is missing.
int GetObjId(const cEvent& event);
// Whether theGoalId is the goal or one of its ancestors.
bool IsAncestor(const cGoal& goal, int theGoalId);
// Whether theEventId is the event or one of the events above it; true on a
// loop, so nothing is dropped into a looped chain.
bool IsAncestor(const cEvent& event, int theEventId);
// The latest date the goal allows below it: its own date when dated, else
// that of the nearest dated ancestor, else MaxDate.
DayNumber GetMaximumADate(const cGoal& goal);
// The latest date allowed below the event: its own date when it is dated
// (by its recurrence's end preset when recurring), else that of the
// nearest dated ancestor, else MaxDate.
DayNumber GetMaximumADate(const cEvent& event);

} // namespace ItemHierarchy
