/*
 * Carries out the menu commands on the item selected in the program's trees. The selection itself
 * (type, Id, file and file kind) lives in ProgramState, and the accessors here only pass it
 * through; Load fills the descriptive fields from the database. A command checks the type, in most
 * cases asks MayChange, loads a fresh object of the matching item class, lets that object do the
 * work and then refreshes the windows. The clipboard commands load nothing and hand the
 * selection's identity to cVTClipboard.
 */
#include "items/cCurItem.h"

#include "items/ItemTypes.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "items/cVTClipboard.h"
#include "journal/cJournal.h"
#include "platform/ColorPickerPort.h"
#include "platform/FeedbackPort.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/ReadOnlyFilePort.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"
#include "services/modFuncsCombos.h"

namespace {

// Longest title taken from an event's or enhancement's text; a text of 80 characters is cut to its
// first 50, a shorter one is kept whole.
constexpr int kTitleLength = 50;

// Returned by reference, so the setters below write straight into the shared program state.
ItemSelection& selection()
{
    return ProgramState::current().SelectedItem;
}

void beep()
{
    FeedbackPort::current().beep();
}

void refresh()
{
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
}

bool isGoal(qint32 type)
{
    return type == ItemTypeCode::Goal;
}

bool isEvent(qint32 type)
{
    return type == ItemTypeCode::Task || type == ItemTypeCode::Appointment;
}

// Relies on the codes of creed, question and stimulant lying next to each other, with creed lowest
// and stimulant highest.
bool isEnhancement(qint32 type)
{
    return type >= ItemTypeCode::Creed && type <= ItemTypeCode::Stimulant;
}

// A fresh object of the item's class, loaded from the selection.
template <class Item>
Item loaded()
{
    Item item;
    // Defaults go in first, so that they cannot overwrite the file and Id that Load needs.
    item.SetDefaults();
    item.FileName = selection().FileName;
    item.Id = selection().Id;
    item.Load();
    return item;
}

// Runs `op` on the selected goal, task or appointment, creed, question or
// stimulant, loaded as its own class, and answers what `op` answers.
template <class Op>
auto onLoaded(qint32 type, Op&& op)
{
    // The caller must have checked the type already: whatever is neither goal nor event is loaded
    // as an enhancement. All three calls of op must return the same type, since the function's
    // return type is deduced from them.
    if (isGoal(type))
        return op(loaded<cGoal>());
    if (isEvent(type))
        return op(loaded<cEvent>());
    return op(loaded<cEnhancement>());
}

// Asks for a priority for the item; answers whether one was chosen and
// saved. The same priority as before still counts as chosen.
template <class Item>
bool choosePriority(Item& item)
{
    const qint32 chosen = modFuncs::SelectPriority(item.PriorityId, item.FileName);
    // A negative answer means that nothing was chosen, and the item is left unsaved.
    if (chosen < 0)
        return false;
    item.PriorityId = chosen;
    item.Update();
    return true;
}

} // namespace

cCurItem& cCurItem::instance()
{
    // Held by the current ProgramState, as the selection is, so the two belong to the same state.
    return ProgramState::current().Objects.get<cCurItem>();
}

qint32 cCurItem::CurType() const { return selection().CurType; }
void cCurItem::SetCurType(qint32 type) { selection().CurType = type; }
qint32 cCurItem::Id() const { return selection().Id; }
void cCurItem::SetId(qint32 id) { selection().Id = id; }
QString cCurItem::FileName() const { return selection().FileName; }
void cCurItem::SetFileName(const QString& path) { selection().FileName = path; }
short cCurItem::Filetype() const { return selection().FileType; }
void cCurItem::SetFiletype(short kind) { selection().FileType = kind; }

// Beeps on refusal, so callers test the item type first: a command that does not apply to the type
// then returns silently, without asking about the file.
bool cCurItem::MayChange() const
{
    if (!ReadOnlyFilePort::IsFileReadOnly(FileName()))
        return true;
    beep();
    return false;
}

void cCurItem::Load()
{
    const qint32 type = CurType();
    // The terms come from the open routine, even when the selected item is in another file.
    const RoutineTerms terms = OpenRoutinePort::current().Terms();
    // Objectives and goals are both loaded as cGoal. The missing parent, not the type code,
    // decides which of the two terms is shown.
    if (type == ItemTypeCode::Objective || isGoal(type)) {
        const cGoal goal = loaded<cGoal>();
        ParentId = goal.ParentId;
        ADate = goal.ADate;
        Status = goal.Status;
        IsArchived = goal.IsArchived;
        Title = goal.Title;
        Sound = goal.Sound;
        Video = goal.Video;
        Link = goal.Link;
        Terminology = goal.ParentId == 0 ? terms.Objective : terms.Goal;
        IsPerformanceTrack = false;
    } else if (isEvent(type)) {
        const cEvent event = loaded<cEvent>();
        ADate = event.ADate;
        Status = event.Status;
        IsArchived = event.IsArchived;
        Title = event.Contents.left(kTitleLength);
        IsPerformanceTrack = false;
        // The performance track flag is kept on the recurrence, so a recurring event needs a
        // second load, by the event's Id. It was set to false just before, which is the answer for
        // an event that does not recur.
        if (event.IsRecurrence) {
            cRecurrence recurrence;
            recurrence.SetDefaults();
            recurrence.FileName = event.FileName;
            recurrence.EventId = event.Id;
            recurrence.LoadFromEventId();
            IsPerformanceTrack = recurrence.PerformanceTrack;
        }
        // Emptied so that the media of an item loaded earlier do not stay behind.
        Sound.clear();
        Video.clear();
        Link.clear();
        Terminology = type == ItemTypeCode::Task ? terms.Task : terms.Appointment;
    } else if (isEnhancement(type)) {
        const cEnhancement enhancement = loaded<cEnhancement>();
        Status = enhancement.Status;
        IsArchived = enhancement.IsArchived;
        Title = enhancement.Enhancement.left(kTitleLength);
        Sound = enhancement.Sound;
        Video = enhancement.Video;
        Link = enhancement.Link;
        Terminology = type == ItemTypeCode::Creed      ? terms.Creed
                      : type == ItemTypeCode::Question ? terms.Question
                                                       : terms.Stimulant;
        IsPerformanceTrack = false;
    } else if (type == ItemTypeCode::JournalEntry) {
        cJournal entry;
        entry.SetDefaults();
        entry.FileName = FileName();
        entry.Id = Id();
        entry.LoadFromId();
        ADate = entry.EntryDate;
        // A journal entry is always reported as active and not archived, with its date as the
        // title.
        Status = ItemStatus::Active;
        IsArchived = false;
        Title = modFuncs::FormatShortDate(entry.EntryDate);
        Sound.clear();
        Video.clear();
        Link.clear();
        IsPerformanceTrack = false;
        Terminology = cTranslator().GetContents(QStringLiteral("JournalEntryTerm"));
    }
}

// Leaves the selection on no item but still with a usable file, that of the open routine.
void cCurItem::Clear()
{
    SetCurType(ItemTypeCode::None);
    SetId(0);
    SetFileName(OpenRoutinePort::current().FileName());
}

void cCurItem::Edit()
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        beep();
        return;
    }
    // The type test stands to the left of the ||, so MayChange and its beep are reached only for a
    // type that can be edited.
    if (!(isGoal(type) || isEvent(type) || isEnhancement(type)) || !MayChange())
        return;
    bool confirmed = false;
    if (isGoal(type))
        confirmed = loaded<cGoal>().Edit();
    else if (isEvent(type))
        confirmed = loaded<cEvent>().Edit();
    else
        confirmed = loaded<cEnhancement>().Edit(false);
    // A dialog that was not confirmed causes no refresh.
    if (confirmed)
        refresh();
}

void cCurItem::ViewAnswers()
{
    // The answers are edited in the question's own editor.
    if (CurType() != ItemTypeCode::Question || !MayChange())
        return;
    if (loaded<cEnhancement>().Edit(true))
        refresh();
}

void cCurItem::Delete()
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        beep();
        return;
    }
    if (!(isGoal(type) || isEvent(type) || isEnhancement(type)) || !MayChange())
        return;
    // The lambda is generic because the item arrives as a cGoal, a cEvent or a cEnhancement.
    const bool deleted = onLoaded(type, [](auto&& item) { return item.Delete(); });
    if (deleted) {
        // Cleared before the refresh, so the selection no longer names the deleted item when the
        // windows redraw.
        Clear();
        refresh();
    }
}

void cCurItem::Archive()
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        beep();
    } else if ((isGoal(type) || isEvent(type) || isEnhancement(type)) && MayChange()) {
        onLoaded(type, [](auto&& item) { item.Archive(); });
    }
    // An import file's tree shows the archive flag too.
    if (Filetype() != 0)
        refresh();
}

void cCurItem::Unarchive()
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        beep();
    } else if ((isGoal(type) || isEvent(type) || isEnhancement(type)) && MayChange()) {
        onLoaded(type, [](auto&& item) { item.Unarchive(); });
    }
    // Depends on the file kind alone, so it also runs after a beep or a refusal, as in Archive.
    if (Filetype() != 0)
        refresh();
}

void cCurItem::Activate()
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        beep();
        return;
    }
    if (!(isGoal(type) || isEvent(type) || isEnhancement(type)) || !MayChange())
        return;
    onLoaded(type, [](auto&& item) { item.Activate(); });
    refresh();
}

void cCurItem::MarkAsCompleted()
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        beep();
        return;
    }
    if (!(isGoal(type) || isEvent(type)) || !MayChange())
        return;
    // Enhancements were turned away above, which leaves only goals and events here.
    if (isGoal(type))
        loaded<cGoal>().MarkAsCompleted();
    else
        loaded<cEvent>().MarkAsCompleted();
    refresh();
}

void cCurItem::MarkAsNotCompleted()
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        beep();
        return;
    }
    // Unlike MarkAsCompleted, this accepts the objective type as well, and loads it as a goal.
    if (type == ItemTypeCode::Objective || isGoal(type)) {
        if (MayChange()) {
            loaded<cGoal>().MarkAsNotCompleted();
            refresh();
        }
        return;
    }
    if (!isEvent(type) || !MayChange())
        return;
    loaded<cEvent>().MarkAsNotCompleted();
    refresh();
}

// Sets the status of the item and of its branch. The item's own row is saved first, then its
// BranchStatus carries the same value on.
void cCurItem::BranchStatus(int status)
{
    if (isGoal(CurType())) {
        if (!MayChange())
            return;
        cGoal goal = loaded<cGoal>();
        goal.Status = short(status);
        goal.Update();
        goal.BranchStatus(status);
        refresh();
        return;
    }
    if (!isEvent(CurType()) || !MayChange())
        return;
    cEvent event = loaded<cEvent>();
    event.Status = short(status);
    event.Update();
    event.BranchStatus(status);
    refresh();
}

void cCurItem::BranchUpcomingStatus(int status)
{
    if (isGoal(CurType())) {
        // The goal itself keeps its status.
        loaded<cGoal>().BranchUpcomingStatus(status);
        refresh();
        return;
    }
    if (!isEvent(CurType()) || !MayChange())
        return;
    cEvent event = loaded<cEvent>();
    // Here the event takes the status itself, in contrast to the goal above.
    event.Status = short(status);
    event.Update();
    event.BranchUpcomingStatus(status);
    refresh();
}

// Sets or clears the archive flag on the item and its branch. Archiving works downwards only,
// while unarchiving also calls BranchUnarchiveParents for what lies above.
void cCurItem::BranchArchive(bool archive)
{
    if (isGoal(CurType())) {
        if (!MayChange())
            return;
        cGoal goal = loaded<cGoal>();
        goal.IsArchived = archive;
        goal.Update();
        goal.BranchArchive(archive);
        if (!archive)
            goal.BranchUnarchiveParents();
        refresh();
        return;
    }
    if (!isEvent(CurType()) || !MayChange())
        return;
    cEvent event = loaded<cEvent>();
    event.IsArchived = archive;
    event.Update();
    // A completed or not completed recurring event has no pending
    // occurrences to take away or give back.
    if (event.Status == ItemStatus::Active && event.IsRecurrence) {
        cRecurrence recurrence;
        recurrence.SetDefaults();
        recurrence.FileName = event.FileName;
        recurrence.EventId = event.Id;
        recurrence.LoadFromEventId();
        // Taken from the event after the load, so the recurrence archives or unarchives with the
        // style of the event it belongs to.
        recurrence.EventStyle = event.EventStyle;
        if (archive)
            recurrence.Archive();
        else
            recurrence.Unarchive();
    }
    // Runs for every event, whether or not the recurrence step above applied.
    event.BranchArchive(archive);
    if (!archive)
        event.BranchUnarchiveParents();
    refresh();
}

void cCurItem::Priority()
{
    const qint32 type = CurType();
    if (!(isGoal(type) || isEvent(type) || isEnhancement(type)) || !MayChange())
        return;
    bool chosen = false;
    if (isGoal(type)) {
        cGoal goal = loaded<cGoal>();
        // choosePriority saves the item itself, so no Update follows here.
        chosen = choosePriority(goal);
    } else if (isEvent(type)) {
        cEvent event = loaded<cEvent>();
        chosen = choosePriority(event);
    } else {
        cEnhancement enhancement = loaded<cEnhancement>();
        chosen = choosePriority(enhancement);
    }
    if (chosen)
        refresh();
}

void cCurItem::BranchPriority()
{
    if (isGoal(CurType())) {
        if (!MayChange())
            return;
        cGoal goal = loaded<cGoal>();
        if (!choosePriority(goal))
            return;
        // The goal already holds the chosen priority, which choosePriority stored in it; if
        // nothing was chosen, the branch is not touched.
        goal.BranchPriority(goal.PriorityId);
        refresh();
        return;
    }
    if (!isEvent(CurType()) || !MayChange())
        return;
    cEvent event = loaded<cEvent>();
    if (!choosePriority(event))
        return;
    event.BranchPriority(event.PriorityId);
    refresh();
}

// Gives the item and its branch one colour from the picker. CurrentColor serves as both input and
// output: it holds the starting colour before Show and the chosen one after it. When Show answers
// false, nothing is saved or refreshed.
void cCurItem::BranchColor()
{
    if (isGoal(CurType())) {
        if (!MayChange())
            return;
        cGoal goal = loaded<cGoal>();
        // A goal's colour starts from its own.
        ColorPickerPort& picker = ColorPickerPort::current();
        picker.CurrentColor = goal.ItemColor;
        if (!picker.Show())
            return;
        goal.ItemColor = picker.CurrentColor;
        goal.Update();
        goal.BranchColor(goal.ItemColor);
        refresh();
        return;
    }
    if (!isEvent(CurType()) || !MayChange())
        return;
    cEvent event = loaded<cEvent>();
    // The picker starts from the colour of its last use.
    ColorPickerPort& picker = ColorPickerPort::current();
    if (!picker.Show())
        return;
    event.ItemColor = picker.CurrentColor;
    event.Update();
    event.BranchColor(event.ItemColor);
    refresh();
}

// Reads the program's shared FirstCopy record, not the current selection.
qint32 cCurItem::CopyItemId() const
{
    return ProgramState::current().FirstCopy.CopyItemId;
}

qint16 cCurItem::CopyItemType() const
{
    return ProgramState::current().FirstCopy.CopyItemType;
}

// Passes the selection to the clipboard when its type lies from lowest to highest, both included.
// No selection beeps, whereas a type outside the range is ignored without a sound.
void cCurItem::ToClipboard(qint16 action, qint32 lowest, qint32 highest)
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        beep();
        return;
    }
    if (type < lowest || type > highest)
        return;
    cVTClipboard::instance().ActionTaken(Id(), qint16(type), FileName(), action);
}

void cCurItem::Cut()
{
    ToClipboard(cVTClipboard::Cut, ItemTypeCode::Goal, ItemTypeCode::Stimulant);
}

void cCurItem::Copy()
{
    // The upper bound reaches ImportFile, so a selected import file can be copied, while Cut stops
    // at Stimulant and ignores it.
    ToClipboard(cVTClipboard::Copy, ItemTypeCode::Goal, ItemTypeCode::ImportFile);
}

void cCurItem::CopyItem()
{
    ToClipboard(cVTClipboard::CopyItem, ItemTypeCode::Goal, ItemTypeCode::Stimulant);
}

void cCurItem::CopyBranch()
{
    ToClipboard(cVTClipboard::CopyBranch, ItemTypeCode::Goal, ItemTypeCode::Stimulant);
}

void cCurItem::Paste()
{
    // Paste sends the current selection just as the other commands do; only the action code tells
    // the clipboard that this is a paste.
    ToClipboard(cVTClipboard::Paste, ItemTypeCode::Goal, ItemTypeCode::ImportFile);
}
