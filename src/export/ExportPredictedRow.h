#pragma once
// One predicted row of the export manager's day and week lists: a date on
// which a recurring task or appointment will fall but that no occurrence row
// holds, with the cells the lists show and whether that date was already
// exported to the routine's target.

#include "services/DayNumber.h"

#include <QString>

struct PredictedEvent;

struct ExportPredictedRow {
    // Cell 1 (the ticked or the unticked picture) and cell 6 ("Y" or "N").
    bool Exported = false;
    // Cell 2: the first TextLength characters of the event's text.
    QString Text;
    // Cell 3: "yyyy-mm-dd".
    QString DateText;
    // Cell 4: "R" and the event's id, the key an export link records.
    QString Key;
    // Cell 5: "A" and the event's id, in the task lists too.
    QString SecondKey;
    // Cell 7.
    DayNumber Date = 0;

    static constexpr int TextLength = 50;

    QString ExportedMark() const;

    bool operator==(const ExportPredictedRow&) const = default;

    // The link type a row of the target is looked up under: ExportOptions 1
    // (handheld), 2 (Outlook) and 3 (ACT!) are their own; any other value
    // gives 0, which no export stores, so the row shows as not exported.
    static short ExportTypeOf(int exportOptions);

    // The row of the event on date, shown as exported or not.
    static ExportPredictedRow Of(const PredictedEvent& event, DayNumber date, bool exported);
};
