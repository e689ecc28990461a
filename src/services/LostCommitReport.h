#pragma once
// A routine's changes that could not be written when its operation ended
// are shown like any other failure: the error box under the label
// "Database - Close", its answer kept as the program's last error action.
// Installed at start-up.

#include "platform/db/CommitFailurePort.h"

class LostCommitReport : public db::CommitFailurePort {
public:
    void Report(const db::DbError& error) noexcept override;
};
