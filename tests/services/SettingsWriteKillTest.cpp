// The settings write killed (SIGKILL) at each of its file-changing calls,
// and run with the disk full, or its syncs failing, from each of them on:
// the settings file is the old one or the new one, whole, at every moment;
// a write that failed is told in plain words naming the file and never
// answered as stored.
#include "platform/SettingsStore.h"
#include "services/basRegistry.h"
#include "testsupport/KillPoint.h"
#include "testsupport/SettingsAfresh.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString kChild = QStringLiteral(VANTREL_SETTINGS_WRITE_CHILD);
constexpr int kBudget = 40;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SettingsWriteKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsStore::setFolder(m_settings.path());
        m_file = SettingsStore::filePath();
        const QString section = QString::fromLatin1(basRegistry::ProgramKeyPath) + QStringLiteral("Folders");
        for (int i = 0; i < 20; ++i)
            basRegistry::SetRegistryString(section, QStringLiteral("Folder %1").arg(i),
                                           QStringLiteral("/home/u/Documents/%1/").arg(i));
        m_model = bytesOf(m_file);
        m_old = now();
        m_new = m_old;
        m_new.insert(QStringLiteral("Folders/Files Folder"), QStringLiteral("/mnt/new/"));
    }

    // The settings folder as the model left it: its file alone, as written.
    void prepare() { SettingsFolderHoldingOnly(m_file, m_model); }

    // Every key and value another program reads from the file now: from a
    // copy under a name of its own, past what this process keeps of it.
    QVariantMap now() { return SettingsReadAfresh(m_file, m_copies.file(QStringLiteral("copy"))); }

    KillPoint::Runner child()
    {
        return KillPoint::Runner(kChild, {m_settings.path(), QStringLiteral("Files Folder"), QStringLiteral("/mnt/new/")});
    }

    TempFolder m_settings;
    TempFolder m_copies;
    QString m_file;
    QByteArray m_model;
    QVariantMap m_old;
    QVariantMap m_new;
};

} // namespace

TEST_F(SettingsWriteKill, AKillAtEveryStepLeavesTheOldFileOrTheNewOneWhole)
{
    KillPoint::Runner writer = child();
    prepare();
    const std::vector<KillPoint::Call> calls = writer.CountCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(now(), m_new);

    bool sawOld = false;
    bool sawNew = false;
    KillPoint::KillAtEachPoint(writer, calls, kBudget, [&] { prepare(); }, [&] {
        const QVariantMap left = now();
        EXPECT_TRUE(left == m_old || left == m_new) << left.size() << " settings left";
        (left == m_new ? sawNew : sawOld) = true;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(m_file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
    });
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew) << "a kill after the rename";
}

// Where the file system refuses record locks, the lock a killed write
// leaves says whose it was, and the next write takes it over at once.
TEST_F(SettingsWriteKill, WithoutRecordLocksAKillAtEveryStepLeavesAWholeFileAndTheNextWriteStores)
{
    KillPoint::Runner writer = child();
    writer.RefuseEveryLock(ENOLCK);
    prepare();
    const std::vector<KillPoint::Call> calls = writer.CountCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(now(), m_new);

    KillPoint::KillAtEachPoint(writer, calls, kBudget, [&] { prepare(); }, [&] {
        const QVariantMap left = now();
        EXPECT_TRUE(left == m_old || left == m_new) << left.size() << " settings left";
        KillPoint::Runner next(kChild, {m_settings.path(), QStringLiteral("Backup Folder"), QStringLiteral("/mnt/backup/")});
        next.RefuseEveryLock(ENOLCK);
        const KillPoint::Outcome outcome = next.RunKilledAt(0);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        EXPECT_EQ(now().value(QStringLiteral("Folders/Backup Folder")).toString(), QStringLiteral("/mnt/backup/"));
    });
}

TEST_F(SettingsWriteKill, AWriteOrSyncThatFailsIsToldNamingTheFileAndNeverAnsweredAsStored)
{
    KillPoint::Runner writer = child();
    prepare();
    const std::vector<KillPoint::Call> calls = writer.CountCalls();
    ASSERT_FALSE(calls.empty());

    const auto toldInPlainWords = [&](const KillPoint::Outcome& outcome, const char* words) {
        EXPECT_TRUE(outcome.output.contains(m_file) && outcome.output.contains(QLatin1String(words)))
            << outcome.output.toStdString();
    };
    KillPoint::DiskFullFromEachPoint(writer, calls, kBudget, [&] { prepare(); },
                                     [&](const KillPoint::Outcome& outcome) {
                                         if (outcome.exitCode == 0) {
                                             EXPECT_EQ(now(), m_new);
                                             return;
                                         }
                                         EXPECT_EQ(outcome.exitCode, 2);
                                         toldInPlainWords(outcome, "is full");
                                         EXPECT_EQ(bytesOf(m_file), m_model);
                                     });
    // A sync that fails before the rename leaves the old file; one that
    // fails after it leaves the new file in place, but whether it outlasts
    // a crash nobody knows: that is told as well.
    std::vector<bool> beforeRename;
    bool renamed = false;
    for (const KillPoint::Call& call : calls) {
        renamed = renamed || call.kind == QLatin1String("rename");
        if (call.isSync())
            beforeRename.push_back(!renamed);
    }
    ASSERT_EQ(beforeRename, (std::vector<bool>{true, false}));
    std::size_t sync = 0;
    KillPoint::SyncsFailingFromEachSync(writer, calls, [&] { prepare(); }, [&](const KillPoint::Outcome& outcome) {
        EXPECT_EQ(outcome.exitCode, 2);
        toldInPlainWords(outcome, "could not be read or written");
        if (sync < beforeRename.size() && beforeRename[sync])
            EXPECT_EQ(bytesOf(m_file), m_model);
        else
            EXPECT_EQ(now(), m_new);
        ++sync;
    });
    EXPECT_EQ(sync, beforeRename.size());
}

// A disk that takes the new file's writes and keeps nothing of them: the
// write reads the new file back before it takes the old one's place, so it
// is refused, told, and the old file stays whole.
TEST_F(SettingsWriteKill, AWriteTheDiskLosesIsFoundByTheReadBackAndTheOldFileStays)
{
    KillPoint::Runner writer = child();
    prepare();
    const std::vector<KillPoint::Call> calls = writer.CountCalls();
    int lost = 0;
    for (const KillPoint::Call& call : calls) {
        if (!call.isDataWrite())
            continue;
        SCOPED_TRACE(QStringLiteral("writes lost from call %1 (%2)").arg(call.number).arg(call.path).toStdString());
        ++lost;
        prepare();
        const KillPoint::Outcome outcome = writer.RunWritesLostFrom(call.number);
        EXPECT_EQ(outcome.exitCode, 2) << "a lost write answered as stored";
        EXPECT_TRUE(outcome.output.contains(m_file) && outcome.output.contains(QLatin1String("could not be read or written")))
            << outcome.output.toStdString();
        EXPECT_EQ(bytesOf(m_file), m_model);
    }
    EXPECT_GT(lost, 0) << "the write wrote nothing";
}

// What a killed write leaves beside the file (its temporary file, an older
// build's of a shorter name) goes at the next write; a file of the user's
// whose name only looks alike stays.
TEST_F(SettingsWriteKill, ATemporaryFileAKillLeavesIsGoneAfterTheNextWrite)
{
    KillPoint::Runner writer = child();
    prepare();
    const std::vector<KillPoint::Call> calls = writer.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QDir folder = QFileInfo(m_file).absoluteDir();
    const QString name = QFileInfo(m_file).fileName();
    const QString olderBuilds = QLatin1Char('.') + name + QStringLiteral(".3w5e11264sgs");
    const QString users = QLatin1Char('.') + name + QStringLiteral(".bak");
    const auto hidden = [&] {
        QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(name);
        names.removeAll(QLatin1Char('.') + name + QStringLiteral(".lock"));
        return names;
    };
    bool leftOne = false;
    KillPoint::KillAtEachPoint(writer, calls, kBudget, [&] { prepare(); }, [&] {
        leftOne = leftOne || !hidden().isEmpty();
        for (const QString& other : {olderBuilds, users}) {
            QFile f(folder.filePath(other));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("left over");
        }
        // The next write, of another value, to its end.
        KillPoint::Runner next(QStringLiteral(VANTREL_SETTINGS_WRITE_CHILD),
                               {m_settings.path(), QStringLiteral("Backup Folder"), QStringLiteral("/mnt/backup/")});
        const KillPoint::Outcome outcome = next.RunKilledAt(0);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        EXPECT_EQ(hidden(), QStringList{users});
        EXPECT_EQ(bytesOf(folder.filePath(users)), QByteArray("left over"));
        EXPECT_EQ(now().value(QStringLiteral("Folders/Backup Folder")).toString(), QStringLiteral("/mnt/backup/"));
    });
    EXPECT_TRUE(leftOne) << "no kill left a temporary file";
}
