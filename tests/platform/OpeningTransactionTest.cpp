// One transaction for each outermost opening of a file: what the opening
// wrote is kept when its last handle goes, also after a failure it went
// past, and nothing of it when the process is killed before (proven with a
// real kill); transactions inside it are savepoints.

#include "platform/db/Database.h"
#include "testsupport/TempFolder.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace db;

namespace {

QString makeFile(const TempFolder& tmp)
{
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    Database d = Database::create(path);
    d.appendTable(TableDef(QStringLiteral("Things")).key().text(QStringLiteral("Name"), 20));
    d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("before")});
    return path;
}

int rows(const QString& path)
{
    Database d = Database::open(path);
    EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt();
}

// The child's next line alone: a second line that arrived in the same read
// stays for the next call.
QByteArray readLine(QProcess& p)
{
    while (!p.canReadLine() && p.waitForReadyRead(30000)) {
    }
    return p.readLine();
}

TEST(OpeningTransaction, AKilledOpeningLeavesNothingAndAClosedOneEverything)
{
    TempFolder tmp;
    const QString path = makeFile(tmp);
    ASSERT_EQ(rows(path), 1);

    QProcess held;
    held.start(QStringLiteral(VANTREL_OPENING_CRASH_HELPER), {QStringLiteral("hold"), path});
    EXPECT_EQ(readLine(held), QByteArray("written\n"));
    held.kill();
    ASSERT_TRUE(held.waitForFinished(30000));
    EXPECT_EQ(held.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(rows(path), 1) << "the nested opening's row went with the outer one";

    QProcess closed;
    closed.start(QStringLiteral(VANTREL_OPENING_CRASH_HELPER), {QStringLiteral("close"), path});
    EXPECT_EQ(readLine(closed), QByteArray("written\n"));
    ASSERT_TRUE(closed.waitForFinished(30000));
    EXPECT_EQ(closed.exitCode(), 0);
    EXPECT_EQ(rows(path), 3);
}

TEST(OpeningTransaction, RowsBeforeAFailedStatementAreKeptAtTheClose)
{
    TempFolder tmp;
    const QString path = makeFile(tmp);
    {
        Database d = Database::open(path);
        d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("kept")});
        // A text longer than its column is refused; the procedure reports
        // it and leaves, and the row before it stays.
        EXPECT_THROW(d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QString(30, QLatin1Char('x'))}),
                     DbError);
        // A level rolled back inside the opening undoes that level only.
        d.beginTransaction();
        d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("undone")});
        d.rollback();
        d.beginTransaction();
        d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("level kept")});
        d.commit();
        EXPECT_EQ(d.transactionDepth(), 0);
    }
    Database d = Database::open(path);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM Things ORDER BY Id)"))
                  .toString(),
              QStringLiteral("before,kept,level kept"));
}

} // namespace
