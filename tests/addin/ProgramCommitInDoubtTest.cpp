// A commit of the program to an exchange file whose fate could not be read
// back, the add-in's transfer committing to the file before the program
// reads it again (the disk gone from each of the commit's syncs, in a child
// under the kill-point library): the commit is answered as the file holds
// it, whether the file kept it or rolled it back, never by the add-in's
// commits on top.

#include "ExchangeFixture.h"

#include "testsupport/KillPoint.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace addintest;

namespace {

const QString kChild = QStringLiteral(VANTREL_PROGRAM_COMMIT_CHILD);

qint64 scalar(const QString& path, const char* sql)
{
    sqlite3* h = nullptr;
    qint64 value = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return value;
}

TEST(ProgramCommitInDoubt, AnAddinTransferBeforeItsReadBackIsNeverTakenForIt)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Plans.vtp"));
    const auto layOut = [&] {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        CreateExchangeDatabase(path);
        AddRow(path, QStringLiteral("tblToDo"),
               {{QStringLiteral("Category"), QStringLiteral("Vantrel")},
                {QStringLiteral("Completed"), false},
                {QStringLiteral("Description"), QStringLiteral("Waiting")},
                {QStringLiteral("DueDate"), 45736.0},
                {QStringLiteral("Note"), QStringLiteral(" ")},
                {QStringLiteral("Priority"), 3},
                {QStringLiteral("RecordAdded"), false}});
    };
    layOut();
    KillPoint::Runner child(kChild, {path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    int stored = 0;
    int notStored = 0;
    KillPoint::DiskGoneFromEachSync(child, calls, layOut, [&](const KillPoint::Outcome& outcome) {
        EXPECT_EQ(outcome.exitCode, 0);
        const QStringList told = outcome.output.trimmed().split(QLatin1Char('\n'));
        if (told.first() != QLatin1String("unknown"))
            return;
        ASSERT_GE(told.size(), 2);
        // The add-in committed on top: the waiting row is moved.
        EXPECT_EQ(scalar(path, "SELECT RecordAdded FROM tblToDo WHERE Description = 'Waiting'"), -1)
            << outcome.output.toStdString();
        const qint64 held = scalar(path, "SELECT COUNT(*) FROM tblToDo WHERE Description = 'In doubt'");
        if (held == 1) {
            ++stored;
            EXPECT_EQ(told.at(1), QLatin1String("then stored"));
        } else {
            ++notStored;
            EXPECT_EQ(held, 0);
            EXPECT_EQ(told.at(1), QLatin1String("then not stored"));
        }
    });
    // The disk went before the engine's commit point and after it.
    EXPECT_GT(stored, 0);
    EXPECT_GT(notStored, 0);
}

} // namespace
