/*
 * Opens a file, turning only DbError into a closed handle.
 */
#include "platform/db/BatchHold.h"

namespace db {

Database HoldForBatch(const QString& path)
{
    try {
        return Database::open(path);
    } catch (const DbError&) {
        return {};
    }
}

} // namespace db
