// A new priority or colour of a task or appointment given to everything
// below it, at every depth, whatever each item's status or archive flag.

#include "items/cEvent.h"

#include "items/BranchValues.h"
#include "items/EventWalks.h"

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
    BranchValues::GiveBelow(FileName, Id, EventStyle, BranchValues::Field::Priority, priorityId, trail);
}

void cEvent::BranchColor(int color)
{
    Trail trail(kColorLabel);
    trail.Enter(RowKind::Event, Id);
    BranchValues::GiveBelow(FileName, Id, EventStyle, BranchValues::Field::Color, color, trail);
}
