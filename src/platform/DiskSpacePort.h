#pragma once
// The free space of the file system that holds a folder. The fallback asks
// the system; tests install a port that answers a scripted figure.

#include <QString>

class DiskSpacePort {
public:
    virtual ~DiskSpacePort() = default;
    // Free bytes available to the user on the file system of the folder;
    // 0 when the system cannot tell.
    virtual double freeBytes(const QString& folder) = 0;

    static DiskSpacePort& current();
    static DiskSpacePort* install(DiskSpacePort* port);
};
