// Two copies of the program writing settings at nearly the same moment: each
// write reads the file, changes its value and renames the new file over the
// old one under the lock every writer takes, so neither copy's write drops
// the other's settings; on a file system that refuses record locks too. The
// lock a killed writer left there is taken over; a lock file that is a link
// or another user's refuses the write, naming the lock file.
#include "platform/SettingsStore.h"
#include "testsupport/KillPoint.h"
#include "testsupport/SettingsAfresh.h"
#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kChild = QStringLiteral(VANTREL_SETTINGS_WRITE_CHILD);

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The lock files beside the settings file: the one record locks are taken
// on, and the one only one writer can make where they are refused.
QString recordLockOf(const QString& file)
{
    return QFileInfo(file).absolutePath() + QStringLiteral("/.") + QFileInfo(file).fileName() + QStringLiteral(".lock");
}
QString madeLockOf(const QString& file)
{
    return QFileInfo(file).absolutePath() + QStringLiteral("/.") + QFileInfo(file).fileName() +
           QStringLiteral(".writing.lock");
}

} // namespace

TEST(SettingsWriters, TwoProcessesWritingThirtySettingsEachKeepAllSixty)
{
    const struct {
        const char* name;
        int pause;      // between one process's writes, in ms
        int lockError;  // every lock refused with it; 0 for none
    } cases[] = {{"50 ms apart", 50, 0},
                 {"back to back", 0, 0},
                 {"record locks refused (ENOLCK), back to back", 0, ENOLCK},
                 {"record locks refused (EOPNOTSUPP), 20 ms apart", 20, EOPNOTSUPP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder settings;
        TempFolder copies;
        SettingsStore::setFolder(settings.path());
        std::unique_ptr<QProcess> writers[2];
        const QString names[2] = {QStringLiteral("First"), QStringLiteral("Second")};
        for (int w = 0; w < 2; ++w) {
            writers[w] = std::make_unique<QProcess>();
            writers[w]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            if (c.lockError != 0) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTREL_KILLPOINT_SHIM));
                env.insert(QStringLiteral("KILLPOINT_RECORD_LOCKS_REFUSED"), QString::number(c.lockError));
                writers[w]->setProcessEnvironment(env);
            }
            writers[w]->start(kChild, {settings.path(), names[w], QStringLiteral("/home/u/") + names[w],
                                       QStringLiteral("30"), QString::number(c.pause)});
            ASSERT_TRUE(writers[w]->waitForStarted());
            // Interleaved: the second starts halfway between the first's writes.
            if (w == 0)
                QThread::msleep(ulong(c.pause / 2));
        }
        for (auto& writer : writers) {
            ASSERT_TRUE(writer->waitForFinished(60000));
            EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardOutput().toStdString();
        }
        const QVariantMap kept = SettingsReadAfresh(SettingsStore::filePath(), copies.file(QStringLiteral("copy")));
        EXPECT_EQ(kept.size(), 60);
        for (const QString& name : names) {
            for (int i = 1; i <= 30; ++i) {
                const QString key = QStringLiteral("Folders/%1 %2").arg(name).arg(i);
                EXPECT_EQ(kept.value(key).toString(), QStringLiteral("/home/u/%1 %2").arg(name).arg(i)) << key.toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(madeLockOf(SettingsStore::filePath()))) << "a lock left behind";
    }
}

namespace {

// What a lock file made where record locks are refused says of its holder:
// its process, machine, the machine's boot, the process's start.
QByteArray holderText(qint64 pid, const QByteArray& boot, const QByteArray& started)
{
    return QByteArray::number(pid) + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + boot + '\n' + started + '\n';
}

QByteArray bootId()
{
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
}

QByteArray startOfThisProcess()
{
    QFile f(QStringLiteral("/proc/self/stat"));
    const QByteArray stat = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(19);
}

// A process that ran and is gone.
qint64 goneProcess()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

void makeOld(const QString& path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

} // namespace

// Where every lock is refused: a new user's settings file is made, and one
// setting is stored into a file that holds others.
TEST(SettingsWritersWithoutRecordLocks, OneSettingIsStoredIntoANewFileAndIntoOneThatHoldsOthers)
{
    for (const int error : {ENOLCK, EOPNOTSUPP}) {
        SCOPED_TRACE(error);
        TempFolder settings;
        SettingsStore::setFolder(settings.path());
        const QString file = SettingsStore::filePath();
        KillPoint::Runner first(kChild, {settings.path(), QStringLiteral("Files Folder"), QStringLiteral("/home/u/")});
        first.RefuseEveryLock(error);
        const KillPoint::Outcome made = first.RunKilledAt(0);
        EXPECT_EQ(made.exitCode, 0) << made.output.toStdString();
        EXPECT_EQ(bytesOf(file), QByteArray("[Folders]\nFiles%20Folder=/home/u/\n"));

        writeFile(file, "; mine\n[Folders]\nFiles%20Folder=/home/u/\n\n[Locale]\nLanguage=French\n");
        KillPoint::Runner next(kChild, {settings.path(), QStringLiteral("Files Folder"), QStringLiteral("/mnt/new/")});
        next.RefuseEveryLock(error);
        const KillPoint::Outcome stored = next.RunKilledAt(0);
        EXPECT_EQ(stored.exitCode, 0) << stored.output.toStdString();
        EXPECT_EQ(bytesOf(file), QByteArray("; mine\n[Folders]\nFiles%20Folder=/mnt/new/\n\n[Locale]\nLanguage=French\n"));
        EXPECT_FALSE(QFileInfo::exists(madeLockOf(file))) << "the lock left behind";
    }
}

// The lock file a writer left where record locks are refused: taken over
// where its writer runs no more on this machine or it is older than any
// write takes; waited for, and the write refused, where its writer runs.
TEST(SettingsWritersWithoutRecordLocks, ALockLeftByAWriterThatRunsNoMoreIsTakenOverAndALiveOneIsWaitedFor)
{
    const QByteArray boot = bootId();
    ASSERT_FALSE(boot.isEmpty());
    const qint64 self = QCoreApplication::applicationPid();
    const struct {
        const char* name;
        QByteArray text;
        int age;  // seconds
        bool takenOver;
    } cases[] = {
        {"its writer killed", holderText(goneProcess(), boot, "1"), 0, true},
        {"its writer's number taken by another process", holderText(self, boot, "1"), 0, true},
        {"made before the machine's last boot", holderText(self, "another boot", startOfThisProcess()), 0, true},
        {"of another machine, older than a write takes", "1\nanother machine\nb\n1\n", 60, true},
        {"saying nothing, older than a write takes", "", 60, true},
        {"of a writer that runs", holderText(self, boot, startOfThisProcess()), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder settings;
        SettingsStore::setFolder(settings.path());
        const QString file = SettingsStore::filePath();
        QDir().mkpath(QFileInfo(file).absolutePath());
        writeFile(file, "[Folders]\nFiles%20Folder=/home/u/\n");
        const QString lock = madeLockOf(file);
        writeFile(lock, c.text);
        if (c.age > 0)
            makeOld(lock, c.age);
        KillPoint::Runner writer(kChild, {settings.path(), QStringLiteral("Files Folder"), QStringLiteral("/mnt/new/")});
        writer.RefuseEveryLock(ENOLCK);
        const KillPoint::Outcome outcome = writer.RunKilledAt(0);
        if (c.takenOver) {
            EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
            EXPECT_EQ(bytesOf(file), QByteArray("[Folders]\nFiles%20Folder=/mnt/new/\n"));
            EXPECT_FALSE(QFileInfo::exists(lock));
        } else {
            EXPECT_EQ(outcome.exitCode, 2);
            EXPECT_TRUE(outcome.output.contains(file) && outcome.output.contains(QLatin1String("another copy")))
                << outcome.output.toStdString();
            EXPECT_EQ(bytesOf(file), QByteArray("[Folders]\nFiles%20Folder=/home/u/\n"));
            EXPECT_EQ(bytesOf(lock), c.text) << "a live writer's lock was touched";
        }
    }
}

// A lock file that is a link, or that belongs to another user, is not used:
// the write is refused, naming the lock file, and nothing is written where
// the link leads.
TEST(SettingsWritersLockFile, ALockFileThatIsALinkOrAnotherUsersRefusesTheWriteNamingIt)
{
    const struct {
        const char* name;
        bool recordLocksRefused;
        bool link;  // else another user's file
    } cases[] = {
        {"the record lock's file a link", false, true},
        {"the record lock's file another user's", false, false},
        {"the lock file made without record locks a link", true, true},
        {"the lock file made without record locks another user's", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder settings;
        TempFolder elsewhere;
        SettingsStore::setFolder(settings.path());
        const QString file = SettingsStore::filePath();
        QDir().mkpath(QFileInfo(file).absolutePath());
        writeFile(file, "[Folders]\nFiles%20Folder=/home/u/\n");
        const QString lock = c.recordLocksRefused ? madeLockOf(file) : recordLockOf(file);
        const QString target = elsewhere.file(QStringLiteral("target"));
        if (c.link) {
            ASSERT_TRUE(QFile::link(target, lock));
        } else {
            writeFile(lock, "");
            const uid_t other = ::geteuid() == 0 ? 65534 : ::geteuid();
            if (other == ::geteuid() || ::chown(QFile::encodeName(lock).constData(), other, other) != 0)
                GTEST_SKIP() << "no privilege to give a file to another user";
        }
        KillPoint::Runner writer(kChild, {settings.path(), QStringLiteral("Files Folder"), QStringLiteral("/mnt/new/")});
        writer.RefuseEveryLock(c.recordLocksRefused ? ENOLCK : 0);
        const KillPoint::Outcome outcome = writer.RunKilledAt(0);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.output.contains(lock) && outcome.output.contains(file)) << outcome.output.toStdString();
        EXPECT_EQ(bytesOf(file), QByteArray("[Folders]\nFiles%20Folder=/home/u/\n"));
        EXPECT_FALSE(QFileInfo::exists(target)) << "written where the link leads";
        EXPECT_TRUE(QFileInfo(lock).isSymLink() || QFileInfo::exists(lock));
    }
}
