// The calendar window's handlers of what the user does in its day, column
// and week views (frmCalendar.h): one set for the three views
// (CalendarViewHandlers), the view's kind telling the dates apart.

#include "calendar/frmCalendar.h"

#include "calendar/CalendarViewHandlers.h"
#include "calendar/ui/DayView.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TimeGridViewItems.h"
#include "selection/OccurrenceMenu.h"
#include "services/MainWindowPort.h"
#include "selection/cCurOcc.h"
#include "services/TrappedSlot.h"

#include <QScopeGuard>

namespace {

using View = CalendarViewHandlers::View;

// The trace labels of one view's reports.
struct Labels {
    const char* added;
    const char* changed;
    // Empty for the day and week views: only the column view's columnChanging is connected, so
    // their label is not used.
    const char* column;
    const char* textChanged;
    // The day view's label ends in KeyUp and the others' in TextCommit, but all three trace the
    // same signal, textCommitted.
    const char* textCommitted;
    const char* selected;
    const char* deselected;
    const char* doubleClicked;
    const char* menu;
    const char* dragOut;
    const char* dragOver;
    const char* dropped;
};

// The rows stand in the order day, column, week, because ConnectViewHandlers picks one by the
// number of the view's kind. A row out of place would trace one view's reports under another's
// name.
const Labels kLabels[] = {
    {"frmCalendar - ctDayView_ItemAdded", "frmCalendar - ctDayView_ItemChanged", "", "frmCalendar - ctDayView_TextChanged",
     "frmCalendar - ctDayView_KeyUp", "frmCalendar - ctDayView_SelChange", "frmCalendar - ctDayView_DeSelect",
     "frmCalendar - ctDayView_DblClick", "frmCalendar - ctDayView_ContextMenu", "frmCalendar - ctDayView_BeginDrag",
     "frmCalendar - ctDayView_DragOver", "frmCalendar - ctDayView_DropPosition"},
    {"frmCalendar - ctMDayView_ItemAdded", "frmCalendar - ctMDayView_ItemChanged",
     "frmCalendar - ctMDayView_ColumnChange", "frmCalendar - ctMDayView_TextChanged",
     "frmCalendar - ctMDayView_TextCommit", "frmCalendar - ctMDayView_SelChange",
     "frmCalendar - ctMDayView_DeSelect", "frmCalendar - ctMDayView_DblClick",
     "frmCalendar - ctMDayView_ContextMenu", "frmCalendar - ctMDayView_BeginDrag",
     "frmCalendar - ctMDayView_DragOver", "frmCalendar - ctMDayView_DropPosition"},
    {"frmCalendar - ctWeekView_ItemAdded", "frmCalendar - ctWeekView_ItemChanged", "",
     "frmCalendar - ctWeekView_TextChanged", "frmCalendar - ctWeekView_TextCommit",
     "frmCalendar - ctWeekView_SelChange", "frmCalendar - ctWeekView_DeSelect", "frmCalendar - ctWeekView_DblClick",
     "frmCalendar - ctWeekView_ContextMenu", "frmCalendar - ctWeekView_BeginDrag",
     "frmCalendar - ctWeekView_DragOver", "frmCalendar - ctWeekView_DropPosition"},
};

// Maps the kinds by name instead of casting, so the two enums need not share their numbers. Day
// leaves the switch and takes the return at the end, which also gives the function a result for
// any other value.
OccurrenceMenu::View menuView(View view)
{
    switch (view) {
    case View::Column: return OccurrenceMenu::View::Column;
    case View::Week: return OccurrenceMenu::View::Week;
    case View::Day: break;
    }
    return OccurrenceMenu::View::Day;
}

} // namespace

void frmCalendar::ConnectViewHandlers()
{
    // The handlers get pointers to the window's own fields, not copies, so a flag the window sets
    // during a load is seen at the next report, and what the handlers write is seen by the window.
    CalendarViewHandlers::WindowState state;
    state.LoadingCalendar = &pubLoadingCalendar;
    state.AppAdded = &pubAppAdded;
    state.Index = &pubIndex;
    state.MadeChange = &pubMadeChange;
    // ConnectTaskListHandlers hands out the same field, so a drag begun in the task list can be
    // recognised when it reaches a view, and the other way round.
    state.DragType = &pubDragType;
    CalendarViewHandlers::TreeUpdates tree;
    // The main window is looked up at each call and not captured, so these functions may be made
    // before it is installed; while there is none they do nothing.
    tree.Redraw = [] {
        if (MainWindowPort* main = MainWindowPort::installed())
            main->DrawTrees();
    };
    tree.Show = [](const QString& key) {
        if (MainWindowPort* main = MainWindowPort::installed())
            main->ShowInTree(key);
    };
    // Has to exist before the three calls below, whose slots copy its raw pointer. Making it anew
    // later would leave those slots with a pointer to a deleted object.
    m_handlers = std::make_unique<CalendarViewHandlers>(state, std::move(tree));
    // The kind travels as an int because the header only forward-declares CalendarViewHandlers,
    // and an enum nested in an incomplete class cannot be named there.
    ConnectViewHandlers(ctDayView, int(View::Day));
    ConnectViewHandlers(ctMDayView, int(View::Column));
    ConnectViewHandlers(ctWeekView, int(View::Week));
}

// Connects one view; kind must be the number of a View, since it is cast back and also picks the
// row of kLabels. The slots copy the pointers and the kind, as they run long after this method has
// returned.
void frmCalendar::ConnectViewHandlers(TimeGridView* view, int kind)
{
    const View which = View(kind);
    const Labels& labels = kLabels[kind];
    CalendarViewHandlers* handlers = m_handlers.get();
    // Makes a fresh adapter for each report, so the handlers work through TimeGridViewItems and
    // not on the widget itself.
    const auto items = [view] { return TimeGridViewItems(*view); };

    connect(view, &TimeGridView::itemAdded, this,
            TrappedSlot(labels.added, [=](int index, int start, int end, DayNumber date) {
                TimeGridViewItems shown = items();
                // A typed item that did not become an appointment (it got no
                // key) is never shown as kept, whatever ended the handler:
                // it goes back into the editor with its text.
                const auto takeBack = qScopeGuard([&] {
                    // The key is read when the guard runs, after ItemAdded has returned or thrown.
                    // An item that was stored has its key by then and is left alone.
                    if (view->Item(index).Key.isEmpty())
                        view->TypeAgain(index);
                });
                handlers->ItemAdded(which, shown, index, start, end, date);
            }));
    connect(view, &TimeGridView::itemChanged, this,
            TrappedSlot(labels.changed, [=](int index, const QString& key, int start, int end, DayNumber date,
                                            DayNumber previousDate) {
                TimeGridViewItems shown = items();
                handlers->ItemChanged(which, shown, index, key, start, end, date, previousDate);
            }));
    if (which == View::Column) {
        connect(view, &TimeGridView::columnChanging, this,
                TrappedSlot(labels.column, [=](int index, qint32 columnKey) {
                    if (CalendarViewHandlers::RefusesColumn(items(), index, columnKey))
                        view->CancelMove();
                }));
    }
    connect(view, &TimeGridView::textChanged, this, TrappedSlot(labels.textChanged, [=](int index, int changes) {
                handlers->TextChanged(index, changes);
            }));
    // The reported index is not used; the handler gets the view's items and its kind instead.
    connect(view, &TimeGridView::textCommitted, this, TrappedSlot(labels.textCommitted, [=](int) {
                TimeGridViewItems shown = items();
                handlers->TextCommitted(which, shown);
            }));
    connect(view, &TimeGridView::itemSelected, this, TrappedSlot(labels.selected, [this, view](int index) {
                // A copy, so the key and the date still belong to the selected item even if
                // showing the strip changes the view's items.
                const TimeGridItem item = view->Item(index);
                SelectCalendarItem(item.Key);
                // Dated by the item itself: in the week view its day.
                cCurOcc::instance().SetADate(item.Date);
            }));
    // Hides the strip only; cCurOcc is not touched here. The flags are set first because ShowStrip
    // takes no arguments and has just m_strip to go by.
    connect(view, &TimeGridView::itemDeselected, this, TrappedSlot(labels.deselected, [this] {
                m_strip.Visible = false;
                m_strip.Enabled = false;
                ShowStrip();
            }));
    // The index is ignored: Edit works on the current occurrence, so the item's selection has to
    // have been reported before its double-click.
    connect(view, &TimeGridView::itemDoubleClicked, this,
            TrappedSlot(labels.doubleClicked, [](int) { cCurOcc::instance().Edit(); }));
    // A right press selects the item under the pointer before the menu asks
    // (the view's own order), so the menu names that item.
    connect(view, &TimeGridView::contextMenuRequested, this,
            TrappedSlot(labels.menu, [which](const QPoint& globalPoint) {
                OccurrenceMenu::Show(menuView(which), globalPoint);
            }));
    connect(view, &TimeGridView::dragOut, this, TrappedSlot(labels.dragOut, [handlers](int) { handlers->DragOut(); }));
    connect(view, &TimeGridView::dragOver, this,
            TrappedSlot(labels.dragOver, [handlers, view](const QPoint& point, int dragState) {
                // Asked at every movement, because the answer depends on the drag going on now and
                // not on the view.
                if (handlers->ShowsDragFeedback())
                    view->DragFeedback(point, dragState);
            }));
    connect(view, &TimeGridView::itemDropped, this,
            TrappedSlot(labels.dropped, [handlers, which](int minutes, DayNumber date) {
                handlers->Dropped(which, minutes, date);
            }));
}
