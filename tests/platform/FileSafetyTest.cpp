#include "platform/db/Database.h"
#include "platform/db/KnownTables.h"
#include "services/Goal.h"
#include "testsupport/TempFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace db;

namespace {

QByteArray sha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A database of another program in write-ahead-log mode, made with the
// engine directly.
void writeForeignWalDatabase(const QString& path)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode = WAL; CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Body TEXT);"
                              "INSERT INTO Notes (Body) VALUES ('kept');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(FileSafety, RefusedFilesAreLeftByteForByte)
{
    TempFolder tmp;
    struct Case { const char* name; QString file; };
    const Case cases[] = {
        {"a zero-byte file", tmp.file(QStringLiteral("empty.vtr"))},
        {"a text file", tmp.file(QStringLiteral("notes.vtr"))},
        {"a write-ahead-log database of another program", tmp.file(QStringLiteral("other.vtr"))},
        {"a rollback database without our tables", tmp.file(QStringLiteral("plain.vtr"))},
    };
    writeFile(cases[0].file, {});
    writeFile(cases[1].file, QByteArrayLiteral("Dear diary,\nnothing to see here.\n"));
    writeForeignWalDatabase(cases[2].file);
    Database::create(cases[3].file).close();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = sha256(c.file);
        const QStringList filesBefore = QDir(tmp.path()).entryList(QDir::Files);
        EXPECT_FALSE(Goal::IsOurFileType(c.file));
        EXPECT_FALSE(Goal::IsOurImportFileType(c.file));
        EXPECT_EQ(sha256(c.file), before);
        // No journal, -wal or -shm left beside it either.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), filesBefore);
    }
}

TEST(FileSafety, CompactionKeepsThePermissionBits)
{
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0644)}) {
        SCOPED_TRACE(mode);
        TempFolder tmp;
        const QString path = tmp.file(QStringLiteral("r.vtr"));
        {
            Database d = Database::create(path);
            d.appendTable(TableDef(QStringLiteral("Things")).key().text(QStringLiteral("Name"), 60));
            d.execute(QStringLiteral("INSERT INTO Things (Name) VALUES ('a')"));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        compact(path);
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(Database::open(path).scalar(QStringLiteral("SELECT Name FROM Things")).toString(), QStringLiteral("a"));
    }
}

// Nothing a file holds runs on a connection of the program's: a view is not
// read, and the file's own definitions cannot be rewritten through it.
TEST(FileSafety, AConnectionRunsNothingTheFileHolds)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("held.vtr"));
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Body TEXT);"
                                  "INSERT INTO Notes (Body) VALUES ('kept');"
                                  "CREATE VIEW Everything AS SELECT * FROM Notes;"
                                  "CREATE TRIGGER Held AFTER INSERT ON Notes BEGIN DELETE FROM Notes; END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    const QByteArray before = sha256(path);
    Database d = Database::open(path);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Body FROM Notes")).toString(), QStringLiteral("kept"));
    EXPECT_THROW(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Everything")), DbError) << "a view is read";
    d.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    EXPECT_THROW(d.execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE Notes (x)' WHERE name = 'Notes'")),
                 DbError)
        << "the schema is written by hand";
    d.close();
    EXPECT_EQ(sha256(path), before);

    // A trigger the file holds, and one written through the program's own
    // connection after the opening, past every check: neither runs.
    Database w = Database::open(path);
    w.execute(QStringLiteral("CREATE TRIGGER Planted AFTER INSERT ON Notes BEGIN DELETE FROM Notes; END"));
    w.execute(QStringLiteral("INSERT INTO Notes (Body) VALUES ('added')"));
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Notes")).toInt(), 2) << "a trigger ran";
    w.close();
    Database again = Database::open(path);
    again.execute(QStringLiteral("INSERT INTO Notes (Body) VALUES ('again')"));
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT COUNT(*) FROM Notes")).toInt(), 3) << "a trigger ran on reopening";
}

// A file's definitions are taken as the engine reads them, up to a NUL and
// a BLOB as its text: a row of any table whose type, name or table name
// holds a NUL or is no text is refused, in either text encoding, the file
// unchanged; names of other letters, which take more bytes than letters,
// pass.
TEST(FileSafety, DefinitionsHoldingANulOrNoTextAreRefused)
{
    TempFolder tmp;
    const struct {
        const char* name;
        const char* change;
        bool taken;
    } cases[] = {
        {"names of other letters", "", true},
        {"an index's table name ending in a NUL", "tbl_name = tbl_name || char(0) WHERE type = 'index'", false},
        {"an index's table name going on past a NUL", "tbl_name = tbl_name || char(0) || 'x' WHERE type = 'index'",
         false},
        {"a table's name that is a BLOB", "name = CAST(name AS BLOB) WHERE type = 'table'", false},
        {"an index's name ending in a NUL", "name = name || char(0) WHERE type = 'index'", false},
        {"an index's type ending in a NUL", "type = type || char(0) WHERE type = 'index'", false},
        {"a table's text that is a BLOB", "sql = CAST(sql AS BLOB) WHERE type = 'table'", false},
    };
    int n = 0;
    for (const char* encoding : {"UTF-8", "UTF-16le"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(encoding) + ": " + c.name);
            const QString path = tmp.file(QStringLiteral("other%1.db").arg(++n));
            sqlite3* h = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
            QByteArray sql = "PRAGMA encoding = '" + QByteArray(encoding)
                + "'; CREATE TABLE \"Th\xC3\xA8mes\" (\"Note\" TEXT); "
                  "CREATE INDEX \"\xC3\x9C\x62\x65r\" ON \"Th\xC3\xA8mes\" (\"Note\");";
            if (*c.change)
                sql += "PRAGMA writable_schema = ON; UPDATE sqlite_master SET " + QByteArray(c.change)
                    + "; PRAGMA writable_schema = OFF;";
            ASSERT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
            sqlite3_close(h);
            const QByteArray before = sha256(path);
            {
                Database d = Database::open(path, Access::ReadOnly);
                EXPECT_EQ(KnownTables().foreignTable(d).isEmpty(), c.taken);
            }
            EXPECT_EQ(sha256(path), before);
        }
    }
}

// The switch that lets triggers run is the tests' alone: no code of the
// program names it, so no path of the program turns it on.
TEST(FileSafety, NoCodeOfTheProgramLetsTriggersRun)
{
    const QString src = QStringLiteral(VANTREL_SOURCE_DIR "/src");
    QStringList naming;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        if (f.readAll().contains("LetTriggersRunForTests"))
            naming << QDir(src).relativeFilePath(f.fileName());
    }
    EXPECT_EQ(naming, QStringList{QStringLiteral("platform/db/Connection.cpp")});
}
