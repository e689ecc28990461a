#pragma once
// The six pictures of the calendar's view items, drawn for the program:
// 1 an active item (a blue clock), 2 a completed one (a green tick),
// 3 one not completed (a red cross), 4 an occurrence of a recurrence (two
// turning arrows), 5 an exception occurrence (the arrows with an orange
// mark) and 6 performance tracking (a small bar chart); the task list's
// headers over its three picture columns: 7 the status (a ticked box), 8
// the occurrences (grey arrows) and 9 performance tracking (a grey chart);
// and the task list's three tick marks: a clear box, a ticked box and the
// third mark, a box with a red cross. They are added to the icon service
// under "calendar1" to "calendar9" and "calendarMark0" to "calendarMark2".

#include <QString>

namespace CalendarPictures {

// The views' pictures are 1 to Count, the task list's go on to LastPicture.
inline constexpr int Count = 6;
inline constexpr int LastPicture = 9;
inline constexpr int MarkCount = 3;

// The icon service's name of picture number 1 to 9.
QString Name(int number);
// The icon service's name of tick mark 0 to 2.
QString MarkName(int mark);

// Draws the pictures and adds them to the icon service; once is enough.
void Prepare();

} // namespace CalendarPictures
