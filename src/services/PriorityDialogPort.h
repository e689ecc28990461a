#pragma once
// The priority dialog as SelectPriority runs it: shown modally on the
// priorities of a file with the current id selected, it answers whether it
// was closed without OK and, after OK, the chosen id.

#include "platform/Port.h"

#include <QString>

struct PriorityChoice {
    bool wasCancelled = true;
    qint32 priorityId = 0;
};

class PriorityDialogPort : public Port<PriorityDialogPort> {
public:
    virtual ~PriorityDialogPort() = default;
    virtual PriorityChoice Choose(const QString& fileName, qint32 priorityId) = 0;
};
