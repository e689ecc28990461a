// The file-type tests of the module Goal: whether a file is a routine or an
// import file, asked before the file is opened as one. They read the file
// read-only: a file they refuse is left byte for byte as it was.

#include "services/Goal.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <initializer_list>

namespace Goal {

namespace {

bool hasTables(db::Database& d, std::initializer_list<const char*> tables)
{
    for (const char* table : tables) {
        if (!d.hasTable(QString::fromLatin1(table)))
            return false;
    }
    return true;
}

// Runs a test; any failure answers false, a file held by another process
// also sets `isLocked`.
template <typename Test>
bool answer(bool* isLocked, Test&& test) noexcept
{
    if (isLocked)
        *isLocked = false;
    try {
        return test();
    } catch (const db::DbError& e) {
        if (isLocked)
            *isLocked = e.number() == db::ErrLocked;
    } catch (...) {
    }
    return false;
}

} // namespace

bool IsOurFileType(const QString& path, bool* isLocked)
{
    return answer(isLocked, [&] {
        db::Database d = db::Database::open(path, db::Access::ReadOnly);
        return hasTables(d, {"Preferences", "Events", "ExportLinks", "Occurrences", "Recurrences"});
    });
}

bool IsOurImportFileType(const QString& path, bool* isLocked)
{
    return answer(isLocked, [&] {
        db::Database d = db::Database::open(path, db::Access::ReadOnly);
        if (!hasTables(d, {"Preferences", "Events", "Recurrences"}))
            return false;
        // A routine's Preferences row has no Copyright field; reading it fails.
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT Copyright, IsReadOnly FROM Preferences"));
        if (rs.isEmpty())
            return false;
        rs.MoveFirst();
        return !rs.isNull(QStringLiteral("Copyright")) && !rs.isNull(QStringLiteral("IsReadOnly"));
    });
}

} // namespace Goal
