#pragma once
// The occurrence editor as cOccurrence::Edit and AddFromRecurrence reach it.
// The program installs the occurrence editor dialog; tests install a script.
// On opening the editor sets WasCancelled true; on OK it fills the
// occurrence, stores it (a new one with Status 1 through AddToDatabase in
// add mode, Update in edit mode) and sets WasCancelled false.

#include "platform/Port.h"
#include "schema/ItemTypes.h"

class cOccurrence;

class OccurrenceEditorPort : public Port<OccurrenceEditorPort> {
public:
    virtual ~OccurrenceEditorPort() = default;
    // Shows the editor modally on the occurrence; returns when it has closed.
    virtual void Show(cOccurrence& occurrence, EditorMode mode) = 0;
};
