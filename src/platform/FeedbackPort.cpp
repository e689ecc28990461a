#include "platform/FeedbackPort.h"

namespace {
class SilentFeedbackPort : public FeedbackPort {
public:
    void beep() override {}
    void setBusy(bool) override {}
};

SilentFeedbackPort g_fallback;
FeedbackPort* g_port = nullptr;
} // namespace

FeedbackPort& FeedbackPort::current()
{
    return g_port ? *g_port : g_fallback;
}

FeedbackPort* FeedbackPort::install(FeedbackPort* port)
{
    FeedbackPort* old = g_port;
    g_port = port;
    return old;
}

HourglassGuard::HourglassGuard()
{
    FeedbackPort::current().setBusy(true);
}

HourglassGuard::~HourglassGuard()
{
    FeedbackPort::current().setBusy(false);
}
