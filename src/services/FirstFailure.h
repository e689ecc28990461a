#pragma once
// Keeps the first failure reported while it lives, in place of the error
// box, so that the operation around it can tell it once in its own words.

#include "services/FailureSink.h"

#include <QString>

class FirstFailure : private FailureSink {
public:
    FirstFailure();
    ~FirstFailure() { Release(); }
    FirstFailure(const FirstFailure&) = delete;
    FirstFailure& operator=(const FirstFailure&) = delete;

    // Takes the exception being handled as a failure.
    void TakeCurrent() noexcept;
    // Failures go where they went before, from now on.
    void Release();

    bool taken = false;
    int number = 0;
    QString description;

private:
    void Take(const QString& traceLabel, int theNumber, const QString& theDescription) noexcept override;

    FailureSink* m_outer;
    bool m_diverting = true;
};
