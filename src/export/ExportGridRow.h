#pragma once
// One row of the export manager's two grids, and the one writer every list
// and predictor appends rows through: the exported mark (column 1's picture
// and column 6), the item's text, its date, its key, a second key and the
// day number the grid is sorted by. Columns 4 to 7 are not shown.

#include "services/DayNumber.h"

#include <QString>

#include <optional>

// Column 1's picture: none while the target is not one of the three.
enum class ExportPicture { None, Checked, Unchecked };

struct ExportGridRow {
    ExportPicture Picture = ExportPicture::None;  // 1
    QString Text;        // 2: the item's text, its first TextLength characters
    QString DateText;    // 3: "yyyy-mm-dd", or the text of "None"
    QString ItemKey;     // 4: "A", "T", "O" or "R" and the id
    QString SecondKey;   // 5: read by nothing
    QString Exported;    // 6: "Y", "N", or empty while the target is not one of the three
    DayNumber Day = 0;   // 7

    static constexpr int TextLength = 50;

    bool operator==(const ExportGridRow&) const = default;

    // Whether the row counts as exported: column 6, blanks cut, is "Y".
    bool IsExported() const;

    // The row with its cells. `exported` is the mark for the target;
    // nothing gives no picture and an empty column 6.
    static ExportGridRow Write(std::optional<bool> exported, const QString& text, const QString& dateText,
                               const QString& itemKey, const QString& secondKey, DayNumber day);

    // The mark of a stored item or occurrence by its own flags: the flag of
    // the target, tested in the order 1 (handheld), 3 (ACT!), 2 (Outlook);
    // nothing for any other target.
    static std::optional<bool> StoredMark(int exportOptions, bool toPalm, bool toOutlook, bool toAct);

    // Column 3's form of a day, whatever the routine's date format.
    static QString DayText(DayNumber day);
};
