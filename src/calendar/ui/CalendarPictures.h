#pragma once
// The calendar's picture numbers and the program pictures they stand for
// (IconService): 1 an active item, 2 a completed one, 3 one not completed,
// 4 an occurrence of a recurrence, 5 an exception occurrence and 6
// performance tracking, on the views' items; 7 to 9 the task list's headers
// over its status, occurrences and performance-tracking columns; and the
// task list's tick marks, 0 clear, 1 ticked and 2 the not-completed mark.

#include <QString>

namespace CalendarPictures {

// The views' pictures are 1 to Count, the task list's go on to LastPicture.
inline constexpr int Count = 6;
inline constexpr int LastPicture = 9;
inline constexpr int MarkCount = 3;

// The icon service's name of picture number 1 to LastPicture; empty for
// any other number.
QString Name(int number);
// The icon service's name of tick mark 0 to MarkCount - 1; empty for any
// other mark.
QString MarkName(int mark);

} // namespace CalendarPictures
