// Copying a task or appointment, with its recurrence and, on request, its
// whole branch, under a new parent in the same file or another one.

#include "routine/EventBranch.h"

#include "engine/Occurrences.h"
#include "engine/RecurrenceRange.h"
#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "platform/db/BatchHold.h"
#include "services/ProgramState.h"
#include "services/modFuncs.h"

namespace {

constexpr char kCopyToLabel[] = "cEvent - CopyTo";

// The latest due date the new parent allows, read in the target file.
DayNumber parentLimit(int theParentId, short theParentType, const QString& theFilename)
{
    if (theParentType == ItemTypeCode::Goal)
        return ItemHierarchy::GetMaximumADate(LoadItem<cGoal>(theFilename, theParentId));
    if (theParentType == ItemTypeCode::Task || theParentType == ItemTypeCode::Appointment)
        return ItemHierarchy::GetMaximumADate(LoadItem<cEvent>(theFilename, theParentId));
    return ProgramState::MaxDate;
}

// Whether the event is the first copy of the running copy operation, met
// again while the source branch is walked. The marker names the file the
// first copy went into, so an event of another file with the same Id is
// copied like any other.
bool isFirstCopy(const cEvent& e)
{
    const FirstCopyMarker& marker = ProgramState::current().FirstCopy;
    return marker.CopyItemId == e.Id
           && (marker.CopyItemType == ItemTypeCode::Task || marker.CopyItemType == ItemTypeCode::Appointment)
           && modFuncs::IsSameFile(marker.FileName, e.FileName);
}

} // namespace

BranchCopied EventBranch::CopyTo(int theParentId, short theParentType, const QString& theFilename, bool IsFirst,
                                 bool IncludeSupport)
{
    // A source branch whose links come back to an event already met ends
    // there, with one report.
    EventWalks::Trail trail(kCopyToLabel, EventWalks::Failures::PassedOn);
    trail.Enter(EventWalks::RowKind::Event, m_event.Id);
    // The row, its recurrence and occurrences, its description and its
    // branch go into the target together: a kill leaves no event there
    // marked recurring without its recurrence, nor a part of its branch.
    // A cut removes its source only after this hold has let go.
    const db::Database target = db::HoldForBatch(theFilename);
    return CopyTo(theParentId, theParentType, theFilename, IsFirst, IncludeSupport, trail);
}

void EventBranch::CopySupportTo(int theNewId, const QString& theFilename)
{
    EventWalks::Trail trail(kCopyToLabel, EventWalks::Failures::PassedOn);
    trail.Enter(EventWalks::RowKind::Event, m_event.Id);
    CopySupportTo(theNewId, theFilename, trail);
}

// The events under the source, each with its branch, then its questions.
// Failures pass to the caller of the outermost copy.
void EventBranch::CopySupportTo(int theNewId, const QString& theFilename, EventWalks::Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = m_event.FileName;
    level.ParentId = m_event.Id;
    level.ParentType = m_event.EventStyle;
    level.ItemOrder = EventWalks::Order::EventsFirst;
    level.Event = [&](cEvent& child) {
        EventBranch(child).CopyTo(theNewId, m_event.EventStyle, theFilename, false, true, trail);
    };
    level.Question = [&](cEnhancement& question) { question.CopyTo(theNewId, m_event.EventStyle, theFilename); };
    EventWalks::WalkDown(level, trail);
}

BranchCopied EventBranch::CopyTo(int theParentId, short theParentType, const QString& theFilename, bool IsFirst,
                                 bool IncludeSupport, EventWalks::Trail& trail)
{
    BranchCopied result;
    FirstCopyMarker& marker = ProgramState::current().FirstCopy;
    // A marker left by an earlier copy operation must not stop this one.
    if (IsFirst)
        marker = {};
    // The copy starts as the stored row, not as this object's unsaved state.
    cEvent copy = LoadItem<cEvent>(m_event.FileName, m_event.Id);
    if (copy.Id < 0)
        return result;
    const DayNumber limit = parentLimit(theParentId, theParentType, theFilename);

    if (!IsFirst && isFirstCopy(m_event))
        return result;

    // In copy mode only the state rules can refuse, after their message.
    if (CanThisBeMyParent(theParentId, theParentType, theFilename, true) != ParentCheckResult::Accepted)
        return result;

    copy.ParentId = theParentId;
    copy.ParentType = theParentType;
    if (!BranchCopy::AddCopy(copy, theFilename, kCopyToLabel,
                             QStringLiteral("The copy of the item was not stored: the file gave it no Id.")))
        return result;
    result = {true, copy.Id};
    if (IsFirst)
        marker = {theFilename, copy.Id, copy.EventStyle};

    if (copy.IsRecurrence) {
        const cRecurrence recurrence = m_event.LoadedRecurrence();
        if (recurrence.Id > 0) {
            // Its description replaces the source's, which names the source's
            // dates. The due date counted from the preset above is the copy
            // day for a recurrence that ends by count or on a date, so the
            // copy takes its dates from its recurrence, as the editor does:
            // else the copy would be due today while it runs on for months,
            // and nothing dated later could be placed under it.
            const cRecurrence::Copy copied = recurrence.CopyTo(
                copy.Id, theFilename, [](cRecurrence& r) { RecurrenceRange::CalcDateRangeInfo(r); },
                [](const cRecurrence& stored) { Occurrences::Initialize(stored); });
            copy.TakeRecurrenceString(copied.RecurrenceString);
            copy.SDate = copied.SDate;
            copy.ADate = copied.ADate;
            copy.SDatePreset = copied.SDatePreset;
            copy.ADatePreset = copied.ADatePreset;
            copy.Update();
        }
    }
    if (IncludeSupport)
        CopySupportTo(copy.Id, theFilename, trail);

    BranchCopy::FitUnderParent<EventBranch>(copy, limit);
    return result;
}
