// The recurrence dialog over a recurrence, and copying a recurrence to a
// copied event.

#include "items/ItemRef.h"
#include "items/RecurrenceEditorPort.h"
#include "items/cRecurrence.h"
#include "services/Goal.h"

namespace {

void showEditor(cRecurrence& recurrence, EditorMode mode)
{
    recurrence.Mode = short(mode);
    RecurrenceEditorPort::current().Show(recurrence, mode);
}

} // namespace

void cRecurrence::Add()
{
    showEditor(*this, EditorMode::Add);
}

void cRecurrence::Edit()
{
    showEditor(*this, EditorMode::Edit);
}

cRecurrence::Copy cRecurrence::CopyTo(int theNewId, const QString& theFilename,
                                      const std::function<void(cRecurrence&)>& deriveDates, const FollowUp& then) const
{
    // The style is the caller's, not a column: it goes over the loaded row.
    cRecurrence copy = LoadItem<cRecurrence>(ItemRef{FileName, EventStyle, Id});
    copy.EventStyle = EventStyle;
    copy.EventId = theNewId;
    copy.FileName = theFilename;
    copy.CreateDate = ProgramState::current().TodayDate;
    deriveDates(copy);
    // The copied event still carries the source's description, which names
    // the source's dates; the caller stores this one in its place.
    copy.BuildRecurrenceString();
    copy.AddToDatabase(then);
    const RecurrencePattern& pattern = copy.Pattern;
    return {copy.Id, copy.RecurrenceString, pattern.SDate, pattern.ADate, copy.SDatePreset, pattern.ADatePreset};
}
