#pragma once
// The "Open Routine" dialog as the routine's opening runs it: starting in a
// folder with the name "*.vtr", it answers the chosen path, or an empty one
// when it was cancelled. The main window installs it.

#include "platform/Port.h"

#include <QString>

class RoutineFileChooserPort : public Port<RoutineFileChooserPort> {
public:
    virtual ~RoutineFileChooserPort() = default;
    virtual QString ChooseRoutineFile(const QString& theFolder) = 0;
};
