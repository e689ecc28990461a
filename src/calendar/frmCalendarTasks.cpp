// The calendar window's handlers of what the user does in its task list
// (frmCalendar.h): the list's reports wired to TaskListHandlers, the strip,
// the occurrences menu and the drags between the list and the views.

#include "calendar/frmCalendar.h"

#include "calendar/TaskListHandlers.h"
#include "calendar/ui/TaskListView.h"
#include "selection/OccurrenceMenu.h"
#include "services/TrappedSlot.h"

#include <memory>

void frmCalendar::ConnectTaskListHandlers()
{
    TaskListHandlers::WindowState state;
    state.SortColumn = &pubTaskSortColumn;
    state.SortDirection = &pubSortDirection;
    state.DragType = &pubDragType;
    TaskListHandlers::WindowActions actions;
    actions.ShowStrip = [this](const QString& key) { ShowStripFor(key); };
    actions.LoadTasksFromSortList = [this] { LoadTasksFromSortList(); };
    // Shared by the slots, which live as long as the window.
    const auto handlers = std::make_shared<TaskListHandlers>(state, std::move(actions));
    TaskListView* list = ctTaskView;

    // The only place the list gets its columns: before its first row or
    // its first showing.
    connect(list, &TaskListView::setUp, this,
            TrappedSlot("frmCalendar - ctTaskView_SetUp", [this] { PrepareTasksList(); }));
    connect(list, &TaskListView::rowSelected, this,
            TrappedSlot("frmCalendar - ctTaskView_SelChange",
                        [handlers, list](int index) { handlers->RowSelected(*list, index); }));
    connect(list, &TaskListView::checkMarkChanged, this,
            TrappedSlot("frmCalendar - ctTaskView_CheckChange",
                        [handlers, list](int index, short mark) { handlers->CheckMarkChanged(*list, index, mark); }));
    connect(list, &TaskListView::doubleClick, this, TrappedSlot("frmCalendar - ctTaskView_DblClick", [list] {
                TaskListHandlers::DoubleClicked(*list, list->SelectedIndex());
            }));
    connect(list, &TaskListView::columnHeaderClicked, this,
            TrappedSlot("frmCalendar - ctTaskView_ColumnHeaderClick",
                        [handlers](int column) { handlers->HeaderClicked(column); }));
    connect(list, &TaskListView::rightClick, this,
            TrappedSlot("frmCalendar - ctTaskView_RightClick", [list](int index, const QPoint& globalPoint) {
                if (TaskListHandlers::RightClicked(*list, index))
                    OccurrenceMenu::Show(OccurrenceMenu::View::TaskList, globalPoint);
            }));
    connect(list, &TaskListView::dragStarted, this,
            TrappedSlot("frmCalendar - ctTaskView_BeginDrag", [handlers] { handlers->DragStarted(); }));
    connect(list, &TaskListView::dragOver, this,
            TrappedSlot("frmCalendar - ctTaskView_DragOver",
                        [handlers, list](short, const QPoint& point, TaskListView::DragState dragState) {
                            if (handlers->ShowsDragFeedback())
                                list->ShowDragFeedback(point, dragState);
                        }));
    connect(list, &TaskListView::dropped, this,
            TrappedSlot("frmCalendar - ctTaskView_DropNotify", [handlers](short, const QString&, DayNumber) {
                handlers->Dropped();
            }));
}
