// A routine's file with two names (a hard link in another folder, which
// has no lock file beside it): a program holding it under one name refuses
// the other name to an opening, a restore and a copy, here and in a second
// program; once the holder dies the name opens. Closing through either
// name keeps the one file both names share.

#include "LifecycleFixture.h"
#include "LifecycleTestSupport.h"
#include "SecondProgram.h"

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
    struct Case {
        const char* name;
        bool holderOnLink;  // the holder took the hard link, else the routine's name
        bool holderHere;    // the holder is this program, else a second one
        Act act;
    };
    const Case cases[] = {
        {"a second program holds the routine; opened here through the hard link", false, false, Act::Open},
        {"a second program holds the hard link; opened here by the routine's name", true, false, Act::Open},
        {"a restore through the hard link of a routine a second program holds", false, false, Act::Restore},
        {"a copy through the hard link of a routine a second program holds", false, false, Act::Copy},
        {"a copy of a routine a second program holds through its hard link", true, false, Act::Copy},
        {"this program holds the routine; a second program opens the hard link", false, true, Act::OpenInSecondProgram},
        {"this program holds the hard link; a second program opens the routine", true, true, Act::OpenInSecondProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString held = c.holderOnLink ? link : path;
        const QString other = c.holderOnLink ? path : link;
        std::unique_ptr<SecondProgram> holder;
        if (c.holderHere) {
            routine.OpenThisRoutine(held);
            ASSERT_EQ(routine.FileName, held);
        } else {
            holder = std::make_unique<SecondProgram>(QStringLiteral("open"), held);
            ASSERT_EQ(holder->said, QStringLiteral("opened"));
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
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title, QStringLiteral("Locked (3006)"));
            EXPECT_TRUE(messages.last().prompt.contains(other)) << messages.last().prompt.toStdString();
        }
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(statOf(path).st_ino, statOf(link).st_ino);

        // The hold goes with its holder: the refused name opens.
        if (c.holderHere) {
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

} // namespace
