#pragma once
// The points of a compaction, in order, for a test that stops the process
// in between: the copy is written and durable, then it has replaced the
// original. The port runs in the compacting process; the program installs
// none.

#include "platform/Port.h"

namespace db {

enum class CompactStep { CopyDurable, Replaced };

class CompactStepPort : public Port<CompactStepPort> {
public:
    virtual void Reached(CompactStep step) = 0;

protected:
    ~CompactStepPort() = default;
};

} // namespace db
