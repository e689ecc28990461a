#pragma once
// Start times as 15-minute slots, the one conversion that tasks,
// appointments, occurrences and recurrences share: slot 1 is midnight, slot
// 96 is 23:45 and slot 97 means no time of day.

namespace TimeSlot {

constexpr int Midnight = 1;
constexpr int NoTimeOfDay = 97;

// The slot that holds the minutes after midnight; anything below one
// minute is midnight.
int FromMinutes(short minutes);

// The minutes after midnight at which the slot starts (slot 97 gives 1440,
// slot 0 gives -15). A result outside 16 bits fails with 6 "Overflow".
short ToMinutes(int slot);

} // namespace TimeSlot
