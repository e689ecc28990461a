#pragma once
// What the window benchmarks share: the strings, the user's settings and
// one large routine a scale made once for the whole run, and the main that
// gives the windows an application object and stand-in ports.
#include "LargeRoutine.h"

#include "routine/cGlobalSettings.h"
#include "routine/RoutineLock.h"
#include "routine/cRoutine.h"
#include "services/cWindow.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace benchsupport {

class WindowBenchSetting {
public:
    static WindowBenchSetting& instance()
    {
        static WindowBenchSetting setting;
        return setting;
    }

    // Makes the routine of a scale the open routine, today pinned to the
    // day the run began.
    void Use(int scale)
    {
        const QString path = Path(scale);
        ProgramState::current().TodayDate = Days::Today();
        cRoutine::instance().FileName = path;
    }

    // The routine of a scale, made at its first use; not opened.
    QString Path(int scale)
    {
        QString& path = m_routines[scale];
        if (path.isEmpty())
            path = MakeLargeRoutine(m_dir.filePath(QStringLiteral("Large%1.vtr").arg(scale)), scale);
        return path;
    }

private:
    WindowBenchSetting()
    {
        const QString strings = m_dir.filePath(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        // A user's strings file has not changed seconds ago: the translator
        // holds its texts only once a change has settled, and reads each
        // text from the file until then.
        QFile copy(strings);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
        copy.close();
        cTranslator::SetUserCopyPath(strings);
        ProgramState::current().StringsDBPath = strings;
        ProgramState::current().SortDBPath = m_dir.filePath(QStringLiteral("Vantrel2008.srt"));
        cGlobalSettings::instance().LoadData();
    }

    QTemporaryDir m_dir;
    std::map<int, QString> m_routines;
};

// After a benchmark: no window registered, the routine let go.
inline void LeaveWindowBench()
{
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}

// The main of a window benchmark.
inline int RunWindowBenchmarks(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
