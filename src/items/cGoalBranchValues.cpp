// A new priority or colour of an objective or goal given to everything
// below it, at every depth, whatever each item's status or archive flag.

#include "items/cGoal.h"

#include "items/BranchValues.h"
#include "items/EventWalks.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kPriorityLabel[] = "cGoal - BranchPriority";
constexpr char kColorLabel[] = "cGoal - BranchColor";

} // namespace

void cGoal::BranchPriority(int priorityId)
{
    Trail trail(kPriorityLabel);
    trail.Enter(RowKind::Goal, Id);
    BranchValues::GiveBelow(FileName, Id, ItemTypeCode::Goal, BranchValues::Field::Priority, priorityId, trail);
}

void cGoal::BranchColor(int color)
{
    Trail trail(kColorLabel);
    trail.Enter(RowKind::Goal, Id);
    BranchValues::GiveBelow(FileName, Id, ItemTypeCode::Goal, BranchValues::Field::Color, color, trail);
}
