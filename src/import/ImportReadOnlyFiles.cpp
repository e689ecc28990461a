/*
 * Answers from the database layer's mark; a blank path is not read-only.
 */
#include "import/ImportReadOnlyFiles.h"

#include "platform/db/Database.h"
#include "platform/db/ReadOnlyMark.h"

bool ImportReadOnlyFiles::IsReadOnly(const QString& path) const
{
    return !path.trimmed().isEmpty() && db::IsReadOnlyMarked(path);
}
