#pragma once
// The number of a row refused because its table has given the largest row
// number there is: the table's list of numbers is used up, which only a
// damaged file comes to, and the engine reports it as a full disk. Told as
// what it is, never as a full disk.

namespace db {

inline constexpr int ErrRowNumbersUsedUp = 3901;

} // namespace db
