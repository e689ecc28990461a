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
    // How long the program waits for a judge by the clock before it ends
    // it without a verdict (ms); none for the program's own backstop.
    virtual int backstopMs() { return 0; }
};
