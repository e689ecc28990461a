// The routine's file operations killed (SIGKILL) at each of their
// file-changing calls in turn: creation, restore, backup, closing and the
// day's first login. After every kill the routine's name holds a whole
// routine (or, for a creation, none), no data is lost, and the next run of
// the operation cleans up what the killed one left; a killed login leaves
// the routine as it was before it or wholly caught up.

#include "LifecycleFixture.h"
#include "LifecycleTestSupport.h"

#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "routine/RoutineFiles.h"
#include "routine/RoutineUpgrade.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/ForeignSchema.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"

#include <QDir>
#include <algorithm>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lifecycle;
using namespace lifecycletest;

namespace {

const QString kChild = QStringLiteral(VANTREL_FILE_OPERATION_CHILD);

// Far more kill points than a loop of under a minute allows are sampled
// down to about this many; every call that is not a data write is always
// among them.
constexpr int kBudget = 60;
// The syncs a creation waits for: the finished work file (its first login
// in it) and its folder once it has the routine's name, and the routine's
// lock file. The work file is written without syncs from its first byte.
constexpr int kCreationSyncs = 3;

class FileKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        useStringsCopy(tmp);
        routine.FileName.clear();
    }
    void TearDown() override { routine.FileName.clear(); }

    // Whether the file is a whole routine: it passes the file-type test and
    // holds the first rows and Preferences row of a new routine.
    void expectWholeRoutine(const QString& path)
    {
        ASSERT_TRUE(Goal::IsOurFileType(path));
        EXPECT_EQ(count(path, QStringLiteral("Preferences")), 1);
        EXPECT_EQ(count(path, QStringLiteral("Priorities")), 17);
        EXPECT_EQ(count(path, QStringLiteral("Times")), 96);
        EXPECT_EQ(count(path, QStringLiteral("DRSessions")), 3);
        EXPECT_EQ(count(path, QStringLiteral("DRSteps")), 20);
        EXPECT_EQ(count(path, QStringLiteral("ScratchPad")), 1);
        db::Database d = db::Database::open(path);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT First || ' ' || Last FROM Preferences")).toString(),
                  QStringLiteral("Ann Lee"));
    }

    // Opens the routine as the user would: no message, and it is open.
    void expectOpens(const QString& path)
    {
        messages.clear();
        routine.OpenThisRoutine(path);
        EXPECT_EQ(routine.FileName, path);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        routine.FileName.clear();
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    cRoutine& routine = cRoutine::instance();
};

// An opening makes no temporary file of the engine's and writes little
// beside its lock, its journal and the day's login: the look at the file
// before it reads the schema in memory.
TEST_F(FileKill, AnOpeningMakesNoTemporaryFileAndWritesLittle)
{
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    makeRoutine(path);
    KillPoint::Runner child(kChild, {QStringLiteral("open"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    int writes = 0;
    for (const KillPoint::Call& c : calls) {
        EXPECT_FALSE(c.path.contains(QLatin1String("etilqs_"))) << c.number << ' ' << c.kind.toStdString();
        writes += c.isDataWrite() ? 1 : 0;
    }
    EXPECT_LE(writes, 30);
}

// A full temporary folder changes no answer of an opening: a routine opens,
// and one with an index the program never makes is refused as damaged and
// left as it was.
TEST_F(FileKill, AFullTemporaryFolderChangesNoAnswerOfAnOpening)
{
    const QString temporary = tmp.file(QStringLiteral("temporary"));
    SmallDisk disk(temporary, "size=64k");
    if (!disk.mounted)
        GTEST_SKIP() << "no privilege to mount a small file system";
    disk.fill(temporary + QStringLiteral("/filler"));
    cTranslator t;
    struct Case {
        const char* name;
        QString change;
        QString answer;
    };
    const Case cases[] = {
        {"a routine", {}, QStringLiteral("opened")},
        {"a routine with a unique index", QStringLiteral("CREATE UNIQUE INDEX OneOnly ON Goals (Title);"),
         QStringLiteral("refused\n") + t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.DamagedTitle"))},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.file(QStringLiteral("Plan%1.vtr").arg(++n));
        makeRoutine(path);
        if (!c.change.isEmpty())
            ForeignSchema::Run(path, c.change);
        const QByteArray before = fileBytes(path);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SQLITE_TMPDIR"), temporary);
        child.setProcessEnvironment(env);
        child.start(kChild, {QStringLiteral("open"), path});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_TRUE(output.startsWith(c.answer)) << output.toStdString();
        if (c.answer != QLatin1String("opened"))
            EXPECT_EQ(fileBytes(path), before);
    }
}

TEST_F(FileKill, CreationLeavesNoRoutineOrAWholeOneAndTheNameFree)
{
    const QString folder = tmp.file(QStringLiteral("files"));
    const QString path = folder + QStringLiteral("/Plan.vtr");
    QDir().mkpath(folder);
    KillPoint::Runner child(kChild, {QStringLiteral("create"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    expectWholeRoutine(path);
    // The work file is built without syncs; the disk is waited for only
    // where the routine's name changes hands.
    QStringList syncs;
    for (const KillPoint::Call& call : calls) {
        if (call.kind == QLatin1String("fsync") || call.kind == QLatin1String("fdatasync"))
            syncs << call.kind + QLatin1Char(' ') + call.path;
    }
    EXPECT_LE(syncs.size(), kCreationSyncs) << syncs.join(QLatin1Char('\n')).toStdString();

    QElapsedTimer clock;
    clock.start();
    int none = 0;
    int whole = 0;
    const auto prepare = [&] {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    };
    KillPoint::KillAtEachPoint(child, calls, kBudget, prepare, [&] {
        if (QFileInfo::exists(path)) {
            ++whole;
            expectWholeRoutine(path);
            expectOpens(path);
        } else {
            ++none;
            // The name is free: creating it again works, and leaves no work
            // file of the killed creation behind.
            messages.clear();
            makeRoutine(path);
            EXPECT_EQ(messages.count(), 0);
            expectWholeRoutine(path);
            EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("Plan.vtr")});
        }
    });
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
    RecordProperty("loop_ms", int(clock.elapsed()));
}

// A routine with a marker row in its journal, so each copy is told apart.
QString makeMarkedRoutine(const QString& path, const QString& marker)
{
    makeRoutine(path);
    exec(path, QStringLiteral("INSERT INTO Journal (EntryDate, Contents) VALUES (1, ?)"), {marker});
    return path;
}

QString markerOf(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("<none>");
    db::Database d = db::Database::open(path);
    return d.scalar(QStringLiteral("SELECT Contents FROM Journal")).toString();
}

TEST_F(FileKill, RestoreKeepsTheRoutinesNameWholeAndTheOldDataSafe)
{
    const QString templates = tmp.file(QStringLiteral("templates"));
    QDir().mkpath(templates);
    const QString oldRoutine = makeMarkedRoutine(templates + QStringLiteral("/old.vtr"), QStringLiteral("old"));
    const QString copy1 = makeMarkedRoutine(templates + QStringLiteral("/copy1.vtr"), QStringLiteral("copy 1"));
    const QString copy2 = makeMarkedRoutine(templates + QStringLiteral("/copy2.vtr"), QStringLiteral("copy 2"));
    const QString folder = tmp.file(QStringLiteral("A"));
    const QString path = folder + QStringLiteral("/Plan.vtr");
    const QString kept = folder + QStringLiteral("/Plan.rto");
    // The routine, two copies, and the kept routine of an earlier restore,
    // which copy 002 also holds (so it goes without a question).
    const auto setUp = [&] {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/Plan"));
        QFile::copy(oldRoutine, path);
        QFile::copy(copy1, folder + QStringLiteral("/Plan/Plan.001"));
        QFile::copy(copy2, folder + QStringLiteral("/Plan/Plan.002"));
        QFile::copy(copy2, kept);
    };
    setUp();
    KillPoint::Runner child(kChild, {QStringLiteral("restore"), path, QStringLiteral("Plan.001")});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(markerOf(path), QStringLiteral("copy 1"));
    EXPECT_EQ(markerOf(kept), QStringLiteral("old"));

    int oldInPlace = 0;
    int restored = 0;
    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        const QString now = markerOf(path);
        ASSERT_TRUE(now == QStringLiteral("old") || now == QStringLiteral("copy 1")) << now.toStdString();
        if (now == QStringLiteral("old")) {
            ++oldInPlace;
        } else {
            ++restored;
            EXPECT_EQ(markerOf(kept), QStringLiteral("old"));
        }
        // The copies are untouched.
        EXPECT_EQ(markerOf(folder + QStringLiteral("/Plan/Plan.001")), QStringLiteral("copy 1"));
        EXPECT_EQ(markerOf(folder + QStringLiteral("/Plan/Plan.002")), QStringLiteral("copy 2"));

        // A restore run again finishes the work and leaves no work file.
        if (now == QStringLiteral("old")) {
            messages.clear();
            messages.script({MsgAnswer::Yes});
            basBKRestore::RestoreBackup(path, QStringLiteral("Plan.001"));
            EXPECT_EQ(messages.last().prompt, QStringLiteral("File Restored"));
            EXPECT_EQ(markerOf(path), QStringLiteral("copy 1"));
            EXPECT_EQ(markerOf(kept), QStringLiteral("old"));
            EXPECT_EQ(namesIn(folder), (QStringList{QStringLiteral("Plan"), QStringLiteral("Plan.rto"),
                                                    QStringLiteral("Plan.vtr")}));
        }
    });
    EXPECT_GT(oldInPlace, 0);
    EXPECT_GT(restored, 0);
}

TEST_F(FileKill, BackupLosesNoCopyButTheOldestAndTheNextOneCleansUp)
{
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    const QString folder = tmp.file(QStringLiteral("Plan")) + QLatin1Char('/');
    const auto setUp = [&] {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        writeFile(path, "newest");
        for (int n = 1; n <= 20; ++n)
            writeFile(folder + basNBBackup::BackupFileName(QStringLiteral("Plan"), n), "copy " + QByteArray::number(n));
    };
    setUp();
    KillPoint::Runner child(kChild, {QStringLiteral("backup"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());

    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        EXPECT_EQ(readFile(path), QByteArray("newest"));

        // Copies 1 to 19 are all there, each once, newest first.
        QList<int> ages;  // "copy n" gives n; the new copy 0
        for (int number = 1; number <= 21; ++number) {
            const QString copy = folder + basNBBackup::BackupFileName(QStringLiteral("Plan"), number);
            if (!QFileInfo::exists(copy))
                continue;
            const QByteArray content = readFile(copy);
            ages << (content == "newest" ? 0 : content.mid(5).toInt());
        }
        for (int age = 1; age <= 19; ++age)
            EXPECT_EQ(ages.count(age), 1) << "copy " << age;
        EXPECT_TRUE(std::is_sorted(ages.begin(), ages.end()));

        // The next backup closes the gaps and removes the work file.
        messages.clear();
        basNBBackup::CreateBackup(path, basNBBackup::MaxBackups);
        EXPECT_EQ(messages.count(), 0);
        QStringList expected;
        for (int number = 1; number <= 20; ++number)
            expected << basNBBackup::BackupFileName(QStringLiteral("Plan"), number);
        EXPECT_EQ(namesIn(folder), expected);
        EXPECT_EQ(readFile(folder + QStringLiteral("Plan.001")), QByteArray("newest"));
    });
}

TEST_F(FileKill, ClosingWithCompactionKeepsEveryRow)
{
    const QString templ = tmp.file(QStringLiteral("template.vtr"));
    makeRoutine(templ);
    const DayNumber today = Days::Today();
    for (int i = 0; i < 60; ++i) {
        const int goal = addGoal(templ, 0, short(i % 3 == 0 ? 3 : 1), 1, today - i % 7, false, 1, 1);
        addEvent(templ, 3, goal, 2, 1, 1, today + i % 5);
    }
    const QStringList rows = dumpRows(templ);
    const QString folder = tmp.file(QStringLiteral("A"));
    const QString path = folder + QStringLiteral("/Plan.vtr");
    const auto setUp = [&] {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/Plan"));
        QFile::copy(templ, path);
        QFile::copy(templ, folder + QStringLiteral("/Plan/Plan.001"));
    };
    setUp();
    KillPoint::Runner child(kChild, {QStringLiteral("close"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());

    KillPoint::KillAtEachPoint(child, calls, kBudget / 2, setUp, [&] {
        expectOpens(path);
        EXPECT_EQ(dumpRows(path), rows);
        // The next closing removes what the killed one left.
        routine.OpenThisRoutine(path);
        ASSERT_EQ(routine.FileName, path);
        routine.CloseRoutine();
        EXPECT_EQ(messages.count(), 0);
        EXPECT_FALSE(QFileInfo::exists(RoutineFiles::CompactionWorkPath(path)));
        const QStringList copies = namesIn(folder + QStringLiteral("/Plan"));
        ASSERT_FALSE(copies.isEmpty());
        EXPECT_EQ(copies.first(), QStringLiteral("Plan.001"));
        EXPECT_FALSE(copies.contains(QStringLiteral("Plan.part")));
    });
}

TEST_F(FileKill, CopyToAFolderOverAFileLeavesTheOldFileOrTheNewOne)
{
    const QString templates = tmp.file(QStringLiteral("templates"));
    QDir().mkpath(templates);
    const QString newRoutine = makeMarkedRoutine(templates + QStringLiteral("/new.vtr"), QStringLiteral("new"));
    const QString oldRoutine = makeMarkedRoutine(templates + QStringLiteral("/old.vtr"), QStringLiteral("old"));
    const QString path = tmp.file(QStringLiteral("A/Plan.vtr"));
    const QString folder = tmp.file(QStringLiteral("B"));
    const QString target = folder + QStringLiteral("/Plan.vtr");
    const auto setUp = [&] {
        QDir(tmp.file(QStringLiteral("A"))).removeRecursively();
        QDir(folder).removeRecursively();
        QDir().mkpath(tmp.file(QStringLiteral("A")));
        QDir().mkpath(folder);
        QFile::copy(newRoutine, path);
        QFile::copy(oldRoutine, target);
    };
    setUp();
    KillPoint::Runner child(kChild, {QStringLiteral("copyto"), path, folder + QLatin1Char('/')});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(markerOf(target), QStringLiteral("new"));

    int oldThere = 0;
    int newThere = 0;
    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        const QString now = markerOf(target);
        ASSERT_TRUE(now == QStringLiteral("old") || now == QStringLiteral("new")) << now.toStdString();
        ++(now == QStringLiteral("old") ? oldThere : newThere);
        EXPECT_EQ(markerOf(path), QStringLiteral("new"));
    });
    EXPECT_GT(oldThere, 0);
    EXPECT_GT(newThere, 0);
}

// A routine of recurring appointments, daily for a month, whose user last
// logged in a week ago: every appointment has its rows up to that login.
void makeRoutineAWeekAway(const QString& path, DayNumber today, int appointments)
{
    makeRoutine(path);
    const DayNumber lastLogin = today - 7;
    db::Database d = db::Database::open(path);
    d.execute(QStringLiteral("DELETE FROM LogInfo"));
    for (DayNumber day = today - 30; day <= lastLogin; ++day)
        d.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {day});
    for (int i = 0; i < appointments; ++i) {
        const int id = RoutineBuilder::AddAppointment(path,
                                                      {.text = QStringLiteral("Swim %1").arg(i),
                                                       .status = ItemStatus::Active, .archived = false,
                                                       .recurring = true, .priority = 5},
                                                      RoutineBuilder::RecurrenceSpec{
                                                          .recStyle = 1,
                                                          .recSubStyle = 1,
                                                          .every = 1,
                                                          .endStyle = 4,
                                                          .start = today - 30,
                                                          .end = today - 30,
                                                          .endPreset = 0,
                                                          .more = {{QStringLiteral("STime"), 37},
                                                                   {QStringLiteral("Duration"), 30}}});
        for (DayNumber day = today - 30; day <= lastLogin; ++day)
            RoutineBuilder::AddOccurrence(path, {.eventId = id, .style = ItemTypeCode::Appointment, .orig = day,
                                                 .date = day, .status = ItemStatus::Active, .deleted = false,
                                                 .exception = false, .next = false, .priority = 5});
    }
}

TEST_F(FileKill, AFirstLoginKeepsTheDaysRowAndEveryCaughtUpRowOrNoneOfThem)
{
    constexpr int kAppointments = 12;
    const DayNumber today = Days::Today();
    const QString templ = tmp.file(QStringLiteral("template.vtr"));
    makeRoutineAWeekAway(templ, today, kAppointments);
    const QStringList before = dumpRows(templ);
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    KillPoint::Runner child(kChild, {QStringLiteral("login"), path, QString::number(today)});
    QStringList after;
    int asBefore = 0;
    int caughtUp = 0;
    KillPoint::KillOverCopiesOf(
        child, templ, path, kBudget,
        [&] {
            const QStringList rows = dumpRows(path);
            ASSERT_TRUE(rows == before || rows == after);
            ++(rows == before ? asBefore : caughtUp);
        },
        [&] {
            after = dumpRows(path);
            db::Database d = db::Database::open(path);
            ASSERT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences WHERE ADate > ?"), {today - 7}).toInt(),
                      7 * kAppointments);
            ASSERT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo WHERE LoginDate = ?"), {today}).toInt(), 1);
        });
    if (HasFatalFailure())
        return;
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(caughtUp, 0);
}

// A routine of the previous version gains the occurrence index on the
// status and the date; the version is stamped only once the index is there,
// so a killed upgrade leaves every row and is finished by the next opening.
TEST_F(FileKill, AnUpgradeStampsTheVersionOnlyWithEveryIndexAndKeepsEveryRow)
{
    const QString templ = tmp.file(QStringLiteral("template.vtr"));
    makeRoutine(templ);
    const DayNumber today = Days::Today();
    const int event = addEvent(templ, 4, 0, 0, 1, 1, today - 30, false, true);
    for (DayNumber day = today - 30; day < today; ++day)
        addOccurrence(templ, event, day, day % 2 ? 1 : 3);
    exec(templ, QStringLiteral("DROP INDEX ix_Occurrences_Status_ADate"));
    exec(templ, QStringLiteral("PRAGMA user_version = 2"));
    const QStringList before = dumpRows(templ);
    const auto hasStatusIndex = [](const QString& path) {
        db::Database d = db::Database::open(path);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ix_Occurrences_Status_ADate'"))
                   .toInt() == 1;
    };
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    KillPoint::Runner child(kChild, {QStringLiteral("upgrade"), path});
    int asBefore = 0;
    int upgraded = 0;
    KillPoint::KillOverCopiesOf(
        child, templ, path, kBudget,
        [&] {
            EXPECT_EQ(dumpRows(path), before);
            const int version = RoutineUpgrade::StoredSchemaVersion(path);
            ASSERT_TRUE(version == 2 || version == RoutineUpgrade::SchemaVersion) << version;
            if (version == RoutineUpgrade::SchemaVersion) {
                EXPECT_TRUE(hasStatusIndex(path));
            }
            ++(version == 2 ? asBefore : upgraded);
            expectOpens(path);
            EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
            EXPECT_TRUE(hasStatusIndex(path));
        },
        [&] {
            ASSERT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
            ASSERT_TRUE(hasStatusIndex(path));
        });
    if (HasFatalFailure())
        return;
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(upgraded, 0);
}

} // namespace

// A routine of the version before routines had an identity, opened with the
// disk full from each call of the opening on, or its syncs failing or the
// disk gone from each sync on: it opens up to date with an identity of its
// own, or it is refused with one plain message, never the engine's number,
// and holds every row it held. Either way the next opening, on a sound
// disk, opens it with an identity.
class OlderOpening : public FileKill {
protected:
    void SetUp() override
    {
        FileKill::SetUp();
        templ = tmp.file(QStringLiteral("template.vtr"));
        makeRoutine(templ);
        exec(templ, QStringLiteral("ALTER TABLE Preferences DROP COLUMN RoutineIdentity"));
        exec(templ, QStringLiteral("PRAGMA user_version = 9"));
        path = tmp.file(QStringLiteral("Plan.vtr"));
    }

    void LayOut()
    {
        QFile::remove(path + QStringLiteral(".lock"));
        KillPoint::LayOutCopy(templ, path);
    }

    // The rows beyond the preferences and the logins, which an opening
    // writes.
    static QStringList Held(const QString& file)
    {
        QStringList rows = dumpRows(file);
        rows.removeIf([](const QString& row) {
            return row.startsWith(QLatin1String("LogInfo|")) || row.startsWith(QLatin1String("Preferences|"));
        });
        return rows;
    }

    QString Identity()
    {
        db::Database d = db::Database::open(path);
        if (!d.hasField(QStringLiteral("Preferences"), QStringLiteral("RoutineIdentity")))
            return QString();
        return d.scalar(QStringLiteral("SELECT RoutineIdentity FROM Preferences")).toString();
    }

    // The child's outcome against the file it left.
    // With the disk gone the file may not open at all: that has its own
    // box, "Unable to open file?", titled with the engine's number.
    void Check(const KillPoint::Outcome& outcome, bool mayNotOpen = false)
    {
        EXPECT_EQ(outcome.exitCode, 0);
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        const QRegularExpression number(QStringLiteral("\\(\\d+\\)"));
        if (lines.first() == QLatin1String("opened")) {
            ++opened;
            EXPECT_EQ(Identity().size(), 36);
            EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
        } else {
            ++refused;
            EXPECT_EQ(lines.first(), QStringLiteral("refused"));
        }
        // At most one message, in plain words.
        EXPECT_LE(lines.size(), 3) << outcome.output.toStdString();
        for (const QString& line : lines.mid(1, lines.size() - 2)) {
            if (mayNotOpen && line.startsWith(QStringLiteral("Cancelled (3051)\tUnable to open file?")))
                continue;
            EXPECT_FALSE(number.match(line).hasMatch()) << line.toStdString();
        }
        if (lines.first() == QLatin1String("refused"))
            EXPECT_EQ(lines.size(), 3) << "one message: " << outcome.output.toStdString();
        // The rows of the routine before the opening.
        EXPECT_EQ(Held(path), Held(templ));
        const QString kept = Identity();
        expectOpens(path);
        EXPECT_EQ(Identity().size(), 36);
        if (!kept.isEmpty())
            EXPECT_EQ(Identity(), kept);
    }

    QString templ;
    QString path;
    int opened = 0;
    int refused = 0;
};

TEST_F(OlderOpening, AFullDiskAtEachCallOpensItWithAnIdentityOrRefusesItPlainly)
{
    KillPoint::Runner child(kChild, {QStringLiteral("open"), path});
    LayOut();
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(Identity().size(), 36);
    KillPoint::DiskFullFromEachPoint(child, calls, kBudget, [&] { LayOut(); },
                                     [&](const KillPoint::Outcome& outcome) { Check(outcome); });
    EXPECT_GT(refused, 0);
}

TEST_F(OlderOpening, FailingSyncsOrTheDiskGoneOpenItWithAnIdentityOrRefuseItPlainly)
{
    KillPoint::Runner child(kChild, {QStringLiteral("open"), path});
    LayOut();
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    KillPoint::SyncsFailingFromEachSync(child, calls, [&] { LayOut(); },
                                        [&](const KillPoint::Outcome& outcome) { Check(outcome); });
    KillPoint::DiskGoneFromEachSync(child, calls, [&] { LayOut(); },
                                    [&](const KillPoint::Outcome& outcome) { Check(outcome, true); });
    EXPECT_GT(refused, 0);
}

TEST_F(OlderOpening, AKillAtEachCallLeavesItWholeAndTheNextOpeningGivesItAnIdentity)
{
    KillPoint::Runner child(kChild, {QStringLiteral("open"), path});
    LayOut();
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    KillPoint::KillAtEachPoint(child, calls, kBudget, [&] { LayOut(); }, [&] {
        const int version = RoutineUpgrade::StoredSchemaVersion(path);
        EXPECT_TRUE(version == 9 ? Identity().isEmpty() : Identity().size() == 36) << version;
        QFile::remove(path + QStringLiteral(".lock"));
        EXPECT_EQ(Held(path), Held(templ));
        expectOpens(path);
        EXPECT_EQ(Identity().size(), 36);
    });
}
