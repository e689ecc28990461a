// One read of the settings file failing (EIO), or ending early (as a read
// of a file on a network or a failing disk can), at each of the reads a
// setting's write and the start-up make, the first and every later one: the
// file stays byte for byte as it was, the failure is told once in plain
// words naming the file, and a start-up that could not read the file goes on
// with its defaults and writes none of them. A read that gives fewer bytes
// than asked is read on to the end. A file edited by hand, with lines that
// are no setting, is read at start-up without a word.
#include "platform/SettingsStore.h"
#include "services/basRegistry.h"
#include "testsupport/KillPoint.h"
#include "testsupport/SettingsAfresh.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A settings file that holds every value the start-up reads, none of them
// its default.
class SettingsRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsStore::setFolder(m_settings.path());
        m_file = SettingsStore::filePath();
        const QString root = QString::fromLatin1(basRegistry::ProgramKeyPath);
        const struct {
            const char* section;
            const char* name;
            QString value;
        } values[] = {
            {"Folders", "Files Folder", m_files.path() + QStringLiteral("/")},
            {"Last Routine", "File1", QStringLiteral("/r/Plan.vtr")},
            {"Locale", "Language", QStringLiteral("French")},
            {"Defaults", "Use External Video Player", QStringLiteral("yes")},
            {"Defaults", "Objective Term", QStringLiteral("Dream")},
            {"Defaults", "Goal Term", QStringLiteral("Aim")},
            {"Defaults", "Task Term", QStringLiteral("Step")},
            {"Defaults", "Appointment Term", QStringLiteral("Meeting")},
            {"Defaults", "Creed Term", QStringLiteral("Belief")},
            {"Defaults", "Question Term", QStringLiteral("Query")},
            {"Defaults", "Stimulant Term", QStringLiteral("Spur")},
            {"StartUp", "Load On StartUp", QStringLiteral("/r/Plan.vtr")},
        };
        for (const auto& v : values)
            basRegistry::SetRegistryString(root + QLatin1String(v.section), QLatin1String(v.name), v.value);
        m_model = bytesOf(m_file);
        ASSERT_FALSE(m_model.isEmpty());
    }

    // The settings folder as the model left it: its file alone.
    void prepare() { SettingsFolderHoldingOnly(m_file, m_model); }

    // Runs the child with each of its reads of the settings folder going
    // wrong in turn (`run` makes read n go wrong), after a run that counts
    // them; `check` gets each outcome.
    void failEachRead(KillPoint::Runner& child, const std::function<KillPoint::Outcome(KillPoint::Runner&, int)>& run,
                      const std::function<void(const KillPoint::Outcome&)>& check)
    {
        child.OnlyUnder(m_settings.path());
        prepare();
        const std::vector<KillPoint::Call> reads = child.CountReads();
        ASSERT_GE(reads.size(), 2u) << "the file is read to its end";
        for (const KillPoint::Call& read : reads) {
            SCOPED_TRACE(QStringLiteral("read %1 of %2 (%3)").arg(read.number).arg(reads.size()).arg(read.path)
                             .toStdString());
            prepare();
            check(run(child, read.number));
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    TempFolder m_settings;
    TempFolder m_files;
    QString m_file;
    QByteArray m_model;
};

} // namespace

namespace {

// The ways one read goes wrong. A read that ends early at the end of the
// file changes nothing; one that ends before it must not be taken for the
// whole file.
struct ReadFault {
    const char* name;
    std::function<KillPoint::Outcome(KillPoint::Runner&, int)> run;
    bool everyOneRefused;  // whichever read it meets
};
const ReadFault kReadFaults[] = {
    {"failing (EIO)", [](KillPoint::Runner& r, int n) { return r.RunReadFailingAt(n); }, true},
    {"ending early", [](KillPoint::Runner& r, int n) { return r.RunReadEndingEarlyAt(n, 0); }, false},
};

} // namespace

TEST_F(SettingsRead, OneFailedReadOfAWriteRefusesItToldOnceAndTheFileStaysAsItWas)
{
    KillPoint::Runner writer(QStringLiteral(VANTREL_SETTINGS_WRITE_CHILD),
                             {m_settings.path(), QStringLiteral("Files Folder"), QStringLiteral("/mnt/new/")});
    // What the write stores when every read goes well.
    prepare();
    ASSERT_EQ(writer.RunKilledAt(0).exitCode, 0);
    const QByteArray written = bytesOf(m_file);
    ASSERT_NE(written, m_model);
    for (const ReadFault& fault : kReadFaults) {
        SCOPED_TRACE(fault.name);
        int refused = 0;
        failEachRead(writer, fault.run, [&](const KillPoint::Outcome& outcome) {
            ASSERT_FALSE(outcome.killed);
            if (outcome.exitCode == 0 && !fault.everyOneRefused) {
                EXPECT_EQ(bytesOf(m_file), written) << "a read that ended early was taken for the whole file";
                return;
            }
            ++refused;
            EXPECT_EQ(outcome.exitCode, 2) << "a write after a failed read answered as stored";
            const QStringList told = outcome.output.trimmed().split(QLatin1Char('\n'));
            ASSERT_EQ(told.size(), 1) << outcome.output.toStdString();
            EXPECT_TRUE(told.first().contains(m_file) && told.first().contains(QLatin1String("could not be read")))
                << told.first().toStdString();
            EXPECT_EQ(bytesOf(m_file), m_model);
        });
        EXPECT_GT(refused, 0);
    }
}

TEST_F(SettingsRead, AReadGivingFewerBytesThanAskedIsReadOnAndTheWriteStoresEveryOtherByte)
{
    KillPoint::Runner writer(QStringLiteral(VANTREL_SETTINGS_WRITE_CHILD),
                             {m_settings.path(), QStringLiteral("Files Folder"), QStringLiteral("/mnt/new/")});
    prepare();
    ASSERT_EQ(writer.RunKilledAt(0).exitCode, 0);
    const QByteArray written = bytesOf(m_file);
    failEachRead(writer, [](KillPoint::Runner& r, int n) { return r.RunReadEndingEarlyAt(n, 7); },
                 [&](const KillPoint::Outcome& outcome) {
                     EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
                     EXPECT_EQ(bytesOf(m_file), written);
                 });
}

namespace {

QStringList linesOf(const KillPoint::Outcome& outcome, const char* kind)
{
    QStringList found;
    for (const QString& line : outcome.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(kind) + QLatin1Char('\t')))
            found << line.mid(int(qstrlen(kind)) + 1);
    }
    return found;
}

} // namespace

TEST_F(SettingsRead, OneFailedReadAtStartUpIsToldOnceAndNoDefaultIsWrittenOverTheFile)
{
    KillPoint::Runner startUp(QStringLiteral(VANTREL_SETTINGS_STARTUP_CHILD), {m_settings.path()});
    const QStringList stored = {QStringLiteral("Files Folder\t") + m_files.path() + QStringLiteral("/"),
                                QStringLiteral("Language\tFrench"), QStringLiteral("Goal Term\tAim"),
                                QStringLiteral("Last Routine\t/r/Plan.vtr"),
                                QStringLiteral("Load On StartUp\t/r/Plan.vtr")};
    // Read whole, the start-up tells nothing and writes nothing.
    prepare();
    const KillPoint::Outcome plain = startUp.RunReadFailingAt(0);
    EXPECT_EQ(linesOf(plain, "told"), QStringList());
    EXPECT_EQ(linesOf(plain, "value"), stored);
    EXPECT_EQ(bytesOf(m_file), m_model);

    for (const ReadFault& fault : kReadFaults) {
        SCOPED_TRACE(fault.name);
        int onDefaults = 0;
        failEachRead(startUp, fault.run, [&](const KillPoint::Outcome& outcome) {
            ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
            EXPECT_EQ(bytesOf(m_file), m_model);
            const QStringList told = linesOf(outcome, "told");
            if (told.isEmpty() && !fault.everyOneRefused) {
                EXPECT_EQ(linesOf(outcome, "value"), stored) << "a read that ended early was taken for the whole file";
                return;
            }
            ASSERT_EQ(told.size(), 1) << outcome.output.toStdString();
            EXPECT_TRUE(told.first().startsWith(QLatin1String("Disk Cannot Be Read\t"))) << told.first().toStdString();
            EXPECT_TRUE(told.first().contains(m_file) && told.first().contains(QLatin1String("could not be read")))
                << told.first().toStdString();
            // The values read are the file's, or, where the values could not be
            // read, their defaults held in memory; never a mixture.
            const QStringList values = linesOf(outcome, "value");
            if (values.value(1) == QLatin1String("Language\tEnglish")) {
                ++onDefaults;
                EXPECT_EQ(values.value(2), QStringLiteral("Goal Term\tGoal"));
                EXPECT_EQ(values.value(3), QStringLiteral("Last Routine\t"));
            } else {
                EXPECT_EQ(values.mid(0, 4), stored.mid(0, 4));
            }
        });
        EXPECT_GT(onDefaults, 0) << "no failing read left the start-up on its defaults";
    }
}

// A start-up over a file edited by hand (a comment after "#", a byte-order
// mark, a stray line) reads every value it holds, says nothing, and writes
// nothing over it.
TEST_F(SettingsRead, AStartUpOverAFileEditedByHandReadsItsValuesWithoutAWord)
{
    KillPoint::Runner startUp(QStringLiteral(VANTREL_SETTINGS_STARTUP_CHILD), {m_settings.path()});
    const QStringList stored = {QStringLiteral("Files Folder\t") + m_files.path() + QStringLiteral("/"),
                                QStringLiteral("Language\tFrench"), QStringLiteral("Goal Term\tAim"),
                                QStringLiteral("Last Routine\t/r/Plan.vtr"),
                                QStringLiteral("Load On StartUp\t/r/Plan.vtr")};
    m_model = "\xef\xbb\xbf# edited by hand\n" + m_model + "a stray line\n";
    prepare();
    const KillPoint::Outcome outcome = startUp.RunReadFailingAt(0);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(linesOf(outcome, "told"), QStringList());
    EXPECT_EQ(linesOf(outcome, "value"), stored);
    EXPECT_EQ(bytesOf(m_file), m_model);
}
