/*
 * Asks Qt for the folder's storage, checking it first because bytesAvailable answers -1 for an
 * invalid one.
 */
#include "platform/DiskSpacePort.h"

#include <QStorageInfo>

double SystemDiskSpacePort::freeBytes(const QString& folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return 0;
    return double(storage.bytesAvailable());
}
