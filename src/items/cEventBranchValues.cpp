// A new priority or colour of a task or appointment given to everything
// below it, at every depth, whatever each item's status or archive flag.

#include "items/cEvent.h"

#include "items/EventWalks.h"
#include "items/cEnhancement.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kPriorityLabel[] = "cEvent - BranchPriority";
constexpr char kColorLabel[] = "cEvent - BranchColor";

} // namespace

void cEvent::BranchPriority(int priorityId)
{
    Trail trail(kPriorityLabel);
    trail.Enter(RowKind::Event, Id);
    BranchPriority(priorityId, trail);
}

void cEvent::BranchPriority(int priorityId, Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = FileName;
    level.ParentId = Id;
    level.ParentType = EventStyle;
    level.Question = [&](cEnhancement& q) {
        q.PriorityId = priorityId;
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        e.PriorityId = priorityId;
        e.Update();
        e.BranchPriority(priorityId, trail);
    };
    EventWalks::WalkDown(level, trail);
}

void cEvent::BranchColor(int color)
{
    Trail trail(kColorLabel);
    trail.Enter(RowKind::Event, Id);
    BranchColor(color, trail);
}

void cEvent::BranchColor(int color, Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = FileName;
    level.ParentId = Id;
    level.ParentType = EventStyle;
    level.Question = [&](cEnhancement& q) {
        q.ItemColor = color;
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        e.ItemColor = color;
        e.Update();
        e.BranchColor(color, trail);
    };
    EventWalks::WalkDown(level, trail);
}
