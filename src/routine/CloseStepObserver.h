#pragma once
// Told of each step of the routine's closing as the closing reaches it. The
// program installs none; the closing's crash test installs one that stops
// the program at a chosen step.

#include "platform/Port.h"

// The closing's steps, in order.
enum class CloseStep : short {
    Layout = 1,
    Statistics,
    ChildWindows,
    Check,
    Compaction,
    Backup,
    Refresh,
    Done,
};

class CloseStepObserver : public Port<CloseStepObserver> {
public:
    virtual ~CloseStepObserver() = default;
    virtual void StepReached(CloseStep step) = 0;
};
