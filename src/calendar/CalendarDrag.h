#pragma once
// The calendar's own drag: an item dragged out of the task list or out of a
// time-grid view, carried under a private type beside the success tree's.
// It names where the drag started (the window's pubDragType: 3 the task
// list, 4 a view), the dragged item's key and its date. Every drag source
// of the calendar encodes through here and every drop target decodes
// through here; data of any other type is no calendar drag.

#include "services/DayNumber.h"

#include <QString>

class QMimeData;

class CalendarDrag {
public:
    // The private type a dragged calendar item travels under.
    static const QString MimeType;

    // Where a drag started, as the window's pubDragType tells it.
    enum Source : short {
        FromTaskList = 3,   // a task of the task list
        FromView = 4,       // an appointment of a time-grid view
    };

    // A dragged item: where the drag started, the item's key
    // (CalendarItemKey) and its date.
    static QMimeData* Encode(short source, const QString& key, DayNumber date);
    // false when the data holds no calendar drag: another type, a payload
    // cut short, or a source that is neither of the two.
    static bool Decode(const QMimeData& data, short& source, QString& key, DayNumber& date);
    // Whether the data is a calendar drag at all, for drag-enter checks.
    static bool Holds(const QMimeData& data);
};
