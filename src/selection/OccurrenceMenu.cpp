/*
 * Decides which entries of the occurrences pop-up menu are on for the selected calendar item, and
 * hands the result to whoever shows the menu. The path runs from the key held by cCurOcc, through
 * the row it names, to a Facts record, then to the map of states, and at last to the port.
 * StatesFor works from its arguments alone, while FactsForSelection does the reading of rows and
 * program state. Show and Prepare take the same path and differ only in the point and in whether
 * the menu pops up.
 */
#include "selection/OccurrenceMenu.h"

#include "items/CalendarItemKey.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "services/MainWindowParts.h"
#include "schema/ItemTypes.h"
#include "selection/cCurOcc.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

namespace OccurrenceMenu {

namespace {

// The map's keys are full control names: "Activate" becomes "mnuOccurrencesActivate". The prefix
// is spelled out here, so it must stay the same text as MenuName.
QString entry(const char* name)
{
    return QStringLiteral("mnuOccurrences") + QLatin1String(name);
}

// Activate, Mark As Completed and Mark As Not Completed by an item's status.
void byStatus(States& states, short status)
{
    // An active item gets both marks on and Activate off. A completed one gets Activate and
    // NotCompleted on and Completed off, so the status it already has is never offered.
    const bool completed = status == ItemStatus::Completed;
    const bool notCompleted = status == ItemStatus::NotCompleted;
    states[entry("Activate")] = completed || notCompleted;
    states[entry("Completed")] = !completed;
    states[entry("NotCompleted")] = !notCompleted;
}

} // namespace

States StatesFor(View view, const Facts& facts)
{
    States states;
    // A stored task (the task list's own rows) reads as an appointment.
    const bool task = facts.Kind == 'T' && view == View::TaskList;
    const bool appointment = facts.Kind == 'A' || task;
    const bool stored = facts.Kind == 'O';
    const bool predicted = facts.Kind == 'R';
    // An unknown kind, or a task asked for by another view than the task list, gives an empty map,
    // which names no entry at all.
    if (!appointment && !stored && !predicted)
        return states;

    states[entry("View")] = facts.ViewerBuilt;
    states[entry("ViewGraph")] = facts.GraphBuilt && !appointment && facts.PerformanceTrack;
    states[entry("Edit")] = true;
    states[entry("Modify")] = !appointment;
    // The facts of a predicted occurrence carry no status, so its three entries are fixed here and
    // byStatus is not asked.
    if (predicted) {
        states[entry("Activate")] = false;
        states[entry("Completed")] = true;
        states[entry("NotCompleted")] = true;
    } else {
        byStatus(states, facts.Status);
        // The week view keeps its own two rules for a stored occurrence.
        if (stored && view == View::Week) {
            // These lines must follow byStatus, whose values they replace. The difference shows
            // for a stored occurrence marked not completed: Completed is on in the other views and
            // off in the week view.
            states[entry("Activate")] = facts.Status != ItemStatus::Active;
            states[entry("Completed")] = facts.Status == ItemStatus::Active;
        }
    }
    bool deleteOccurrence = !appointment;
    // The list view's click offers it only for an occurrence not yet past.
    if (view == View::ListClick)
        deleteOccurrence = deleteOccurrence && facts.ItemDate >= facts.Today;
    states[entry("DeleteOccurrence")] = deleteOccurrence;
    states[entry("DeleteException")] = stored && facts.IsException;
    return states;
}

std::optional<Facts> FactsForSelection(const MainWindowParts& parts)
{
    const cCurOcc& selected = cCurOcc::instance();
    const CalendarItemKey::Item item = CalendarItemKey::Read(selected.Key());
    Facts facts;
    facts.Today = ProgramState::current().TodayDate;
    facts.ViewerBuilt = bool(parts.ItemViewer);
    facts.GraphBuilt = bool(parts.PerformanceGraph);
    const QString file = OpenRoutinePort::current().FileName();
    switch (item.kind) {
    case CalendarItemKey::Kind::Appointment:
    case CalendarItemKey::Kind::Task: {
        // Tasks and appointments are both loaded as cEvent; the type code goes to the loader, and
        // the letter set below keeps the two apart for the menu rules.
        const short kind = item.kind == CalendarItemKey::Kind::Task ? ItemTypeCode::Task : ItemTypeCode::Appointment;
        cEvent event;
        if (!LoadItem(ItemRef{file, kind, item.id}, event))
            return std::nullopt;
        facts.Kind = item.kind == CalendarItemKey::Kind::Task ? 'T' : 'A';
        facts.Status = event.Status;
        facts.ItemDate = event.ADate;
        return facts;
    }
    case CalendarItemKey::Kind::StoredOccurrence: {
        cOccurrence occurrence;
        if (!LoadItem(ItemRef{file, ItemTypeCode::None, item.id}, occurrence))
            return std::nullopt;
        facts.Kind = 'O';
        facts.Status = occurrence.Status;
        facts.PerformanceTrack = occurrence.PerformanceTrack;
        facts.IsException = occurrence.IsException;
        facts.ItemDate = occurrence.ADate;
        return facts;
    }
    case CalendarItemKey::Kind::PredictedOccurrence: {
        // A predicted occurrence is named by its event.
        cRecurrence recurrence;
        // The id in the key is the event's, so the recurrence is looked up by EventId and not by
        // its own id.
        if (!LoadItem(ItemRef{file, ItemTypeCode::None, item.id}, recurrence, LoadKey::EventId))
            return std::nullopt;
        facts.Kind = 'R';
        facts.PerformanceTrack = recurrence.PerformanceTrack;
        // The day the user picked the predicted occurrence on.
        facts.ItemDate = selected.ADate();
        return facts;
    }
    case CalendarItemKey::Kind::Nothing:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Popup> ForSelection(View view, const MainWindowParts& parts)
{
    const std::optional<Facts> facts = FactsForSelection(parts);
    // A task is refused here for the other views; otherwise they would get a popup with an empty
    // map of states.
    if (!facts || (facts->Kind == 'T' && view != View::TaskList))
        return std::nullopt;
    Popup popup{StatesFor(view, *facts), facts->ItemDate};
    popup.CaptionsRollOver = view != View::ListClick;
    return popup;
}

namespace {

bool Hand(View view, const QPoint& globalPos, bool popsUp)
{
    OccurrenceMenuPort* port = OccurrenceMenuPort::installed();
    const MainWindowParts* parts = MainWindowParts::installed();
    // Without a port or the window parts the answer is false before any row is read.
    if (!port || !parts)
        return false;
    std::optional<Popup> popup = ForSelection(view, *parts);
    if (!popup)
        return false;
    popup->PopsUp = popsUp;
    // From here the answer is true even for Prepare, where the port gets the states but PopsUp is
    // false.
    port->Show(*popup, globalPos);
    return true;
}

} // namespace

bool Show(View view, const QPoint& globalPos)
{
    return Hand(view, globalPos, true);
}

bool Prepare(View view)
{
    return Hand(view, QPoint(), false);
}

} // namespace OccurrenceMenu
