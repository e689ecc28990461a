#pragma once
// The goal editor as cGoal::Add and cGoal::Edit reach it. The program
// installs the goal editor dialog; tests install a script. The editor fills
// the goal, stores it and sets WasCancelled false when the user confirms,
// sets WasCancelled true when the user cancels, and leaves both alone when
// the window is merely closed.

#include "platform/Port.h"
#include "items/ItemTypes.h"

class cGoal;

class GoalEditorPort : public Port<GoalEditorPort> {
public:
    virtual ~GoalEditorPort() = default;
    // Shows the editor modally on the goal; returns when it has closed.
    virtual void Show(cGoal& goal, EditorMode mode) = 0;
};
