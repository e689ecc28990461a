// What a connection keeps of its file's pages: the engine's default for
// every opening, so a window that holds a large routine open for its whole
// run keeps no more; more only for an action under a PageCache, given back
// when the guard ends.
#include "platform/db/Database.h"
#include "platform/db/PageCache.h"
#include "platform/db/Query.h"
#include "testsupport/TempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

long long CacheSize(Database& d)
{
    return d.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
}

// The bytes of pages the connection holds now.
int CacheUsed(Database& d)
{
    int used = 0;
    int highwater = 0;
    sqlite3_db_status(d.raw(), SQLITE_DBSTATUS_CACHE_USED, &used, &highwater, 0);
    return used;
}

// Every page of the file read once.
void ReadAll(Database& d)
{
    for (Query q(d, QStringLiteral("SELECT length(Notes) FROM Things")); q.next();) {
    }
}

class PageCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Database d = Database::create(path);
        d.appendTable(TableDef(QStringLiteral("Things")).key().field(QStringLiteral("Notes"), FieldType::Memo));
        // Some 8 MiB of pages, more than the default keeps.
        Transaction t(d);
        for (int i = 0; i < 4000; ++i)
            d.execute(QStringLiteral("INSERT INTO Things (Notes) VALUES (?)"), {QString(2000, QLatin1Char('a'))});
        t.commit();
    }

    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("large.vtr"));
};

TEST_F(PageCacheTest, EveryOpeningKeepsTheEnginesDefault)
{
    for (const Access access : {Access::Exclusive, Access::Shared, Access::ReadOnly, Access::SharedPrivate}) {
        SCOPED_TRACE(int(access));
        Database d = Database::open(path, access);
        EXPECT_EQ(CacheSize(d), -2000);
        ReadAll(d);
        EXPECT_LE(CacheUsed(d), 2200 * 1024);
    }
}

TEST_F(PageCacheTest, AnActionHasRoomWhileTheGuardLivesAndGivesItBack)
{
    Database d = Database::open(path);
    {
        const PageCache room(d, 16 * 1024);
        // No more than the file and what it may grow by.
        const long long fileKib = QFileInfo(path).size() / 1024;
        EXPECT_EQ(CacheSize(d), -(fileKib + fileKib / 4));
        ReadAll(d);
        EXPECT_GT(CacheUsed(d), 6 * 1024 * 1024);
    }
    EXPECT_EQ(CacheSize(d), -2000);
    EXPECT_LE(CacheUsed(d), 2200 * 1024);

    // A small room is none: the default stays.
    {
        const PageCache room(d, 1024);
        EXPECT_EQ(CacheSize(d), -2000);
    }
    EXPECT_EQ(CacheSize(d), -2000);
}

} // namespace
