#pragma once
// The display of the calendar's task list: the rows of SortList read back
// in the order the user chose and shown through TaskListTarget, each with
// its priority's name, key, mark, pictures, colour and second line.
// Sorting again reads SortList again and collects nothing.

#include <QString>

class TaskListTarget;

namespace TaskListDisplay {

// The sort state and what the whole list shows.
struct Settings {
    short SortColumn = 6;   // 4 priority, 5 task text, any other the date
    short Direction = 2;    // 2 ascending, any other descending
    qint32 NotesColour = 0; // TaskListNotesColor, the colour of the second lines
    double SecondLineFontPoints = 0;
};

// The column of the priority's name, painted blue over the whole list.
constexpr int kPriorityColumn = 4;
constexpr qint32 kPriorityColour = 0x00FF0000;

// The ORDER BY of the sort state: Status first, then the column's keys,
// all in the direction, and Id last so that equal rows keep the order in
// which they were collected.
QString OrderBy(short sortColumn, short direction);

// Empties the list and fills it from SortList, then applies the list-wide
// settings (also to an empty list). The priorities' names are read from
// the open routine once per priority, not once per row. A failure is
// reported once ("frmCalendar.LoadTasksFromSortList") and keeps the rows
// added so far; the list-wide settings are then left as they were. A
// failure of the sort file itself is told to no one: the rows are lost
// (SortDatabase::Lost), and the window collects them again.
void LoadTasksFromSortList(TaskListTarget& list, const Settings& settings);

} // namespace TaskListDisplay
