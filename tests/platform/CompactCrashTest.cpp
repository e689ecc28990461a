// Compaction killed (SIGKILL) between writing its copy and replacing the
// file, right after, just before each of its file-changing calls, and at a
// series of short delays after it starts: every time the file opens again
// with every row it had.

#include "platform/db/CompactStepPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "testsupport/KillPoint.h"
#include "testsupport/TempFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Rows enough for the compaction to take a while, with holes for it to close.
void makeFile(const QString& path)
{
    Database d = Database::create(path);
    d.appendTable(TableDef(QStringLiteral("Things"))
                      .key()
                      .text(QStringLiteral("Name"), 200)
                      .field(QStringLiteral("Count"), FieldType::Long));
    Transaction t(d);
    for (int i = 0; i < 40000; ++i)
        d.append(QStringLiteral("Things"), {QStringLiteral("Name"), QStringLiteral("Count")},
                 {QStringLiteral("row %1 ").arg(i).repeated(8), i});
    t.commit();
    d.execute(QStringLiteral("DELETE FROM Things WHERE Id % 3 = 0"));
}

// Every row, as a digest; empty when the file does not open whole.
QByteArray contents(const QString& path)
{
    try {
        Database d = Database::open(path);
        if (d.scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
            return {};
        QCryptographicHash hash(QCryptographicHash::Sha256);
        Query q(d, QStringLiteral("SELECT Id, Name, Count FROM Things ORDER BY Id"));
        while (q.next())
            hash.addData(QStringLiteral("%1|%2|%3\n").arg(q.toInt(0)).arg(q.text(1)).arg(q.toInt(2)).toUtf8());
        return hash.result().toHex();
    } catch (const DbError&) {
        return {};
    }
}

QByteArray readLine(QProcess& p)
{
    QByteArray said;
    while (!said.contains('\n') && p.waitForReadyRead(30000))
        said += p.readAllStandardOutput();
    return said;
}

} // namespace

TEST(CompactCrash, FileOpensWithEveryRowAfterAKillInsideCompaction)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    makeFile(path);
    const QByteArray rows = contents(path);
    ASSERT_FALSE(rows.isEmpty());

    // Held at each point of the compaction and killed there.
    for (const CompactStep step : {CompactStep::CopyDurable, CompactStep::Replaced}) {
        SCOPED_TRACE(int(step));
        QProcess helper;
        helper.start(QStringLiteral(VANTREL_COMPACT_CRASH_HELPER), {QStringLiteral("stop"), path, QString::number(int(step))});
        EXPECT_EQ(readLine(helper), QByteArray("compacting\n"));
        EXPECT_EQ(readLine(helper), QByteArray("step ") + QByteArray::number(int(step)) + '\n');
        helper.kill();
        ASSERT_TRUE(helper.waitForFinished(30000));
        EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(contents(path), rows);
    }

    // Killed while it works, wherever it happens to be.
    for (const int delayMs : {0, 1, 2, 5, 10, 20, 35, 50, 80, 120, 200}) {
        SCOPED_TRACE(delayMs);
        QProcess helper;
        helper.start(QStringLiteral(VANTREL_COMPACT_CRASH_HELPER), {QStringLiteral("run"), path});
        EXPECT_EQ(readLine(helper), QByteArray("compacting\n"));
        QThread::msleep(ulong(delayMs));
        helper.kill();
        ASSERT_TRUE(helper.waitForFinished(30000));
        EXPECT_EQ(contents(path), rows);
    }
}

// Killed just before each call that changes a file: a compaction that let go
// of the original before its copy took the name (removing it first, or
// renaming it away) leaves a point where the name holds nothing.
TEST(CompactCrash, FileOpensWithEveryRowAfterAKillBeforeEachFileChange)
{
    TempFolder tmp;
    const QString pristine = tmp.file(QStringLiteral("pristine.vtr"));
    makeFile(pristine);
    const QByteArray rows = contents(pristine);
    ASSERT_FALSE(rows.isEmpty());
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    const auto setUp = [&] {
        QFile::remove(path);
        QFile::remove(path + QLatin1String(kCompactionWorkSuffix));
        ASSERT_TRUE(QFile::copy(pristine, path));
    };
    setUp();
    KillPoint::Runner helper(QStringLiteral(VANTREL_COMPACT_CRASH_HELPER), {QStringLiteral("counted"), path});
    const std::vector<KillPoint::Call> calls = helper.CountCalls();
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(contents(path), rows);

    KillPoint::KillAtEachPoint(helper, calls, 40, setUp, [&] {
        EXPECT_EQ(contents(path), rows);
    });
}
