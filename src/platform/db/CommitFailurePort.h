#pragma once
// Where a commit that failed when the last handle of a file went is told.
// Nobody called for it, so nobody can be thrown to: the program shows it
// like any other failure (installed at start-up); while none is installed
// it goes to the standard error stream.

#include "platform/Port.h"

namespace db {

class DbError;

class CommitFailurePort : public Port<CommitFailurePort> {
public:
    virtual void Report(const DbError& error) noexcept = 0;

protected:
    ~CommitFailurePort() = default;
};

} // namespace db
