#include "platform/FeedbackPort.h"

HourglassGuard::HourglassGuard()
{
    FeedbackPort::current().setBusy(true);
}

HourglassGuard::~HourglassGuard()
{
    // A destructor never throws; the port was there when the guard began.
    if (FeedbackPort* feedback = FeedbackPort::installed())
        feedback->setBusy(false);
}
