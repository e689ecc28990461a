#pragma once
// The goal editor as cGoal::Add and cGoal::Edit reach it. The program
// installs the goal editor dialog; tests install a script. The editor sets
// WasCancelled true as it opens; only a confirmation that stored the goal
// sets it false, so Cancel, Escape and the close box all count as
// cancelled and leave the file as it was.

#include "platform/Port.h"
#include "schema/ItemTypes.h"

class cGoal;

class GoalEditorPort : public Port<GoalEditorPort> {
public:
    virtual ~GoalEditorPort() = default;
    // Shows the editor modally on the goal; returns when it has closed.
    virtual void Show(cGoal& goal, EditorMode mode) = 0;
};
