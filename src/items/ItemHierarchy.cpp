/*
 * Climbs the parent links of goals and events to answer questions about the items above, or to
 * change them. WalkUp loads each row, hands it to the goal or event callback, then follows that
 * row's link. LimitAbove, RaiseAbove and ActivateAbove supply it with different callbacks and stop
 * tests, while ObjectiveAbove climbs by a link reader given to it and leaves failures to its
 * caller. The trail passed in remembers the rows reached, so a caller that enters its starting
 * item first has a loop back to that item noticed.
 */
#include "items/ItemHierarchy.h"

#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "platform/db/DbError.h"
#include "services/cKVError.h"

#include <set>
#include <utility>

namespace ItemHierarchy {

namespace {

bool isGoal(const ItemRef& item)
{
    return item.Kind == ItemTypeCode::Objective || item.Kind == ItemTypeCode::Goal;
}

const auto followAll = [](const ItemRef&) { return false; };

} // namespace

// Objective and Goal give one row kind, as do Task and Appointment. The trail is entered by row
// kind and Id, so a row reached again under the other code of its pair still counts as the same
// row.
std::optional<EventWalks::RowKind> RowKindOf(short type)
{
    switch (type) {
    case ItemTypeCode::Objective:
    case ItemTypeCode::Goal:
        return EventWalks::RowKind::Goal;
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment:
        return EventWalks::RowKind::Event;
    default:
        // The program writes no other parent type; nothing above such a
        // link is known.
        return std::nullopt;
    }
}

std::optional<Link> StoredLink(const ItemRef& item)
{
    if (isGoal(item)) {
        const cGoal goal = LoadItem<cGoal>(item);
        // A negative Id after the load means that no row was found.
        if (goal.Id < 0)
            return std::nullopt;
        return Link{goal.ParentId, ItemTypeCode::Goal};
    }
    const cEvent event = LoadItem<cEvent>(item);
    if (event.Id < 0)
        return std::nullopt;
    return Link{event.ParentId, event.ParentType};
}

void WalkUp(const Upward& walk, EventWalks::Trail& trail)
{
    Trap(trail.Label(), [&] {
        // Without a parent there is nothing to read, so the file is not held open.
        if (walk.ParentId > 0)
            trail.Hold(walk.FileName);
        // Calling an empty std::function throws, so a walk that sets no Stop is tested for first.
        const auto stop = [&](const ItemRef& at) { return walk.Stop && walk.Stop(at.Id, at.Kind); };
        Climb(walk.FileName, {walk.ParentId, walk.ParentType}, trail, stop, [&](const ItemRef& at) -> Step {
            if (RowKindOf(at.Kind) == EventWalks::RowKind::Goal) {
                cGoal goal;
                if (!LoadItem(at, goal))
                    return {Step::Missing, {}};
                if (walk.Goal)
                    walk.Goal(goal);
                // The link is taken after the callback has run, so a callback that changed
                // ParentId would redirect the climb.
                return {Step::Next, {goal.ParentId, ItemTypeCode::Goal}};
            }
            cEvent event;
            if (!LoadItem(at, event))
                return {Step::Missing, {}};
            if (walk.Event)
                walk.Event(event);
            return {Step::Next, {event.ParentId, event.ParentType}};
        });
    });
}

Ended ObjectiveAbove(const QString& file, Link from, EventWalks::Trail& trail, const LinkOf& linkOf)
{
    // Since followAll never ends the climb, Stopped can only come from a goal without a parent.
    // From an event under goal 5, itself under goal 2 with ParentId 0, the climb visits 5, goes
    // on, and stops with goal 2 in At. An event with no parent ends the climb as Top instead, with
    // no objective found.
    return Climb(file, from, trail, followAll, [&](const ItemRef& at) {
        const std::optional<Link> up = linkOf(at);
        if (!up)
            return Step{Step::Missing, {}};
        // The goal at the top of the chain is the objective.
        if (isGoal(at) && up->ParentId <= 0)
            return Step{Step::Stop, {}};
        return Step{Step::Next, *up};
    });
}

Limit LimitOf(const cEvent& e, bool asAncestor)
{
    if (!e.IsRecurrence)
        return {e.IsDated(), e.ADate};
    // A recurring event is dated by its recurrence's end; the event itself
    // keeps its own ADate as its limit.
    const cRecurrence r = e.LoadedRecurrence();
    // With an ADate of 100 and a recurrence ending on 160, the items below may run to 160, while
    // the event asked about itself answers 100. The end preset decides in both cases whether it is
    // dated at all.
    return {r.Pattern.ADatePreset != DatePreset::None, asAncestor ? r.Pattern.ADate : e.ADate};
}

DayNumber LimitAbove(const QString& file, Link from, EventWalks::Trail& trail, DayNumber unbound)
{
    std::optional<DayNumber> found;
    Upward walk;
    walk.FileName = file;
    walk.ParentId = from.ParentId;
    walk.ParentType = from.ParentType;
    walk.Goal = [&](cGoal& goal) {
        if (goal.IsDated())
            found = goal.ADate;
    };
    walk.Event = [&](cEvent& event) {
        const Limit limit = LimitOf(event, true);
        if (limit.Dated)
            found = limit.Date;
    };
    // The nearest dated item decides; those above it are not read.
    walk.Stop = [&](int, short) { return found.has_value(); };
    // The trail may already have reported loops for its caller, so only a rise in the count shows
    // that this walk met one.
    const std::size_t loopsBefore = std::size_t(trail.LoopsReported());
    WalkUp(walk, trail);
    if (std::size_t(trail.LoopsReported()) > loopsBefore)
        return 0;
    return found.value_or(unbound);
}

void RaiseAbove(const QString& file, Link from, DayNumber date, EventWalks::Trail& trail,
                const std::function<void(cEvent&, DayNumber)>& setEventDate)
{
    // Dated or not, an earlier item is raised; the first that is not ends
    // the walk. An item this walk has raised is no longer earlier: a chain
    // that comes back to it ends there, as any item not earlier ends it,
    // and is no loop to report.
    bool reachedOneNotEarlier = false;
    std::set<std::pair<int, int>> raised;
    // Goals and events are stored in separate tables, so goal 7 and event 7 need different keys.
    const auto key = [](bool goal, int id) { return std::pair<int, int>{goal ? 1 : 0, id}; };
    Upward walk;
    walk.FileName = file;
    walk.ParentId = from.ParentId;
    walk.ParentType = from.ParentType;
    walk.Goal = [&](cGoal& goal) {
        // With date 120 and ADates of 100, 110, 130 and 90 going up, the first two become 120, the
        // 130 sets the flag, and the 90 is neither read nor raised.
        if (goal.ADate < date) {
            goal.ADate = date;
            goal.Update();
            raised.insert(key(true, goal.Id));
        } else {
            reachedOneNotEarlier = true;
        }
    };
    walk.Event = [&](cEvent& event) {
        if (event.ADate < date) {
            setEventDate(event, date);
            raised.insert(key(false, event.Id));
        } else {
            reachedOneNotEarlier = true;
        }
    };
    // Climb asks this before it enters the row in the trail, which is why a return to a raised
    // item ends the walk without a loop report.
    walk.Stop = [&](int id, short type) {
        return reachedOneNotEarlier || raised.contains(key(RowKindOf(type) == EventWalks::RowKind::Goal, id));
    };
    WalkUp(walk, trail);
}

EventWalks::Downward DatedLevelBelow(const cEvent& e)
{
    EventWalks::Downward level;
    level.FileName = e.FileName;
    level.ParentId = e.Id;
    level.EitherEventType = true;
    level.Items = EventWalks::SuccessItems::None;
    return level;
}

void ActivateAbove(const QString& file, Link from, EventWalks::Trail& trail)
{
    const auto activate = [](auto& item) {
        // An active item is left unwritten but does not end the walk: no Stop is set, so an
        // inactive item above an active one is still reached.
        if (item.Status != ItemStatus::Active) {
            item.Status = ItemStatus::Active;
            item.Update();
        }
    };
    Upward walk;
    walk.FileName = file;
    walk.ParentId = from.ParentId;
    walk.ParentType = from.ParentType;
    walk.Goal = activate;
    walk.Event = activate;
    WalkUp(walk, trail);
}

} // namespace ItemHierarchy
