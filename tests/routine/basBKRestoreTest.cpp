/*
 * Exercises restoring a routine from one of its numbered backup copies, listing those copies, and
 * copying a routine file to a folder picked by the user. The tests work on real files in a
 * temporary folder: they queue the answers a user would give, make the call, then compare file
 * contents and the recorded messages. Answers and folders have to be queued before the call,
 * because the questions are answered while it runs. A restore moves content in two directions,
 * from the copy into the routine and from the routine into a kept file with the extension .rto, so
 * the tests follow both files.
 */
#include "LifecycleTestSupport.h"
#include "platform/db/Database.h"
#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "testsupport/ScriptedPorts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace basBKRestore;
using namespace lifecycletest;

namespace {

// A title or prompt can be compared with its key only if the key is listed here. Texts such as
// "File Restored", "File not found" and "Locked" are not in the list and are compared as plain
// wording.
const QStringList kKeys = {
    QStringLiteral("basBKRestore.RestoreBackupConfirmMsg"),
    QStringLiteral("basBKRestore.RestoreBackupConfirmTitle"),
    QStringLiteral("basBKRestore.KeptRoutineMsg"),
    QStringLiteral("basBKRestore.KeptRoutineTitle"),
    QStringLiteral("basBKRestore.CopyFileRoutine.FolderSelectPrompt"),
    QStringLiteral("basBKRestore.CopyRoutineFile.CannotCopyToSourceMsg"),
    QStringLiteral("basBKRestore.CopyRoutineFile.CannotCopyTitle"),
    QStringLiteral("basBKRestore.CopyRoutineFile.ExistsMsg"),
    QStringLiteral("basBKRestore.CopyRoutineFile.ExistsTitle"),
    QStringLiteral("basBKRestore.CopyRoutineFile.NoSpaceMsg"),
    QStringLiteral("basBKRestore.CopyRoutineFile.NoSpaceTitle"),
};

// A routine "Plan.vtr" in folder "A" of a temporary folder, with its backup
// folder, and the strings of this module reading as their keys.
class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useKeysAsTexts(tmp, kKeys);
        routine = tmp.file(QStringLiteral("A/Plan.vtr"));
        // The closing slash lets tests append a file name directly. SetUp writes no copy here, so
        // a test starts with nothing to restore.
        backups = tmp.file(QStringLiteral("A/Plan/"));
        writeFile(routine, "current");
    }

    // Gives the titles in the order the messages came, so one comparison checks which messages
    // appeared, their order, and that there was no other.
    QStringList titles() const
    {
        QStringList out;
        for (const auto& m : messages.messages)
            out << m.title;
        return out;
    }

    TempFolder tmp;
    QString routine;
    QString backups;
    // No test hands this port to the code under test: having the fixture alive is enough for
    // messages to be recorded and answered.
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

} // namespace

// Copy 001 is the latest one, so newest first means ascending numbers.
TEST_F(RestoreTest, ListShowsOnlyNumberedCopiesOneToTheMaximumNewestFirst)
{
    // Nothing has been backed up yet: a routine without a backup folder gives an empty list, not
    // an error.
    EXPECT_TRUE(ListBackups(routine, 20).empty());

    // The rejected names break different rules: 000 lies below the range and 021 above the maximum
    // of 20, .txt and .1 are not three digits, and Other and Plan.old are not the base name Plan.
    for (const char* name : {"Plan.001", "Plan.002", "Plan.003", "Plan.000", "Plan.021", "Plan.txt", "Plan.1",
                             "Other.001", "Plan.old.001"})
        writeFile(backups + QString::fromLatin1(name), name);
    // The kept routine lies beside the backup folder, not in it, and must not turn up in the list.
    writeFile(tmp.file(QStringLiteral("A/Plan.rto")), "kept");

    const auto list = ListBackups(routine, 20);
    // Stops the test on a wrong size, since the loop runs to the list's size and would read past
    // the three numbers.
    ASSERT_EQ(list.size(), 3u);
    const int numbers[] = {1, 2, 3};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].number, numbers[i]);
        EXPECT_EQ(list[i].fileName, basNBBackup::BackupFileName(QStringLiteral("Plan"), numbers[i]));
        EXPECT_EQ(list[i].lastChange, QFileInfo(backups + list[i].fileName).lastModified());
    }
}

// Follows three contents through four calls. The routine holds current, then newer, still newer
// after the refusal, then older, then newer again; Plan.rto meanwhile holds nothing, current,
// current, newer and older. Whatever a restore replaces is found in Plan.rto afterwards.
TEST_F(RestoreTest, RestoreKeepsTheReplacedRoutineAsRtoAndASecondRestoreWorks)
{
    writeFile(backups + QStringLiteral("Plan.001"), "newer");
    writeFile(backups + QStringLiteral("Plan.002"), "older");
    const QString kept = tmp.file(QStringLiteral("A/Plan.rto"));

    // One answer serves two messages: the confirmation takes the Yes, and the closing notice needs
    // none.
    messages.script({MsgAnswer::Yes});
    RestoreBackup(routine, QStringLiteral("Plan.001"));
    EXPECT_EQ(readFile(routine), QByteArray("newer"));
    EXPECT_EQ(readFile(kept), QByteArray("current"));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.messages[0].title, QStringLiteral("basBKRestore.RestoreBackupConfirmTitle"));
    EXPECT_EQ(messages.messages[0].defaultAnswer, MsgAnswer::No) << "Enter replaces no routine";
    // The question names the copy and when it was saved.
    EXPECT_TRUE(messages.messages[0].prompt.contains(QStringLiteral("Plan.001  (")))
        << messages.messages[0].prompt.toStdString();
    EXPECT_EQ(messages.last().prompt, QStringLiteral("File Restored"));
    EXPECT_EQ(messages.last().title, QCoreApplication::applicationName());

    // The kept "current" is in no copy: replacing it is asked first, and No
    // leaves every file as it was.
    messages.clear();
    // The Yes confirms the restore and the No refuses to overwrite Plan.rto. The second question
    // has to come before any file is changed, or the refusal could not leave both as they were.
    messages.script({MsgAnswer::Yes, MsgAnswer::No});
    RestoreBackup(routine, QStringLiteral("Plan.002"));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().title, QStringLiteral("basBKRestore.KeptRoutineTitle"));
    EXPECT_TRUE(messages.last().prompt.contains(kept));
    EXPECT_EQ(readFile(routine), QByteArray("newer"));
    EXPECT_EQ(readFile(kept), QByteArray("current"));

    // The messages are not cleared first, so from this call only the last one is checked.
    messages.script({MsgAnswer::Yes, MsgAnswer::Yes});
    RestoreBackup(routine, QStringLiteral("Plan.002"));
    EXPECT_EQ(readFile(routine), QByteArray("older"));
    EXPECT_EQ(readFile(kept), QByteArray("newer"));
    EXPECT_EQ(messages.last().prompt, QStringLiteral("File Restored"));

    // Now the kept "newer" is copy 001 too: it goes without a question.
    messages.clear();
    messages.script({MsgAnswer::Yes});
    RestoreBackup(routine, QStringLiteral("Plan.001"));
    // The confirmation and the closing notice; a question about Plan.rto would make it three.
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(readFile(routine), QByteArray("newer"));
    EXPECT_EQ(readFile(kept), QByteArray("older"));

    // The copies stay where they were, and no work file is left.
    EXPECT_EQ(namesIn(backups), (QStringList{QStringLiteral("Plan.001"), QStringLiteral("Plan.002")}));
    EXPECT_EQ(readFile(backups + QStringLiteral("Plan.002")), QByteArray("older"));
    // Comparing the complete listing, rather than looking for expected names, is what makes a
    // leftover show up.
    EXPECT_EQ(namesIn(tmp.file(QStringLiteral("A"))),
              (QStringList{QStringLiteral("Plan"), QStringLiteral("Plan.rto"), QStringLiteral("Plan.vtr")}));
}

TEST_F(RestoreTest, RestoreThatIsRefusedOrFindsNoCopyLeavesTheRoutineAlone)
{
    writeFile(backups + QStringLiteral("Plan.001"), "older");

    messages.script({MsgAnswer::No});
    RestoreBackup(routine, QStringLiteral("Plan.001"));
    // Checked before the loop, because the later calls add their messages to the same record.
    EXPECT_EQ(messages.count(), 1);

    // The third name leads to a file that does exist: A/Plan/../Plan.vtr is the routine itself.
    // Existence alone is therefore not enough; the name has to be that of a copy in the backup
    // folder.
    for (const QString& name : {QStringLiteral("Plan.002"), QString(), QStringLiteral("../Plan.vtr")}) {
        SCOPED_TRACE(name.toStdString());
        messages.script({MsgAnswer::Yes});
        RestoreBackup(routine, name);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("File not found"));
    }
    EXPECT_EQ(readFile(routine), QByteArray("current"));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("A/Plan.rto"))));
}

TEST_F(RestoreTest, ARoutineInUseIsNeitherReplacedNorCopied)
{
    // The fixture's plain text gives way to a real database. The object holding it open lives to
    // the end of the test, so both the restore and the copy find the routine in use.
    QFile::remove(routine);
    db::Database open = db::Database::create(routine);
    open.execute(QStringLiteral("CREATE TABLE T (Id INTEGER)"));
    writeFile(backups + QStringLiteral("Plan.001"), "older");
    const QByteArray before = readFile(routine);

    // Refused with the locked message, before any question.
    RestoreBackup(routine, QStringLiteral("Plan.001"));
    // A single title shows that neither the confirmation nor the question about a kept routine
    // came up.
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Locked")});
    EXPECT_TRUE(messages.last().prompt.contains(routine));
    EXPECT_EQ(readFile(routine), before);
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("A/Plan.rto"))));

    messages.clear();
    ScriptedFolderPicker picker;
    // A folder is on offer, so a copy made in spite of the lock would have somewhere to land and
    // the last check would find it.
    picker.script({tmp.file(QStringLiteral("B/"))});
    EXPECT_EQ(CopyRoutineFile(routine), db::ErrLocked);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Locked")});
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("B/Plan.vtr"))));
}

// Runs CopyRoutineFile once for each row of a table and compares the result code, the questions
// asked and where the data ended up. All folders are rebuilt before each row, so the rows do not
// depend on their order.
TEST_F(RestoreTest, CopyAnswersItsResultCodes)
{
    // Folders: A holds the routine; B is empty; C holds a larger copy; S holds
    // a one-byte copy on a full disk; F is empty on a full disk; L is a link
    // to A.
    const QString A = tmp.file(QStringLiteral("A/")), B = tmp.file(QStringLiteral("B/")),
                  C = tmp.file(QStringLiteral("C/")), S = tmp.file(QStringLiteral("S/")),
                  F = tmp.file(QStringLiteral("F/")), L = tmp.file(QStringLiteral("L/"));
    const QByteArray routineData = readFile(routine);  // 7 bytes
    // Replacing this copy frees 100 bytes, more than the 7 the routine needs, even where the disk
    // has none free.
    const QByteArray bigOld(100, 'x');

    const QString cannot = QStringLiteral("basBKRestore.CopyRoutineFile.CannotCopyTitle");
    const QString exists = QStringLiteral("basBKRestore.CopyRoutineFile.ExistsTitle");
    const QString noSpace = QStringLiteral("basBKRestore.CopyRoutineFile.NoSpaceTitle");

    struct Case {
        const char* name;
        bool routineExists;
        // Handed out one per browse. When they run out, the browser counts as cancelled, which is
        // how the row "target exists, no, then cancelled" ends in CopyNoFolder.
        QStringList folders;
        std::vector<MsgAnswer> answers;
        qint32 result;
        QStringList questions;      // titles, in order
        QString copiedTo;           // where the routine's data ends up, "" for nowhere new
    };
    // The space rows in numbers, for a routine of 7 bytes: C has 0 free plus 100 from the copy
    // replaced, and is written. F has exactly 7 free and is refused, so the room must exceed the
    // size. S has 0 plus 1 and is refused although replacing was agreed to.
    const Case cases[] = {
        {"no routine file", false, {B}, {}, CopyNoRoutine, {}, {}},
        {"browser cancelled", true, {}, {}, CopyNoFolder, {}, {}},
        {"empty folder", true, {B}, {}, CopyDone, {}, B},
        {"own folder, cancel", true, {A}, {MsgAnswer::Cancel}, CopyOntoItselfCancel, {cannot}, {}},
        {"own folder through a link, then another", true, {L, B}, {MsgAnswer::Ok}, CopyDone, {cannot}, B},
        {"own folder written another way", true, {B + QStringLiteral("../A")}, {MsgAnswer::Cancel},
         CopyOntoItselfCancel, {cannot}, {}},
        {"target exists, cancel", true, {C}, {MsgAnswer::Cancel}, CopyTargetExistsCancel, {exists}, {}},
        {"target exists, no, then cancelled", true, {C}, {MsgAnswer::No}, CopyNoFolder, {exists}, {}},
        {"target exists, yes: its space counts", true, {C}, {MsgAnswer::Yes}, CopyDone, {exists}, C},
        {"free space equal to the size, no", true, {F}, {MsgAnswer::No}, CopyNoSpace, {noSpace}, {}},
        {"exists, yes, no space, yes, another folder", true, {S, B}, {MsgAnswer::Yes, MsgAnswer::Yes}, CopyDone,
         {exists, noSpace}, B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // L is left out because it is a link to A: a recursive removal through it could reach the
        // routine's own folder. The QFile::remove below takes away the link alone.
        for (const QString& f : {B, C, S, F})
            QDir(f).removeRecursively();
        QFile::remove(tmp.file(QStringLiteral("L")));
        // B has to exist even in rows that copy nothing into it, since the path B/../A leads to A
        // only through a B that is there.
        QDir().mkpath(B);
        QDir().mkpath(F);
        writeFile(C + QStringLiteral("Plan.vtr"), bigOld);
        writeFile(S + QStringLiteral("Plan.vtr"), "o");
        // Gives A a second path with a different spelling, so the own folder is recognised only if
        // folders are compared by where they lead.
        QFile::link(tmp.file(QStringLiteral("A")), tmp.file(QStringLiteral("L")));
        if (c.routineExists)
            writeFile(routine, routineData);
        else
            QFile::remove(routine);

        ScriptedDiskSpace disk;
        disk.byFolder[C] = 0;
        disk.byFolder[S] = 0;
        disk.byFolder[F] = routineData.size();
        ScriptedFolderPicker picker;
        for (const QString& f : c.folders)
            picker.script({f});
        messages.clear();
        for (MsgAnswer a : c.answers)
            messages.script({a});

        EXPECT_EQ(CopyRoutineFile(routine), c.result);
        EXPECT_EQ(titles(), c.questions);
        if (c.routineExists) {
            EXPECT_EQ(readFile(routine), routineData);
            // value(0) gives an empty string when no browse took place, so a missing prompt fails
            // this check instead of reading past the list.
            EXPECT_EQ(picker.prompts.value(0), QStringLiteral("basBKRestore.CopyFileRoutine.FolderSelectPrompt"));
            EXPECT_EQ(picker.startFolders.value(0), basNBBackup::BackupFolder(routine));
        } else {
            // The row offers B, yet the browser never opens: a missing routine is found out first.
            EXPECT_TRUE(picker.prompts.isEmpty());
        }
        // readFile answers "<missing>" for an absent file, so this also proves that nothing was
        // created in B by the other rows.
        EXPECT_EQ(readFile(B + QStringLiteral("Plan.vtr")), c.copiedTo == B ? routineData : QByteArray("<missing>"));
        EXPECT_EQ(readFile(C + QStringLiteral("Plan.vtr")), c.copiedTo == C ? routineData : bigOld);
        // The old copy survives even the Yes to replacing it, so the space has to be settled
        // before the target is touched.
        EXPECT_EQ(readFile(S + QStringLiteral("Plan.vtr")), QByteArray("o"));
        EXPECT_TRUE(namesIn(F).isEmpty());
    }
}

// A routine's copy that Restore puts in its place, and one Copy Routine
// makes, are routines of their own: each gets a new identity, while the
// numbered copy and the routine copied keep theirs.
TEST_F(RestoreTest, ARestoredAndACopiedRoutineEachGetANewIdentity)
{
    const QString made = tmp.file(QStringLiteral("Made.vtr"));
    {
        // The block ends the database object before the file is read as plain bytes below.
        db::Database d = db::Database::create(made);
        d.execute(QStringLiteral("CREATE TABLE Preferences (First TEXT, RoutineIdentity TEXT)"));
        d.execute(QStringLiteral("INSERT INTO Preferences VALUES ('Ann', 'a1a1a1a1-0000-4000-8000-000000000001')"));
    }
    // Opens the file for one query and lets go of it on return. A handle kept open would make the
    // routine count as in use, and the copy further down would be refused.
    const auto identityOf = [](const QString& path) {
        db::Database d = db::Database::open(path);
        return d.scalar(QStringLiteral("SELECT RoutineIdentity FROM Preferences")).toString();
    };
    const QString original = QStringLiteral("a1a1a1a1-0000-4000-8000-000000000001");
    // Routine and copy start from the same bytes, identity included, so a difference afterwards
    // comes from the restore.
    writeFile(routine, readFile(made));
    writeFile(backups + QStringLiteral("Plan.001"), readFile(made));

    messages.script({MsgAnswer::Yes});
    RestoreBackup(routine, QStringLiteral("Plan.001"));
    EXPECT_EQ(messages.last().prompt, QStringLiteral("File Restored"));
    const QString restored = identityOf(routine);
    // 36 characters is the length of a UUID written with hyphens: 32 digits and 4 hyphens.
    EXPECT_EQ(restored.size(), 36);
    EXPECT_NE(restored, original);
    EXPECT_EQ(identityOf(backups + QStringLiteral("Plan.001")), original);
    EXPECT_EQ(identityOf(tmp.file(QStringLiteral("A/Plan.rto"))), original);

    const QString B = tmp.file(QStringLiteral("B/"));
    QDir().mkpath(B);
    ScriptedDiskSpace disk;
    ScriptedFolderPicker picker;
    picker.script({B});
    EXPECT_EQ(CopyRoutineFile(routine), CopyDone);
    const QString copied = identityOf(B + QStringLiteral("Plan.vtr"));
    EXPECT_EQ(copied.size(), 36);
    EXPECT_NE(copied, restored);
    EXPECT_NE(copied, original);
    // Reading the source again shows that the new identity went into the copy alone.
    EXPECT_EQ(identityOf(routine), restored);
    // No work file or journal is left beside either.
    EXPECT_EQ(namesIn(B), QStringList{QStringLiteral("Plan.vtr")});
}
