#pragma once
// Whether a file that holds items is marked read-only (an import file the
// user may look at and copy from, but not change). The item commands and
// the clipboard ask before they write; while no port is installed, no file
// is read-only.

#include "platform/Port.h"

#include <QString>

class ReadOnlyFilePort : public Port<ReadOnlyFilePort> {
public:
    virtual ~ReadOnlyFilePort() = default;
    virtual bool IsReadOnly(const QString& path) const = 0;

    // The installed port's answer; false while none is installed.
    static bool IsFileReadOnly(const QString& path)
    {
        const ReadOnlyFilePort* port = installed();
        return port && port->IsReadOnly(path);
    }
};
