#pragma once
// The key that names an item of the calendar's views and task list: a
// letter for its kind ("A" appointment, "T" task, "O" stored occurrence,
// "R" predicted occurrence), then the id (the occurrence's for "O", the
// event's otherwise). Some keys carry one blank between the two; the one
// reader takes both forms.

#include <QString>

namespace CalendarItemKey {

enum class Kind { Nothing, Appointment, Task, StoredOccurrence, PredictedOccurrence };

struct Item {
    Kind kind = Kind::Nothing;
    qint32 id = 0;

    bool operator==(const Item&) const = default;
};

// Whether the id follows the letter at once ("R17") or after one blank ("R 17").
enum class Spacing { Joined, Blank };

// The key of an item; nothing for Kind::Nothing.
QString Write(Kind kind, qint32 id, Spacing spacing);

// The kind from the first character and the id from the rest as a number,
// blank or not. An empty key, another letter or a rest that is no number
// names nothing.
Item Read(const QString& key);

} // namespace CalendarItemKey
