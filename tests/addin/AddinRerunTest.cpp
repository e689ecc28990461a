// A transfer ended by a kill at each of its file-changing calls, or by a full
// disk from each call on, then a second transfer: every exchange row reaches
// the host exactly once and ends flagged; a full disk is told in one message
// and flags no row the host lacks. Both on rows as the program writes them
// (each with its key) and on a file made before rows carried keys.

#include "ExchangeFixture.h"

#include "testsupport/KillPoint.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>

// Texts in the failures, as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace addintest;

namespace {

const QString kChild = QStringLiteral(VANTREL_ADDIN_KILL_CHILD);
constexpr int kBudget = 40;

const QStringList kAll{QStringLiteral("Task 1"), QStringLiteral("Task 2"), QStringLiteral("Task 3"),
                       QStringLiteral("Visit 1"), QStringLiteral("Visit 2")};

class AddinRerun : public ::testing::Test {
protected:
    void SetUp() override
    {
        exchange = tmp.file(QStringLiteral("Plans.vtp"));
        hostFile = tmp.file(QStringLiteral("host.txt"));
    }

    // The exchange database with three To Do rows and two Date Book rows;
    // `keyed` as the export writes them, otherwise in a file without the
    // key column.
    void lay(bool keyed)
    {
        for (const QString& f : {exchange, exchange + QStringLiteral("-journal"), hostFile})
            QFile::remove(f);
        CreateExchangeDatabase(exchange);
        const auto key = [&](int i) { return keyed ? QVariant(QStringLiteral("0f0e0d0c-1111-4222-8333-444455556666/E%1/45736").arg(i)) : QVariant(); };
        for (int i = 1; i <= 3; ++i)
            AddRow(exchange, QStringLiteral("tblToDo"),
                   {{"Category", "Vantrel"}, {"Completed", false}, {"Description", QStringLiteral("Task %1").arg(i)},
                    {"DueDate", 45736.0}, {"Note", " "}, {"Priority", 3}, {"RecordAdded", false},
                    {"ExportKey", key(i)}});
        for (int i = 1; i <= 2; ++i)
            AddRow(exchange, QStringLiteral("tblDateBook"),
                   {{"Alarm", false}, {"AlarmUnit", 0}, {"AlarmAdvanceTime", 1},
                    {"Description", QStringLiteral("Visit %1").arg(i)}, {"StartTime", 45736.375},
                    {"EndTime", 45736.4375}, {"Note", " "}, {"RepeatType", 0}, {"RepeatInterval", 0},
                    {"RepeatEndDate", 45736.0}, {"RepeatExtraInfo", 0}, {"ExceptionDate", 45736.0},
                    {"RecordAdded", false}, {"ExportKey", key(10 + i)}});
        if (!keyed)
            MakeOlder(exchange);
    }

    // The descriptions the host holds, one a line as often as it was added.
    QStringList held() const
    {
        QStringList found;
        QFile f(hostFile);
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    found << QString::fromUtf8(line.split('\t').value(2));
        found.sort();
        return found;
    }

    // The descriptions of the flagged rows.
    QStringList flagged() const
    {
        QStringList found;
        for (const auto& [table, stem] : {std::pair{"tblToDo", "Task %1"}, std::pair{"tblDateBook", "Visit %1"}}) {
            const std::vector<qint64> flags = Flags(exchange, QString::fromLatin1(table));
            for (size_t i = 0; i < flags.size(); ++i) {
                EXPECT_TRUE(flags[i] == -1 || flags[i] == 0) << flags[i];
                if (flags[i] == -1)
                    found << QString::fromLatin1(stem).arg(i + 1);
            }
        }
        return found;
    }

    static QStringList messagesOf(const KillPoint::Outcome& outcome)
    {
        QStringList found;
        for (const QString& line : outcome.output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("message: ")))
                found << line.mid(9);
        return found;
    }

    // What the first transfer left: no flag without its host item; then a
    // second transfer moves the rest, each row once.
    void expectOnceAfterASecondTransfer(KillPoint::Runner& child)
    {
        const QStringList host = held();
        for (const QString& row : flagged())
            EXPECT_TRUE(host.contains(row)) << row.toStdString() << " flagged and not at the host";
        const KillPoint::Outcome second = child.RunKilledAt(0);
        EXPECT_FALSE(second.killed);
        EXPECT_EQ(messagesOf(second), QStringList());
        EXPECT_EQ(held(), kAll);
        EXPECT_EQ(flagged(), kAll);
    }

    TempFolder tmp;
    QString exchange;
    QString hostFile;
};

TEST_F(AddinRerun, AKilledTransferThenASecondOneHandsEveryRowOverOnce)
{
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "rows with their keys" : "a file without the key column");
        lay(keyed);
        KillPoint::Runner child(kChild, {exchange, hostFile});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(held(), kAll);
        EXPECT_EQ(flagged(), kAll);
        int some = 0;
        KillPoint::KillAtEachPoint(child, calls, kBudget, [&] { lay(keyed); }, [&] {
            some += held().isEmpty() ? 0 : 1;
            expectOnceAfterASecondTransfer(child);
        });
        // Kills fell after the host had taken rows, not only before.
        EXPECT_GT(some, 0);
    }
}

TEST_F(AddinRerun, AFullDiskIsToldOnceAndASecondTransferHandsEveryRowOverOnce)
{
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "rows with their keys" : "a file without the key column");
        lay(keyed);
        KillPoint::Runner child(kChild, {exchange, hostFile});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        int told = 0;
        int toldTaken = 0;
        KillPoint::DiskFullFromEachPoint(child, calls, kBudget, [&] { lay(keyed); }, [&](const KillPoint::Outcome& full) {
            // A file that cannot be opened is told as the open's failure,
            // followed by the user's "Could not open" line.
            QStringList messages = messagesOf(full);
            messages.removeIf([](const QString& m) { return m.startsWith(QLatin1String("Could not open")); });
            EXPECT_LE(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
            if (flagged() != kAll) {
                EXPECT_EQ(messages.size(), 1) << "rows left unflagged without a word";
                told += 1;
            }
            // A transfer that stopped after the host took rows says how many.
            if (!messages.isEmpty() && messages.first().startsWith(QLatin1String("An error occurred")) && !held().isEmpty()) {
                EXPECT_TRUE(messages.first().contains(
                    QStringLiteral("%1 of the items of this transfer already went to the handheld").arg(held().size())))
                    << messages.first().toStdString();
                toldTaken += 1;
            }
            expectOnceAfterASecondTransfer(child);
        });
        EXPECT_GT(told, 0);
        EXPECT_GT(toldTaken, 0);
    }
}

} // namespace
