// A routine's file with two names (a hard link in another folder, which
// has no lock file beside it): a program holding it under one name refuses
// the other name to an opening, a restore and a copy, here and in a second
// program, also while the holder compacts the file at closing; once the
// holder dies the name opens. Closing through either name keeps the one
// file both names share. On a file system that refuses locks a file of two
// names is not opened at all.

#include "LifecycleFixture.h"
#include "LifecycleTestSupport.h"
#include "SecondProgram.h"

#include "routine/CloseStepObserver.h"
#include "routine/RoutineLock.h"
#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "testsupport/ScriptedPorts.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace lifecycle;
using namespace lifecycletest;

namespace {

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

class HardLinkLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useStringsCopy(tmp);
        QDir().mkpath(tmp.file(QStringLiteral("files")));
        QDir().mkpath(tmp.file(QStringLiteral("desk")));
        path = tmp.file(QStringLiteral("files/Plan.vtr"));
        link = tmp.file(QStringLiteral("desk/Hard.vtr"));
        makeRoutine(path);
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
        writeFile(basNBBackup::BackupFolder(path) + QStringLiteral("Plan.001"), readFile(path));
        writeFile(basNBBackup::BackupFolder(link) + QStringLiteral("Hard.001"), readFile(path));
    }
    void TearDown() override
    {
        routine.FileName.clear();
        RoutineLock::Release();
    }

    QString text(const char* key) const { return cTranslator().GetContents(QString::fromLatin1(key)); }

    TempFolder tmp;
    QString path;  // files/Plan.vtr
    QString link;  // desk/Hard.vtr, the same file
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    ScriptedPasswordPrompt prompt;
    Window window;
    cRoutine& routine = cRoutine::instance();
};

TEST_F(HardLinkLockTest, AHolderUnderOneNameRefusesTheOtherNameUntilItDies)
{
    enum class Act { Open, Restore, Copy, OpenInSecondProgram };
    enum class Holder {
        Here,             // this program has it open
        SecondProgram,    // a second program has it open
        // A second program closes the routine, held under its one name,
        // and has compacted it: it is taking its backup copy. The hard link
        // is made at that moment, to the compacted file.
        SecondCompacting,
    };
    struct Case {
        const char* name;
        bool holderOnLink;  // the holder took the hard link, else the routine's name
        Holder holder;
        Act act;
    };
    const Case cases[] = {
        {"a second program holds the routine; opened here through the hard link", false, Holder::SecondProgram,
         Act::Open},
        {"a second program holds the hard link; opened here by the routine's name", true, Holder::SecondProgram,
         Act::Open},
        {"a restore through the hard link of a routine a second program holds", false, Holder::SecondProgram,
         Act::Restore},
        {"a copy through the hard link of a routine a second program holds", false, Holder::SecondProgram, Act::Copy},
        {"a copy of a routine a second program holds through its hard link", true, Holder::SecondProgram, Act::Copy},
        {"this program holds the routine; a second program opens the hard link", false, Holder::Here,
         Act::OpenInSecondProgram},
        {"this program holds the hard link; a second program opens the routine", true, Holder::Here,
         Act::OpenInSecondProgram},
        {"a second program compacts the routine at closing; its new hard link opened here", false,
         Holder::SecondCompacting, Act::Open},
        {"a second program compacts the routine at closing; a restore through its new hard link", false,
         Holder::SecondCompacting, Act::Restore},
        {"a second program compacts the routine at closing; a copy through its new hard link", false,
         Holder::SecondCompacting, Act::Copy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString held = c.holderOnLink ? link : path;
        const QString other = c.holderOnLink ? path : link;
        std::unique_ptr<SecondProgram> holder;
        switch (c.holder) {
        case Holder::Here:
            routine.OpenThisRoutine(held);
            ASSERT_EQ(routine.FileName, held);
            break;
        case Holder::SecondProgram:
            holder = std::make_unique<SecondProgram>(QStringLiteral("open"), held);
            ASSERT_EQ(holder->said, QStringLiteral("opened"));
            break;
        case Holder::SecondCompacting: {
            // A file of one name, which the closing compacts.
            ASSERT_TRUE(QFile::remove(other));
            const ino_t beforeCompaction = statOf(held).st_ino;
            holder = std::make_unique<SecondProgram>(QStringLiteral("close"), held,
                                                     QStringList{QString::number(int(CloseStep::Backup))});
            ASSERT_EQ(holder->said, QStringLiteral("step %1").arg(int(CloseStep::Backup)));
            ASSERT_NE(statOf(held).st_ino, beforeCompaction);
            ASSERT_EQ(::link(QFile::encodeName(held).constData(), QFile::encodeName(other).constData()), 0);
            break;
        }
        }
        const QByteArray before = readFile(path);
        messages.clear();

        const QString copies = tmp.file(QStringLiteral("copies/"));
        ScriptedFolderPicker picker;
        picker.script({copies});
        ScriptedDiskSpace space;
        switch (c.act) {
        case Act::Open:
            routine.OpenThisRoutine(other);
            EXPECT_EQ(routine.FileName, QString());
            break;
        case Act::Restore:
            basBKRestore::RestoreBackup(other, QStringLiteral("Hard.001"));
            EXPECT_FALSE(QFileInfo::exists(basBKRestore::KeptRoutinePath(other)));
            break;
        case Act::Copy:
            EXPECT_EQ(basBKRestore::CopyRoutineFile(other), db::ErrLocked);
            EXPECT_FALSE(QFileInfo::exists(copies + QFileInfo(other).fileName()));
            break;
        case Act::OpenInSecondProgram: {
            SecondProgram second(QStringLiteral("open"), other);
            EXPECT_EQ(second.said, QStringLiteral("refused"));
            break;
        }
        }

        if (c.act != Act::OpenInSecondProgram) {
            // The plain truth: the file is open under another name.
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title, QStringLiteral("Locked"));
            EXPECT_EQ(messages.last().prompt, text("cRoutine.OpenThisRoutine.OtherNameMsg") + QStringLiteral("\n\n") + other);
        }
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(statOf(path).st_ino, statOf(link).st_ino);

        // The hold goes with its holder: the refused name opens.
        if (c.holder == Holder::Here) {
            routine.CloseRoutine();
            SecondProgram second(QStringLiteral("open"), other);
            EXPECT_EQ(second.said, QStringLiteral("opened"));
        } else {
            holder->kill();
            messages.clear();
            routine.OpenThisRoutine(other);
            EXPECT_EQ(routine.FileName, other);
            routine.CloseRoutine();
            EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
        }
        EXPECT_EQ(statOf(path).st_ino, statOf(link).st_ino);
    }
}

// Closing, which compacts a routine of one name, keeps a routine of two
// names the one file both share, holding what was written through each.
TEST_F(HardLinkLockTest, ClosingThroughEitherNameKeepsTheOneFile)
{
    int written = 0;
    for (const QString& name : {link, path, link}) {
        SCOPED_TRACE(name.toStdString());
        routine.OpenThisRoutine(name);
        ASSERT_EQ(routine.FileName, name);
        exec(name, QStringLiteral("INSERT INTO Journal (EntryDate, Contents) VALUES (?, 'through one name')"),
             {++written});
        routine.CloseRoutine();
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
        EXPECT_EQ(statOf(path).st_ino, statOf(link).st_ino);
        EXPECT_EQ(statOf(path).st_nlink, nlink_t(2));
        EXPECT_EQ(count(path, QStringLiteral("Journal")), written);
        EXPECT_FALSE(QFileInfo::exists(name + QStringLiteral(".compact~")));
    }
}

// Where the file system refuses the system's lock, nothing would keep a
// second name of the file out while it is open: a file of two names is
// refused under either, with a message that says why, and left as it is;
// a file of one name, guarded by the lock file beside it, opens as ever.
TEST_F(HardLinkLockTest, AFileSystemThatRefusesLocksRefusesOnlyAFileOfMoreNamesThanOne)
{
    const QString single = tmp.file(QStringLiteral("files/Single.vtr"));
    makeRoutine(single);
    struct Case {
        const char* name;
        QString opened;
        bool refused;
    };
    const Case cases[] = {
        {"the routine's name, with a hard link", path, true},
        {"the hard link", link, true},
        {"a routine of one name", single, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = readFile(c.opened);
        SecondProgram second(QStringLiteral("open"), c.opened, {}, SecondProgram::Locks::Refused);
        EXPECT_EQ(second.said, c.refused ? QStringLiteral("refused") : QStringLiteral("opened"));
        const QStringList boxes = second.boxes();
        if (c.refused) {
            EXPECT_EQ(boxes, QStringList{QStringLiteral("[Routine Cannot Be Locked] ")
                                         + text("cRoutine.OpenThisRoutine.UnguardedMsg")});
            EXPECT_EQ(readFile(c.opened), before);
            EXPECT_FALSE(QFileInfo::exists(RoutineLock::LockPath(c.opened)));
        } else {
            EXPECT_EQ(boxes, QStringList());
        }
    }
    EXPECT_EQ(statOf(path).st_ino, statOf(link).st_ino);
}

} // namespace
