#pragma once
// Where a process that does not stand beside the judge of rich text finds
// one: a test or a benchmark run from the build tree, whose support
// installs the judge the build made. The program installs none, so it runs
// only the judge beside itself.

#include "platform/Port.h"

#include <QString>

class RichTextJudgePlacePort : public Port<RichTextJudgePlacePort> {
public:
    virtual ~RichTextJudgePlacePort() = default;
    // The judge's absolute path.
    virtual QString judgeProgram() = 0;
};
