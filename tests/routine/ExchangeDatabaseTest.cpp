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
    cRoutine routine;
    routine.FileName = tmp.file(QStringLiteral("Year.Plan.vtr"));

    const QString path = routine.GetPalmDBFilename();
    EXPECT_EQ(path, tmp.file(QStringLiteral("Year.vtp")));
    EXPECT_SAME_LINES(schemadump::dump(path), schemadump::reference(QStringLiteral("exchange-schema.txt")));
    EXPECT_EQ(messages.count(), 0);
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
        db::Database d = db::Database::create(path);
        routine.CreatePalmDateBookTable(d);
        d.execute(QStringLiteral("INSERT INTO tblDateBook (Description, RecordAdded) VALUES ('Dentist', 0)"));
    }

    EXPECT_EQ(routine.GetPalmDBFilename(), path);
    // With the stamp of the commit that added the table.
    const QStringList stamped = schemadump::reference(QStringLiteral("exchange-schema.txt"))
        + QStringList{QStringLiteral("table CommitStamp (1 fields)"), QStringLiteral("  1 Commits Long")};
    EXPECT_SAME_LINES(schemadump::dump(path), stamped);
    db::Database d = db::Database::open(path);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Description FROM tblDateBook")).toString(), QStringLiteral("Dentist"));
    EXPECT_EQ(messages.count(), 0);
}
