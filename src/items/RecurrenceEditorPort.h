#pragma once
// The recurrence dialog as cRecurrence::Add and cRecurrence::Edit reach it.
// The program installs the dialog; tests install a script. The dialog
// writes the user's entries into the recurrence and clears both flags when
// the user confirms, sets WasCancelled when the user cancels and WasRemoved
// when the user asks for the recurrence to be removed; it stores nothing.

#include "platform/Port.h"
#include "schema/ItemTypes.h"

class cRecurrence;

class RecurrenceEditorPort : public Port<RecurrenceEditorPort> {
public:
    virtual ~RecurrenceEditorPort() = default;
    // Shows the dialog modally on the recurrence; returns when it has closed.
    virtual void Show(cRecurrence& recurrence, EditorMode mode) = 0;
};
