// The log of a file's changed rows: each way of writing a row names the
// watched column's values before and after, through whichever connection
// of the file wrote it and after the connection closed; what undoes rows
// without a word from the engine reads unknown.

#include "platform/db/Database.h"
#include "platform/db/RowChanges.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TriggersRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace db;

namespace {

using Values = std::optional<std::vector<qint64>>;

// The cases run in order on one file, and each starts from the rows the earlier ones left. By the
// time the table is emptied, its rows carry parents 3, 2, 3, NULL and 1, and the expected answer
// is 1, 2, 3. So a value is named once however many rows held it, in rising order, and NULL is
// left out. Moving or reordering a case changes what later ones must expect.
TEST(RowChanges, NameTheWatchedValuesOfEveryRowWrittenOrReadUnknown)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    {
        Database d = Database::create(path);
        d.execute(QStringLiteral("CREATE TABLE Parents (Id INTEGER PRIMARY KEY, Name TEXT)"));
        d.execute(QStringLiteral("CREATE TABLE Children (Id INTEGER PRIMARY KEY, ParentId INTEGER, "
                                 "Code TEXT UNIQUE)"));
        d.execute(QStringLiteral("CREATE TABLE Other (Id INTEGER PRIMARY KEY, ParentId INTEGER)"));
        // A child named in Other follows its parent there.
        d.execute(QStringLiteral("CREATE TRIGGER Follow AFTER UPDATE OF Name ON Parents BEGIN "
                                 "UPDATE Children SET ParentId = NEW.Id WHERE Id IN "
                                 "(SELECT ParentId FROM Other WHERE Id = NEW.Id); END"));
        d.execute(QStringLiteral("INSERT INTO Parents (Id) VALUES (1), (2), (3)"));
        d.execute(QStringLiteral("INSERT INTO Children (Id, ParentId, Code) VALUES (10, 1, 'a'), (11, 2, 'b'), "
                                 "(12, 2, 'c')"));
        // Parent 3 points at child 12 here, but the case that updates Other repoints it to child
        // 11. When parent 3 is later renamed, the trigger therefore moves child 11 from parent 2
        // to parent 3, which gives the 2 and 3 expected for Children.
        d.execute(QStringLiteral("INSERT INTO Other (Id, ParentId) VALUES (3, 12)"));
    }
    {
        // The watches are set in a scope of their own, so this connection is closed before a case
        // runs and every writer below opens after the watch.
        Database d = Database::open(path);
        RowChanges::Watch(d, QStringLiteral("Parents"));
        // The lower-case spelling shows that the column is matched without regard to case. Parents
        // is watched without a column, and its expected values below are row ids.
        RowChanges::Watch(d, QStringLiteral("Children"), QStringLiteral("parentid"));
    }
    // The returned closure keeps the statement pointer by value, because the parameter is gone
    // once run returns, and path by reference, because it outlives the cases. Its connection
    // closes at the end of the call, so the answer is read after the writer has gone.
    const auto run = [&](const char* sql) {
        return [&path, sql] {
            Database d = Database::open(path);
            d.execute(QString::fromLatin1(sql));
        };
    };
    // For each table, an empty optional means unknown, while an empty list means that the log is
    // sure nothing changed.
    struct Case {
        const char* name;
        std::function<void()> write;
        Values parents;
        Values children;
    };
    const std::vector<qint64> none;
    // Declared outside the cases so that the connection one of them opens is still open when the
    // answer is read. It then stays open through all the later cases.
    Database shared;
    const Case cases[] = {
        {"nothing written", [] {}, none, none},
        {"a row of another table", run("UPDATE Other SET ParentId = 11"), none, none},
        {"rows added", run("INSERT INTO Children (ParentId) VALUES (3), (NULL)"), none, std::vector<qint64>{3}},
        {"a row moved to another parent", run("UPDATE Children SET ParentId = 3 WHERE Id = 10"), none,
         std::vector<qint64>{1, 3}},
        {"a row removed", run("DELETE FROM Parents WHERE Id = 2"), std::vector<qint64>{2}, none},
        {"a row a trigger writes", run("UPDATE Parents SET Name = 'x' WHERE Id = 3"), std::vector<qint64>{3},
         std::vector<qint64>{2, 3}},
        {"a row a conflict replaces", run("INSERT OR REPLACE INTO Children (ParentId, Code) VALUES (1, 'b')"), none,
         std::vector<qint64>{1, 3}},
        {"a table emptied whole", run("DELETE FROM Children"), none, std::vector<qint64>{1, 2, 3}},
        {"another connection, still open",
         [&] {
             shared = Database::open(path, Access::SharedPrivate);
             shared.execute(QStringLiteral("INSERT INTO Children (ParentId) VALUES (7)"));
         },
         none, std::vector<qint64>{7}},
        {"a value that is no whole number", run("INSERT INTO Children (ParentId) VALUES ('seven')"),
         std::nullopt, std::nullopt},
        {"a savepoint rolled back",
         [&] {
             // The same calls as in the next case, through a connection opened with the default
             // access. Parent 5 can be inserted again in the two cases that follow because each of
             // them leaves it undone; a row that stayed would break the primary key.
             Database d = Database::open(path);
             d.beginTransaction();
             d.execute(QStringLiteral("INSERT INTO Parents (Id) VALUES (5)"));
             d.rollback();
         },
         std::nullopt, std::nullopt},
        {"a transaction rolled back",
         [&] {
             Database d = Database::open(path, Access::Shared);
             d.beginTransaction();
             d.execute(QStringLiteral("INSERT INTO Parents (Id) VALUES (5)"));
             d.rollback();
         },
         std::nullopt, std::nullopt},
        {"a transaction left open at the close",
         [&] {
             Database d = Database::open(path, Access::Shared);
             d.beginTransaction();
             // The connection goes out of scope with its transaction open, so the row is dropped
             // without a call to rollback.
             d.execute(QStringLiteral("INSERT INTO Parents (Id) VALUES (5)"));
         },
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowChangeMark mark;
        {
            Database d = Database::open(path, Access::Shared);
            // The mark is taken through a connection that closes before the write, so it has to
            // stay valid for a different connection later.
            mark = RowChanges::MarkOf(d);
        }
        c.write();
        Database d = Database::open(path, Access::Shared);
        // Both tables are asked from the same mark. A known change in one leaves the other's list
        // empty, but an unknown answer covers both, even when the statement touched just one of
        // them.
        EXPECT_EQ(RowChanges::Since(d, mark, QStringLiteral("Parents")), c.parents);
        EXPECT_EQ(RowChanges::Since(d, mark, QStringLiteral("Children")), c.children);
    }
    shared.close();
}

// A table watched after the mark, or with another column, cannot say what
// changed before; one never watched says nothing.
TEST(RowChanges, AWatchAfterTheMarkReadsUnknown)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    Database d = Database::create(path);
    d.execute(QStringLiteral("CREATE TABLE Things (Id INTEGER PRIMARY KEY, Kind INTEGER)"));
    // Taken before the watch, so the answer from it stays unknown although the one insert comes
    // after the watch and is logged.
    const RowChangeMark before = RowChanges::MarkOf(d);
    RowChanges::Watch(d, QStringLiteral("Things"), QStringLiteral("Kind"));
    const RowChangeMark watched = RowChanges::MarkOf(d);
    d.execute(QStringLiteral("INSERT INTO Things (Kind) VALUES (4)"));
    EXPECT_EQ(RowChanges::Since(d, before, QStringLiteral("Things")), std::nullopt);
    EXPECT_EQ(RowChanges::Since(d, watched, QStringLiteral("Things")), std::vector<qint64>{4});
    // No table of this name was created either; the answer is unknown and not an empty list.
    EXPECT_EQ(RowChanges::Since(d, watched, QStringLiteral("Unwatched")), std::nullopt);
    // Watching again without a column replaces Kind. The mark that has just answered 4 now reads
    // unknown, since the logged values belong to the other column.
    RowChanges::Watch(d, QStringLiteral("Things"));
    EXPECT_EQ(RowChanges::Since(d, watched, QStringLiteral("Things")), std::nullopt);
}

} // namespace

// Only the connections of a watched file carry the engine's hook: one
// opened before the watch writes unseen, so the answer stays unknown while
// it is open and, once it wrote, for every mark taken before its close.
TEST(RowChanges, AConnectionOpenedBeforeTheWatchKeepsTheAnswerUnknown)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("r.vtr"));
    // The temporary connection closes at the end of the statement, so early is the one connection
    // besides d that is open when the watch is set.
    Database::create(path).execute(QStringLiteral("CREATE TABLE Things (Id INTEGER PRIMARY KEY, Kind INTEGER)"));
    Database early = Database::open(path, Access::SharedPrivate);
    Database d = Database::open(path, Access::SharedPrivate);
    RowChanges::Watch(d, QStringLiteral("Things"), QStringLiteral("Kind"));
    const RowChangeMark mark = RowChanges::MarkOf(d);
    d.execute(QStringLiteral("INSERT INTO Things (Kind) VALUES (4)"));
    // The 6 goes unseen. Answering with the 4 alone would pass off an incomplete list as complete,
    // so unknown is expected.
    early.execute(QStringLiteral("INSERT INTO Things (Kind) VALUES (6)"));
    EXPECT_EQ(RowChanges::Since(d, mark, QStringLiteral("Things")), std::nullopt);
    early.close();
    // Closing early does not bring the answer back, because its unseen write still lies after this
    // mark.
    EXPECT_EQ(RowChanges::Since(d, mark, QStringLiteral("Things")), std::nullopt);

    // This mark comes after early has closed, and late opens after the watch, so nothing unseen
    // lies between the mark and the question and the 5 can be named.
    const RowChangeMark later = RowChanges::MarkOf(d);
    Database late = Database::open(path, Access::SharedPrivate);
    late.execute(QStringLiteral("INSERT INTO Things (Kind) VALUES (5)"));
    late.close();
    EXPECT_EQ(RowChanges::Since(d, later, QStringLiteral("Things")), std::vector<qint64>{5});
}
