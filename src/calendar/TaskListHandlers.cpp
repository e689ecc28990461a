/*
 * Turns what happens in the task list into changes of the selected calendar item and of the
 * window's sort and drag variables. Picking, ticking, double-clicking and right-clicking a row
 * first pass through Select, which puts the row's key and date into the shared cCurOcc; the
 * commands called next act on that selection and take no row. Sorting writes the window's
 * variables and then asks for a reload, in that order, since the reload reads them.
 */
#include "calendar/TaskListHandlers.h"

#include "calendar/TaskListTarget.h"
#include "items/CalendarItemKey.h"
#include "items/ItemRef.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

// The state holds pointers, so writes reach the window's own variables, which must outlive this
// object. The handlers use these pointers unchecked, whereas an action left empty is skipped.
TaskListHandlers::TaskListHandlers(WindowState state, WindowActions actions)
    : m_state(state)
    , m_actions(std::move(actions))
{
}

DayNumber TaskListHandlers::RowDate(const TaskListTarget& list, int index)
{
    const DayNumber own = list.RowDate(index);
    return own != 0 ? own : ProgramState::current().CalendarCurrentDate;
}

void TaskListHandlers::Select(const TaskListTarget& list, int index)
{
    cCurOcc& selected = cCurOcc::instance();
    selected.SetKey(list.RowKey(index));
    selected.SetADate(RowDate(list, index));
}

void TaskListHandlers::RowSelected(const TaskListTarget& list, int index)
{
    if (index < 0)
        return;
    Select(list, index);
    const QString key = list.RowKey(index);
    const CalendarItemKey::Item item = CalendarItemKey::Read(key);
    switch (item.kind) {
    case CalendarItemKey::Kind::Task:
        cCurItem::instance().Select({OpenRoutinePort::current().FileName(), ItemTypeCode::Task, item.id});
        break;
    // An occurrence leaves cCurItem as it was; only cCurOcc and the strip follow it.
    case CalendarItemKey::Kind::StoredOccurrence:
    case CalendarItemKey::Kind::PredictedOccurrence:
        break;
    // Select has already run by now, so such a row still changes cCurOcc, but the strip is left
    // alone.
    case CalendarItemKey::Kind::Appointment:
    case CalendarItemKey::Kind::Nothing:
        return;
    }
    if (m_actions.ShowStrip)
        m_actions.ShowStrip(key);
}

void TaskListHandlers::CheckMarkChanged(const TaskListTarget& list, int index, short mark)
{
    cCurOcc& selected = cCurOcc::instance();
    const QString keptKey = selected.Key();
    const DayNumber keptDate = selected.ADate();
    // Read before the command: its redraw fills the list again.
    Select(list, index);
    // Only 1 (Ticked) completes; 0 and 2 both activate.
    if (mark == 1)
        selected.MarkAsCompleted();
    else
        selected.Activate();
    selected.SetKey(keptKey);
    selected.SetADate(keptDate);
}

void TaskListHandlers::DoubleClicked(const TaskListTarget& list, int selectedIndex)
{
    if (selectedIndex < 0)
        return;
    Select(list, selectedIndex);
    cCurOcc::instance().Edit();
}

void TaskListHandlers::HeaderClicked(int column)
{
    if (column < 4 || column > 6)
        return;
    // From column 6 ascending (2), a click on 6 gives descending (1), and a click on 4 then sorts
    // by priority, still descending.
    if (*m_state.SortColumn == column)
        *m_state.SortDirection = *m_state.SortDirection == 1 ? 2 : 1;
    else
        *m_state.SortColumn = short(column);
    if (m_actions.LoadTasksFromSortList)
        m_actions.LoadTasksFromSortList();
}

bool TaskListHandlers::RightClicked(const TaskListTarget& list, int index)
{
    // RowKey is empty for a row that does not exist, so this also covers an index outside the
    // list.
    if (list.RowKey(index).isEmpty())
        return false;
    Select(list, index);
    return true;
}

void TaskListHandlers::DragStarted()
{
    *m_state.DragType = 3;
}

bool TaskListHandlers::ShowsDragFeedback() const
{
    return *m_state.DragType == 4;
}

void TaskListHandlers::Dropped()
{
    // A task dragged from this list carries 3, so dropping it back here creates nothing.
    if (*m_state.DragType != 4)
        return;
    cCurOcc::instance().CreateAsTask(ProgramState::current().CalendarCurrentDate);
}
