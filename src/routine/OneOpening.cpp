/*
 * Holds one database handle on a file from construction until Close or destruction, and keeps the
 * error of a failed opening so that TellUnreadable can report it.
 */
#include "routine/OneOpening.h"

#include "platform/db/Database.h"
#include "platform/db/FileFailure.h"
#include "services/cKVError.h"

OneOpening::OneOpening(const QString& theFile, For use)
{
    if (theFile.isEmpty())
        return;
    try {
        m_db = std::make_unique<db::Database>(use == For::Reads ? db::Database::holdForReading(theFile)
                                                                : db::Database::open(theFile));
    } catch (const db::DbError& e) {
        // Not held: the reads meet the failure themselves.
        m_failure = e.number();
        m_failureWords = e.description();
    }
}

bool OneOpening::TellUnreadable() const
{
    // Other failures give false and no message, leaving them to the reads that follow.
    const db::FileFailure failure = db::FileFailureOf(m_failure);
    if (failure != db::FileFailure::DiskFailed && failure != db::FileFailure::Unreachable)
        return false;
    cKVError::instance().ErrorFile(QString(), m_failure, m_failureWords);
    return true;
}

// The last handle's going commits what was written meanwhile, if anything.
OneOpening::~OneOpening() = default;

void OneOpening::Close()
{
    if (!m_db)
        return;
    // Emptied before closing: even if close throws, m_db is already null and a second Close
    // returns at once.
    const std::unique_ptr<db::Database> held = std::move(m_db);
    held->close();
}
