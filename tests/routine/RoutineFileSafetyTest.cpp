// Promises about the routine's files that need no kill: names whose file,
// work or backup files would pass the limit on a name are refused or work
// end to end; read-only routines are left exactly as they are; a damaged
// routine is reported at closing and never pushes good backup copies out;
// files that are no routine of this version are answered at once.

#include "LifecycleFixture.h"
#include "LifecycleTestSupport.h"

#include "import/cImportFile.h"
#include "journal/cJournal.h"
#include "routine/ExchangeDatabase.h"
#include "routine/RoutineFiles.h"
#include "routine/RoutineLock.h"
#include "routine/SortDatabase.h"
#include "routine/cGlobalSettings.h"
#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "routine/frmRtnSetup.h"
#include "services/basRegistry.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/ForeignSchema.h"
#include "testsupport/ScriptedPorts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lifecycle;
using namespace lifecycletest;

namespace {

class RoutineFileSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        useStringsCopy(tmp);
        routine.FileName.clear();
    }
    void TearDown() override { routine.FileName.clear(); }

    QString sha256(const QString& path)
    {
        return QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex());
    }

    QStringList titles() const
    {
        QStringList out;
        for (const auto& m : messages.messages)
            out << m.title;
        return out;
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    cRoutine& routine = cRoutine::instance();
};

TEST_F(RoutineFileSafety, NameLengthsAreRefusedOrWorkEndToEnd)
{
    cTranslator t;
    const QString tooLong = t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NameTooLongTitle"));
    const QString folder = tmp.path() + QLatin1Char('/');
    const QString e = QString::fromUtf8("\xC3\xA9");  // two bytes in a file name
    struct Case {
        const char* name;
        QString routineName;  // the file name is this and ".vtr"
        bool works;
    };
    const Case cases[] = {
        {"238 bytes", QString(234, QLatin1Char('a')), true},
        {"239 bytes", QString(235, QLatin1Char('b')), false},
        {"247 bytes", QString(243, QLatin1Char('c')), false},
        {"248 bytes", QString(244, QLatin1Char('d')), false},
        {"255 bytes", QString(251, QLatin1Char('f')), false},
        {"238 bytes of two-byte letters", e.repeated(117), true},
        {"240 bytes of two-byte letters (120 letters)", e.repeated(118), false},
    };
    ASSERT_EQ(RoutineFiles::LongestRoutineName(folder), 238);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const frmRtnSetup::Outcome outcome =
            frmRtnSetup::Validate({QStringLiteral("Ann"), QStringLiteral("Lee"), c.routineName, {}, {}}, folder);
        const QString path = folder + c.routineName + QStringLiteral(".vtr");
        if (!c.works) {
            EXPECT_EQ(outcome.check, frmRtnSetup::Check::NameTooLong);
            // A file of that name made elsewhere gets its own message at
            // opening, never "Cancelled", and stays as it was.
            if (QFile::encodeName(QFileInfo(path).fileName()).size() <= 255) {
                writeFile(path, "someone's file");
                routine.OpenThisRoutine(path);
                EXPECT_TRUE(routine.FileName.isEmpty());
                EXPECT_EQ(titles(), QStringList{tooLong});
                EXPECT_TRUE(messages.count() && messages.last().prompt.contains(path));
                EXPECT_EQ(readFile(path), QByteArray("someone's file"));
                QFile::remove(path);
            }
            continue;
        }
        ASSERT_EQ(outcome.check, frmRtnSetup::Check::Passed);
        ASSERT_EQ(outcome.filename, path);
        makeRoutine(path);
        routine.OpenThisRoutine(path);
        ASSERT_EQ(routine.FileName, path);
        exec(path, QStringLiteral("INSERT INTO Journal (EntryDate, Contents) VALUES (1, 'kept')"));
        routine.CloseRoutine();
        routine.OpenThisRoutine(path);
        ASSERT_EQ(routine.FileName, path);
        routine.CloseRoutine();
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        EXPECT_EQ(count(path, QStringLiteral("Journal")), 1);
        const QString backups = basNBBackup::BackupFolder(path);
        const QString base = basNBBackup::BackupBaseName(path);
        EXPECT_EQ(namesIn(backups), (QStringList{basNBBackup::BackupFileName(base, 1), basNBBackup::BackupFileName(base, 2)}));
        EXPECT_FALSE(QFileInfo::exists(RoutineFiles::CompactionWorkPath(path)));
    }
}

TEST_F(RoutineFileSafety, AReadOnlyFileOrFolderIsNamedAndLeftAsItWas)
{
    cTranslator t;
    const QString title = t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.ReadOnlyTitle"));
    const QString folder = tmp.file(QStringLiteral("shelf"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Plan.vtr");
    makeRoutine(path);
    const QString before = sha256(path);
    const QByteArray nativeFile = QFile::encodeName(path);
    const QByteArray nativeFolder = QFile::encodeName(folder);

    struct Case {
        const char* name;
        const QByteArray& target;
        mode_t readOnly;
        mode_t writable;
    };
    const Case cases[] = {
        {"a read-only file", nativeFile, 0444, 0644},
        {"a read-only folder", nativeFolder, 0555, 0755},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ASSERT_EQ(::chmod(c.target.constData(), c.readOnly), 0);
        routine.OpenThisRoutine(path);
        ::chmod(c.target.constData(), c.writable);
        EXPECT_TRUE(routine.FileName.isEmpty());
        ASSERT_EQ(titles(), QStringList{title});
        EXPECT_TRUE(messages.last().prompt.contains(path));
        EXPECT_EQ(sha256(path), before);
        EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("Plan.vtr")});
    }
    // Writable again, it opens.
    messages.clear();
    routine.OpenThisRoutine(path);
    EXPECT_EQ(routine.FileName, path);
    EXPECT_EQ(messages.count(), 0);
}

// Breaks one leaf page of the Journal table of a closed routine, where
// neither the opening nor the closing reads; the quick check finds it.
void damageAJournalPage(const QString& path)
{
    int page = 0;
    int pageSize = 0;
    {
        db::Database d = db::Database::open(path);
        pageSize = d.scalar(QStringLiteral("PRAGMA page_size")).toInt();
        page = d.scalar(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Journal' AND pagetype = 'leaf' "
                                       "ORDER BY pageno LIMIT 1 OFFSET 3")).toInt();
    }
    ASSERT_GT(page, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The first cell pointer points past the end of the page.
    ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize + 8));
    f.write(QByteArray("\xFF\xF0", 2));
}

TEST_F(RoutineFileSafety, ADamagedRoutineIsReportedAndTheGoodCopiesStay)
{
    cTranslator t;
    const QString damaged = t.GetContents(QStringLiteral("cRoutine.CloseRoutine.DamagedTitle"));
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    makeRoutine(path);
    {
        db::Database d = db::Database::open(path);
        db::Transaction tr(d);
        for (int i = 0; i < 200; ++i)
            d.execute(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents) VALUES (?, 'old', ?)"),
                      {100 + i, QString(300, QLatin1Char('x'))});
        tr.commit();
    }
    // Five good closings: copies 001 to 005.
    for (int i = 0; i < 5; ++i) {
        routine.OpenThisRoutine(path);
        ASSERT_EQ(routine.FileName, path);
        routine.CloseRoutine();
    }
    ASSERT_EQ(messages.count(), 0);
    const QString backups = basNBBackup::BackupFolder(path);
    QStringList good;
    for (const QString& name : namesIn(backups)) {
        ASSERT_TRUE(RoutineFiles::PassesQuickCheck(backups + name));
        good << name + QLatin1Char('=') + sha256(backups + name);
    }
    ASSERT_EQ(good.size(), 5);

    damageAJournalPage(path);
    ASSERT_FALSE(RoutineFiles::PassesQuickCheck(path));
    const QString damagedSha = sha256(path);

    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        messages.clear();
        routine.OpenThisRoutine(path);
        ASSERT_EQ(routine.FileName, path);
        routine.CloseRoutine();
        EXPECT_TRUE(routine.FileName.isEmpty());
        ASSERT_EQ(titles(), QStringList{damaged});
        EXPECT_TRUE(messages.last().prompt.contains(path));
    }
    // Every good copy is still there, untouched, and no damaged one joined them.
    QStringList after;
    for (const QString& name : namesIn(backups))
        after << name + QLatin1Char('=') + sha256(backups + name);
    EXPECT_EQ(after, good);
    EXPECT_FALSE(RoutineFiles::PassesQuickCheck(path));
    EXPECT_NE(sha256(path), QString());
    (void)damagedSha;
}

TEST_F(RoutineFileSafety, AnOpeningAfterAnUnfinishedClosingChecksTheRoutine)
{
    cTranslator t;
    const QString damaged = t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.DamagedTitle"));
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    makeRoutine(path);
    {
        db::Database d = db::Database::open(path);
        db::Transaction tr(d);
        for (int i = 0; i < 200; ++i)
            d.execute(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents) VALUES (?, 'old', ?)"),
                      {100 + i, QString(300, QLatin1Char('x'))});
        tr.commit();
    }
    // A work file left by a killed compaction, the routine sound: no message.
    writeFile(RoutineFiles::CompactionWorkPath(path), "half a copy");
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    EXPECT_EQ(messages.count(), 0);
    routine.CloseRoutine();
    EXPECT_FALSE(QFileInfo::exists(RoutineFiles::CompactionWorkPath(path)));

    // The same with the routine damaged: the opening says so.
    damageAJournalPage(path);
    writeFile(RoutineFiles::CompactionWorkPath(path), "half a copy");
    messages.clear();
    routine.OpenThisRoutine(path);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.front().title, damaged);
    EXPECT_TRUE(messages.messages.front().prompt.contains(path));
    routine.FileName.clear();
}


// What a bad file holds, without opening anything that is not a regular
// file (reading a named pipe would wait for a writer).
QString contentsOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    if (!info.isFile())
        return QStringLiteral("other");
    return QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex());
}

TEST_F(RoutineFileSafety, BadFilesAreAnsweredAtOnceWithTheirMessageAndLeftAsTheyWere)
{
    cTranslator t;
    const QString notRoutine = t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotFileTypeTitle"));
    const QString damaged = t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.DamagedTitle"));
    const QString later = t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.LaterVersionTitle"));
    const QString folder = tmp.file(QStringLiteral("bad"));
    QDir().mkpath(folder);
    const auto in = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };

    ASSERT_EQ(::mkfifo(QFile::encodeName(in("pipe.vtr")).constData(), 0600), 0);
    QDir().mkpath(in("x.vtr"));
    ASSERT_TRUE(QFile::link(in("loop-b.vtr"), in("loop-a.vtr")));
    ASSERT_TRUE(QFile::link(in("loop-a.vtr"), in("loop-b.vtr")));
    // A routine cut short at a page boundary: its header is whole.
    makeRoutine(in("short.vtr"));
    {
        QFile f(in("short.vtr"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2 / 4096 * 4096));
    }
    // The schema's page broken after the file header: an invalid page type.
    makeRoutine(in("schema.vtr"));
    {
        QFile f(in("schema.vtr"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(100));
        f.write(QByteArray(8, '\xFF'));
    }
    makeRoutine(in("later.vtr"));
    exec(in("later.vtr"), QStringLiteral("PRAGMA user_version = 99"));
    // The Preferences row's page broken, past the schema the file-type
    // test reads: the first read of the row meets it.
    makeRoutine(in("row.vtr"));
    {
        int page = 0;
        int pageSize = 0;
        {
            db::Database d = db::Database::open(in("row.vtr"));
            pageSize = d.scalar(QStringLiteral("PRAGMA page_size")).toInt();
            page = d.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Preferences'")).toInt();
        }
        ASSERT_GT(page, 1);
        QFile f(in("row.vtr"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize + 8));
        f.write(QByteArray("\xFF\xF0", 2));
    }
    // Another program's databases, one of them in write-ahead-log mode
    // (its header says so; no log file beside it).
    for (const char* name : {"notes.vtr", "notes-wal.vtr"}) {
        db::Database d = db::Database::create(in(name));
        d.execute(QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Body TEXT)"));
        d.execute(QStringLiteral("INSERT INTO Notes (Body) VALUES ('mine')"));
    }
    {
        QFile f(in("notes-wal.vtr"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        f.write(QByteArray("\x02\x02", 2));
    }
    // Routines that lost a table, or their one Preferences row.
    for (const char* table : {"LogInfo", "Goals"}) {
        const QString file = in(table) + QStringLiteral(".vtr");
        makeRoutine(file);
        exec(file, QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    }
    makeRoutine(in("norow.vtr"));
    exec(in("norow.vtr"), QStringLiteral("DELETE FROM Preferences"));

    struct Case {
        std::string name;
        QString file;
        const QString& title;
    };
    std::vector<Case> cases = {
        {"a named pipe", in("pipe.vtr"), notRoutine},
        {"a folder", in("x.vtr"), notRoutine},
        {"a loop of symbolic links", in("loop-a.vtr"), notRoutine},
        {"a routine cut short", in("short.vtr"), damaged},
        {"a routine whose schema page is damaged", in("schema.vtr"), damaged},
        {"a routine of a later version", in("later.vtr"), later},
        {"a routine damaged past its schema", in("row.vtr"), damaged},
        {"another program's database", in("notes.vtr"), notRoutine},
        {"another program's database in write-ahead-log mode", in("notes-wal.vtr"), notRoutine},
        {"a routine without its LogInfo table", in("LogInfo.vtr"), damaged},
        {"a routine without its Goals table", in("Goals.vtr"), damaged},
        {"a routine without its Preferences row", in("norow.vtr"), damaged},
    };
    // Routines changed by hand: nothing of them is run or taken as the
    // program's own.
    int changed = 0;
    for (const ForeignSchema::Change& change : ForeignSchema::Changes(QStringLiteral("Goals"), QStringLiteral("Title"))) {
        const QString file = folder + QStringLiteral("/changed%1.vtr").arg(++changed);
        makeRoutine(file);
        ForeignSchema::Run(file, change.sql);
        cases.push_back({std::string("a routine with ") + change.name, file, damaged});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = contentsOf(c.file);
        const QStringList namesBefore = namesIn(folder);
        messages.clear();
        QElapsedTimer clock;
        clock.start();
        routine.OpenThisRoutine(c.file);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(routine.FileName.isEmpty());
        ASSERT_EQ(titles(), QStringList{c.title});
        EXPECT_TRUE(messages.last().prompt.contains(c.file));
        EXPECT_EQ(contentsOf(c.file), before);
        EXPECT_EQ(namesIn(folder), namesBefore);
    }
}


// The look before an opening answers Whole only for a file it read whole:
// a table it does not know is not read (the engine may not be able to),
// and a look that fails answers why, never Whole.
TEST_F(RoutineFileSafety, TheLookBeforeOpeningLetsThroughOnlyWhatItRead)
{
    using RoutineFiles::Shape;
    const auto made = [&](const char* name, const QString& sql) {
        const QString path = tmp.file(QString::fromLatin1(name));
        makeRoutine(path);
        if (!sql.isEmpty())
            ForeignSchema::Run(path, sql);
        return path;
    };
    // The engine's allocations fail from a little past what it holds now.
    const auto outOfMemory = [](const std::function<Shape()>& look) {
        const sqlite3_int64 before = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 16 * 1024);
        const Shape shape = look();
        sqlite3_hard_heap_limit64(before);
        return shape;
    };
    struct Case {
        const char* name;
        QString path;
        Shape expected;
        bool outOfMemory = false;
    };
    const Case cases[] = {
        {"a whole routine", made("whole.vtr", {}), Shape::Whole},
        {"a virtual table of a missing module beside its tables",
         made("beside.vtr", ForeignSchema::VirtualTableOfAMissingModule()), Shape::Whole},
        // The engine reads these tables, but its own copy of the file, as
        // the closing's compaction makes it, would leave them all out.
        {"every table and index with its type in capitals",
         made("capitals.vtr", QStringLiteral("PRAGMA writable_schema = ON;"
                                             "UPDATE sqlite_master SET type = upper(type);"
                                             "PRAGMA writable_schema = OFF;")),
         Shape::Damaged},
        {"a known table made a virtual table of a missing module",
         made("virtual.vtr", QStringLiteral("PRAGMA writable_schema = ON;"
                                            "UPDATE sqlite_master SET sql = 'CREATE VIRTUAL TABLE Goals USING nowhere(Title)', "
                                            "rootpage = 0 WHERE name = 'Goals';"
                                            "PRAGMA writable_schema = OFF;")),
         Shape::Damaged},
        // Names far longer than any of the program's: the look copies out
        // only what can be the program's, and still sees every row.
        {"another program's table with a name of a million characters",
         made("long-table.vtr", QStringLiteral("CREATE TABLE \"%1\" (Note TEXT);").arg(QString(1000000, u'n'))),
         Shape::Whole},
        {"a trigger with a name of a million characters",
         made("long-trigger.vtr", QStringLiteral("CREATE TRIGGER \"%1\" AFTER INSERT ON Goals BEGIN DELETE FROM Goals; END;")
                                      .arg(QString(1000000, u't'))),
         Shape::Damaged},
        {"an index with a name of a million characters on a known table",
         made("long-index.vtr", QStringLiteral("CREATE INDEX \"%1\" ON Goals (Title);").arg(QString(1000000, u'i'))),
         Shape::Damaged},
        {"a routine gone from its folder", tmp.file(QStringLiteral("gone.vtr")), Shape::Unreachable},
        {"the engine out of memory", made("memory.vtr", {}), Shape::NotChecked, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = contentsOf(c.path);
        const auto look = [&] { return RoutineFiles::CheckShape(c.path); };
        EXPECT_EQ(c.outOfMemory ? outOfMemory(look) : look(), c.expected);
        EXPECT_EQ(contentsOf(c.path), before);
    }
}

// A trigger written into an open routine after every check of its opening,
// by another program or through this program's own connection, never runs:
// the journal entry is stored and the goals it would delete stay.
TEST_F(RoutineFileSafety, ATriggerPlantedAfterTheOpeningNeverRuns)
{
    const QString plant =
        QStringLiteral("CREATE TRIGGER Planted AFTER INSERT ON Journal BEGIN DELETE FROM Goals; END");
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } cases[] = {
        {"by another program",
         [&](const QString& path) {
             sqlite3* h = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(h, plant.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                 << sqlite3_errmsg(h);
             sqlite3_close(h);
         }},
        {"through this program's connection", [&](const QString& path) { exec(path, plant); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.file(QStringLiteral("Planted%1.vtr").arg(++n));
        makeRoutine(path);
        for (const char* title : {"Health", "Wealth", "Family"})
            exec(path, QStringLiteral("INSERT INTO Goals (Title, ParentId) VALUES (?, 0)"), {QString::fromLatin1(title)});
        routine.OpenThisRoutine(path);
        ASSERT_EQ(routine.FileName, path);
        c.write(path);
        ASSERT_EQ(db::Database::open(path)
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Planted'"))
                      .toInt(),
                  1)
            << "the trigger was not planted";

        cJournal entry;
        entry.SetDefaults(Days::Make(2025, 3, 10));
        entry.FileName = path;
        entry.FContents = QStringLiteral("<p>a day</p>");
        entry.Contents = QStringLiteral("a day");
        EXPECT_TRUE(entry.AddToDatabase());
        EXPECT_EQ(count(path, QStringLiteral("Journal")), 1);
        EXPECT_EQ(count(path, QStringLiteral("Goals")), 3) << "the trigger ran";
        routine.CloseRoutine();
    }
}

// A closing that finds the disk full stores nothing more, tells the user
// once that nothing stored was lost, and leaves the routine whole.
TEST_F(RoutineFileSafety, AFullDiskAtClosingIsToldOnceAndLosesNothing)
{
    cTranslator t;
    const QString diskFull = t.GetContents(QStringLiteral("cRoutine.CloseRoutine.DiskFullTitle"));
    const QString folder = tmp.file(QStringLiteral("small"));
    SmallDisk disk(folder, "size=4m");
    if (!disk.mounted)
        GTEST_SKIP() << "no privilege to mount a small file system";
    const QString path = folder + QStringLiteral("/Plan.vtr");
    makeRoutine(path);
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    exec(path, QStringLiteral("INSERT INTO Journal (EntryDate, Contents) VALUES (1, 'kept')"));
    const QStringList rows = dumpRows(path);
    // A layout that differs from the stored one, so the closing writes it.
    ProgramState::current().Panels = {false, 1500, 4500};
    disk.fill(folder + QStringLiteral("/filler"));
    messages.clear();

    routine.CloseRoutine();
    EXPECT_TRUE(routine.FileName.isEmpty());
    ASSERT_EQ(titles(), QStringList{diskFull});
    EXPECT_TRUE(messages.last().prompt.contains(path));
    EXPECT_TRUE(RoutineFiles::PassesQuickCheck(path));
    EXPECT_EQ(dumpRows(path), rows);
    // No half-made compacted copy or backup, and the routine is free again.
    EXPECT_EQ(namesIn(folder), (QStringList{QStringLiteral("Plan.vtr"), QStringLiteral("filler")}));
    QFile::remove(folder + QStringLiteral("/filler"));
    messages.clear();
    routine.OpenThisRoutine(path);
    EXPECT_EQ(routine.FileName, path);
    EXPECT_EQ(messages.count(), 0);
    routine.FileName.clear();
    RoutineLock::Release();
}

// An opening on a full disk: what the opening writes (the day's login)
// cannot be stored, so the routine is not opened. The user hears of it
// once, in plain words that name the file, and the routine stays as it was
// and free; once space returns it opens.
TEST_F(RoutineFileSafety, AFullDiskFromTheOpeningOnIsToldOnceAndLosesNothing)
{
    cTranslator t;
    const QString notOpened = t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotOpenedTitle"));
    const QString folder = tmp.file(QStringLiteral("small"));
    SmallDisk disk(folder, "size=4m");
    if (!disk.mounted)
        GTEST_SKIP() << "no privilege to mount a small file system";
    const QString path = folder + QStringLiteral("/Plan.vtr");
    makeRoutine(path);
    // A day not logged yet, so the opening has its login rows to write.
    ProgramState::current().TodayDate += 3;
    const QStringList rows = dumpRows(path);
    disk.fill(folder + QStringLiteral("/filler"));
    messages.clear();

    // The opening cannot store its login: it is refused in one plain
    // message, and the routine is left as it was.
    routine.OpenThisRoutine(path);
    EXPECT_TRUE(routine.FileName.isEmpty());
    ASSERT_EQ(titles(), QStringList{notOpened});
    EXPECT_TRUE(messages.last().prompt.contains(path));
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("not enough space"))) << messages.last().prompt.toStdString();
    EXPECT_TRUE(RoutineFiles::PassesQuickCheck(path));
    EXPECT_EQ(dumpRows(path), rows);

    QFile::remove(folder + QStringLiteral("/filler"));
    messages.clear();
    routine.OpenThisRoutine(path);
    EXPECT_EQ(routine.FileName, path);
    EXPECT_EQ(messages.count(), 0);
    routine.FileName.clear();
    RoutineLock::Release();
    ProgramState::current().TodayDate -= 3;
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

class Umask {
public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }

private:
    mode_t m_saved;
};

// New routines, backup copies and settings are the user's alone, whatever
// the umask; a mode the user gave the routine is kept through its closing,
// backup and restore.
TEST_F(RoutineFileSafety, NewFilesArePrivateAndAModeTheUserSetIsKept)
{
    const Umask everyoneReads(022);
    PrivateProfile profile;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    makeRoutine(path);
    EXPECT_EQ(modeOf(path), mode_t(0600));
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    routine.CloseRoutine();
    const QString backups = basNBBackup::BackupFolder(path);
    EXPECT_EQ(modeOf(backups), mode_t(0700));
    EXPECT_EQ(modeOf(backups + basNBBackup::BackupFileName(basNBBackup::BackupBaseName(path), 1)), mode_t(0600));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    basRegistry::SetRegistryString(QString::fromLatin1(basRegistry::ProgramKeyPath) + QStringLiteral("Folders"), QStringLiteral("Files Folder"), tmp.path());
    ASSERT_TRUE(QFileInfo::exists(SettingsStore::filePath()));
    EXPECT_EQ(modeOf(SettingsStore::filePath()), mode_t(0600));

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    routine.CloseRoutine();
    EXPECT_EQ(modeOf(path), mode_t(0640)) << "after closing and backup";
    messages.script({MsgAnswer::Yes, MsgAnswer::Yes});
    basBKRestore::RestoreBackup(path, basNBBackup::BackupFileName(basNBBackup::BackupBaseName(path), 2));
    EXPECT_EQ(modeOf(path), mode_t(0640)) << "after restore";
    EXPECT_EQ(messages.last().prompt, QStringLiteral("File Restored"));
    // A later write to the settings keeps a mode the user gave them.
    ASSERT_EQ(::chmod(QFile::encodeName(SettingsStore::filePath()).constData(), 0644), 0);
    basRegistry::SetRegistryString(QString::fromLatin1(basRegistry::ProgramKeyPath) + QStringLiteral("Folders"), QStringLiteral("Files Folder"), path);
    EXPECT_EQ(modeOf(SettingsStore::filePath()), mode_t(0644));
}

// Every file and folder the program makes for itself is the user's alone
// under a umask that lets everyone read: the folders it makes (the routine
// folder with the levels above it, the data folders, the settings and
// cache folders), the settings and the sort file, routines with their lock,
// backups and exchange file, import files and the user's copy of the
// strings.
TEST_F(RoutineFileSafety, EveryFileAndFolderTheProgramMakesIsPrivate)
{
    const Umask everyoneReads(022);
    PrivateProfile profile;
    ProgramState& state = ProgramState::current();
    const QString keptSortFile = state.SortDBPath;
    const QString keptUserCopy = state.StringsUserCopyPath;

    // The start-up: settings read (and written where missing), the folders
    // made, the sort file made ready.
    cGlobalSettings settings;
    settings.LoadData();
    settings.SetDefaultFolders();
    state.SortDBPath = SortDatabase::DefaultPath();
    SortDatabase::Prepare(false);
    cTranslator::SetUserCopyPath(QString());
    const QString userCopy = cTranslator::MakeUserCopy();

    const QString path = settings.FilesFolder + QStringLiteral("Plan.vtr");
    makeRoutine(path);
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    const mode_t lock = modeOf(RoutineLock::LockPath(path));
    const QString exchange = ExchangeDatabase::Prepare(path);
    routine.CloseRoutine();
    const QString importFile = settings.ImportFilesFolder + QStringLiteral("Shared.vti");
    ASSERT_TRUE(cImportFile::Build(importFile, {}));

    const QString home = profile.home() + QLatin1Char('/');
    const QString cache = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME")) + QLatin1Char('/');
    const QString settingsFile = SettingsStore::filePath();
    const QString backups = basNBBackup::BackupFolder(path);
    struct Made {
        QString what;
        QString path;
        mode_t mode;
    };
    const std::vector<Made> made = {
        {QStringLiteral("the documents folder"), home + QStringLiteral("Documents"), 0700},
        {QStringLiteral("the routine folder's parent"), home + QStringLiteral("Documents/Kestova"), 0700},
        {QStringLiteral("the routine folder"), settings.FilesFolder, 0700},
        {QStringLiteral("the attachments folder"), settings.AttachmentsFolder, 0700},
        {QStringLiteral("the images folder"), settings.MotImagesFolder, 0700},
        {QStringLiteral("the import files folder"), settings.ImportFilesFolder, 0700},
        {QStringLiteral("the settings folder"), QFileInfo(settingsFile).absolutePath(), 0700},
        {QStringLiteral("the settings"), settingsFile, 0600},
        {QStringLiteral("the lock of the settings' writers"),
         QFileInfo(settingsFile).absolutePath() + QStringLiteral("/.") + QFileInfo(settingsFile).fileName() +
             QStringLiteral(".lock"),
         0600},
        {QStringLiteral("the cache folder's parent"), cache + QStringLiteral("Kestova"), 0700},
        {QStringLiteral("the cache folder"), QFileInfo(state.SortDBPath).absolutePath(), 0700},
        {QStringLiteral("the sort file"), state.SortDBPath, 0600},
        {QStringLiteral("the folder of the user's strings"), QFileInfo(userCopy).absolutePath(), 0700},
        {QStringLiteral("the user's strings"), userCopy, 0600},
        {QStringLiteral("a routine"), path, 0600},
        {QStringLiteral("its backup folder"), backups, 0700},
        {QStringLiteral("its backup"), backups + basNBBackup::BackupFileName(basNBBackup::BackupBaseName(path), 1), 0600},
        {QStringLiteral("its exchange file"), exchange, 0600},
        {QStringLiteral("an import file"), importFile, 0600},
    };
    for (const Made& m : made) {
        SCOPED_TRACE(m.what.toStdString() + ": " + m.path.toStdString());
        ASSERT_TRUE(QFileInfo::exists(m.path));
        EXPECT_EQ(modeOf(m.path), m.mode);
    }
    EXPECT_EQ(lock, mode_t(0600)) << "the routine's lock";

    state.SortDBPath = keptSortFile;
    state.StringsUserCopyPath = keptUserCopy;
}

// Watches folders as another program of the machine could: at every file
// made, written, renamed into or changed in them it reads the file's mode at
// once, and keeps each name it saw and each that anybody else could read.
class FolderWatch {
public:
    explicit FolderWatch(const QStringList& folders)
        : m_inotify(::inotify_init1(IN_CLOEXEC))
        , m_stop(::eventfd(0, EFD_CLOEXEC))
    {
        for (const QString& folder : folders) {
            const int wd = ::inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(),
                                               IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_ATTRIB | IN_CLOSE_WRITE);
            m_folders[wd] = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        m_thread = std::thread([this] { run(); });
    }
    ~FolderWatch() { stop(); }

    void stop()
    {
        if (!m_thread.joinable())
            return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_stop, &one, sizeof one);
        m_thread.join();
        ::close(m_inotify);
        ::close(m_stop);
        for (const auto& [wd, fd] : m_folders)
            ::close(fd);
    }
    std::set<std::string> seen() const
    {
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }
    std::set<std::string> readableByOthers() const
    {
        const std::lock_guard lock(m_mutex);
        return m_open;
    }

private:
    void run()
    {
        alignas(struct inotify_event) char buffer[64 * 1024];
        for (;;) {
            pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_stop, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            // What is still queued is read before the watch ends.
            const bool stopping = fds[1].revents & POLLIN;
            if (fds[0].revents & POLLIN) {
                const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
                    if (event->len > 0)
                        look(event->wd, event->name);
                    at += ssize_t(sizeof(struct inotify_event) + event->len);
                }
                continue;
            }
            if (stopping)
                return;
        }
    }
    void look(int wd, const char* name)
    {
        struct stat st {};
        const auto folder = m_folders.find(wd);
        if (folder == m_folders.end() || ::fstatat(folder->second, name, &st, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(st.st_mode))
            return;
        const std::lock_guard lock(m_mutex);
        m_seen.insert(name);
        if (st.st_mode & (S_IRWXG | S_IRWXO))
            m_open.insert(std::string(name) + " " + QString::number(st.st_mode & 0777, 8).toStdString());
    }

    int m_inotify;
    int m_stop;
    std::map<int, int> m_folders;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::set<std::string> m_seen;
    std::set<std::string> m_open;
};

bool sawEnding(const std::set<std::string>& names, const char* ending)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.ends_with(ending); });
}

// An exchange file changed by hand is refused before the export writes a
// byte of it: nothing it holds runs, and no table of another shape is taken
// for the program's own.
TEST_F(RoutineFileSafety, AnExchangeFileChangedByHandIsRefusedUnchanged)
{
    int n = 0;
    for (const ForeignSchema::Change& change :
         ForeignSchema::Changes(QStringLiteral("tblToDo"), QStringLiteral("Description"))) {
        SCOPED_TRACE(change.name);
        const QString path = tmp.file(QStringLiteral("Changed%1.vtr").arg(++n));
        const QString exchange = ExchangeDatabase::PathFor(path);
        ExchangeDatabase::Prepare(path);
        ForeignSchema::Run(exchange, change.sql);
        const QString before = contentsOf(exchange);
        try {
            ExchangeDatabase::Prepare(path);
            ADD_FAILURE() << "taken";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::ErrNotADatabase);
        }
        EXPECT_EQ(contentsOf(exchange), before);
        EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("-journal")));
    }
}

// Under a umask that lets everyone read, no file the program or the engine
// makes for it is readable by anybody else at any moment, watched as it is
// made: a routine's creation (its work file and journal), its lock, its
// exchange file, the close with its compacted copy and backup, and an
// import file's creation.
TEST_F(RoutineFileSafety, NoFileTheProgramMakesIsReadableByOthersAtAnyMoment)
{
    const Umask everyoneReads(022);
    PrivateProfile profile;
    const QString folder = tmp.file(QStringLiteral("watched"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/Plan.vtr");
    const QString backups = basNBBackup::BackupFolder(path);
    ASSERT_TRUE(QDir().mkdir(backups));
    FolderWatch watch({folder, backups});

    makeRoutine(path);
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    const QString exchange = ExchangeDatabase::Prepare(path);
    // Enough rows that the compaction takes a while to write.
    {
        db::Database d = db::Database::open(path);
        for (int i = 0; i < 400; ++i)
            d.append(QStringLiteral("JournalTopics"), {QStringLiteral("Topic")},
                     {QStringLiteral("A topic with a title long enough to fill the pages %1").arg(i)});
    }
    routine.CloseRoutine();
    ASSERT_TRUE(cImportFile::Build(folder + QStringLiteral("/Shared.vti"), {}));
    watch.stop();

    const std::set<std::string> seen = watch.seen();
    EXPECT_TRUE(sawEnding(seen, ".create~")) << "the creation's work file";
    EXPECT_TRUE(sawEnding(seen, ".lock")) << "the routine's lock";
    EXPECT_TRUE(sawEnding(seen, ".compact~")) << "the compacted copy";
    EXPECT_TRUE(sawEnding(seen, ".compact~-journal")) << "the compacted copy's journal";
    EXPECT_TRUE(seen.count(QFileInfo(exchange).fileName().toStdString())) << "the exchange file";
    EXPECT_TRUE(seen.count("Shared.vti")) << "the import file";
    EXPECT_TRUE(seen.count(basNBBackup::BackupFileName(basNBBackup::BackupBaseName(path), 1).toStdString()))
        << "the backup";
    EXPECT_EQ(watch.readableByOthers(), std::set<std::string>{});
}

} // namespace
