// Copying a task or appointment, with its recurrence and, on request, its
// whole branch, under a new parent in the same file or another one; and
// retyping the links of the events under an event whose kind changed.

#include "items/cEvent.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/cEnhancement.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"

namespace {

// The latest due date the new parent allows, read in the target file.
DayNumber parentLimit(int theParentId, short theParentType, const QString& theFilename)
{
    if (theParentType == ItemTypeCode::Goal) {
        cGoal goal = LoadItem<cGoal>(theFilename, theParentId);
        return goal.GetMaximumADate();
    }
    if (theParentType == ItemTypeCode::Task || theParentType == ItemTypeCode::Appointment)
        return LoadItem<cEvent>(theFilename, theParentId).GetMaximumADate();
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

cEvent::Copied copyTo(cEvent& source, int theParentId, short theParentType, const QString& theFilename,
                      bool IsFirst, bool IncludeSupport, EventWalks::Trail& trail);

// The events under the source, each with its branch, then its questions.
// Failures pass to the caller of the outermost copy.
void copySupportTo(cEvent& source, int theNewId, const QString& theFilename, EventWalks::Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = source.FileName;
    level.ParentId = source.Id;
    level.ParentType = source.EventStyle;
    level.ItemOrder = EventWalks::Order::EventsFirst;
    level.Event = [&](cEvent& child) {
        copyTo(child, theNewId, source.EventStyle, theFilename, false, true, trail);
    };
    level.Question = [&](cEnhancement& question) { question.CopyTo(theNewId, source.EventStyle, theFilename); };
    EventWalks::WalkDown(level, trail);
}

cEvent::Copied copyTo(cEvent& source, int theParentId, short theParentType, const QString& theFilename,
                      bool IsFirst, bool IncludeSupport, EventWalks::Trail& trail)
{
    cEvent::Copied result;
    FirstCopyMarker& marker = ProgramState::current().FirstCopy;
    // A marker left by an earlier copy operation must not stop this one.
    if (IsFirst)
        marker = {};
    // The copy starts as the stored row, not as this object's unsaved state.
    cEvent copy = LoadItem<cEvent>(source.FileName, source.Id);
    if (copy.Id < 0)
        return result;
    const DayNumber limit = parentLimit(theParentId, theParentType, theFilename);

    if (!IsFirst && isFirstCopy(source))
        return result;

    // In copy mode only the state rules can refuse, after their message.
    if (source.CanThisBeMyParent(theParentId, theParentType, theFilename, true) != ParentCheckResult::Accepted)
        return result;

    copy.ParentId = theParentId;
    copy.ParentType = theParentType;
    copy.FileName = theFilename;
    copy.CreateDate = ProgramState::current().TodayDate;
    copy.SetADateFromPreset();
    copy.Id = 0;
    copy.AddToDatabase();
    // Without a new Id every later step would act on the source's row.
    if (copy.Id < 1) {
        ProgramState::current().LastErrorAction = cKVError::instance().ErrorFile(
            QStringLiteral("cEvent - CopyTo"), db::ErrGeneric,
            QStringLiteral("The copy of the item was not stored: the file gave it no Id."));
        return result;
    }
    result = {true, copy.Id};
    if (IsFirst)
        marker = {theFilename, copy.Id, copy.EventStyle};

    if (copy.IsRecurrence) {
        const cRecurrence recurrence = source.LoadedRecurrence();
        if (recurrence.Id > 0) {
            // Its description replaces the source's, which names the source's
            // dates. The due date counted from the preset above is the copy
            // day for a recurrence that ends by count or on a date, so the
            // copy takes its dates from its recurrence, as the editor does:
            // else the copy would be due today while it runs on for months,
            // and nothing dated later could be placed under it.
            const cRecurrence::Copy copied = recurrence.CopyTo(copy.Id, theFilename);
            copy.TakeRecurrenceString(copied.RecurrenceString);
            copy.SDate = copied.SDate;
            copy.ADate = copied.ADate;
            copy.SDatePreset = copied.SDatePreset;
            copy.ADatePreset = copied.ADatePreset;
            copy.Update();
        }
    }
    if (IncludeSupport)
        copySupportTo(source, copy.Id, theFilename, trail);

    if (copy.IsDated() ? copy.ADate > limit : copy.ChildsLongestAdate() > limit)
        copy.ShortenADate(limit);
    return result;
}

} // namespace

cEvent::Copied cEvent::CopyTo(int theParentId, short theParentType, const QString& theFilename, bool IsFirst,
                              bool IncludeSupport)
{
    // A source branch whose links come back to an event already met ends
    // there, with one report.
    EventWalks::Trail trail("cEvent - CopyTo", EventWalks::Failures::PassedOn);
    trail.Enter(EventWalks::RowKind::Event, Id);
    // The row, its recurrence and occurrences, its description and its
    // branch go into the target together: a kill leaves no event there
    // marked recurring without its recurrence, nor a part of its branch.
    // A cut removes its source only after this hold has let go.
    const db::Database target = ItemHierarchy::HoldFile(theFilename);
    return copyTo(*this, theParentId, theParentType, theFilename, IsFirst, IncludeSupport, trail);
}

void cEvent::CopySupportTo(int theNewId, const QString& theFilename)
{
    EventWalks::Trail trail("cEvent - CopyTo", EventWalks::Failures::PassedOn);
    trail.Enter(EventWalks::RowKind::Event, Id);
    copySupportTo(*this, theNewId, theFilename, trail);
}

void cEvent::ChangeParentTypeOfSupportingEvents(int theOldType, int theNewType)
{
    Trap("cEvent - ChangeParentTypeOfSupportingEvents", [&] {
        db::Database d = db::Database::open(FileName);
        d.execute(QStringLiteral("UPDATE Events SET ParentType = ? WHERE ParentId = ? AND ParentType = ?"),
                  {theNewType, Id, theOldType});
    });
}
