#pragma once
// The list view's numbered pictures: 7 to 48 the items in their states,
// the success tree's icons of the same kind and state; 4 a recurring item,
// 5 an exception occurrence, 6 a performance-tracked recurrence, and 49 and
// 50 the headers of the recurrence and performance columns, the program's
// drawn pictures of the same meaning (IconService).

#include <QIcon>

namespace ListPictures {

// The pictures' size in the list, in pixels.
inline constexpr int Size = 16;

// The picture of a number; a null icon for 0 and any number the list does
// not use.
QIcon Picture(int number);

} // namespace ListPictures
