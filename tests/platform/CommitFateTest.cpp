// A commit is answered as the file holds it. Every commit that writes
// stamps the file; when the engine reports a commit failed (proven with
// the syncs failing from each of the commit's syncs on, in a child process
// under the kill-point library), the commit returns when the file kept the
// transaction all the same and throws when the file holds nothing of it,
// and it throws the unknown answer when the file cannot be read back. A
// commit in doubt is found out once the file can be read again, also after
// another commit to it.

#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "platform/db/KnownTables.h"
#include "platform/db/Recordset.h"
#include "testsupport/ForeignSchema.h"
#include "testsupport/KillPoint.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>
#include <ostream>
#include <gtest/gtest.h>

using namespace db;

namespace db {
// A fate as a failing expectation names it.
void PrintTo(CommitFate fate, std::ostream* out)
{
    *out << (fate == CommitFate::Stored ? "Stored" : fate == CommitFate::NotStored ? "NotStored" : "Unknown");
}
} // namespace db

namespace {

const QString kChild = QStringLiteral(VANTREL_COMMIT_FATE_CHILD);

QString makeFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    Database d = Database::create(path);
    d.appendTable(TableDef(QStringLiteral("Things")).key().text(QStringLiteral("Name"), 20));
    d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("before")});
    return path;
}

QVariant stamp(Database& d)
{
    if (!d.hasTable(QLatin1String(kCommitStampTable)))
        return {};
    return d.scalar(QStringLiteral("SELECT Commits FROM %1").arg(QLatin1String(kCommitStampTable)));
}

int rows(const QString& path)
{
    Database d = Database::open(path);
    EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things")).toInt();
}

TEST(CommitFate, EveryCommitThatWritesMovesTheStampAndNoOtherDoes)
{
    TempFolder tmp;
    const QString path = makeFile(tmp.file(QStringLiteral("Plan.vtr")));
    const auto stampNow = [&] {
        Database d = Database::open(path);
        return stamp(d);
    };
    // Rows written without a transaction of the layer's are no commit of it.
    EXPECT_FALSE(stampNow().isValid());
    {
        Database d = Database::open(path);
        d.scalar(QStringLiteral("SELECT COUNT(*) FROM Things"));
    }
    EXPECT_FALSE(stampNow().isValid()) << "a reading stamps nothing";
    for (int commits = 1; commits <= 2; ++commits) {
        Database d = Database::open(path);
        d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("more")});
        d.close();
        EXPECT_EQ(stampNow(), commits);
    }
    {
        Database d = Database::open(path);
        d.beginTransaction();
        d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("undone")});
        d.rollback();
    }
    EXPECT_EQ(stampNow(), 2) << "a transaction rolled back";
    {
        Database d = Database::open(path);
        d.execute(QStringLiteral("CREATE TEMP TABLE Scratch (Name TEXT)"));
        Transaction t(d);
        d.execute(QStringLiteral("INSERT INTO Scratch (Name) VALUES ('aside')"));
        t.commit();
    }
    EXPECT_EQ(stampNow(), 2) << "a transaction that wrote only a temporary table";
    EXPECT_EQ(rows(path), 3);
}

// A file whose stamp an earlier version of the program made, without the
// marks of its commits: it is the program's own, and its next commit gives
// it their column. Each commit puts its mark, never one before, ahead of the
// marks kept, and the oldest go past the number kept.
TEST(CommitFate, AFileStampedBeforeCommitsCarriedMarksIsKnownAndGetsThemAtItsNextCommit)
{
    TempFolder tmp;
    const QString path = makeFile(tmp.file(QStringLiteral("Plan.vtr")));
    ForeignSchema::Run(path, QStringLiteral("CREATE TABLE \"CommitStamp\" (\"Commits\" LONG_INT); "
                                            "INSERT INTO CommitStamp (Commits) VALUES (5);"));
    const auto known = [&] {
        Database d = Database::open(path, Access::ReadOnly);
        return KnownTables().foreignTable(d);
    };
    EXPECT_EQ(known(), QString());
    const auto marks = [&] {
        Database d = Database::open(path);
        return d.scalar(QStringLiteral("SELECT Marks FROM CommitStamp"))
            .toString()
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const QRegularExpression markForm(QStringLiteral("^[0-9a-f]{%1}$").arg(kCommitMarkDigits));
    QStringList seen;
    for (int commit = 1; commit <= kCommitMarksKept + 2; ++commit) {
        {
            Database d = Database::open(path);
            d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("more")});
        }
        const QStringList now = marks();
        ASSERT_EQ(now.size(), std::min(commit, kCommitMarksKept));
        ASSERT_TRUE(markForm.match(now.first()).hasMatch()) << now.first().toStdString();
        EXPECT_FALSE(seen.contains(now.first()));
        EXPECT_EQ(now.mid(1), seen.mid(0, now.size() - 1)) << "the marks before it, newest first";
        seen.prepend(now.first());
    }
    Database d = Database::open(path);
    EXPECT_EQ(stamp(d), 5 + kCommitMarksKept + 2);
    d.close();
    EXPECT_EQ(known(), QString());
}

TEST(CommitFate, AFailingSyncFromEachCallIsAnsweredAsTheFileHoldsTheTransaction)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    struct Case {
        const char* how;
        int before;  // rows before the commit
    };
    for (const Case& c : {Case{"own", 1}, Case{"begun", 0}}) {
        SCOPED_TRACE(c.how);
        const QString how = QString::fromLatin1(c.how);
        const auto layOut = [&] {
            if (how == QLatin1String("own"))
                makeFile(path);
            else {
                QFile::remove(path);
                QFile::remove(path + QStringLiteral("-journal"));
            }
        };
        layOut();
        KillPoint::Runner child(kChild, {how, path});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(rows(path), c.before + 3);
        int stored = 0;
        int refused = 0;
        KillPoint::SyncsFailingFromEachSync(child, calls, layOut, [&](const KillPoint::Outcome& outcome) {
            EXPECT_EQ(outcome.exitCode, 0);
            const QString told = outcome.output.trimmed();
            if (told == QLatin1String("stored")) {
                ++stored;
                EXPECT_EQ(rows(path), c.before + 3);
            } else {
                ++refused;
                EXPECT_TRUE(told.startsWith(QLatin1String("refused"))) << told.toStdString();
                EXPECT_EQ(rows(path), c.before);
            }
        });
        // The syncs before the engine's commit point and those after it.
        EXPECT_GT(stored, 0);
        EXPECT_GT(refused, 0);
    }
}

TEST(CommitFate, AFileThatCannotBeReadBackIsAnsweredUnknown)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    const auto layOut = [&] {
        makeFile(path);
        QFile::remove(path + QStringLiteral(".moved"));
    };
    layOut();
    KillPoint::Runner child(kChild, {QStringLiteral("moved"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    // A sync the closing makes after the commit leaves it stored.
    int unknown = 0;
    KillPoint::SyncsFailingFromEachSync(child, calls, layOut, [&](const KillPoint::Outcome& outcome) {
        const QString told = outcome.output.trimmed();
        EXPECT_TRUE(told == QLatin1String("unknown") || told == QLatin1String("stored")) << told.toStdString();
        unknown += told == QLatin1String("unknown") ? 1 : 0;
    });
    EXPECT_GT(unknown, 0);
}

TEST(CommitFate, ACommitInDoubtIsFoundOutOnceTheDiskIsBackAlsoAfterAnotherCommit)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    const auto names = [&] {
        QStringList found;
        Database d = Database::open(path);
        auto rs = d.openRecordset(QStringLiteral("SELECT Name FROM Things ORDER BY rowid"));
        for (; !rs.isEOF(); rs.MoveNext())
            found << rs.value(QStringLiteral("Name")).toString();
        return found;
    };
    for (const char* how : {"ask", "other"}) {
        SCOPED_TRACE(how);
        const bool other = QLatin1String(how) == QLatin1String("other");
        const auto layOut = [&] { makeFile(path); };
        layOut();
        KillPoint::Runner child(kChild, {QString::fromLatin1(how), path});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        int stored = 0;
        int notStored = 0;
        KillPoint::DiskGoneFromEachSync(child, calls, layOut, [&](const KillPoint::Outcome& outcome) {
            EXPECT_EQ(outcome.exitCode, 0);
            const QStringList told = outcome.output.trimmed().split(QLatin1Char('\n'));
            if (told.first() != QLatin1String("unknown"))
                return;
            ASSERT_EQ(told.size(), 2);
            QStringList expected{QStringLiteral("before")};
            if (told.at(1) == QLatin1String("then stored")) {
                ++stored;
                expected << QStringLiteral("one") << QStringLiteral("two") << QStringLiteral("three");
            } else {
                ++notStored;
                EXPECT_EQ(told.at(1), QLatin1String("then not stored"));
            }
            if (other)
                expected << QStringLiteral("other");
            EXPECT_EQ(names(), expected);
        });
        // The disk went before the engine's commit point and after it.
        EXPECT_GT(stored, 0);
        EXPECT_GT(notStored, 0);
    }
}

// The calls of the first commit to a new file from which the disk gone
// leaves it in doubt with each of its true fates: stored, then not stored.
std::pair<int, int> doubtPoints(const QString& path)
{
    const auto layOut = [&] { makeFile(path); };
    layOut();
    KillPoint::Runner child(kChild, {QStringLiteral("script"), path, QStringLiteral("commit:one:0")});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    std::pair<int, int> points{0, 0};
    for (const KillPoint::Call& call : calls) {
        if (!call.isSync() || (points.first != 0 && points.second != 0))
            continue;
        layOut();
        const QString script = QStringLiteral("commit:one:%1").arg(call.number);
        const QStringList told =
            KillPoint::Runner(kChild, {QStringLiteral("script"), path, script, QStringLiteral("ask:1")})
                .RunDiskGoneFrom(0)
                .output.trimmed()
                .split(QLatin1Char('\n'));
        if (told == QStringList{QStringLiteral("unknown"), QStringLiteral("fate 1 stored")} && points.first == 0)
            points.first = call.number;
        if (told == QStringList{QStringLiteral("unknown"), QStringLiteral("fate 1 not stored")} && points.second == 0)
            points.second = call.number;
    }
    return points;
}

// Commits in doubt of one file at the same count with different true
// fates, each asked as a window asks before it stores again: each is
// answered as the file holds it, never with the fate of the other.
TEST(CommitFate, TwoCommitsInDoubtAtTheSameCountAreEachAnsweredAsTheFileHoldsThem)
{
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    const QString copy = tmp.file(QStringLiteral("Copy.vtr"));
    const auto [storedFrom, lostFrom] = doubtPoints(path);
    ASSERT_NE(storedFrom, 0);
    ASSERT_NE(lostFrom, 0);
    const QString stored = QStringLiteral("commit:one:%1").arg(storedFrom);
    const QString lost = QStringLiteral("commit:one:%1").arg(lostFrom);
    const QString keep = QStringLiteral("copy:") + copy;
    const QString putBack = QStringLiteral("putBack:") + copy;
    struct Case {
        const char* name;
        QStringList steps;
        const char* told;  // a line a step that prints
        const char* rows;
    };
    const Case cases[] = {
        {"a retry of a commit the file lacks",
         {lost, QStringLiteral("ask:1"), stored, QStringLiteral("ask:2"), QStringLiteral("ask:1")},
         "unknown\nfate 1 not stored\nunknown\nfate 2 stored\nfate 1 not stored", "before\none"},
        {"an older copy put back over a stored commit",
         {keep, stored, QStringLiteral("ask:1"), putBack, lost, QStringLiteral("ask:2"), QStringLiteral("ask:1")},
         "unknown\nfate 1 stored\nunknown\nfate 2 not stored\nfate 1 not stored", "before"},
        {"the same copy put back over the retry kept",
         {keep, lost, QStringLiteral("ask:1"), stored, QStringLiteral("ask:2"), putBack, QStringLiteral("ask:2"),
          QStringLiteral("ask:1")},
         "unknown\nfate 1 not stored\nunknown\nfate 2 stored\nfate 2 not stored\nfate 1 not stored", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile(path);
        const KillPoint::Outcome outcome =
            KillPoint::Runner(kChild, QStringList{QStringLiteral("script"), path} + c.steps).RunDiskGoneFrom(0);
        ASSERT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.output.trimmed().toStdString(), c.told);
        Database d = Database::open(path);
        QStringList names;
        for (auto rs = d.openRecordset(QStringLiteral("SELECT Name FROM Things ORDER BY rowid")); !rs.isEOF(); rs.MoveNext())
            names << rs.value(QStringLiteral("Name")).toString();
        EXPECT_EQ(names.join(QLatin1Char('\n')).toStdString(), c.rows);
    }
}


// The marks reach back over the newest 128 commits, the commit in doubt's
// own or the one before it, and no further: a file holding 127 commits
// after a commit in doubt still tells its fate, one holding 128 or 129 no
// longer can, unless the marks reach back to the file's first commit. An
// answer "not stored" for a commit the file holds would store the user's
// action a second time; the figures are the file's own, which the add-in
// writes too, not the layer's constant.
TEST(CommitFate, TheMarksOfTheNewest128CommitsTellTheFateOfACommitInDoubtAndNoOlderOne)
{
    struct Case {
        const char* name;
        int before;       // commits to the file before the one in doubt
        bool stored;      // whether the file keeps the one in doubt
        int after;        // commits to the file after it
        CommitFate fate;
    };
    const Case cases[] = {
        {"stored, 127 after: its mark is the oldest kept", 130, true, 127, CommitFate::Stored},
        {"stored, 128 after: its mark has gone", 130, true, 128, CommitFate::Unknown},
        {"stored, 129 after", 130, true, 129, CommitFate::Unknown},
        {"not stored, 127 after: the mark before it is the oldest kept", 130, false, 127, CommitFate::NotStored},
        {"not stored, 128 after: the mark before it has gone", 130, false, 128, CommitFate::Unknown},
        {"not stored, 129 after", 130, false, 129, CommitFate::Unknown},
        {"the file's first commit, stored, 127 after: the file's 128 marks", 0, true, 127, CommitFate::Stored},
        {"the file's first commit, stored, 128 after", 0, true, 128, CommitFate::Unknown},
        {"the file's first commit, stored, 129 after", 0, true, 129, CommitFate::Unknown},
        {"the file's first commit, not stored, 127 after: fewer than 128 marks reach back to the first", 0, false,
         127, CommitFate::NotStored},
        {"the file's first commit, not stored, 128 after: 128 marks may have lost it", 0, false, 128,
         CommitFate::Unknown},
        {"the file's first commit, not stored, 129 after", 0, false, 129, CommitFate::Unknown},
    };
    TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    const QString copy = tmp.file(QStringLiteral("Copy.vtr"));
    const auto commit = [&](int times) {
        for (int i = 0; i < times; ++i) {
            Database d = Database::open(path);
            d.append(QStringLiteral("Things"), {QStringLiteral("Name")}, {QStringLiteral("more")});
        }
    };
    const auto marks = [&] {
        Database d = Database::open(path, Access::ReadOnly);
        return d.scalar(QStringLiteral("SELECT Marks FROM CommitStamp")).toString().split(QLatin1Char(' '));
    };
    // A row goes on from the file of the row before it where that file is
    // the same doubt with fewer commits after it: each commit syncs, and a
    // row laid out afresh costs some hundred of them.
    struct LaidOut {
        int before;
        bool stored;
        int after;
        UnsureCommit doubt;
    };
    std::optional<LaidOut> file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!file || file->before != c.before || file->stored != c.stored || file->after > c.after) {
            file.reset();
            makeFile(path);
            commit(c.before);
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(path, copy));
            commit(1);
            // The commit as a window's ticket keeps it when the engine
            // could not tell.
            UnsureCommit doubt(detail::KeyFor(path), c.before + 1);
            const QStringList stamped = marks();
            EXPECT_EQ(stamped.size(), std::min(c.before + 1, 128));
            doubt.mark = stamped.first();
            doubt.markBefore = stamped.value(1);
            if (!c.stored) {
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QFile::copy(copy, path));
            }
            file = LaidOut{c.before, c.stored, 0, doubt};
        }
        commit(c.after - file->after);
        file->after = c.after;
        EXPECT_EQ(FateOf(file->doubt), c.fate);
        EXPECT_EQ(rows(path), 1 + c.before + (c.stored ? 1 : 0) + c.after);
    }
}

} // namespace
