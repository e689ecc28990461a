#pragma once
// The daily-review manager as cDRManager::ShowManager reaches it: the
// program installs the dialog, tests a scripted answer. Show runs the
// dialog modally on the session object, which it may switch to another
// session and whose steps it may store, and answers whether it was closed
// without OK.

#include "platform/Port.h"

class cDRManager;

class DRManagerPort : public Port<DRManagerPort> {
public:
    virtual ~DRManagerPort() = default;
    virtual bool Show(cDRManager& session) = 0;
};
