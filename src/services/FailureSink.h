#pragma once
// Where failures go in place of the error box while one user action
// gathers them (UserAction), which then says once what was not saved.

#include <QString>

class FailureSink {
public:
    virtual void Take(const QString& traceLabel, int number, const QString& description) noexcept = 0;

protected:
    ~FailureSink() = default;
};

// Sends what cKVError is given to the sink (nullptr: back to the box) and
// answers the sink it replaces, for the caller to put back.
FailureSink* DivertFailures(FailureSink* sink);
