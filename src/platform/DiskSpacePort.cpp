#include "platform/DiskSpacePort.h"

#include <QStorageInfo>

namespace {
class SystemDiskSpace : public DiskSpacePort {
public:
    double freeBytes(const QString& folder) override
    {
        const QStorageInfo storage(folder);
        if (!storage.isValid() || !storage.isReady())
            return 0;
        return double(storage.bytesAvailable());
    }
};

SystemDiskSpace g_fallback;
DiskSpacePort* g_port = nullptr;
} // namespace

DiskSpacePort& DiskSpacePort::current()
{
    return g_port ? *g_port : g_fallback;
}

DiskSpacePort* DiskSpacePort::install(DiskSpacePort* port)
{
    DiskSpacePort* old = g_port;
    g_port = port;
    return old;
}
