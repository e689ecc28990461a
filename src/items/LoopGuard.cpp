/*
 * Puts each entered Id in a set; an insert that finds it there throws.
 */
#include "items/LoopGuard.h"

#include "platform/db/DbError.h"

void LoopGuard::enter(int id)
{
    if (!m_reached.insert(id).second)
        throw db::DbError(db::ErrGeneric,
                          QStringLiteral("The parent links of %1 form a loop at Id %2.").arg(m_table).arg(id));
}
