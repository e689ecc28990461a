// A file's change stamp against the ways the file changes: a reading
// leaves it, every write moves it, and only this process's own writes are
// told as such, also when another program's write comes among them.

#include "platform/db/ChangeStamp.h"
#include "platform/db/Database.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// EXPECT rather than ASSERT, since ASSERT needs a function that returns nothing. When the open
// fails, the test is marked failed and the caller goes on with an empty array.
QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Writes the file directly, without the database layer. Truncating drops the tail when the new
// bytes are fewer than the old. A failing ASSERT leaves only this function, so the calling case
// still goes on to its stamps.
void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The cases run in order on one file, each starting from what the one before left. Those named
// "and closed" need the connection opened just before them, so the order of the table matters.
TEST(ChangeStamp, MovesWithEveryWriteAndTellsThisProcesssOwn)
{
    TempFolder tmp;
    const QString file = tmp.file(QStringLiteral("Plan.vtr"));
    {
        // The block closes the creating connection before the file is copied and stamped below.
        db::Database d = db::Database::create(file);
        d.execute(QStringLiteral("CREATE TABLE Events (Id INTEGER PRIMARY KEY, Event TEXT)"));
        d.execute(QStringLiteral("INSERT INTO Events (Event) VALUES ('Swim')"));
    }
    // Shared: it finds a shared connection that stays open.
    const auto stamp = [&] {
        db::Database d = db::Database::open(file, db::Access::Shared);
        return db::ChangeStampOf(d);
    };
    // The connection lives only for the call, so its write is stored before the stamp that follows
    // is taken.
    const auto write = [&](const char* sql) {
        db::Database d = db::Database::open(file);
        d.execute(QString::fromLatin1(sql));
    };
    const auto writeElsewhere = [&](const char* sql) {
        ASSERT_EQ(writeFromOtherProcess(file, QString::fromLatin1(sql)), OtherProcessOpen::Opened);
    };
    // Taken before any case runs, so it still holds the row 'Swim' when it is put back near the
    // end.
    const QString older = tmp.file(QStringLiteral("Older.vtr"));
    ASSERT_TRUE(QFile::copy(file, older));
    // Outlives the single case: the stamp after a write is taken while this connection is still
    // open, and the next case closes it.
    std::optional<db::Database> stayingOpen;

    struct Case {
        const char* name;
        std::function<void()> change;
        // Whether the stamps before and after the change differ.
        bool moves;
        // What WrittenOnlyHere answers for the two stamps. It is true as well when nothing was
        // written, as in the read only case.
        bool ownAlone;
    };
    const Case cases[] = {
        {"read only",
         [&] {
             db::Database d = db::Database::open(file);
             d.scalar(QStringLiteral("SELECT COUNT(*) FROM Events"));
         },
         false, true},
        {"written here", [&] { write("UPDATE Events SET Event = 'Run'"); }, true, true},
        {"written here by a shared connection that stays open",
         [&] {
             stayingOpen = db::Database::open(file, db::Access::Shared);
             stayingOpen->execute(QStringLiteral("UPDATE Events SET Event = 'Walk'"));
             stayingOpen->execute(QStringLiteral("UPDATE Events SET Event = 'Ride'"));
         },
         true, true},
        {"and closed", [&] { stayingOpen.reset(); }, false, true},
        {"written here by a private connection that stays open",
         [&] {
             stayingOpen = db::Database::open(file, db::Access::SharedPrivate);
             stayingOpen->execute(QStringLiteral("UPDATE Events SET Event = 'Row'"));
         },
         true, true},
        {"and closed", [&] { stayingOpen.reset(); }, false, true},
        {"written by another program", [&] { writeElsewhere("UPDATE Events SET Event = 'Skate'"); }, true, false},
        {"written here and by another program",
         [&] {
             write("UPDATE Events SET Event = 'Ski'");
             writeElsewhere("UPDATE Events SET Event = 'Climb'");
         },
         true, false},
        // Commits of ours that wrote nothing leave the file as it was: one
        // write of another program among them is still seen.
        {"an empty exclusive transaction here, and another program's write",
         [&] {
             stayingOpen = db::Database::open(file, db::Access::Shared);
             // Were this empty commit counted as a write of ours, it could stand in for the one
             // write of the other program, which would then pass as our own.
             stayingOpen->execute(QStringLiteral("BEGIN EXCLUSIVE"));
             stayingOpen->execute(QStringLiteral("COMMIT"));
             stayingOpen.reset();
             writeElsewhere("UPDATE Events SET Event = 'Sail'");
         },
         true, false},
        {"rows written here and rolled back, an empty commit, and another program's write",
         [&] {
             stayingOpen = db::Database::open(file, db::Access::Shared);
             stayingOpen->execute(QStringLiteral("BEGIN"));
             // The update touches a row but the rollback stores nothing, so neither changed rows
             // nor a later commit alone proves a write to the file.
             stayingOpen->execute(QStringLiteral("UPDATE Events SET Event = 'Fence'"));
             stayingOpen->execute(QStringLiteral("ROLLBACK"));
             stayingOpen->execute(QStringLiteral("BEGIN EXCLUSIVE"));
             stayingOpen->execute(QStringLiteral("COMMIT"));
             stayingOpen.reset();
             writeElsewhere("UPDATE Events SET Event = 'Row'");
         },
         true, false},
        // Rows of a temporary table are none of the file's.
        {"a temporary table written here, and another program's write",
         [&] {
             stayingOpen = db::Database::open(file, db::Access::Shared);
             stayingOpen->execute(QStringLiteral("CREATE TEMP TABLE Scratch (Event TEXT)"));
             stayingOpen->execute(QStringLiteral("INSERT INTO Scratch (Event) VALUES ('Dive')"));
             stayingOpen.reset();
             writeElsewhere("UPDATE Events SET Event = 'Surf'");
         },
         true, false},
        {"an older copy copied over it", [&] { overwrite(file, contentsOf(older)); }, true, false},
        {"bytes written past the engine, its counter kept",
         [&] {
             // SQLite keeps its change counter in the file's header, which appending 4096 zero
             // bytes leaves alone. The stamp must therefore move by something other than that
             // counter.
             QByteArray bytes = contentsOf(file);
             bytes.append(4096, '\0');
             overwrite(file, bytes);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so only that case's change lies between the two stamps.
        const db::ChangeStamp before = stamp();
        c.change();
        const db::ChangeStamp after = stamp();
        EXPECT_EQ(after != before, c.moves);
        EXPECT_EQ(db::WrittenOnlyHere(before, after), c.ownAlone);
    }
}

} // namespace
