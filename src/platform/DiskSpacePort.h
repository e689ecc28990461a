#pragma once
// The free space of the file system that holds a folder. The program
// installs the system's answer; tests install a port that answers a
// scripted figure.

#include "platform/Port.h"

#include <QString>

class DiskSpacePort : public Port<DiskSpacePort> {
public:
    virtual ~DiskSpacePort() = default;
    // Free bytes available to the user on the file system of the folder;
    // 0 when the system cannot tell.
    virtual double freeBytes(const QString& folder) = 0;
};

// The system's answer, through QStorageInfo.
class SystemDiskSpacePort : public DiskSpacePort {
public:
    double freeBytes(const QString& folder) override;
};
