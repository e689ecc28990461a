#pragma once
// The exports of a stored task, appointment or occurrence to the three
// targets: the item sent, then, once it arrived, its own flag of the target
// set and its row written. Failures are shown and end the export normally.

class cEvent;
class cOccurrence;

namespace ItemExports {

void ExportToPalm(cEvent& event);
void ExportToOutlook(cEvent& event);
void ExportToAct(cEvent& event);

// The handheld takes the kind and the notes from the occurrence's event.
void ExportToPalm(cOccurrence& occurrence);
void ExportToOutlook(cOccurrence& occurrence);
void ExportToAct(cOccurrence& occurrence);

} // namespace ItemExports
