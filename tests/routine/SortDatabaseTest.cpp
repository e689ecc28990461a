// The sort database: made in the cache folder on first use and remade when
// its tables are wrong, emptied table by table, filled, and read back in
// each of the listings' orders; where the file fails, the listing is made
// in memory and nothing is told.

#include "SchemaDump.h"

#include "platform/db/CommitFailurePort.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "routine/SortDatabase.h"
#include "services/Goal.h"
#include "services/LostCommitReport.h"
#include "testsupport/FailingSortFolder.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

struct Row {
    const char* id;
    short itemType;
    short status;
    qint32 priority;
    const char* contents;
    const char* date;
};

// No two rows tie on any listing's keys, so a descending order is the
// ascending one reversed. Contents differ in letter case on purpose.
const Row kRows[] = {
    {"T1", 3, 1, 5, "walk", "2025-10-01"},
    {"T2", 3, 1, 2, "Buy", "2025-03-09"},
    {"T3", 3, 1, 5, "apples", "2025-03-09"},
    {"T4", 2, 3, 1, "Zebra", "2024-12-31"},
    {"T5", 2, 1, 17, "call", "2025-01-01"},
};

class SortDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramState::current().SortDBPath = tmp.file(QStringLiteral("cache/kestova/Vantrel2008.srt"));
    }

    void Fill(bool listView)
    {
        SortDatabase::Prepare(listView);
        for (const Row& r : kRows) {
            const QString id = QString::fromLatin1(r.id);
            const QString contents = QString::fromLatin1(r.contents);
            const QString date = QString::fromLatin1(r.date);
            SortListRow row;
            row.ItemIdStr = id;
            row.ItemType = r.itemType;
            row.Contents = contents;
            row.ADateStr = row.UserADateStr = date;
            row.Status = r.status;
            row.PriorityId = r.priority;
            row.IconId = 7;
            if (listView)
                SortDatabase::AddTo2(row);
            else
                SortDatabase::AddTo(row);
        }
    }

    QStringList Read(const QString& table, const QString& order)
    {
        QStringList ids;
        db::Database d = db::Database::open(ProgramState::current().SortDBPath);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order));
        for (; !rs.isEOF(); rs.MoveNext())
            ids << rs.text(QStringLiteral("ItemIdStr"));
        return ids;
    }

    int Count(const QString& table)
    {
        db::Database d = db::Database::open(ProgramState::current().SortDBPath);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    cRoutine routine;
};

QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

TEST_F(SortDatabaseTest, FirstListingMakesTheFileWithBothTables)
{
    SortDatabase::Prepare(false);
    EXPECT_SAME_LINES(schemadump::dump(ProgramState::current().SortDBPath), schemadump::reference(QStringLiteral("sort-schema.txt")));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(feedback.busyDepth, 0);
    EXPECT_EQ(SortDatabase::DefaultPath(), Goal::GetCachePath() + QStringLiteral("Vantrel2008.srt"));
}

TEST_F(SortDatabaseTest, RowsReadBackInEachOrderOfTheListings)
{
    struct Case { const char* keys; QStringList taskList; QStringList listView; };
    const Case cases[] = {
        {"Status, PriorityId, ADateStr", {"T2", "T3", "T1", "T5", "T4"}, {"T5", "T4", "T2", "T3", "T1"}},
        {"Status, Contents, ADateStr, PriorityId", {"T3", "T2", "T5", "T1", "T4"}, {"T5", "T4", "T3", "T2", "T1"}},
        {"Status, ADateStr, PriorityId", {"T5", "T2", "T3", "T1", "T4"}, {"T5", "T4", "T2", "T3", "T1"}},
    };
    Fill(false);
    Fill(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const QString keys = QString::fromLatin1(c.keys);
        QStringList desc = keys.split(QStringLiteral(", "));
        for (QString& k : desc)
            k += QStringLiteral(" DESC");
        EXPECT_EQ(Read(QStringLiteral("SortList"), keys), c.taskList);
        EXPECT_EQ(Read(QStringLiteral("SortList"), desc.join(QStringLiteral(", "))), reversed(c.taskList));
        EXPECT_EQ(Read(QStringLiteral("SortList2"), QStringLiteral("ItemType, ") + keys), c.listView);
        EXPECT_EQ(Read(QStringLiteral("SortList2"), QStringLiteral("ItemType DESC, ") + desc.join(QStringLiteral(", "))),
                  reversed(c.listView));
    }
}

TEST_F(SortDatabaseTest, EachArgumentLandsInTheFieldOfItsName)
{
    SortDatabase::Prepare(true);
    SortListRow row;
    row.ItemIdStr = QStringLiteral("O12");
    row.ItemType = 4;
    row.Contents = QStringLiteral("Dentist");
    row.ADateStr = QStringLiteral("2025-03-09");
    row.UserADateStr = QStringLiteral("09/03/2025");
    row.Status = 3;
    row.PriorityId = 6;
    row.IsRecurring = true;
    row.IsPerformance = true;
    row.ItemColor = 0x00FF00;
    row.IsArchived = true;
    row.IconId = 9;
    SortDatabase::AddTo2(row);
    db::Database d = db::Database::open(ProgramState::current().SortDBPath);
    db::Recordset rs = d.openRecordset(QStringLiteral("SortList2"));
    const std::pair<const char*, QVariant> expected[] = {
        {"ItemIdStr", QStringLiteral("O12")}, {"ItemType", 4}, {"Contents", QStringLiteral("Dentist")},
        {"ADateStr", QStringLiteral("2025-03-09")}, {"UserADateStr", QStringLiteral("09/03/2025")},
        {"PriorityId", 6}, {"Status", 3}, {"IsRecurring", -1}, {"IsPerformance", -1}, {"IsException", 0},
        {"SubString", QString()}, {"ItemColor", 0x00FF00}, {"IsArchived", -1}, {"IconId", 9},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(rs.text(QString::fromLatin1(field)), value.toString()) << field;
    EXPECT_FALSE(rs.isNull(QStringLiteral("SubString")));
}

TEST_F(SortDatabaseTest, PreparingOneListingLeavesTheOthersRows)
{
    Fill(false);
    Fill(true);
    SortDatabase::Prepare(false);
    EXPECT_EQ(Count(QStringLiteral("SortList")), 0);
    EXPECT_EQ(Count(QStringLiteral("SortList2")), 5);
    Fill(false);
    SortDatabase::Prepare(true);
    EXPECT_EQ(Count(QStringLiteral("SortList")), 5);
    EXPECT_EQ(Count(QStringLiteral("SortList2")), 0);
}

TEST_F(SortDatabaseTest, AFileWithWrongTablesIsMadeAnew)
{
    struct Case { const char* name; std::function<void()> make; };
    const Case cases[] = {
        {"SortList is missing",
         [] {
             db::Database d = db::Database::create(ProgramState::current().SortDBPath);
             d.appendTable(db::TableDef(QStringLiteral("SortList2")).key());
         }},
        {"SortList lacks a field",
         [] {
             db::Database d = db::Database::create(ProgramState::current().SortDBPath);
             d.appendTable(db::TableDef(QStringLiteral("SortList")).key().text(QStringLiteral("ItemIdStr"), 20));
             d.appendTable(db::TableDef(QStringLiteral("SortList2")).key());
         }},
        {"the file is no database",
         [] {
             QFile f(ProgramState::current().SortDBPath);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         }},
    };
    QDir().mkpath(QFileInfo(ProgramState::current().SortDBPath).absolutePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ProgramState::current().SortDBPath);
        c.make();
        Fill(false);
        EXPECT_EQ(Count(QStringLiteral("SortList")), 5);
        EXPECT_SAME_LINES(schemadump::dump(ProgramState::current().SortDBPath), schemadump::reference(QStringLiteral("sort-schema.txt")));
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SortDatabaseTest, TextsLongerThanTheirFieldsAreRefused)
{
    SortDatabase::Prepare(false);
    SortDatabase::Prepare(true);
    const QString fits(255, QLatin1Char('a'));
    const QString tooLong(256, QLatin1Char('a'));

    const auto task = [](const char* id, const QString& contents) {
        SortListRow row;
        row.ItemIdStr = QString::fromLatin1(id);
        row.ItemType = 3;
        row.Contents = contents;
        row.Status = 1;
        row.PriorityId = 5;
        return row;
    };
    SortDatabase::AddTo(task("T1", fits));
    SortDatabase::AddTo(task("T2", tooLong));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("<SortListAddTo>")));
    EXPECT_EQ(Read(QStringLiteral("SortList"), QStringLiteral("Id")), QStringList{QStringLiteral("T1")});

    // The list view's rows show no box: the failure reaches the caller.
    EXPECT_THROW(SortDatabase::AddTo2(task("T2", tooLong)), db::DbError);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(Count(QStringLiteral("SortList2")), 0);
}

namespace {

// A listing as the windows make it: emptied, filled on one opening, and
// made once more where the file lost its rows on the way.
void List(bool listView, const std::function<void()>& afterEmptying = {})
{
    for (int pass = 0; pass < 2; ++pass) {
        SortDatabase::Prepare(listView);
        if (afterEmptying && pass == 0)
            afterEmptying();
        {
            const SortDatabase::Fill fill(listView);
            for (const Row& r : kRows) {
                SortListRow row;
                row.ItemIdStr = QString::fromLatin1(r.id);
                row.ItemType = r.itemType;
                row.Contents = QString::fromLatin1(r.contents);
                row.ADateStr = row.UserADateStr = QString::fromLatin1(r.date);
                row.Status = r.status;
                row.PriorityId = r.priority;
                if (listView)
                    SortDatabase::AddTo2(row);
                else
                    SortDatabase::AddTo(row);
            }
        }
        if (!SortDatabase::Lost(listView))
            return;
    }
}

// The listing's rows where they are now, in the task list's date order.
QStringList Listed(bool listView)
{
    QStringList ids;
    db::Database d = SortDatabase::Open(listView);
    db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY Status, ADateStr, PriorityId")
                                           .arg(listView ? QStringLiteral("SortList2") : QStringLiteral("SortList")));
    for (; !rs.isEOF(); rs.MoveNext())
        ids << rs.text(QStringLiteral("ItemIdStr"));
    return ids;
}

} // namespace

// The file is a scratch file: where its folder cannot be reached or its
// disk is full, from the first listing or from the middle of one, both
// listings are made in memory, in their order, each with its own rows
// only, and no one is told; once the file can be written again, the next
// listing is made in it.
TEST_F(SortDatabaseTest, AFailingFileListsInMemoryAndTellsNothing)
{
    const QStringList inOrder{"T5", "T2", "T3", "T1", "T4"};
    FailingSortFolder folder(tmp.file(QStringLiteral("cachedisk")));
    struct Case {
        const char* name;
        std::function<bool()> fail;  // false: the case cannot be made here
        std::function<void()> failOnTheWay;
        std::function<void()> mend;
    };
    const Case cases[] = {
        {"the folder cannot be reached", [&] { return folder.Block(); }, {}, [&] { folder.Unblock(); }},
        {"the disk full",
         [&] {
             if (!folder.Mount())
                 return false;
             folder.Fill();
             return true;
         },
         {}, [&] { folder.Empty(); }},
        {"the disk full in the middle of a listing", [&] { return folder.Mount(); }, [&] { folder.Fill(); },
         [&] { folder.Empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!folder.Start(c.name, c.fail))
            continue;
        for (bool listView : {false, true}) {
            SCOPED_TRACE(listView ? "the list view" : "the task list");
            // Three listings in a row, each in memory, each with its own
            // rows only.
            for (int listing = 1; listing <= 3; ++listing) {
                SCOPED_TRACE(listing);
                List(listView, listing == 1 ? c.failOnTheWay : std::function<void()>());
                EXPECT_NE(SortDatabase::PathOf(listView), ProgramState::current().SortDBPath);
                EXPECT_EQ(Listed(listView), inOrder);
            }
        }
        EXPECT_EQ(messages.count(), 0);

        c.mend();
        List(false);
        EXPECT_EQ(SortDatabase::PathOf(false), ProgramState::current().SortDBPath);
        EXPECT_EQ(Listed(false), inOrder);
        // The other listing keeps its rows until it is made again.
        EXPECT_EQ(Listed(true), inOrder);
        List(true);
        EXPECT_EQ(SortDatabase::PathOf(true), ProgramState::current().SortDBPath);
        EXPECT_EQ(Count(QStringLiteral("SortList2")), 5);
        EXPECT_EQ(messages.count(), 0);
    }
}

namespace {

// The folder the child's sort file lies in, which the kill-point library
// fails.
const char* const kCacheFolder = "VANTREL_TEST_CACHE_FOLDER";
const char* const kListView = "VANTREL_TEST_LIST_VIEW";

} // namespace

// The child: a listing made once on the sort file in the cache folder, then
// made again with that folder's disk failing, a lost commit told as the
// program tells it. Says what it saw, a line each.
TEST_F(SortDatabaseTest, DISABLED_ListingOnAFailingCacheDiskChild)
{
    const QString cache = QString::fromLocal8Bit(qgetenv(kCacheFolder));
    ASSERT_FALSE(cache.isEmpty());
    const bool listView = qgetenv(kListView) == "1";
    LostCommitReport lostCommits;
    db::CommitFailurePort::install(&lostCommits);
    ProgramState::current().SortDBPath = cache + QStringLiteral("/Vantrel2008.srt");
    List(listView);
    ASSERT_EQ(SortDatabase::PathOf(listView), ProgramState::current().SortDBPath);

    KillPoint::Arm();
    List(listView);
    KillPoint::Disarm();
    std::printf("boxes %d\n", messages.count());
    for (const auto& m : messages.messages)
        std::printf("box\t%s\t%s\n", qPrintable(m.title), qPrintable(m.prompt));
    std::printf("listed %s\n", qPrintable(Listed(listView).join(QLatin1Char(','))));
    std::fflush(stdout);
    db::CommitFailurePort::install(nullptr);
}

// The sort file's disk gone as a listing empties its table, at the opening
// of the file's journal, at its first write and at its first sync: the
// listing is made in memory, in its order, and nothing is told, the
// engine's failure to commit the emptying as the file's last handle goes
// included.
TEST_F(SortDatabaseTest, TheCacheDiskGoneAtTheJournalsFirstStepsTellsNothingAndListsRight)
{
    const QString cache = tmp.file(QStringLiteral("cache"));
    qputenv(kCacheFolder, QFile::encodeName(cache));
    qputenv("KILLPOINT_ONLY_UNDER", QFile::encodeName(cache));
    KillPoint::Runner child(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--gtest_filter=SortDatabaseTest.DISABLED_ListingOnAFailingCacheDiskChild"),
                             QStringLiteral("--gtest_also_run_disabled_tests")});
    const QString journal = QStringLiteral("/Vantrel2008.srt-journal");
    for (const bool listView : {false, true}) {
        SCOPED_TRACE(listView ? "the list view" : "the task list");
        qputenv(kListView, listView ? "1" : "0");
        QDir(cache).removeRecursively();
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        const auto first = [&](const std::function<bool(const KillPoint::Call&)>& kind) {
            const auto found = std::find_if(calls.begin(), calls.end(), [&](const KillPoint::Call& c) {
                return c.path.endsWith(journal) && kind(c);
            });
            return found == calls.end() ? 0 : found->number;
        };
        const std::pair<const char*, int> points[] = {
            {"its opening", first([](const KillPoint::Call& c) { return c.kind.startsWith(QLatin1String("open")); })},
            {"its first write", first([](const KillPoint::Call& c) { return c.isDataWrite(); })},
            {"its first sync", first([](const KillPoint::Call& c) { return c.isSync(); })},
        };
        for (const auto& [name, point] : points) {
            SCOPED_TRACE(name);
            ASSERT_GT(point, 0);
            QDir(cache).removeRecursively();
            const KillPoint::Outcome outcome = child.RunDiskGoneFrom(point);
            ASSERT_FALSE(outcome.killed);
            ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
            EXPECT_TRUE(outcome.output.contains(QStringLiteral("boxes 0\n"))) << outcome.output.toStdString();
            EXPECT_TRUE(outcome.output.contains(QStringLiteral("listed T5,T2,T3,T1,T4\n")))
                << outcome.output.toStdString();
        }
    }
    qunsetenv(kListView);
    qunsetenv("KILLPOINT_ONLY_UNDER");
    qunsetenv(kCacheFolder);
}
