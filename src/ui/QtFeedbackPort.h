#pragma once
// The system beep and the application-wide busy pointer.

#include "platform/FeedbackPort.h"

class QtFeedbackPort : public FeedbackPort {
public:
    void beep() override;
    void setBusy(bool busy) override;

private:
    int m_depth = 0;
};
