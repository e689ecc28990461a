// The hold a program keeps on the routine it has open, proven against real
// second programs: a lock left behind never locks the routine for good, a
// live holder is never passed, under any name of the file, by an opening, a
// restore or a copy; and a closed routine is free for the next program.
// Closing through a symbolic link keeps the link.

#include "LifecycleFixture.h"
#include "LifecycleTestSupport.h"

#include "routine/RoutineFiles.h"
#include "routine/RoutineLock.h"
#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "testsupport/ScriptedPorts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lifecycle;
using namespace lifecycletest;

namespace {

// A second program that opens the routine as the program does and keeps it
// open until it is killed.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path)
    {
        m_process.start(QStringLiteral(VANTREL_CLOSE_CRASH_HELPER), {QStringLiteral("open"), path});
        m_process.waitForStarted(30000);
        m_process.waitForReadyRead(60000);
        opened = m_process.readAllStandardOutput() == "opened\n";
    }
    ~OtherProgram() { kill(); }
    // Dies at once, as a crash or a power cut would leave it.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(30000);
    }
    qint64 pid() const { return m_process.processId(); }
    bool opened = false;

private:
    QProcess m_process;
};

// Holds the system's lock on a file the way a live lock holder does from
// the moment it has created its lock file.
class SystemLockOn {
public:
    explicit SystemLockOn(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~SystemLockOn()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool held = false;

private:
    int m_fd;
};

void makeOld(const QString& path, int days)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

class RoutineLockTest : public ::testing::Test {
protected:
    void SetUp() override { useStringsCopy(tmp); }
    void TearDown() override
    {
        routine.FileName.clear();
        RoutineLock::Release();
    }

    QString text(const char* key) const { return cTranslator().GetContents(QString::fromLatin1(key)); }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    ScriptedPasswordPrompt prompt;
    Window window;
    cRoutine& routine = cRoutine::instance();
};

TEST_F(RoutineLockTest, ALeftLockIsTakenOverAndALiveHolderIsPassedByNothing)
{
    enum class Act { Open, OpenThroughLink, Restore, Copy, OpenInOtherProgram };
    // What a case sets up beside the routine, in its own folder.
    struct Setting {
        QString path;  // the routine, "Plan.vtr"
        QString link;  // "Link.vtr", a symbolic link to it
        QString lock;
        std::unique_ptr<OtherProgram> other;
        std::unique_ptr<SystemLockOn> systemLock;
    };
    struct Case {
        const char* name;
        std::function<void(Setting&)> arrange;
        Act act;
        bool refused;
        // What the locked message names besides the routine.
        std::function<QStringList(const Setting&)> named;
    };
    const auto nothing = [](const Setting&) { return QStringList(); };
    const auto otherProgram = [](const Setting& s) {
        return QStringList{QString::number(s.other->pid()), QStringLiteral("CloseCrashHelper"),
                           QSysInfo::machineHostName(), s.lock};
    };
    const Case cases[] = {
        {"an empty lock", [](Setting& s) { writeFile(s.lock, ""); }, Act::Open, false, nothing},
        {"an empty lock two days old",
         [](Setting& s) {
             writeFile(s.lock, "");
             makeOld(s.lock, 2);
         },
         Act::Open, false, nothing},
        {"a garbled lock", [](Setting& s) { writeFile(s.lock, "\x01\x02 not a lock\n\n"); }, Act::Open, false, nothing},
        {"an empty lock whose program is still writing it",
         [](Setting& s) {
             writeFile(s.lock, "");
             s.systemLock = std::make_unique<SystemLockOn>(s.lock);
             ASSERT_TRUE(s.systemLock->held);
         },
         Act::Open, true,
         [&](const Setting&) { return QStringList{text("cRoutine.OpenThisRoutine.LockHolderUnknownMsg")}; }},
        {"a lock of a program that no longer runs",
         [](Setting& s) {
             OtherProgram gone(s.path);
             ASSERT_TRUE(gone.opened);
             gone.kill();
             ASSERT_TRUE(QFileInfo::exists(s.lock));
         },
         Act::Open, false, nothing},
        {"a lock of a program on another computer, however old",
         [](Setting& s) {
             writeFile(s.lock, "4242\nVantrel\nfaraway-host\n");
             makeOld(s.lock, 2);
         },
         Act::Open, true,
         [](const Setting& s) {
             return QStringList{QStringLiteral("4242"), QStringLiteral("Vantrel"), QStringLiteral("faraway-host"),
                                s.lock};
         }},
        {"a program holding it through a symbolic link",
         [](Setting& s) {
             s.other = std::make_unique<OtherProgram>(s.link);
             ASSERT_TRUE(s.other->opened);
         },
         Act::Open, true, otherProgram},
        {"a program holding it, opened here through a symbolic link",
         [](Setting& s) {
             s.other = std::make_unique<OtherProgram>(s.path);
             ASSERT_TRUE(s.other->opened);
         },
         Act::OpenThroughLink, true, otherProgram},
        {"a restore over a routine another program holds",
         [](Setting& s) {
             s.other = std::make_unique<OtherProgram>(s.path);
             ASSERT_TRUE(s.other->opened);
         },
         Act::Restore, true, otherProgram},
        {"a copy of a routine another program holds",
         [](Setting& s) {
             s.other = std::make_unique<OtherProgram>(s.link);
             ASSERT_TRUE(s.other->opened);
         },
         Act::Copy, true, otherProgram},
        {"a second program after this one closed the routine",
         [&](Setting& s) {
             routine.OpenThisRoutine(s.path);
             ASSERT_EQ(routine.FileName, s.path);
             routine.CloseRoutine();
         },
         Act::OpenInOtherProgram, false, nothing},
    };

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setting s;
        const QString folder = tmp.file(QStringLiteral("case%1").arg(++n));
        s.path = folder + QStringLiteral("/Plan.vtr");
        s.link = folder + QStringLiteral("/Link.vtr");
        QDir().mkpath(folder);
        makeRoutine(s.path);
        ASSERT_TRUE(QFile::link(QStringLiteral("Plan.vtr"), s.link));
        s.lock = RoutineLock::LockPath(s.path);
        ASSERT_EQ(RoutineLock::LockPath(s.link), s.lock);
        writeFile(basNBBackup::BackupFolder(s.path) + QStringLiteral("Plan.001"), readFile(s.path));
        c.arrange(s);
        if (testing::Test::HasFatalFailure())
            return;
        const QByteArray before = readFile(s.path);
        messages.clear();

        const QString copies = tmp.file(QStringLiteral("copies%1/").arg(n));
        ScriptedFolderPicker picker;
        picker.script({copies});
        ScriptedDiskSpace space;
        switch (c.act) {
        case Act::Open:
        case Act::OpenThroughLink: {
            const QString name = c.act == Act::Open ? s.path : s.link;
            routine.OpenThisRoutine(name);
            EXPECT_EQ(routine.FileName, c.refused ? QString() : name);
            if (!c.refused) {
                // Held while open, by this program alone.
                EXPECT_EQ(modeOf(s.lock), mode_t(0600));
                EXPECT_FALSE(RoutineLock::HeldElsewhere(s.link));
                routine.CloseRoutine();
                EXPECT_FALSE(QFileInfo::exists(s.lock));
            }
            break;
        }
        case Act::Restore:
            basBKRestore::RestoreBackup(s.path, QStringLiteral("Plan.001"));
            EXPECT_FALSE(QFileInfo::exists(basBKRestore::KeptRoutinePath(s.path)));
            break;
        case Act::Copy:
            EXPECT_EQ(basBKRestore::CopyRoutineFile(s.path), db::ErrLocked);
            EXPECT_FALSE(QFileInfo::exists(copies + QStringLiteral("Plan.vtr")));
            break;
        case Act::OpenInOtherProgram: {
            OtherProgram next(s.path);
            EXPECT_TRUE(next.opened);
            break;
        }
        }

        if (c.refused) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title, QStringLiteral("Locked"));
            const QString shown = messages.last().prompt;
            EXPECT_TRUE(shown.contains(c.act == Act::OpenThroughLink ? s.link : s.path)) << shown.toStdString();
            for (const QString& part : c.named(s))
                EXPECT_TRUE(shown.contains(part)) << part.toStdString() << " in " << shown.toStdString();
            EXPECT_EQ(readFile(s.path), before);
        } else {
            EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
        }
        EXPECT_TRUE(QFileInfo(s.link).isSymLink());
    }
}

// Closing through a symbolic link compacts and backs up the file the link
// names, beside that file and under its name; the link stays a link, and
// its name makes no routine of its own.
TEST_F(RoutineLockTest, ClosingThroughALinkKeepsTheLinkAndBacksUpTheFileItNames)
{
    const QString folder = tmp.file(QStringLiteral("files"));
    const QString elsewhere = tmp.file(QStringLiteral("desk"));
    QDir().mkpath(folder);
    QDir().mkpath(elsewhere);
    const QString path = folder + QStringLiteral("/Plan.vtr");
    const QString link = elsewhere + QStringLiteral("/Link.vtr");
    makeRoutine(path);
    ASSERT_TRUE(QFile::link(path, link));

    for (int closing = 1; closing <= 2; ++closing) {
        SCOPED_TRACE(closing);
        routine.OpenThisRoutine(link);
        ASSERT_EQ(routine.FileName, link);
        exec(link, QStringLiteral("INSERT INTO Journal (EntryDate, Contents) VALUES (?, 'through the link')"),
             {closing});
        routine.CloseRoutine();
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), path);
        EXPECT_EQ(count(path, QStringLiteral("Journal")), closing);
        EXPECT_EQ(namesIn(elsewhere), QStringList{QStringLiteral("Link.vtr")});
        EXPECT_EQ(namesIn(folder), (QStringList{QStringLiteral("Plan"), QStringLiteral("Plan.vtr")}));
        EXPECT_EQ(namesIn(folder + QStringLiteral("/Plan")).size(), closing);
    }

    // A restore through the link puts the copy in the file's place.
    messages.script({MsgAnswer::Yes});
    basBKRestore::RestoreBackup(link, QStringLiteral("Plan.002"));
    EXPECT_EQ(messages.last().prompt, QStringLiteral("File Restored"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(count(path, QStringLiteral("Journal")), 1);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Plan.rto")));
    EXPECT_EQ(namesIn(elsewhere), QStringList{QStringLiteral("Link.vtr")});
}

// A lock file that is gone by the time the routine is let go of (its folder
// removed, say) is no concern of the user's: the release says nothing,
// neither in a box nor on the standard error stream.
QStringList g_warnings;

TEST_F(RoutineLockTest, ALockFileThatCannotBeRemovedIsLetGoOfWithoutAWord)
{
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    makeRoutine(path);
    ASSERT_EQ(RoutineLock::Take(path), RoutineLock::Taken::Held);
    ASSERT_TRUE(QFile::remove(RoutineLock::LockPath(path)));

    g_warnings.clear();
    const QtMessageHandler outer = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type == QtWarningMsg)
            g_warnings << m;
    });
    RoutineLock::Release();
    qWarning("after the release");
    qInstallMessageHandler(outer);

    EXPECT_EQ(g_warnings, QStringList{QStringLiteral("after the release")});
    EXPECT_FALSE(RoutineLock::IsHeldHere(path));
    EXPECT_EQ(messages.count(), 0);
}

// A program that ends with its routine still open (the host that loaded
// the add-in, say, or a test) lets go of it as it exits: no crash, not a
// word on the standard error stream, no lock file left, and the routine
// opens here next; and the same where the routine's folder went away while
// it was open.
TEST_F(RoutineLockTest, AProgramThatEndsWithItsRoutineOpenLetsGoOfItAndEndsCleanly)
{
    for (const bool folderGone : {false, true}) {
        SCOPED_TRACE(folderGone ? "folder gone" : "folder kept");
        const QString folder = tmp.file(folderGone ? QStringLiteral("Gone") : QStringLiteral("Kept"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Plan.vtr");
        makeRoutine(path);

        QProcess program;
        QStringList args{QStringLiteral("exit"), path};
        if (folderGone)
            args << QStringLiteral("gone");
        program.start(QStringLiteral(VANTREL_CLOSE_CRASH_HELPER), args);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.readAllStandardOutput(), "opened\n");
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(program.readAllStandardError().toStdString(), "");
        if (folderGone)
            continue;
        EXPECT_FALSE(QFileInfo::exists(RoutineLock::LockPath(path)));
        routine.OpenThisRoutine(path);
        EXPECT_EQ(routine.FileName, path);
        EXPECT_EQ(messages.count(), 0);
        routine.CloseRoutine();
    }
}

} // namespace
