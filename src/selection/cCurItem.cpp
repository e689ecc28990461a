/*
 * Keeps what the program knows of the selected item and runs the user's commands on it. The
 * selection itself (type, id, file and file kind) lives in ProgramState, while this object caches
 * descriptive fields such as the title and status, which Load fills from the stored row. Most
 * commands pass a generic lambda to RunOnLoaded, which checks the type and the file, loads the row
 * as the matching class and runs the lambda on it. A command that changed something then reads the
 * cache again where it may be stale, and refreshes the windows. The clipboard commands load
 * nothing and pass only the selection's id, type and file on.
 */
#include "selection/cCurItem.h"
#include "engine/Occurrences.h"

#include "items/ItemRef.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "routine/EventBranch.h"
#include "routine/GoalBranch.h"
#include "routine/cVTClipboard.h"
#include "journal/cJournal.h"
#include "platform/ColorPickerPort.h"
#include "platform/FeedbackPort.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"
#include "services/modFuncsCombos.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/ReadOnlyFilePort.h"
#include "services/UserAction.h"
#include "items/ItemAction.h"

#include <type_traits>

namespace {

// Longest title taken from an event's or enhancement's text, in characters; shorter text stays
// whole. A goal's own title is not cut.
constexpr int kTitleLength = 50;

// The commands of a loaded item: a goal's and an event's work on its
// branch; a success item has none and answers them itself.
GoalBranch commandsOf(cGoal& goal)
{
    return GoalBranch(goal);
}

EventBranch commandsOf(cEvent& event)
{
    return EventBranch(event);
}

cEnhancement& commandsOf(cEnhancement& item)
{
    return item;
}

// Answers a reference, so the setters below write straight into the shared program state.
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

// Objective is not counted here; callers that accept it as well test for it separately.
bool isGoal(qint32 type)
{
    return type == ItemTypeCode::Goal;
}

bool isEvent(qint32 type)
{
    return type == ItemTypeCode::Task || type == ItemTypeCode::Appointment;
}

bool isEnhancement(qint32 type)
{
    // The range test holds only while the codes from Creed to Stimulant belong to enhancements
    // alone.
    return type >= ItemTypeCode::Creed && type <= ItemTypeCode::Stimulant;
}

// The selected item as the loader names it.
ItemRef selected()
{
    return {selection().FileName, short(selection().CurType), selection().Id};
}

// The kind of a selection's file: 1 the open routine's, 2 an import file's.
short kindOfFile(const QString& file)
{
    // The paths are compared as text, so the open routine's path in another spelling or letter
    // case counts as an import file.
    return file == OpenRoutinePort::current().FileName() ? 1 : 2;
}

// Bits of ItemTypeCode, for the kinds of item a command takes.
constexpr unsigned kindOf(qint32 type)
{
    // Type 3, for example, gives the bit 8. The shift is defined for types 0 to 31 only, which
    // takes() checks before it calls this with a type known at run time.
    return 1u << type;
}
constexpr unsigned kGoal = kindOf(ItemTypeCode::Goal);
constexpr unsigned kObjectiveOrGoal = kindOf(ItemTypeCode::Objective) | kGoal;
constexpr unsigned kEvents = kindOf(ItemTypeCode::Task) | kindOf(ItemTypeCode::Appointment);
constexpr unsigned kEnhancements =
    kindOf(ItemTypeCode::Creed) | kindOf(ItemTypeCode::Question) | kindOf(ItemTypeCode::Stimulant);
constexpr unsigned kItems = kGoal | kEvents | kEnhancements;

bool takes(unsigned kinds, qint32 type)
{
    // The range is tested first because a shift by a negative number or by 32 and more is
    // undefined. Type 0 is refused whatever the set holds.
    return type > 0 && type < 32 && (kinds & kindOf(type)) != 0;
}

// Loads the selection as an `Item` and runs `op` on it; an `op` that answers
// nothing counts as done.
template <class Item, class Op>
bool runOn(Op& op)
{
    // The item is loaded anew for each command, so `op` works on the stored row and not on the
    // cached fields of the selection.
    Item item = LoadItem<Item>(selected());
    if constexpr (std::is_void_v<std::invoke_result_t<Op&, Item&>>) {
        op(item);
        return true;
    } else {
        return op(item);
    }
}

// This overload is preferred to the template below for an enhancement, whose Edit takes a flag:
// false here, true when ViewAnswers opens the question's answers.
bool edit(cEnhancement& enhancement)
{
    return enhancement.Edit(false);
}

template <class Item>
bool edit(Item& item)
{
    return item.Edit();
}

// Asks for a priority for the item; answers whether one was chosen and
// saved. The same priority as before still counts as chosen.
template <class Item>
bool choosePriority(Item& item)
{
    const qint32 chosen = modFuncs::SelectPriority(item.PriorityId, item.FileName);
    // A negative answer means that no priority was chosen; nothing has been changed yet.
    if (chosen < 0)
        return false;
    // Kept so that a failed action can put the old priority back and the object in memory does not
    // claim one that was not stored.
    const qint32 before = item.PriorityId;
    item.PriorityId = chosen;
    UserAction action(UserAction::Repeat::WritesTheSame, item.FileName, cTranslator().GetContents(QStringLiteral("UserAction.Priority")));
    action.Run([&] { item.Update(); });
    if (!action.Finish()) {
        item.PriorityId = before;
        return false;
    }
    return true;
}

// Sets the item's own flag for a branch archive. A completed or not
// completed recurring event has no pending occurrences to take away; a goal
// has none of its own; coming out, only an event that was archived has its
// occurrences rebuilt.
void setArchiveFlag(cGoal& goal, bool archive)
{
    goal.IsArchived = archive;
    goal.Update();
}

void setArchiveFlag(cEvent& event, bool archive)
{
    if (!archive) {
        // Coming out of the archive is left wholly to EventBranch; the flag is neither set nor
        // stored here.
        EventBranch(event).ComeOutOfArchive();
        return;
    }
    event.IsArchived = true;
    event.Update();
    if (event.Status == ItemStatus::Active && event.IsRecurrence)
        Occurrences::Archive(event.LoadedRecurrence());
}

// A command that writes the item and its branch stores every row of it in
// one action, or none: a failure halfway leaves no branch half-changed.
template <class Item, class Command>
bool wholly(Item& item, Command&& command)
{
    // Answers whether the action was stored. A caller that changed the item beforehand needs this
    // to put its old value back.
    return ItemAction::Run(item, command);
}

// A goal's or an event's command may write more than its own row (its
// occurrences, the goals above it): one action for those; the other kinds
// write their one row.
template <class Item, class Command>
void asOneAction(Item& item, Command&& command)
{
    // Decided at compile time by the item's class. The answer of wholly is not passed on, so a
    // lambda built on this answers nothing, runOn counts it as done, and the caller reads the row
    // again.
    if constexpr (std::is_same_v<Item, cGoal> || std::is_same_v<Item, cEvent>)
        wholly(item, command);
    else
        command();
}

// A goal's colour starts from its own; an event's from the picker's last
// use.
void startPicker(ColorPickerPort& picker, const cGoal& goal)
{
    picker.CurrentColor = goal.ItemColor;
}

// Leaves the picker's CurrentColor alone; the overload exists so that the generic lambda in
// BranchColor compiles for both classes.
void startPicker(ColorPickerPort&, const cEvent&) {}

} // namespace

cCurItem& cCurItem::instance()
{
    return ProgramState::current().Objects.get<cCurItem>();
}

// These accessors touch the shared selection only. After a setter the cached fields still describe
// the earlier item until Load runs.
qint32 cCurItem::CurType() const { return selection().CurType; }
void cCurItem::SetCurType(qint32 type) { selection().CurType = type; }
qint32 cCurItem::Id() const { return selection().Id; }
void cCurItem::SetId(qint32 id) { selection().Id = id; }
QString cCurItem::FileName() const { return selection().FileName; }
void cCurItem::SetFileName(const QString& path) { selection().FileName = path; }
short cCurItem::Filetype() const { return selection().FileType; }
void cCurItem::SetFiletype(short kind) { selection().FileType = kind; }

// Changes the file and its kind together so that they agree. The type and id stay as they were,
// and nothing is loaded.
void cCurItem::SelectFile(const QString& file)
{
    SetFileName(file);
    SetFiletype(kindOfFile(file));
}

void cCurItem::Select(const ItemRef& ref)
{
    Select(ref, kindOfFile(ref.File));
}

void cCurItem::Select(const ItemRef& ref, short fileKind)
{
    // All four parts must be set before Load, which finds the row through them.
    SetFileName(ref.File);
    SetFiletype(fileKind);
    // An objective is stored under the type Goal, so commands that take only kGoal accept it too.
    // What still tells it apart is its ParentId of 0.
    SetCurType(ref.Kind == ItemTypeCode::Objective ? ItemTypeCode::Goal : ref.Kind);
    SetId(ref.Id);
    Load();
}

bool cCurItem::MayChange() const
{
    // Asked anew for each command. A refusal is heard as a beep, so callers need not report it
    // themselves.
    if (!ReadOnlyFilePort::IsFileReadOnly(FileName()))
        return true;
    beep();
    return false;
}

// Reads the selected row and copies its descriptive fields into the cache, choosing the class by
// type. A type that no branch names leaves the cache untouched. ParentId is written for goals
// only, and ADate is not written for enhancements, so read those fields only for the types that
// set them.
void cCurItem::Load()
{
    const qint32 type = CurType();
    const RoutineTerms terms = OpenRoutinePort::current().Terms();
    if (type == ItemTypeCode::Objective || isGoal(type)) {
        const cGoal goal = LoadItem<cGoal>(selected());
        ParentId = goal.ParentId;
        ADate = goal.ADate;
        Status = goal.Status;
        IsArchived = goal.IsArchived;
        Title = goal.Title;
        Sound = goal.Sound;
        Video = goal.Video;
        Link = goal.Link;
        // A goal without a parent is the top of its tree and takes the routine's word for an
        // objective; one below it takes the word for a goal.
        Terminology = goal.ParentId == 0 ? terms.Objective : terms.Goal;
        IsPerformanceTrack = false;
    } else if (isEvent(type)) {
        const cEvent event = LoadItem<cEvent>(selected());
        ADate = event.ADate;
        Status = event.Status;
        IsArchived = event.IsArchived;
        Title = event.Contents.left(kTitleLength);
        // Only a recurring event has a recurrence to ask, so the flag starts as false and the
        // recurrence is loaded just for those.
        IsPerformanceTrack = false;
        if (event.IsRecurrence)
            IsPerformanceTrack = event.LoadedRecurrence().PerformanceTrack;
        // Events fill none of these three, so they are emptied lest the previous selection's
        // sound, video or link remain.
        Sound.clear();
        Video.clear();
        Link.clear();
        Terminology = type == ItemTypeCode::Task ? terms.Task : terms.Appointment;
    } else if (isEnhancement(type)) {
        const cEnhancement enhancement = LoadItem<cEnhancement>(selected());
        Status = enhancement.Status;
        IsArchived = enhancement.IsArchived;
        Title = enhancement.Enhancement.left(kTitleLength);
        Sound = enhancement.Sound;
        Video = enhancement.Video;
        Link = enhancement.Link;
        // isEnhancement has let only the range from Creed to Stimulant through, so what is neither
        // a creed nor a question takes the stimulant's word.
        Terminology = type == ItemTypeCode::Creed      ? terms.Creed
                      : type == ItemTypeCode::Question ? terms.Question
                                                       : terms.Stimulant;
        IsPerformanceTrack = false;
    } else if (type == ItemTypeCode::JournalEntry) {
        const cJournal entry = LoadItem<cJournal>(selected());
        ADate = entry.EntryDate;
        // The status and archive mark of a journal entry are fixed values, not read from its row;
        // its title is its date in short form.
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

// Leaves nothing selected and points the file back at the open routine. The cached fields keep
// their last values, so test the type before using them.
void cCurItem::Clear()
{
    SetCurType(ItemTypeCode::None);
    SetId(0);
    SetFileName(OpenRoutinePort::current().FileName());
}

// The common gate of the commands: it answers false when nothing is selected, the type is not
// taken or the file is read-only, and otherwise what `op` answers. `kinds` is a template argument
// so that it can also decide which classes are compiled.
template <unsigned kinds, class Op>
bool cCurItem::RunOnLoaded(Op&& op, WhenNothing nothing)
{
    const qint32 type = CurType();
    if (type == ItemTypeCode::None) {
        if (nothing == WhenNothing::Beeps)
            beep();
        return false;
    }
    // The type is tested first, so a command that does not apply to the item stays silent; only
    // one that does apply can beep for a read-only file.
    if (!takes(kinds, type) || !MayChange())
        return false;
    // Only the classes a command takes are compiled for it.
    if constexpr ((kinds & kObjectiveOrGoal) != 0) {
        if (takes(kObjectiveOrGoal, type))
            return runOn<cGoal>(op);
    }
    if constexpr ((kinds & kEvents) != 0) {
        if (isEvent(type))
            return runOn<cEvent>(op);
    }
    if constexpr ((kinds & kEnhancements) != 0) {
        // A narrower set has already been enforced above: with only Question taken, a creed never
        // gets this far.
        if (isEnhancement(type))
            return runOn<cEnhancement>(op);
    }
    return false;
}

void cCurItem::reloadAndRefresh()
{
    // The selection's cached state (archive mark, status, text) is what the
    // menus offer their commands by: read it again before they are updated.
    Load();
    refresh();
}

void cCurItem::Edit()
{
    // A false answer from the editor skips both the reload and the refresh.
    if (RunOnLoaded<kItems>([](auto& item) { return edit(item); }))
        reloadAndRefresh();
}

void cCurItem::ViewAnswers()
{
    // The answers are edited in the question's own editor.
    const auto answers = [](cEnhancement& question) { return question.Edit(true); };
    // Only the windows are refreshed; the cached fields are not read again here. With nothing
    // selected the command stays silent instead of beeping.
    if (RunOnLoaded<kindOf(ItemTypeCode::Question)>(answers, WhenNothing::DoesNothing))
        refresh();
}

void cCurItem::Delete()
{
    if (RunOnLoaded<kItems>([](auto& item) { return commandsOf(item).Delete(); })) {
        // The selection is cleared before the refresh, because its row is gone and the windows
        // must not look it up again. For the same reason there is no Load here.
        Clear();
        refresh();
    }
}

void cCurItem::Archive()
{
    RunOnLoaded<kItems>([](auto& item) { asOneAction(item, [&] { commandsOf(item).Archive(); }); });
    // An import file's tree shows the archive flag too.
    if (Filetype() != 0)
        reloadAndRefresh();
}

void cCurItem::Unarchive()
{
    RunOnLoaded<kItems>([](auto& item) { asOneAction(item, [&] { commandsOf(item).Unarchive(); }); });
    if (Filetype() != 0)
        reloadAndRefresh();
}

void cCurItem::Activate()
{
    // The lambda answers nothing, so the reload follows whenever the command was let through.
    if (RunOnLoaded<kItems>([](auto& item) { asOneAction(item, [&] { commandsOf(item).Activate(); }); }))
        reloadAndRefresh();
}

void cCurItem::MarkAsCompleted()
{
    // Enhancements are left out: they have no completed state to set here, and the command passes
    // them by in silence.
    if (RunOnLoaded<kGoal | kEvents>([](auto& item) { asOneAction(item, [&] { commandsOf(item).MarkAsCompleted(); }); }))
        reloadAndRefresh();
}

void cCurItem::MarkAsNotCompleted()
{
    // The type Objective is accepted here as well. Select never stores it, so it can only come
    // from SetCurType.
    if (RunOnLoaded<kObjectiveOrGoal | kEvents>(
            [](auto& item) { asOneAction(item, [&] { commandsOf(item).MarkAsNotCompleted(); }); }))
        reloadAndRefresh();
}

void cCurItem::BranchStatus(int status)
{
    const auto branchStatus = [status](auto& item) {
        wholly(item, [&] {
            // The item's own row is written before the walk through its branch, both inside the
            // one action. The field holds a short, while the branch gets the status as it was
            // passed.
            item.Status = short(status);
            item.Update();
            commandsOf(item).BranchStatus(status);
        });
    };
    if (RunOnLoaded<kGoal | kEvents>(branchStatus, WhenNothing::DoesNothing))
        reloadAndRefresh();
}

void cCurItem::BranchUpcomingStatus(int status)
{
    if (isGoal(CurType())) {
        // The goal itself keeps its status, and its walk changes nothing.
        cGoal goal = LoadItem<cGoal>(selected());
        wholly(goal, [&] { GoalBranch(goal).BranchUpcomingStatus(status); });
        reloadAndRefresh();
        return;
    }
    // Goals have returned above, so only tasks and appointments arrive here, and the lambda can
    // name cEvent. Unlike a goal, the event takes the new status itself.
    const auto upcomingStatus = [status](cEvent& event) {
        wholly(event, [&] {
            event.Status = short(status);
            event.Update();
            EventBranch(event).BranchUpcomingStatus(status);
        });
    };
    if (RunOnLoaded<kEvents>(upcomingStatus, WhenNothing::DoesNothing))
        reloadAndRefresh();
}

void cCurItem::BranchArchive(bool archive)
{
    const auto branchArchive = [archive](auto& item) {
        wholly(item, [&] {
            setArchiveFlag(item, archive);
            // For a goal or an event commandsOf answers a temporary; binding it to `auto&&` keeps
            // it alive for both calls below.
            auto&& branch = commandsOf(item);
            branch.BranchArchive(archive);
            // Only coming out of the archive also walks upwards, to the item's parents; archiving
            // leaves them as they are.
            if (!archive)
                branch.BranchUnarchiveParents();
        });
    };
    if (RunOnLoaded<kGoal | kEvents>(branchArchive, WhenNothing::DoesNothing))
        reloadAndRefresh();
}

void cCurItem::Priority()
{
    // choosePriority answers false for a cancelled choice or a failed save, and the windows are
    // then left as they are.
    if (RunOnLoaded<kItems>([](auto& item) { return choosePriority(item); }, WhenNothing::DoesNothing))
        reloadAndRefresh();
}

void cCurItem::BranchPriority()
{
    const auto branchPriority = [](auto& item) {
        const qint32 chosen = modFuncs::SelectPriority(item.PriorityId, item.FileName);
        if (chosen < 0)
            return false;
        const qint32 before = item.PriorityId;
        item.PriorityId = chosen;
        // The item and its branch are stored together. If the item had priority 2, 5 was chosen
        // and the action fails, the item goes back to 2 and the false answer skips the reload.
        const bool stored = wholly(item, [&] {
            item.Update();
            commandsOf(item).BranchPriority(chosen);
        });
        if (!stored)
            item.PriorityId = before;
        return stored;
    };
    if (RunOnLoaded<kGoal | kEvents>(branchPriority, WhenNothing::DoesNothing))
        reloadAndRefresh();
}

void cCurItem::BranchColor()
{
    const auto branchColor = [](auto& item) {
        ColorPickerPort& picker = ColorPickerPort::current();
        // CurrentColor works both ways: it holds the starting colour before Show and the chosen
        // one after it. A false answer from Show leaves the item unchanged.
        startPicker(picker, item);
        if (!picker.Show())
            return false;
        item.ItemColor = picker.CurrentColor;
        wholly(item, [&] {
            item.Update();
            commandsOf(item).BranchColor(item.ItemColor);
        });
        return true;
    };
    if (RunOnLoaded<kGoal | kEvents>(branchColor, WhenNothing::DoesNothing))
        refresh();
}

// Reads the first copy kept in ProgramState, which is separate from the current selection.
qint32 cCurItem::CopyItemId() const
{
    return ProgramState::current().FirstCopy.CopyItemId;
}

qint16 cCurItem::CopyItemType() const
{
    return ProgramState::current().FirstCopy.CopyItemType;
}

// Hands the selection to the clipboard with the action to take. Both bounds are included, so the
// test depends on the numeric order of the type codes. Nothing selected gives a beep; a type
// outside the bounds is passed over in silence.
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
    // The upper bound is ImportFile, so a selected import file can be copied, whereas Cut,
    // CopyItem and CopyBranch stop at Stimulant.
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
    // The id, type and file passed here are those of the item selected at the time of pasting, not
    // of the one copied earlier. The bounds are the same as for Copy.
    ToClipboard(cVTClipboard::Paste, ItemTypeCode::Goal, ItemTypeCode::ImportFile);
}
