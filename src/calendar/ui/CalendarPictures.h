#pragma once
// The six pictures of the calendar's view items, drawn for the program:
// 1 an active item (a blue clock), 2 a completed one (a green tick),
// 3 one not completed (a red cross), 4 an occurrence of a recurrence (two
// turning arrows), 5 an exception occurrence (the arrows with an orange
// mark) and 6 performance tracking (a small bar chart). They are added to
// the icon service under "calendar1" to "calendar6".

#include <QString>

namespace CalendarPictures {

inline constexpr int Count = 6;

// The icon service's name of picture number 1 to 6.
QString Name(int number);

// Draws the pictures and adds them to the icon service; once is enough.
void Prepare();

} // namespace CalendarPictures
