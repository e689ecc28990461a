#pragma once
// The occurrence editor as cOccurrence::Edit and AddFromRecurrence reach it.
// The program installs the occurrence editor dialog; tests install a script.
// On opening the editor sets WasCancelled true; on OK it fills the
// occurrence, stores it (a new one with Status 1 through AddToDatabase in
// add mode, Update in edit mode) and sets WasCancelled false.

#include "items/ItemTypes.h"

class cOccurrence;

class OccurrenceEditorPort {
public:
    virtual ~OccurrenceEditorPort() = default;
    // Shows the editor modally on the occurrence; returns when it has closed.
    virtual void Show(cOccurrence& occurrence, EditorMode mode) = 0;

    // The editor in force, nullptr while none is installed.
    static OccurrenceEditorPort* current();
    // Sets the editor; nullptr removes it. Returns the old one.
    static OccurrenceEditorPort* install(OccurrenceEditorPort* editor);
};
