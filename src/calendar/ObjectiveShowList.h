#pragma once
// The rows of the dialog that chooses what the filtered calendar shows:
// the routine's own row first, then the objectives by priority and then by
// title without regard to case, each with its mark. A title that is Null
// is not listed, so its objective is never written.

#include <QString>

#include <vector>

struct ObjectiveShowRow {
    qint32 Id = 0;      // 0 for the routine's row
    QString Title;
    bool Shown = false;

    bool operator==(const ObjectiveShowRow&) const = default;
};

namespace ObjectiveShowList {

// The objectives of the routine file with their ShowInCalendar marks (a
// Null mark reads as not shown), in the list's order, without the
// routine's row. A failure is reported under the list's trace label and
// answers the rows read so far; `whole`, when given, tells whether the file
// read to the end.
std::vector<ObjectiveShowRow> Objectives(const QString& routineFile, bool* whole = nullptr);

// Writes each listed objective's mark into its ShowInCalendar, every one of
// them, whether or not its mark changed; the routine's row (Id 0) is the
// caller's.
void WriteMarks(const QString& routineFile, const std::vector<ObjectiveShowRow>& rows);

} // namespace ObjectiveShowList
