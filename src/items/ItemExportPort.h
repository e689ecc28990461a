#pragma once
// The exports of a stored task, appointment or occurrence to the routine's
// three targets, as the ExportTo... members of cEvent and cOccurrence reach
// them. The export code fills it (ItemExports); the items only call it.

#include "platform/Port.h"

class cEvent;
class cOccurrence;

class ItemExportPort : public Port<ItemExportPort> {
public:
    virtual ~ItemExportPort() = default;
    // Each sends the item to its target, then, once it arrived, sets the
    // item's flag of the target and updates its row. A failure is shown and
    // the export ends normally.
    virtual void ExportToPalm(cEvent& event) = 0;
    virtual void ExportToOutlook(cEvent& event) = 0;
    virtual void ExportToAct(cEvent& event) = 0;
    virtual void ExportToPalm(cOccurrence& occurrence) = 0;
    virtual void ExportToOutlook(cOccurrence& occurrence) = 0;
    virtual void ExportToAct(cOccurrence& occurrence) = 0;
};
