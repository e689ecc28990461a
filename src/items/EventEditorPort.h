#pragma once
// The task and appointment editor as cEvent::Add and cEvent::Edit reach it.
// The program installs the editor dialog; tests install a script. On
// opening the editor sets WasCancelled true; on OK it checks the entries,
// stores the event (AddToDatabase in add mode, Update in edit mode) and sets
// WasCancelled false. Cancel and the close box leave it true.

#include "platform/Port.h"
#include "schema/ItemTypes.h"

class cEvent;

class EventEditorPort : public Port<EventEditorPort> {
public:
    virtual ~EventEditorPort() = default;
    // Shows the editor modally on the event; returns when it has closed.
    virtual void Show(cEvent& event, EditorMode mode) = 0;
};
