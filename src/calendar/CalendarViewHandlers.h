#pragma once
// What the calendar window does with the reports of its day, column and week
// views: one set of handlers for the three, the view's kind deciding the
// dates. Each change is written to the routine at once and the item is
// brought up to date in the view in place; nothing is reloaded.
//
// - A typed item becomes an appointment under the selected goal, task or
//   appointment of the open routine, as the parent rules allow (refused, it
//   is stored under the routine). The user sees where it went: it becomes
//   the view's selected item, and the success tree shows its node.
// - A moved or resized item stores its times (in the week view its day too);
//   a retitled one its text. The success tree is drawn again wherever what it
//   shows changed: an appointment's date or title, or the dates the rules
//   carried to its branch. A predicted occurrence so changed becomes an
//   exception row standing for its own pattern date, taking over the export
//   links of that date, and its item takes the row's "O" key, so that a
//   later change updates the row.
// - A drop of a task from the task list opens the editor on a new
//   appointment at the time and on the day of the drop.
//
// The window's variables live in the window; the handlers are given them.

#include "schema/ItemTypes.h"
#include "services/DayNumber.h"
#include "services/UnsureAction.h"

#include <QString>

#include <functional>

class cEvent;

// The items of a view as the handlers read and write them, by index from 1.
class CalendarViewItems {
public:
    virtual ~CalendarViewItems() = default;
    virtual QString ItemText(int index) const = 0;
    virtual int ItemStart(int index) const = 0;
    virtual int ItemEnd(int index) const = 0;
    // The day the item stands on.
    virtual DayNumber ItemDate(int index) const = 0;
    virtual QString ItemKey(int index) const = 0;
    virtual void SetItemKey(int index, const QString& key) = 0;
    // Slot 1 the status, 2 the kind of occurrence (CalendarPicture).
    virtual void SetItemPicture(int index, int slot, short picture) = 0;
    // The column view: the key of the column that holds the item.
    virtual qint32 ItemColumnKey(int index) const = 0;
    // Selects the item as a click does, reported as the view's selection.
    virtual void SelectItem(int index) = 0;
};

class CalendarViewHandlers {
public:
    enum class View { Day, Column, Week };

    // The window's variables the handlers read and write.
    struct WindowState {
        bool* LoadingCalendar = nullptr;  // the loaders fill the views
        bool* AppAdded = nullptr;         // the user typed an appointment
        qint32* Index = nullptr;          // the item whose text waits
        bool* MadeChange = nullptr;       // a text change waits
        qint32* DragType = nullptr;       // 3 the task list, 4 a view
    };

    // The success tree kept in step with the changes: drawn again from the
    // data, and a node (TreeNodeKey) brought into view.
    struct TreeUpdates {
        std::function<void()> Redraw;
        std::function<void(const QString& treeKey)> Show;
    };

    // The parent check of a typed appointment; EventBranch::CanThisBeMyAppParent
    // unless a test gives its own.
    using ParentCheck = std::function<ParentCheckResult(cEvent& event)>;

    CalendarViewHandlers(WindowState state, TreeUpdates tree, ParentCheck check = {});

    // The user typed item `index` between the minutes on the date.
    void ItemAdded(View view, CalendarViewItems& items, int index, int startMinutes, int endMinutes, DayNumber date);
    // The user moved or resized the item with the key; date is its day now,
    // previousDate the day it stood on before.
    void ItemChanged(View view, CalendarViewItems& items, int index, const QString& key, int startMinutes,
                     int endMinutes, DayNumber date, DayNumber previousDate);
    // Whether a move of the item into the column of the key is to be
    // cancelled: a column of another objective.
    static bool RefusesColumn(const CalendarViewItems& items, int index, qint32 columnKey);
    // A text change of `changes` edits (below 1: the text is back).
    void TextChanged(int index, int changes);
    // The edit ended: the waiting text is stored.
    void TextCommitted(View view, CalendarViewItems& items);
    // An item dragged out of a view.
    void DragOut();
    // Whether a drag over a view gets feedback: only a task's.
    bool ShowsDragFeedback() const;
    // A drop at a time of day on a day: a task dragged from the task list
    // opens the editor on a new appointment there (the day and column views
    // on the calendar's date); anything else does nothing.
    void Dropped(View view, int minutes, DayNumber date);

private:
    void StoreTextOf(View view, CalendarViewItems& items, int index);
    // The predicted occurrence of the key's event stored as an exception row
    // with the item's times and text and the dates given; the item takes its
    // key. Nothing happens when the event or its recurrence has gone.
    void StorePredicted(CalendarViewItems& items, int index, qint32 eventId, int startMinutes, int endMinutes,
                        DayNumber aDate, DayNumber origADate, DayNumber createDate);
    void RedrawTree() const;

    WindowState m_state;
    TreeUpdates m_tree;
    ParentCheck m_check;
    // The typed appointments told "perhaps", found out before the next.
    UnsureAction m_typedTicket;
};
