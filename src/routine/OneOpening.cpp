#include "routine/OneOpening.h"

#include "platform/db/Database.h"

OneOpening::OneOpening(const QString& theFile, For use)
{
    if (theFile.isEmpty())
        return;
    try {
        m_db = std::make_unique<db::Database>(use == For::Reads ? db::Database::holdForReading(theFile)
                                                                : db::Database::open(theFile));
    } catch (const db::DbError&) {
        // Not held: the reads meet the failure themselves.
    }
}

// The last handle's going commits what was written meanwhile, if anything.
OneOpening::~OneOpening() = default;

void OneOpening::Close()
{
    if (!m_db)
        return;
    const std::unique_ptr<db::Database> held = std::move(m_db);
    held->close();
}
