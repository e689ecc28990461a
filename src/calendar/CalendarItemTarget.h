#pragma once
// What the calendar's time-grid views (the day view, the column view and
// the week view) offer to the code that fills them: items added from a
// start and an end minute, a date, a text and a key, then given their
// pictures, colour and column by the index the view answered. The views
// implement it; the tests record it.

#include "calendar/CalendarPicture.h"
#include "services/DayNumber.h"

#include <QString>

class CalendarItemTarget {
public:
    virtual ~CalendarItemTarget() = default;

    // Adds an item and answers its index. The minutes count from midnight
    // of the date and are taken as given: 1440 starts an item without a time
    // of day, and an end past 1440 runs past midnight.
    virtual int AddItem(int startMinutes, int endMinutes, DayNumber date, const QString& text,
                        const QString& key) = 0;
    // Sets picture slot 1, 2 or 3 of the item to a CalendarPicture (1 to 6).
    virtual void SetItemPicture(int index, int slot, short picture) = 0;
    // Paints the item in a colour 0x00BBGGRR.
    virtual void SetItemColor(int index, qint32 colour) = 0;
    // Puts the item into the column of the key (an objective's id, or
    // RoutineObjId for the routine's own column); the column view's only.
    virtual void SetItemColumn(int index, qint32 columnKey) = 0;
};
