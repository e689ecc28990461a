#include "selection/cCurOcc.h"

#include "engine/OccurrenceStore.h"
#include "engine/Occurrences.h"
#include "items/CalendarItemKey.h"
#include "items/ItemAction.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "items/ItemViewerPort.h"
#include "items/PerformanceGraphPort.h"
#include "items/RollOverDate.h"
#include "items/TreeNodeKey.h"
#include "routine/EventBranch.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "services/MainWindowPort.h"
#include "services/cWindow.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>

namespace {

OccurrenceSelection& selection()
{
    return ProgramState::current().SelectedOccurrence;
}

DayNumber today()
{
    return ProgramState::current().TodayDate;
}

QString routineFile()
{
    return OpenRoutinePort::current().FileName();
}

void refresh(int windowType)
{
    cWindow::instance().RefreshAllWindows(windowType);
}

// What the key names: its letter and id, taken before anything is done.
struct Target {
    enum Kind { Nothing, Appointment, Task, Stored, Predicted };
    Kind kind = Nothing;
    qint32 id = 0;

    bool isEvent() const { return kind == Appointment || kind == Task; }
    // The window type of a redraw after the item itself changed.
    int windowType() const { return isEvent() ? cWindow::AllWindows : cWindow::DataWindow; }
};

Target resolve(const QString& key)
{
    const CalendarItemKey::Item item = CalendarItemKey::Read(key);
    Target t;
    switch (item.kind) {
    case CalendarItemKey::Kind::Nothing: return t;
    case CalendarItemKey::Kind::Appointment: t.kind = Target::Appointment; break;
    case CalendarItemKey::Kind::Task: t.kind = Target::Task; break;
    case CalendarItemKey::Kind::StoredOccurrence: t.kind = Target::Stored; break;
    case CalendarItemKey::Kind::PredictedOccurrence: t.kind = Target::Predicted; break;
    }
    t.id = item.id;
    return t;
}

// Loads the routine's row `id`. A row that has gone beeps in the load and
// answers nothing.
template <class Row>
std::optional<Row> loadRow(qint32 id)
{
    Row row;
    if (!LoadItem(ItemRef{routineFile(), ItemTypeCode::None, id}, row))
        return std::nullopt;
    return row;
}

std::optional<cEvent> loadEvent(qint32 id)
{
    return loadRow<cEvent>(id);
}

std::optional<cOccurrence> loadOccurrence(qint32 id)
{
    return loadRow<cOccurrence>(id);
}

// A recurrence is found by its event's id, which no ItemRef names.
std::optional<cRecurrence> loadRecurrence(qint32 eventId)
{
    cRecurrence recurrence =
        LoadItem<cRecurrence>(ItemRef{routineFile(), ItemTypeCode::None, eventId}, LoadKey::EventId);
    if (recurrence.Id == -1)
        return std::nullopt;
    return recurrence;
}

// The event of the item: the event itself, or the stored occurrence's.
// The stored occurrence a calendar item stands for; nothing for an event
// or a predicted occurrence.
std::optional<cOccurrence> storedOccurrence(const Target& t)
{
    if (t.kind != Target::Stored)
        return std::nullopt;
    return loadOccurrence(t.id);
}

std::optional<cEvent> eventOf(const Target& t)
{
    if (t.kind != Target::Stored)
        return loadEvent(t.id);
    const std::optional<cOccurrence> occurrence = loadOccurrence(t.id);
    if (!occurrence)
        return std::nullopt;
    return loadEvent(occurrence->EventId);
}

template <class Row>
constexpr bool isEventRow = std::is_same_v<std::decay_t<Row>, cEvent>;

// Runs `op` on the item itself, the event of an "A" or "T" key or the stored
// occurrence of an "O" key, and redraws what the change reaches when `op`
// answers true (or nothing). A row that has gone and any other key do
// nothing.
template <class Op>
void onItself(const Target& t, Op&& op)
{
    const auto run = [&](auto& item) {
        if constexpr (std::is_void_v<decltype(op(item))>) {
            op(item);
            refresh(t.windowType());
        } else if (op(item)) {
            refresh(t.windowType());
        }
    };
    if (t.isEvent()) {
        if (std::optional<cEvent> event = loadEvent(t.id))
            run(*event);
    } else if (t.kind == Target::Stored) {
        if (std::optional<cOccurrence> occurrence = loadOccurrence(t.id))
            run(*occurrence);
    }
}

// The predicted occurrences' stores told "perhaps", for each file; what it
// keeps of the routine ends when the routine is closed.
struct PredictedTicket {
    UnsureAction ticket;
};
UnsureAction& predictedTicket()
{
    return ProgramState::current().Objects.get<PredictedTicket>().ticket;
}

bool addRow(cOccurrence& row)
{
    row.AddToDatabase();
    return row.Id > 0;
}

// Stores the predicted occurrence of the event t.id on the selection's date
// as a row: the predicted row with the command's own values, handed to
// `store`, taking over the export links of that date. Nothing is stored
// when the event or its recurrence has gone.
bool storePredicted(const Target& t, const std::function<void(cOccurrence&)>& ownValues,
                    const std::function<bool(cOccurrence&)>& store = {})
{
    const std::optional<cEvent> event = loadEvent(t.id);
    if (!event)
        return false;
    const std::optional<cRecurrence> recurrence = loadRecurrence(event->Id);
    if (!recurrence)
        return false;
    cOccurrence row = OccurrenceStore::PredictedRow(*event, *recurrence, selection().ADate);
    ownValues(row);
    if (store)
        return OccurrenceStore::TakeOverLinks(row, store);
    // The new row and the export links it takes over, in one action, run
    // with the ticket of the calendar's commands: a pattern date's row told
    // "perhaps" and found stored is not added again.
    UserAction action(predictedTicket(), row.FileName, ItemAction::Name(row), UserAction::FileKind::Routine,
                      QStringLiteral("%1|%2").arg(row.EventId).arg(row.OrigADate));
    if (action.AlreadyStored())
        return action.Finish();
    bool stored = false;
    action.Run([&] { stored = OccurrenceStore::TakeOverLinks(row, addRow); });
    action.KeepsRow(row.Id);
    return action.Finish() && stored;
}

// The next occurrence of the task after the stored occurrence: after the
// later of where it stands and the pattern date it stands for, so a row
// moved before its pattern date does not find itself again.
// The task's next pending occurrence, on its first free pattern date after
// the given one.
void continueTaskChain(int eventId, DayNumber after)
{
    std::optional<cRecurrence> recurrence = loadRecurrence(eventId);
    if (!recurrence)
        return;
    recurrence->EventStyle = ItemTypeCode::Task;
    Occurrences::CreateNextTask(*recurrence, after);
}

void continueTaskChain(const cOccurrence& occurrence)
{
    continueTaskChain(occurrence.EventId, std::max(occurrence.ADate, occurrence.OrigADate));
}

bool isPendingTaskOccurrence(const cOccurrence& o)
{
    return o.OccStyle == ItemTypeCode::Task && o.IsNextTaskOccurrence && !o.IsDeleted
        && o.Status == ItemStatus::Active;
}

// A new task or appointment under the item's event, given to the editor.
// Once stored, the success tree, drawn again by the refresh, shows where it
// went: its node under the event's.
void createUnder(const Target& t, short style, DayNumber date, std::optional<short> startMinutes)
{
    const std::optional<cEvent> source = eventOf(t);
    if (!source)
        return;
    cEvent created;
    created.SetDefaults();
    created.FileName = routineFile();
    created.Contents = source->Contents;
    created.ADate = date;
    if (startMinutes)
        created.SetStartTimeMinutes(*startMinutes);
    created.ParentId = source->Id;
    created.ParentType = source->EventStyle;
    created.EventStyle = style;
    created.Notes = source->Notes;
    if (!created.Add())
        return;
    refresh(cWindow::AllWindows);
    const char16_t letter = style == ItemTypeCode::Task ? TreeNodeLetter::Task : TreeNodeLetter::Appointment;
    MainWindowPort::current().ShowInTree(TreeNodeKey::Of(letter, created.Id));
}

void convert(const Target& t, short style, DayNumber date, std::optional<short> startMinutes)
{
    const bool toAppointment = style == ItemTypeCode::Appointment;
    onItself(t, [&](auto& item) {
        if constexpr (isEventRow<decltype(item)>)
            item.EventStyle = style;
        else
            item.OccStyle = style;
        item.ADate = date;
        if (toAppointment) {
            item.SetStartTimeMinutes(*startMinutes);
            item.Duration = 15;
        }
        // The item and the events below it that name its kind, in one action.
        ItemAction::Run(item, [&] {
            item.Update();
            if constexpr (isEventRow<decltype(item)>) {
                if (toAppointment)
                    item.ChangeParentTypeOfSupportingEvents(ItemTypeCode::Task, ItemTypeCode::Appointment);
                else
                    item.ChangeParentTypeOfSupportingEvents(ItemTypeCode::Appointment, ItemTypeCode::Task);
            }
        });
    });
    if (t.kind == Target::Predicted) {
        cOccurrence defaults;
        defaults.SetDefaults();
        const bool stored = storePredicted(t, [&](cOccurrence& row) {
            row.OccStyle = style;
            row.ADate = date;
            row.IsException = true;
            if (toAppointment) {
                row.SetStartTimeMinutes(*startMinutes);
                row.Duration = 15;
            } else {
                // A converted task has no time of its own.
                row.STime = defaults.STime;
                row.Duration = defaults.Duration;
            }
        });
        if (stored)
            refresh(cWindow::DataWindow);
    }
}

// Gives the item a status: the event or the stored occurrence itself, or a
// new row for the predicted occurrence with the command's own values. A
// completed or not completed stored task occurrence is followed by the
// task's next one.
// A predicted occurrence takes the status on a row of its own, which stands
// on its pattern date; `predictedValues` sets what else the status changes
// on that row.
void setStatus(const Target& t, short status, const std::function<void(cOccurrence&)>& predictedValues)
{
    const bool stamp = status != ItemStatus::Active;
    onItself(t, [&](auto& item) {
        item.Status = status;
        if (stamp)
            item.ArchiveDate = today();
        // The status and the task's next occurrence, in one action.
        ItemAction::Run(item, [&] {
            item.Update();
            if constexpr (!isEventRow<decltype(item)>) {
                if (stamp && item.OccStyle == ItemTypeCode::Task)
                    continueTaskChain(item);
            }
        });
    });
    if (t.kind == Target::Predicted) {
        const auto values = [&](cOccurrence& row) {
            row.Status = status;
            row.IsSDate = false;
            predictedValues(row);
        };
        if (storePredicted(t, values))
            refresh(cWindow::DataWindow);
    }
}

} // namespace

cCurOcc& cCurOcc::instance()
{
    return ProgramState::current().Objects.get<cCurOcc>();
}

QString cCurOcc::Key() const { return selection().Key; }

void cCurOcc::SetKey(const QString& key)
{
    selection().Key = key;
    selection().ADate = ProgramState::current().CalendarCurrentDate;
}

DayNumber cCurOcc::ADate() const { return selection().ADate; }
void cCurOcc::SetADate(DayNumber date) { selection().ADate = date; }
void cCurOcc::Clear() { selection().Key.clear(); }

void cCurOcc::View()
{
    const Target t = resolve(Key());
    qint32 itemId = t.id;
    short itemType = 0;
    switch (t.kind) {
    case Target::Nothing: return;
    case Target::Appointment: itemType = ItemTypeCode::Appointment; break;
    case Target::Task: itemType = ItemTypeCode::Task; break;
    case Target::Stored: {
        const std::optional<cOccurrence> occurrence = loadOccurrence(t.id);
        if (!occurrence)
            return;
        itemId = occurrence->EventId;
        itemType = occurrence->OccStyle;
        break;
    }
    case Target::Predicted: {
        const std::optional<cEvent> event = loadEvent(t.id);
        if (!event)
            return;
        itemType = event->EventStyle;
        break;
    }
    }
    ItemViewerPort::current().Show(itemId, itemType);
}

void cCurOcc::ViewGraph()
{
    const Target t = resolve(Key());
    qint32 eventId = t.id;
    if (t.kind == Target::Stored) {
        const std::optional<cOccurrence> occurrence = loadOccurrence(t.id);
        if (!occurrence)
            return;
        eventId = occurrence->EventId;
    } else if (t.kind != Target::Predicted) {
        return;
    }
    PerformanceGraphPort::current().Show(eventId);
}

void cCurOcc::Edit()
{
    const Target t = resolve(Key());
    if (t.kind == Target::Nothing)
        return;
    std::optional<cEvent> event = eventOf(t);
    // The event itself changed, whichever item led to it.
    if (event && event->Edit())
        refresh(cWindow::AllWindows);
}

void cCurOcc::Delete()
{
    const Target t = resolve(Key());
    if (t.kind == Target::Nothing)
        return;
    std::optional<cEvent> event = eventOf(t);
    const bool deleted = event && EventBranch(*event).Delete();
    cCurItem::instance().Clear();
    Clear();
    refresh(deleted ? cWindow::AllWindows : t.windowType());
}

void cCurOcc::EditOccOnly()
{
    const Target t = resolve(Key());
    onItself(t, [](auto& item) { return item.Edit(); });
    if (t.kind == Target::Predicted) {
        const bool stored = storePredicted(
            t,
            [](cOccurrence& row) {
                row.IsException = true;
                row.Status = ItemStatus::Active;
            },
            [](cOccurrence& row) { return row.AddFromRecurrence(); });
        if (stored)
            refresh(cWindow::DataWindow);
    }
}

void cCurOcc::DeleteOccOnly()
{
    const Target t = resolve(Key());
    if (t.kind == Target::Stored) {
        std::optional<cOccurrence> occurrence = loadOccurrence(t.id);
        if (!occurrence)
            return;
        const bool wasPending = isPendingTaskOccurrence(*occurrence);
        // A past row stays as history; a row for a pattern date still to
        // come stays so that the date is not predicted again.
        ItemAction::Run(*occurrence, [&] {
            if (occurrence->ADate < today() || occurrence->OrigADate > today()) {
                occurrence->IsDeleted = true;
                occurrence->Update();
            } else {
                occurrence->Delete();
            }
            // The task keeps one pending occurrence.
            if (wasPending)
                continueTaskChain(*occurrence);
        });
        refresh(cWindow::DataWindow);
    } else if (t.kind == Target::Predicted) {
        const bool stored = storePredicted(t, [](cOccurrence& row) {
            row.IsDeleted = true;
            row.Status = ItemStatus::Active;
        });
        if (stored)
            refresh(cWindow::DataWindow);
    }
}

void cCurOcc::DeleteException()
{
    std::optional<cOccurrence> occurrence = storedOccurrence(resolve(Key()));
    if (!occurrence)
        return;
    const bool wasPending = isPendingTaskOccurrence(*occurrence);
    occurrence->Delete();
    // Without its exception the pattern date is the task's pending one
    // again: the task keeps one pending occurrence.
    if (wasPending)
        continueTaskChain(occurrence->EventId, occurrence->OrigADate - 1);
    refresh(cWindow::DataWindow);
}

void cCurOcc::CreateAsAppointment(DayNumber date, short startMinutes)
{
    const Target t = resolve(Key());
    if (t.kind != Target::Nothing)
        createUnder(t, ItemTypeCode::Appointment, date, startMinutes);
}

void cCurOcc::CreateAsTask(DayNumber date)
{
    const Target t = resolve(Key());
    if (t.kind != Target::Nothing)
        createUnder(t, ItemTypeCode::Task, date, std::nullopt);
}

void cCurOcc::ConvertToAppointment(DayNumber date, short startMinutes)
{
    convert(resolve(Key()), ItemTypeCode::Appointment, date, startMinutes);
}

void cCurOcc::ConvertToTask(DayNumber date)
{
    convert(resolve(Key()), ItemTypeCode::Task, date, std::nullopt);
}

void cCurOcc::MarkAsCompleted()
{
    setStatus(resolve(Key()), ItemStatus::Completed, [pickedAt = ADate()](cOccurrence& row) {
        row.SDate = pickedAt;
        row.ArchiveDate = today();
    });
}

void cCurOcc::MarkAsNotCompleted()
{
    setStatus(resolve(Key()), ItemStatus::NotCompleted, [](cOccurrence& row) { row.ArchiveDate = today(); });
}

void cCurOcc::Activate()
{
    setStatus(resolve(Key()), ItemStatus::Active, [pickedAt = ADate()](cOccurrence& row) {
        row.SDate = pickedAt;
        row.IsNextTaskOccurrence = false;
    });
}

void cCurOcc::RollOverTo(short weekday)
{
    const Target t = resolve(Key());
    if (t.kind == Target::Nothing)
        return;
    if (weekday < Days::Sunday || weekday > Days::Saturday) {
        // No day of the week has it: nothing moves.
        refresh(t.windowType());
        return;
    }
    if (t.kind != Target::Predicted) {
        onItself(t, [&](auto& item) {
            const DayNumber to = *RollOverDate(item.ADate, weekday);
            item.ADate = to;
            if constexpr (isEventRow<decltype(item)>) {
                item.ADatePreset = DatePreset::Custom;
                // Carries the date to the recurrence and to earlier
                // ancestors, with the item's row in one action.
                ItemAction::Run(item, [&] {
                    item.Update();
                    EventBranch(item).ExtendADate(to);
                });
            } else {
                // OrigADate stays: the pattern date remains covered.
                item.Update();
            }
        });
    } else {
        const DayNumber to = *RollOverDate(ADate(), weekday);
        const bool stored = storePredicted(t, [&](cOccurrence& row) {
            row.Status = ItemStatus::Active;
            row.ADate = to;
        });
        if (stored)
            refresh(cWindow::DataWindow);
    }
}

void cCurOcc::MakeContribution(float amount)
{
    std::optional<cOccurrence> occurrence = storedOccurrence(resolve(Key()));
    if (!occurrence)
        return;
    occurrence->ActualContribution = amount;
    occurrence->ContributionMade = true;
    occurrence->Update();
}
