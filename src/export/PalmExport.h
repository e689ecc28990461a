#pragma once
// An item appended to the handheld exchange database beside the routine:
// an appointment as a row of tblDateBook, a task as a row of tblToDo, each
// with RecordAdded false for the add-in to move on. The file is made when
// it is missing.

#include "export/ExportedItem.h"
#include "routine/ExchangeDatabase.h"

namespace PalmExport {

// The rows an item gives; nothing for a kind other than task or
// appointment.
ExchangeDatabase::DateBookRow DateBookRowOf(const ExportedItem& item);
ExchangeDatabase::ToDoRow ToDoRowOf(const ExportedItem& item);

// Appends the item's row to the routine's exchange database and answers
// whether a row was stored. A failing step is tried once more; a second
// failure is reported under the label and answers false. Costs one opening
// of the exchange database (and its creation when it is missing).
bool Send(const ExportedItem& item, const QString& routineFile, const char* traceLabel);

} // namespace PalmExport
