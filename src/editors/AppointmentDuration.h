#pragma once
// An appointment's length as the editors show it: whole hours in a number
// field and the rest as one of the four quarter-hour entries "0 minutes",
// "15 minutes", "30 minutes" and "45 minutes" (places 0 to 3 of the list).

#include <QString>

namespace AppointmentDuration {

struct Parts {
    int Hours = 0;
    int QuarterPlace = 0;  // 1 for 15 minutes, 2 for 30, 3 for 45, else 0
};

// The hours and the quarter-hour place of a length in minutes. A rest that
// is not a quarter hour shows as "0 minutes": 70 minutes is 1 hour and
// place 0, 20 minutes 0 hours and place 0.
Parts Split(int minutes);

// Whether Split shows the length whole, so that Join gives it back.
bool SplitsExactly(int minutes);

// The minutes of the shown hours and quarter-hour place, to the nearest
// whole minute with a half going to the even number; held to the range of
// a 32-bit length.
int Join(double hours, int quarterPlace);

// What an editor's two length controls hold: the hours field's text (read
// by the number it begins with, none reading 0) and the chosen place (-1
// for none, read as 0).
struct Entry {
    QString Hours;
    int QuarterPlace = -1;
    bool operator==(const Entry&) const = default;
};

// The length an editor stores. While the controls still hold what loading
// showed, the stored length stays as it is: one that is not a whole quarter
// hour shows rounded down and would otherwise lose its rest. Once the user
// changes either control, the controls give the length.
int Entered(int stored, const Entry& loaded, const Entry& now);

} // namespace AppointmentDuration
