#pragma once
// The getting-started wizard as a new routine shows it: on its menu page,
// returning when it is closed.

#include "platform/Port.h"

class GettingStartedWizardPort : public Port<GettingStartedWizardPort> {
public:
    virtual ~GettingStartedWizardPort() = default;
    virtual void ShowGSWizard() = 0;
};
