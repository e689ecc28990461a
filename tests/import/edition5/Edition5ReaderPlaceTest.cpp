// The Jet reader runs only from beside the program. A copy of the program
// with no reader beside it says plainly that its reader is missing and
// starts no program at all, though the build's reader stands where the
// build put it; a reader beside it that other users can change, or a link
// to it lying in a folder they can change, is refused in the same way; the user's own reader beside it reads the file. Each run
// is a copy of the program started under the exec spy, which lists every
// program the copy starts.

#include "Edition5Fixture.h"

#include "testsupport/Edition5JetFile.h"

#include <QDir>
#include <QProcess>

#include <unistd.h>

using namespace edition5test;

namespace {

const QString kChild = QStringLiteral(VANTREL_EDITION5_KILL_CHILD);
const QString kBuiltReader = QStringLiteral(VANTREL_BUILD_DIR "/VantrelJetReader");
const QString kTitle = QStringLiteral("Vantrel 5.0 Import Utility");

class Edition5ReaderPlace : public Edition5Routine {
protected:
    void SetUp() override
    {
        Edition5Routine::SetUp();
        Edition5JetFile jet(JetWriter::Version::Jet4);
        jet.add("Settings", {{"Id", 1}, {"ScratchPad", QStringLiteral("Call the coach")}});
        ASSERT_TRUE(jet.write(jetFile));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(kChild, program));
    }

    struct Run {
        QStringList lines;      // the outcome, then a line per message
        QStringList started;    // every program the copy started
    };

    // The copy of the program runs Import Now on the file.
    Run importNow()
    {
        const QString log = tmp.file(QStringLiteral("started.log"));
        QFile::remove(log);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTREL_EXECSPY_SHIM));
        env.insert(QStringLiteral("EXEC_SPY_LOG"), log);
        child.setProcessEnvironment(env);
        child.start(program, {routine, jetFile, QString::number(kToday), ProgramState::current().StringsDBPath,
                              QStringLiteral("as-program")});
        EXPECT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        Run run;
        run.lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QFile started(log);
        if (started.open(QIODevice::ReadOnly))
            run.started = QString::fromUtf8(started.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return run;
    }

    const QString jetFile = tmp.file(QStringLiteral("Old.rtn"));
    const QString folder = tmp.file(QStringLiteral("Program"));
    const QString program = folder + QStringLiteral("/Edition5KillChild");
    const QString reader = folder + QStringLiteral("/VantrelJetReader");
};

TEST_F(Edition5ReaderPlace, WithNoReaderBesideTheProgramItIsToldMissingAndNothingIsStarted)
{
    ASSERT_TRUE(QFileInfo(kBuiltReader).isExecutable()) << "the reader the program must not fall back on";
    const int pages = count(QStringLiteral("ScratchPad"));
    const Run run = importNow();
    EXPECT_EQ(run.started, QStringList());
    EXPECT_EQ(run.lines,
              QStringList({QStringLiteral("failed"),
                           kTitle + QStringLiteral("\tNo Vantrel 5.0 routine can be imported: the program's Vantrel "
                                                   "5.0 reader \"%1\" is missing or does not start. Install the "
                                                   "program again.")
                                        .arg(reader)}));
    EXPECT_EQ(count(QStringLiteral("ScratchPad")), pages);
}

TEST_F(Edition5ReaderPlace, AReaderBesideTheProgramOthersCanChangeIsRefusedAndTheUsersOwnRuns)
{
    const QString elsewhere = tmp.file(QStringLiteral("Elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString linked = elsewhere + QStringLiteral("/VantrelJetReader");
    const QString open = tmp.file(QStringLiteral("Open"));
    const QString through = open + QStringLiteral("/VantrelJetReader");
    ASSERT_TRUE(QFile::copy(kBuiltReader, linked));
    ASSERT_TRUE(QFile::copy(kBuiltReader, reader));
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::function<bool()> make;
        bool refused;
    };
    const auto mode = [](const QString& path, mode_t bits) { return ::chmod(QFile::encodeName(path), bits) == 0; };
    const Case cases[] = {
        {"the user's own", [&] { return mode(reader, 0755); }, false},
        {"writable by its group", [&] { return mode(reader, 0775); }, true},
        {"writable by all", [&] { return mode(reader, 0757); }, true},
        {"in a folder writable by all", [&] { return mode(reader, 0755) && mode(folder, 0777); }, true},
        {"in a folder writable by its group", [&] { return mode(folder, 0775); }, true},
        {"a link to a reader writable by all",
         [&] {
             return mode(folder, 0755) && QFile::remove(reader) && QFile::link(linked, reader)
                 && mode(linked, 0777);
         },
         true},
        {"a link to the user's own", [&] { return mode(linked, 0755); }, false},
        // The link, not only what it points to, can be replaced.
        {"a link to the user's own in a folder writable by all", [&] { return mode(folder, 0777); }, true},
        {"a link to the user's own in a folder writable by its group", [&] { return mode(folder, 0775); }, true},
        {"a link to a link in a folder writable by all",
         [&] {
             return mode(folder, 0755) && QDir().mkpath(open) && mode(open, 0777) && QFile::link(linked, through)
                 && QFile::remove(reader) && QFile::link(through, reader);
         },
         true},
        {"a link to a link in the user's own folder", [&] { return mode(open, 0755); }, false},
        // Only root can give a file away.
        {"owned by another user",
         [&] {
             return root && QFile::remove(reader) && QFile::copy(kBuiltReader, reader)
                 && ::chown(QFile::encodeName(reader), 65534, 65534) == 0;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.make()) {
            EXPECT_FALSE(root) << "the case could not be made";
            continue;
        }
        copyFresh();
        const int pages = count(QStringLiteral("ScratchPad"));
        const Run run = importNow();
        if (!c.refused) {
            EXPECT_EQ(run.started, QStringList({reader}));
            EXPECT_EQ(run.lines.value(0), QStringLiteral("completed")) << run.lines.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(count(QStringLiteral("ScratchPad")), pages + 1);
            continue;
        }
        EXPECT_EQ(run.started, QStringList());
        EXPECT_EQ(run.lines,
                  QStringList({QStringLiteral("failed"),
                               kTitle + QStringLiteral("\tNo Vantrel 5.0 routine can be imported: the program's Vantrel "
                                                       "5.0 reader \"%1\" is not run, because users other than you "
                                                       "can change it or its folder. Install the program again in a "
                                                       "folder only you or the system can change.")
                                            .arg(reader)}));
        EXPECT_EQ(count(QStringLiteral("ScratchPad")), pages);
    }
}

} // namespace
