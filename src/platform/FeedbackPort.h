#pragma once
// The beep and the hourglass pointer, as the core code asks for them.

#include "platform/Port.h"

class FeedbackPort : public Port<FeedbackPort> {
public:
    virtual ~FeedbackPort() = default;
    virtual void beep() = 0;
    // Shows or removes the busy pointer. Calls come in matched pairs.
    virtual void setBusy(bool busy) = 0;
};

// Shows the hourglass for its lifetime, and always restores the pointer,
// also when a failure leaves the scope.
class HourglassGuard {
public:
    HourglassGuard();
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;
};
