#include "routine/OpeningWrites.h"

#include "platform/db/DbError.h"

OpeningWrites::OpeningWrites(const QString& theFile)
{
    m_outer = DivertFailures(this);
    try {
        // The first opening of the file in this process: the connection's
        // own transaction is the unit's, and a level of it marks where the
        // unit began, so that a transaction the engine ended on its own is
        // known at the commit.
        m_db = db::Database::open(theFile);
        m_db.beginTransaction();
        m_begun = true;
    } catch (...) {
        Fail(std::current_exception());
    }
}

OpeningWrites::~OpeningWrites()
{
    if (!m_finished) {
        Abandon();
        DivertFailures(m_outer);
    }
}

void OpeningWrites::Take(const QString&, int number, const QString& description) noexcept
{
    try {
        Fail(std::make_exception_ptr(db::DbError(number, description)));
    } catch (...) {
        Fail(std::current_exception());
    }
}

void OpeningWrites::Fail(std::exception_ptr theFailure) noexcept
{
    // The first failure is the one that stopped the opening; what fails
    // after it is a consequence.
    if (m_failure)
        return;
    m_failure = theFailure ? theFailure : std::make_exception_ptr(db::DbError(db::ErrGeneric, QString()));
    // A failed write may have ended the engine's transaction (a full disk
    // or an I/O failure rolls all of it back), after which every statement
    // would commit on its own: the steps that go on (the catch-up's next
    // appointment, a step tried once more) write nothing more.
    if (m_db.isOpen() && !m_writesRefused) {
        try {
            m_db.execute(QStringLiteral("PRAGMA query_only = ON"));
            m_writesRefused = true;
        } catch (...) {
        }
    }
}

void OpeningWrites::Abandon() noexcept
{
    if (!m_db.isOpen())
        return;
    if (m_begun) {
        try {
            m_db.rollback();
        } catch (...) {
        }
        m_begun = false;
    }
    // The whole of the engine's transaction goes, not only the unit's level:
    // a commit of pages put back as they were would still rewrite the
    // file's header.
    try {
        m_db.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // None left: the engine rolled it back itself.
    }
    if (m_writesRefused) {
        try {
            m_db.execute(QStringLiteral("PRAGMA query_only = OFF"));
        } catch (...) {
        }
        m_writesRefused = false;
    }
    try {
        m_db.close();
    } catch (...) {
    }
}

std::exception_ptr OpeningWrites::Finish() noexcept
{
    m_finished = true;
    DivertFailures(m_outer);
    if (!m_failure) {
        try {
            // Throws when the engine ended the transaction on its own.
            m_db.commit();
            m_begun = false;
            // The last handle: what the file does not hold (or may not) is
            // thrown here.
            m_db.close();
            return {};
        } catch (...) {
            m_failure = std::current_exception();
        }
    }
    Abandon();
    return m_failure;
}
