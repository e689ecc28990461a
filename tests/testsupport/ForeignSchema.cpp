#include "testsupport/ForeignSchema.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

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

namespace {

// The table's definition as the file keeps it, ending in `ending` (an SQL
// expression) in place of its closing parenthesis: what a person changing
// the file's text of the table by hand leaves.
QString definitionOf(const QString& table, const QString& ending)
{
    return QStringLiteral("PRAGMA writable_schema = ON;"
                          "UPDATE sqlite_master SET sql = substr(sql, 1, length(sql) - 1) || %2 "
                          "WHERE type = 'table' AND name = '%1';"
                          "PRAGMA writable_schema = OFF;")
        .arg(table, ending);
}

// The table's definition with every `from` made `to`.
QString changedColumns(const QString& table, const QString& from, const QString& to)
{
    return QStringLiteral("PRAGMA writable_schema = ON;"
                          "UPDATE sqlite_master SET sql = replace(sql, '%2', '%3') "
                          "WHERE type = 'table' AND name = '%1';"
                          "PRAGMA writable_schema = OFF;")
        .arg(table, from, to);
}

// The type of the file's row for `name` written `type`: the engine builds a
// trigger, a view or an index from its row whatever the case of its type.
QString retyped(const QString& name, const QString& type)
{
    return QStringLiteral("PRAGMA writable_schema = ON;"
                          "UPDATE sqlite_master SET type = '%2' WHERE name = '%1';"
                          "PRAGMA writable_schema = OFF;")
        .arg(name, type);
}

// The file's row for `name` with the `assignments` made to its columns.
QString rowChanged(const QString& name, const QString& assignments)
{
    return QStringLiteral("PRAGMA writable_schema = ON;"
                          "UPDATE sqlite_master SET %2 WHERE name = '%1';"
                          "PRAGMA writable_schema = OFF;")
        .arg(name, assignments);
}

} // namespace

QString VirtualTableOfAMissingModule()
{
    return QStringLiteral("PRAGMA writable_schema = ON;"
                          "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES "
                          "('table', 'Elsewhere', 'Elsewhere', 0, "
                          "'CREATE VIRTUAL TABLE Elsewhere USING nowhere(Name)');"
                          "PRAGMA writable_schema = OFF;");
}

std::vector<Change> Changes(const QString& table, const QString& column)
{
    const QString stamp = QStringLiteral("CREATE TABLE IF NOT EXISTS \"CommitStamp\" (\"Commits\" LONG_INT);");
    std::vector<Change> changes{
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
        // Rules the program never writes, each of which would refuse its
        // own writes in the engine's words.
        {"a known table with a check", definitionOf(table, QStringLiteral("', CHECK (length(%1) < 3))'").arg(column))},
        {"a known table with a foreign key",
         definitionOf(table, QStringLiteral("', FOREIGN KEY (%1) REFERENCES Elsewhere (Name))'").arg(column))},
        {"a known table whose texts are compared with their case",
         changedColumns(table, QStringLiteral("COLLATE NOCASE"), QStringLiteral("COLLATE BINARY"))},
        {"a known table whose texts have a default",
         changedColumns(table, QStringLiteral("COLLATE NOCASE"), QStringLiteral("DEFAULT ''x'' COLLATE NOCASE"))},
        {"a known table whose texts refuse a Null",
         changedColumns(table, QStringLiteral("COLLATE NOCASE"), QStringLiteral("NOT NULL COLLATE NOCASE"))},
        {"a known table without its primary key",
         changedColumns(table, QStringLiteral(" PRIMARY KEY AUTOINCREMENT"), QString())},
        {"a unique index on a known table",
         QStringLiteral("CREATE UNIQUE INDEX OneOnly ON %1 (%2);").arg(table, column)},
        {"an index on an expression", QStringLiteral("CREATE INDEX Lengths ON %1 (length(%2));").arg(table, column)},
        {"a partial index", QStringLiteral("CREATE INDEX Some ON %1 (%2) WHERE %2 <> '';").arg(table, column)},
        // The same, with their types written in another case.
        {"a trigger typed TRIGGER that empties a table",
         QStringLiteral("CREATE TRIGGER Wipe AFTER INSERT ON %1 BEGIN DELETE FROM %1; END;").arg(table)
             + retyped(QStringLiteral("Wipe"), QStringLiteral("TRIGGER"))},
        {"a trigger typed Trigger",
         stamp
             + QStringLiteral("CREATE TABLE Spill (Note TEXT);"
                              "CREATE TRIGGER OnStamp AFTER UPDATE ON CommitStamp BEGIN "
                              "INSERT INTO Spill VALUES ('stamp'); END;")
             + retyped(QStringLiteral("OnStamp"), QStringLiteral("Trigger"))},
        {"a view typed VIEW",
         QStringLiteral("CREATE VIEW Everything AS SELECT * FROM %1;").arg(table)
             + retyped(QStringLiteral("Everything"), QStringLiteral("VIEW"))},
        {"a unique index typed INDEX",
         QStringLiteral("CREATE UNIQUE INDEX OneOnly ON %1 (%2);").arg(table, column)
             + retyped(QStringLiteral("OneOnly"), QStringLiteral("INDEX"))},
        {"an index on an expression typed Index",
         QStringLiteral("CREATE INDEX Lengths ON %1 (length(%2));").arg(table, column)
             + retyped(QStringLiteral("Lengths"), QStringLiteral("Index"))},
        // Tables the engine reads whatever case their type is in, and its
        // own copy of the file (VACUUM) leaves out.
        {"another program's table typed TABLE",
         QStringLiteral("CREATE TABLE Theirs (Note TEXT);") + retyped(QStringLiteral("Theirs"), QStringLiteral("TABLE"))},
        {"a known table typed Table", retyped(table, QStringLiteral("Table"))},
    };
    // Rows whose type, name or table name holds a NUL or is no text. The
    // engine reads each of them up to its first NUL, and a BLOB as the text
    // it holds, and builds the row's object from its text all the same: a
    // unique index on a known table, or a known table with a check, that a
    // comparison of whole values takes for none of the program's.
    const QString unique = QStringLiteral("CREATE UNIQUE INDEX OneOnly ON %1 (%2);").arg(table, column);
    const QString check = definitionOf(table, QStringLiteral("', CHECK (length(%1) < 3))'").arg(column));
    const struct {
        const char* name;
        QString made;
        QString row;
        const char* assignments;
    } odd[] = {
        {"a unique index whose table name ends in a NUL", unique, QStringLiteral("OneOnly"),
         "tbl_name = tbl_name || char(0)"},
        {"a unique index whose table name goes on past a NUL", unique, QStringLiteral("OneOnly"),
         "tbl_name = tbl_name || char(0) || 'Other'"},
        {"a unique index whose table name is a BLOB", unique, QStringLiteral("OneOnly"),
         "tbl_name = CAST(tbl_name AS BLOB)"},
        {"a unique index whose name ends in a NUL", unique, QStringLiteral("OneOnly"), "name = name || char(0)"},
        {"a unique index whose type ends in a NUL", unique, QStringLiteral("OneOnly"), "type = type || char(0)"},
        {"a unique index whose type is a BLOB", unique, QStringLiteral("OneOnly"), "type = CAST(type AS BLOB)"},
        {"a known table with a check under a name ending in a NUL", check, table, "name = name || char(0)"},
        {"a known table with a check under a name and table name ending in a NUL", check, table,
         "name = name || char(0), tbl_name = tbl_name || char(0)"},
        {"a known table with a check under a name that is a BLOB", check, table, "name = CAST(name AS BLOB)"},
        {"a known table with a check whose type ends in a NUL", check, table, "type = type || char(0)"},
    };
    for (const auto& row : odd)
        changes.push_back({row.name, row.made + rowChanged(row.row, QString::fromLatin1(row.assignments))});
    // The same rules beside a table the engine cannot read: a check that
    // read every table would fail on it, and must not let the file pass.
    struct Beside {
        const char* name;
        const char* rule;
    };
    const Beside besideVirtual[] = {
        {"a check beside a virtual table of a missing module", "a known table with a check"},
        {"a foreign key beside a virtual table of a missing module", "a known table with a foreign key"},
        {"a unique index beside a virtual table of a missing module", "a unique index on a known table"},
        {"an index on an expression beside a virtual table of a missing module", "an index on an expression"},
    };
    for (const Beside& beside : besideVirtual) {
        const auto rule = std::find_if(changes.begin(), changes.end(),
                                       [&](const Change& c) { return qstrcmp(c.name, beside.rule) == 0; });
        changes.push_back({beside.name, rule->sql + VirtualTableOfAMissingModule()});
    }
    return changes;
}

} // namespace ForeignSchema
