#pragma once
// The selected calendar item: the task, appointment, stored occurrence or
// predicted occurrence the user last picked in the calendar, its task list
// or the list view, and the commands that act on it. The selection itself
// (its CalendarItemKey and the date it was picked at) is the program
// state's; this class reads and writes it there.
//
// The key is "A" (appointment) or "T" (task) and the event's Id, "O" and the
// Id of an Occurrences row, or "R" and the Id of a recurring event whose
// predicted occurrence on ADate was picked. An empty key or another letter
// makes every command do nothing. Commands keep no item object: each loads
// fresh ones from the key, changes and stores rows, and redraws the windows
// (type 0 after the event itself changed, 3 after an occurrence did). A key
// whose row has gone stores nothing and redraws nothing (the load beeped),
// except that Delete still empties the selections and redraws.

#include "services/DayNumber.h"

#include <QString>

class cCurOcc {
public:
    // The one instance of the program.
    static cCurOcc& instance();

    // --- The selection, held in ProgramState::SelectedOccurrence ---
    QString Key() const;
    // Sets the key and takes the calendar's current date as the date it was
    // picked at; a view that knows the item's own date (the week view's
    // column) sets ADate after the key.
    void SetKey(const QString& key);
    DayNumber ADate() const;
    void SetADate(DayNumber date);
    // Nothing selected; the date stays.
    void Clear();

    // --- Viewing, editing, deleting, copying and converting ---
    void View();
    void ViewGraph();
    // The task and appointment editor on the event of the item.
    void Edit();
    // Asks, then deletes the event of the item with its branch, recurrence
    // and occurrences. Whatever the answer, both selections are emptied.
    void Delete();
    // The occurrence alone: its own editor; a predicted one becomes an
    // exception row when the editor is confirmed.
    void EditOccOnly();
    // A stored occurrence dated before today, or standing for a pattern
    // date after today, stays as a deleted occurrence; any other is
    // removed. A predicted one is stored as a deleted occurrence. A task's
    // pending occurrence is followed by the next one.
    void DeleteOccOnly();
    // Removes the stored occurrence's row, exception or not.
    void DeleteException();
    // A new appointment (task) under the item's event, given to the editor.
    // startMinutes: minutes after midnight.
    void CreateAsAppointment(DayNumber date, short startMinutes);
    void CreateAsTask(DayNumber date);
    // The item becomes an appointment (a task) on the date; a predicted
    // occurrence becomes a converted exception row.
    void ConvertToAppointment(DayNumber date, short startMinutes);
    void ConvertToTask(DayNumber date);

    // --- Status, roll-over and contribution ---
    // A stored task occurrence completed or marked not completed is
    // followed by the task's next occurrence.
    void MarkAsCompleted();
    void MarkAsNotCompleted();
    void Activate();
    // Moves the item to the first day with the weekday (1 Sunday .. 7
    // Saturday) after the later of its date and yesterday (RollOverDate).
    // Another weekday changes nothing but still redraws.
    void RollOverTo(short weekday);
    // Records the amount as the stored occurrence's actual contribution.
    void MakeContribution(float amount);
};
