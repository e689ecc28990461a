#pragma once
// The getting-started wizard, as the creation of a routine runs it. The
// wizard's window installs itself here; until it is part of the program,
// the creation shows none. Tests install a recorder.

#include "platform/Port.h"

class GettingStartedWizardPort : public Port<GettingStartedWizardPort> {
public:
    virtual ~GettingStartedWizardPort() = default;
    // Shows the getting-started wizard on its menu page and returns when it
    // is closed.
    virtual void ShowGSWizard() = 0;
};
