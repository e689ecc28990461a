#pragma once
// The routine's objectives as the lists that offer them read them: every
// objective, active, completed and archived alike, by priority and then by
// title without regard to case; an objective without a title is left out.

#include <QString>

#include <functional>

namespace ObjectiveList {

struct Row {
    qint32 Id = 0;
    QString Title;
    bool ShowInCalendar = false;  // a Null mark reads as not shown
};

// Hands each listed objective of the routine file to each, in the list's
// order, over one read. A failure passes to the caller after the rows
// handed out so far, so a trapping caller keeps what it listed.
void ForEach(const QString& routineFile, const std::function<void(const Row&)>& each);

} // namespace ObjectiveList
