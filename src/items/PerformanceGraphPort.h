#pragma once
// The performance-tracking window as the selected calendar item's
// ViewGraph reaches it: the program installs the graph window, tests
// install a recorder. Show draws the graph of the event's contributions and
// returns when the user has closed the window.

#include "platform/Port.h"

#include <QtGlobal>

class PerformanceGraphPort : public Port<PerformanceGraphPort> {
public:
    virtual ~PerformanceGraphPort() = default;
    virtual void Show(qint32 eventId) = 0;
};
