#pragma once
// What the calendar window does with the reports of its task list: the row
// picked becomes the selected calendar item (a stored task also the
// selected item), a changed mark completes or activates it, a header sorts
// the list again, and the calendar's drags between the list and the views
// are told apart by the window's drag type (3 a task from this list, 4 an
// appointment from a view).
//
// Every row carries its own date: a row of the week's list stands on its
// own day, so the selection, the mark and the menu act on that day and not
// on the calendar's date. A row without a date takes the calendar's date.
//
// The window's variables live in the window; the handlers are given them,
// and what the window shows is done through the actions it gives.

#include "services/DayNumber.h"

#include <QString>

#include <functional>

class TaskListTarget;

class TaskListHandlers {
public:
    // The window's variables the handlers read and write.
    struct WindowState {
        short* SortColumn = nullptr;     // 4 priority, 5 task, 6 date
        short* SortDirection = nullptr;  // 1 descending, 2 ascending
        qint32* DragType = nullptr;      // 3 the task list, 4 a view
    };

    // What the window does for the handlers.
    struct WindowActions {
        // The performance-tracking strip for the key by the window's one
        // rule (a stored task's strip is put away).
        std::function<void(const QString& key)> ShowStrip;
        // Fills the list again from the sort list, in the sort order.
        std::function<void()> LoadTasksFromSortList;
    };

    TaskListHandlers(WindowState state, WindowActions actions);

    // The date a row stands for: its own, or the calendar's date for a row
    // without one.
    static DayNumber RowDate(const TaskListTarget& list, int index);

    // A row picked (-1: the selection cleared, which does nothing). A task
    // also becomes the selected item of the main window's commands.
    void RowSelected(const TaskListTarget& list, int index);
    // The row's mark changed to `mark`: ticked completes the item, cleared
    // or the third mark makes it active. The commands redraw the windows,
    // which fills the list again and may sort the row elsewhere; the
    // selected calendar item is then the one it was before the tick, so a
    // tick never hands the selection to the row that took the ticked one's
    // place.
    void CheckMarkChanged(const TaskListTarget& list, int index, short mark);
    // The editor on the selected row's item, when a row is selected: the
    // highlighted row, even when a view or a tick chose another calendar
    // item since it was picked.
    static void DoubleClicked(const TaskListTarget& list, int selectedIndex);
    // Columns 4 to 6 sort: the same column again reverses the direction,
    // another keeps it. Any other column changes nothing.
    void HeaderClicked(int column);
    // The row under a right click becomes the selected calendar item, on
    // its own date; false for a click beside the rows (no menu then).
    static bool RightClicked(const TaskListTarget& list, int index);

    // A row dragged out of the list.
    void DragStarted();
    // Whether a drag over the list gets feedback: only an appointment's.
    bool ShowsDragFeedback() const;
    // A drop on the list: an appointment from a view opens the editor on a
    // new task under it, due on the calendar's date; anything else does
    // nothing.
    void Dropped();

private:
    static void Select(const TaskListTarget& list, int index);

    WindowState m_state;
    WindowActions m_actions;
};
