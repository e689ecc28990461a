#include "calendar/CalendarViewHandlers.h"

#include "calendar/CalendarItemTarget.h"
#include "engine/OccurrenceStore.h"
#include "items/CalendarItemKey.h"
#include "items/ItemAction.h"
#include "items/ItemRef.h"
#include "items/ParentRules.h"
#include "items/TreeNodeKey.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "routine/EventBranch.h"
#include "schema/RoutinePreferences.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

namespace {

using Kind = CalendarItemKey::Kind;

QString routineFile()
{
    return OpenRoutinePort::current().FileName();
}

QString joinedKey(Kind kind, qint32 id)
{
    return CalendarItemKey::Write(kind, id, CalendarItemKey::Spacing::Joined);
}

bool showsAppointmentsInTree()
{
    return OpenRoutinePreferences().ShowAppTasksInTree;
}

// A stored occurrence changed in the view (moved, resized or retyped)
// stands apart from its pattern from then on, and is drawn as such.
template <class Change>
void storeException(CalendarViewItems& items, int index, qint32 occurrenceId, Change&& change)
{
    cOccurrence occurrence = LoadItem<cOccurrence>(routineFile(), occurrenceId);
    if (occurrence.Id == -1)
        return;
    change(occurrence);
    occurrence.IsException = true;
    occurrence.Update();
    items.SetItemPicture(index, 2, CalendarPicture::Occurrence);
}

} // namespace

CalendarViewHandlers::CalendarViewHandlers(WindowState state, TreeUpdates tree, ParentCheck check)
    : m_state(state)
    , m_tree(std::move(tree))
    , m_check(std::move(check))
{
}

void CalendarViewHandlers::ItemAdded(View view, CalendarViewItems& items, int index, int startMinutes,
                                     int endMinutes, DayNumber date)
{
    if (*m_state.LoadingCalendar)
        return;
    const ProgramState& state = ProgramState::current();
    cEvent event;
    event.SetDefaults();
    event.FileName = routineFile();
    event.Contents = items.ItemText(index);
    event.SetStartTimeMinutes(short(startMinutes));
    event.Duration = endMinutes - startMinutes;
    // The day view and the column view show the calendar's date; the week
    // view tells the day the item was typed on.
    event.ADate = view == View::Week ? date : state.CalendarCurrentDate;
    if (view == View::Column)
        event.CreateDate = state.CalendarCurrentDate;
    event.ADatePreset = DatePreset::Custom;
    event.EventStyle = ItemTypeCode::Appointment;

    // The selected item holds the appointment when it lies in the open
    // routine and can hold one; the column typed into plays no part.
    const cCurItem& selected = cCurItem::instance();
    if (ItemTypeCode::HoldsEvents(selected.CurType()) && selected.FileName() == event.FileName) {
        event.ParentId = selected.Id();
        event.ParentType = short(selected.CurType());
    } else {
        event.ParentId = 0;
        event.ParentType = 0;
    }
    const ParentCheckResult answer =
        m_check ? m_check(event)
                : EventBranch(event).CanThisBeMyAppParent(event.ParentId, event.ParentType, event.FileName, false);
    if (answer == ParentCheckResult::Refused) {
        // Stored all the same, under the routine.
        event.ParentId = 0;
        event.ParentType = 0;
    }
    // The row and the dates it moves in its branch, all or nothing; a
    // failure has been told.
    const QString same = QStringLiteral("%1|%2|%3|%4|%5|%6")
                             .arg(event.ParentId)
                             .arg(event.ParentType)
                             .arg(event.ADate)
                             .arg(startMinutes)
                             .arg(endMinutes)
                             .arg(event.Contents);
    if (!ParentRules::AddAsChecked<EventBranch>(m_typedTicket, same, event, answer))
        return;

    items.SetItemKey(index, joinedKey(Kind::Appointment, event.Id));
    items.SetItemPicture(index, 1, CalendarPicture::Active);
    if (m_state.AppAdded)
        *m_state.AppAdded = true;

    // Where the appointment went shows at once: it is the selected calendar
    // item, and where the tree shows appointments, the tree, drawn again
    // with it and with any date the rules moved in its branch, brings its
    // node into view under its parent's. The tree's selection stays the
    // user's, so the next item typed goes under the same parent.
    items.SelectItem(index);
    const bool datesMoved = answer == ParentCheckResult::ShortenBelow || answer == ParentCheckResult::ExtendAbove;
    if (showsAppointmentsInTree()) {
        RedrawTree();
        if (m_tree.Show)
            m_tree.Show(TreeNodeKey::Of(TreeNodeLetter::Appointment, event.Id));
    } else if (datesMoved) {
        RedrawTree();
    }
}

void CalendarViewHandlers::RedrawTree() const
{
    if (m_tree.Redraw)
        m_tree.Redraw();
}

void CalendarViewHandlers::ItemChanged(View view, CalendarViewItems& items, int index, const QString& key,
                                       int startMinutes, int endMinutes, DayNumber date, DayNumber previousDate)
{
    const ProgramState& state = ProgramState::current();
    // Only the week view moves an item to another day.
    const DayNumber day = view == View::Week ? date : previousDate;
    const CalendarItemKey::Item item = CalendarItemKey::Read(key);
    switch (item.kind) {
    case Kind::Appointment: {
        cEvent event = LoadItem<cEvent>(ItemRef{routineFile(), ItemTypeCode::Appointment, item.id});
        if (event.Id == -1)
            return;
        const DayNumber was = event.ADate;
        event.SetStartTimeMinutes(short(startMinutes));
        event.Duration = endMinutes - startMinutes;
        if (view == View::Week)
            event.ADate = day;
        // The move and the dates it carries to the branch, in one action.
        const bool stored = ItemAction::Run(event, [&] {
            event.Update();
            if (view == View::Week) {
                if (was < day)
                    EventBranch(event).ExtendADate(event.ADate);
                else if (was > day)
                    EventBranch(event).ShortenADate(event.ADate);
            }
        });
        // The tree shows dates, not times.
        if (stored && event.ADate != was)
            RedrawTree();
        return;
    }
    case Kind::StoredOccurrence:
        storeException(items, index, item.id, [&](cOccurrence& occurrence) {
            occurrence.SetStartTimeMinutes(short(startMinutes));
            occurrence.Duration = endMinutes - startMinutes;
            if (view == View::Week)
                occurrence.ADate = day;
        });
        return;
    case Kind::PredictedOccurrence: {
        // The row stands for the pattern date the item stood on before the
        // move: in the day and column views the calendar's date.
        const DayNumber pattern = view == View::Week ? previousDate : state.CalendarCurrentDate;
        const DayNumber shownOn = view == View::Week ? day : state.CalendarCurrentDate;
        const DayNumber created = view == View::Day ? state.TodayDate : shownOn;
        StorePredicted(items, index, item.id, startMinutes, endMinutes, shownOn, pattern, created);
        return;
    }
    case Kind::Task:
    case Kind::Nothing:
        return;
    }
}

bool CalendarViewHandlers::RefusesColumn(const CalendarViewItems& items, int index, qint32 columnKey)
{
    return columnKey != items.ItemColumnKey(index);
}

void CalendarViewHandlers::TextChanged(int index, int changes)
{
    if (changes >= 1) {
        *m_state.Index = index;
        *m_state.MadeChange = true;
    } else {
        *m_state.Index = 0;
        *m_state.MadeChange = false;
    }
}

void CalendarViewHandlers::TextCommitted(View view, CalendarViewItems& items)
{
    if (!*m_state.MadeChange)
        return;
    *m_state.MadeChange = false;
    StoreTextOf(view, items, *m_state.Index);
}

void CalendarViewHandlers::StoreTextOf(View view, CalendarViewItems& items, int index)
{
    const CalendarItemKey::Item item = CalendarItemKey::Read(items.ItemKey(index));
    const QString text = items.ItemText(index);
    switch (item.kind) {
    case Kind::Appointment: {
        cEvent event = LoadItem<cEvent>(ItemRef{routineFile(), ItemTypeCode::Appointment, item.id});
        if (event.Id == -1)
            return;
        event.Contents = text;
        event.Update();
        // Drawn again, not renamed in place: the node's text carries the
        // date beside the title where the tree shows one.
        if (showsAppointmentsInTree())
            RedrawTree();
        return;
    }
    case Kind::StoredOccurrence:
        storeException(items, index, item.id, [&](cOccurrence& occurrence) { occurrence.Contents = text; });
        return;
    case Kind::PredictedOccurrence: {
        const ProgramState& state = ProgramState::current();
        const DayNumber day = view == View::Week ? items.ItemDate(index) : state.CalendarCurrentDate;
        StorePredicted(items, index, item.id, items.ItemStart(index), items.ItemEnd(index), day, day,
                       state.TodayDate);
        return;
    }
    case Kind::Task:
    case Kind::Nothing:
        return;
    }
}

void CalendarViewHandlers::StorePredicted(CalendarViewItems& items, int index, qint32 eventId, int startMinutes,
                                          int endMinutes, DayNumber aDate, DayNumber origADate, DayNumber createDate)
{
    const cEvent event = LoadItem<cEvent>(routineFile(), eventId);
    if (event.Id == -1)
        return;
    cRecurrence recurrence =
        LoadItem<cRecurrence>(ItemRef{routineFile(), ItemTypeCode::None, event.Id}, LoadKey::EventId);
    if (recurrence.Id == -1)
        return;
    // The one builder of a row for a predicted occurrence, so that its
    // export links are taken over as every command's are.
    cOccurrence row = OccurrenceStore::PredictedRow(event, recurrence, origADate);
    row.FileName = routineFile();
    row.ADate = aDate;
    row.OrigADate = origADate;
    row.CreateDate = createDate;
    row.SetStartTimeMinutes(short(startMinutes));
    row.Duration = endMinutes - startMinutes;
    row.IsException = true;
    row.Contents = items.ItemText(index);
    // The row and the links it takes over as one action, with the view's
    // ticket: the pattern date's row told "perhaps" and found stored is
    // not added again.
    UserAction action(m_typedTicket, row.FileName, ItemAction::Name(row), UserAction::FileKind::Routine,
                      QStringLiteral("predicted|%1|%2").arg(eventId).arg(origADate));
    bool stored = false;
    if (action.AlreadyStored())
        row.Id = qint32(action.RowId());
    action.Run([&] {
        stored = OccurrenceStore::TakeOverLinks(row, [](cOccurrence& r) {
            r.AddToDatabase();
            return r.Id > 0;
        });
    });
    action.KeepsRow(row.Id);
    stored = action.Finish() && (stored || action.AlreadyStored());
    if (!stored)
        return;
    items.SetItemKey(index, joinedKey(Kind::StoredOccurrence, row.Id));
    items.SetItemPicture(index, 2, CalendarPicture::Occurrence);
}

void CalendarViewHandlers::DragOut()
{
    *m_state.DragType = 4;
}

bool CalendarViewHandlers::ShowsDragFeedback() const
{
    return *m_state.DragType == 3;
}

void CalendarViewHandlers::Dropped(View view, int minutes, DayNumber date)
{
    if (*m_state.DragType != 3)
        return;
    const DayNumber day = view == View::Week ? date : ProgramState::current().CalendarCurrentDate;
    cCurOcc::instance().CreateAsAppointment(day, short(minutes));
}
