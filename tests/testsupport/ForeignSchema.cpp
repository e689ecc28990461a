#include "testsupport/ForeignSchema.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace ForeignSchema {

void Run(const QString& path, const QString& sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

std::vector<Change> Changes(const QString& table, const QString& column)
{
    const QString stamp = QStringLiteral("CREATE TABLE IF NOT EXISTS \"CommitStamp\" (\"Commits\" LONG_INT);");
    return {
        {"triggers on the commit stamp and on a table",
         stamp
             + QStringLiteral("CREATE TABLE Spill (Note TEXT);"
                              "CREATE TRIGGER OnStamp AFTER UPDATE ON CommitStamp BEGIN "
                              "INSERT INTO Spill VALUES ('stamp'); END;"
                              "CREATE TRIGGER OnRows AFTER INSERT ON %1 BEGIN "
                              "INSERT INTO Spill VALUES ('row'); END;")
                   .arg(table)},
        {"a view", QStringLiteral("CREATE VIEW Everything AS SELECT * FROM %1;").arg(table)},
        {"a commit stamp of another shape",
         QStringLiteral("DROP TABLE IF EXISTS CommitStamp; CREATE TABLE CommitStamp (Count INTEGER);")},
        {"a commit stamp that is a view",
         QStringLiteral("DROP TABLE IF EXISTS CommitStamp; CREATE VIEW CommitStamp AS SELECT 1 AS Commits;")},
        {"a known table with a column renamed",
         QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO Renamed;").arg(table, column)},
        {"a known table with one more column", QStringLiteral("ALTER TABLE %1 ADD COLUMN Extra TEXT;").arg(table)},
    };
}

} // namespace ForeignSchema
