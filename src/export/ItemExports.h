#pragma once
// The exports of a stored task, appointment or occurrence to the three
// targets behind cEvent's and cOccurrence's ExportTo... members: the item
// sent, then, once it arrived, its own flag of the target set and its row
// written. Failures are shown and end the export normally. The program
// installs one at start-up; tests install their own for a scope.

#include "items/ItemExportPort.h"

class ItemExports final : public ItemExportPort {
public:
    void ExportToPalm(cEvent& event) override;
    void ExportToOutlook(cEvent& event) override;
    void ExportToAct(cEvent& event) override;

    // The handheld takes the kind and the notes from the occurrence's event.
    void ExportToPalm(cOccurrence& occurrence) override;
    void ExportToOutlook(cOccurrence& occurrence) override;
    void ExportToAct(cOccurrence& occurrence) override;
};
