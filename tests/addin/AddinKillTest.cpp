// A transfer killed (SIGKILL) at each of its file-changing calls in turn:
// the exchange database stays readable, each row is flagged moved or not,
// and no row is flagged that the host had not been given.

#include "ExchangeFixture.h"

#include "testsupport/KillPoint.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace addintest;

namespace {

// Runs the transfer in a child process, first uninterrupted to count its file-changing calls, then
// again with a kill at chosen ones, and inspects what is left on disk. The exchange database and
// the host's file are the only state shared with the child, so both are laid afresh by setUp and
// read back through Flags and hostHolds. The kill-point library calls setUp and the checking
// lambda, which tallies its outcomes for the two expectations at the end.
const QString kChild = QStringLiteral(VANTREL_ADDIN_KILL_CHILD);
constexpr int kBudget = 40;

TEST(AddinKill, AKilledTransferNeverFlagsARowTheHostLacks)
{
    TempFolder tmp;
    const QString exchange = tmp.file(QStringLiteral("Plans.vtp"));
    const QString hostFile = tmp.file(QStringLiteral("host.txt"));
    const auto setUp = [&] {
        // The journal goes together with its database: SQLite would take one left by a killed run
        // for unfinished work on the new file and try to roll it back.
        for (const QString& f : {exchange, exchange + QStringLiteral("-journal"), hostFile})
            QFile::remove(f);
        CreateExchangeDatabase(exchange);
        for (int i = 1; i <= 3; ++i)
            AddRow(exchange, QStringLiteral("tblToDo"),
                   {{"Category", "Vantrel"}, {"Completed", false}, {"Description", QStringLiteral("Task %1").arg(i)},
                    {"DueDate", 45736.0}, {"Note", " "}, {"Priority", 3}, {"RecordAdded", false}});
        for (int i = 1; i <= 2; ++i)
            AddRow(exchange, QStringLiteral("tblDateBook"),
                   {{"Alarm", false}, {"AlarmUnit", 0}, {"AlarmAdvanceTime", 1},
                    {"Description", QStringLiteral("Visit %1").arg(i)}, {"StartTime", 45736.375},
                    {"EndTime", 45736.4375}, {"Note", " "}, {"RepeatType", 0}, {"RepeatInterval", 0},
                    {"RepeatEndDate", 45736.0}, {"RepeatExtraInfo", 0}, {"ExceptionDate", 45736.0},
                    {"RecordAdded", false}});
    };
    // The description is the third cell of a line, and value(2) gives an empty array instead of
    // asserting on a shorter line. The set drops repeats, so this shows that a row arrived, not
    // how often.
    const auto hostHolds = [&] {
        QSet<QString> held;
        QFile f(hostFile);
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    held.insert(QString::fromUtf8(line.split('\t').value(2)));
        return held;
    };
    setUp();
    KillPoint::Runner child(kChild, {exchange, hostFile});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    // The uninterrupted run flags all three rows: -1 means moved, 0 still waiting.
    EXPECT_EQ(Flags(exchange, QStringLiteral("tblToDo")), (std::vector<qint64>{-1, -1, -1}));

    int flaggedSome = 0;
    int flaggedNone = 0;
    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        const QSet<QString> held = hostHolds();
        int flagged = 0;
        for (const char* table : {"tblToDo", "tblDateBook"}) {
            const std::vector<qint64> flags = Flags(exchange, QString::fromLatin1(table));
            const QString stem = QString::fromLatin1(table) == QLatin1String("tblToDo") ? QStringLiteral("Task %1")
                                                                                       : QStringLiteral("Visit %1");
            // Flags count from 0 and descriptions from 1, so flags[0] belongs to "Task 1" or
            // "Visit 1".
            for (size_t i = 0; i < flags.size(); ++i) {
                EXPECT_TRUE(flags[i] == -1 || flags[i] == 0) << flags[i];
                if (flags[i] == -1) {
                    ++flagged;
                    // The check goes one way: a row the host holds may still be unflagged, since
                    // the kill can fall between the add and the stored flag.
                    EXPECT_TRUE(held.contains(stem.arg(i + 1))) << stem.arg(i + 1).toStdString();
                }
            }
        }
        (flagged ? flaggedSome : flaggedNone) += 1;
    });
    // Both tallies must be above zero; otherwise the kills all fell on one side of the first
    // stored flag and the check above proved little.
    EXPECT_GT(flaggedSome, 0);
    EXPECT_GT(flaggedNone, 0);
}

} // namespace
