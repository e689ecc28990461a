// The handheld exchange database: its name beside the routine, its two
// tables, and an existing file that lacks one of them.

#include "SchemaDump.h"

#include "platform/db/Recordset.h"
#include "routine/ExchangeDatabase.h"
#include "routine/cRoutine.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Only the file's own name is cut at its first point; points in the folder's name stay, as in
// /my.plans. Year.vtr and Year.Plan.vtr in one folder therefore share Year.vtp.
TEST(ExchangeDatabase, IsNamedByTheRoutinesNameUpToItsFirstPoint)
{
    struct Case { const char* routine; const char* exchange; };
    const Case cases[] = {
        {"/Plans/Year.Plan.vtr", "/Plans/Year.vtp"},
        {"/Plans/Year.vtr", "/Plans/Year.vtp"},
        {"Year.Plan.vtr", "Year.vtp"},
        {"/my.plans/Week.vtr", "/my.plans/Week.vtp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExchangeDatabase::PathFor(QString::fromLatin1(c.routine)), QString::fromLatin1(c.exchange)) << c.routine;
}

TEST(ExchangeDatabase, FirstExportMakesTheFileWithItsTwoTables)
{
    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    // A routine object of the test's own, not the shared instance. No routine file is made, since
    // the exchange file's path comes from the name alone.
    cRoutine routine;
    routine.FileName = tmp.file(QStringLiteral("Year.Plan.vtr"));

    // Asking for the name also creates the file, which is why its schema can be read straight
    // after.
    const QString path = routine.GetPalmDBFilename();
    EXPECT_EQ(path, tmp.file(QStringLiteral("Year.vtp")));
    EXPECT_SAME_LINES(schemadump::dump(path), schemadump::reference(QStringLiteral("exchange-schema.txt")));
    EXPECT_EQ(messages.count(), 0);
    // Any busy sign shown during the creation has been taken down again.
    EXPECT_EQ(feedback.busyDepth, 0);

    // A zero-length description is accepted; rows go in one by one.
    db::Database d = db::Database::open(path);
    db::Recordset rs = d.openRecordset(QStringLiteral("tblToDo"));
    rs.AddNew();
    rs.setValue(QStringLiteral("Category"), QStringLiteral("Vantrel"));
    rs.setValue(QStringLiteral("Description"), QString(QLatin1String("")));
    rs.setValue(QStringLiteral("Note"), QStringLiteral(" "));
    rs.setValue(QStringLiteral("RecordAdded"), false);
    rs.Update();
    // Number 1 shows that the new table started without rows.
    EXPECT_EQ(rs.lastAddedId(), 1);
}

TEST(ExchangeDatabase, AnExistingFileGetsTheTableItLacksAndKeepsItsRows)
{
    TempFolder tmp;
    ScriptedMessagePort messages;
    cRoutine routine;
    routine.FileName = tmp.file(QStringLiteral("Year.vtr"));
    const QString path = tmp.file(QStringLiteral("Year.vtp"));
    {
        // The block closes this connection before the routine opens the same file.
        db::Database d = db::Database::create(path);
        // Only the date book is made, so the to-do table is the one the file lacks.
        routine.CreatePalmDateBookTable(d);
        d.execute(QStringLiteral("INSERT INTO tblDateBook (Description, RecordAdded) VALUES ('Dentist', 0)"));
    }

    EXPECT_EQ(routine.GetPalmDBFilename(), path);
    // With the stamp of the commit that added the table.
    const QStringList stamped = schemadump::reference(QStringLiteral("exchange-schema.txt"))
        + QStringList{QStringLiteral("table CommitStamp (2 fields)"), QStringLiteral("  1 Commits Long"),
                      QStringLiteral("  2 Marks Memo")};
    EXPECT_SAME_LINES(schemadump::dump(path), stamped);
    db::Database d = db::Database::open(path);
    // The row written before the call is still there, so the file was added to and not made anew.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Description FROM tblDateBook")).toString(), QStringLiteral("Dentist"));
    EXPECT_EQ(messages.count(), 0);
}

// A file an earlier version made (rows without their key, no note of the
// routines that sent rows) and one the add-in wrote to (its commit stamp,
// its host keys, the key column it added) are taken, completed, and taken
// again.
TEST(ExchangeDatabase, FilesOfEarlierVersionsAndOfTheAddinAreTakenAndCompleted)
{
    TempFolder tmp;
    ScriptedMessagePort messages;
    const QString routine = tmp.file(QStringLiteral("Year.vtr"));
    const QString path = ExchangeDatabase::PathFor(routine);
    const struct {
        const char* name;
        // Run on a complete new file to turn it into the one the case describes.
        QStringList statements;
    } cases[] = {
        {"without the key columns and the senders",
         {QStringLiteral("DROP INDEX ix_tblToDo_ExportKey"), QStringLiteral("DROP INDEX ix_tblDateBook_ExportKey"),
          QStringLiteral("ALTER TABLE tblToDo DROP COLUMN ExportKey"),
          QStringLiteral("ALTER TABLE tblDateBook DROP COLUMN ExportKey"), QStringLiteral("DROP TABLE tblSenders")}},
        {"with the key column the add-in adds, without its index",
         {QStringLiteral("DROP INDEX ix_tblToDo_ExportKey"), QStringLiteral("ALTER TABLE tblToDo DROP COLUMN ExportKey"),
          QStringLiteral("ALTER TABLE tblToDo ADD COLUMN \"ExportKey\" MEMO_TEXT COLLATE NOCASE")}},
        {"with the add-in's commit stamp and host keys",
         {QStringLiteral("CREATE TABLE IF NOT EXISTS \"CommitStamp\" (\"Commits\" LONG_INT)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS tblHostKeys (TableName TEXT NOT NULL, RowId INTEGER NOT NULL, "
                         "HostKey TEXT NOT NULL, PRIMARY KEY (TableName, RowId))")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must start from a complete file; otherwise its statements would meet the
        // tables as the case before left them.
        QFile::remove(path);
        ExchangeDatabase::Prepare(routine);
        {
            db::Database d = db::Database::open(path);
            // The order matters: SQLite refuses to drop a column that an index still uses, so the
            // index goes first.
            for (const QString& sql : c.statements)
                d.execute(sql);
        }
        // The first round completes the file, and the second shows that a completed file is
        // accepted as it stands.
        for (int opening = 1; opening <= 2; ++opening) {
            ASSERT_NO_THROW(ExchangeDatabase::Prepare(routine)) << opening;
            QStringList tables = schemadump::dump(path);
            // Only the table lines are kept, so the check is on which tables exist and their
            // number of fields, not on column types or indexes, which may differ in a file the
            // add-in changed.
            tables.removeIf([](const QString& line) { return !line.startsWith(QLatin1String("table ")); });
            // In the first case the table has lost its key column and stands at eight fields, so
            // nine means that the column was put back.
            EXPECT_TRUE(tables.contains(QStringLiteral("table tblToDo (9 fields)")));
            EXPECT_TRUE(tables.contains(QStringLiteral("table tblSenders (3 fields)")));
        }
    }
    EXPECT_EQ(messages.count(), 0);
}
