#pragma once
// The choice of a routine file, as the routine's opening runs it. The
// program installs its file dialog here at start-up; tests install a script.

#include "platform/Port.h"

#include <QString>

class RoutineFileChooserPort : public Port<RoutineFileChooserPort> {
public:
    virtual ~RoutineFileChooserPort() = default;
    // The "Open Routine" dialog starting in theFolder with the name "*.vtr";
    // the chosen path, or empty when it was cancelled.
    virtual QString ChooseRoutineFile(const QString& theFolder) = 0;
};
