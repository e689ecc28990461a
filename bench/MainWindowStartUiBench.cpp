// The main window's start-up, from its construction to the shown window
// with a routine open and its coach drawn, the interface translation
// included; and the translation alone (one strings lookup a text).
#include "mainwindow/mdiMain.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/Goal.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"
#include "ui/ModalDialogPort.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class RejectingModal : public ModalDialogPort {
public:
    int Run(QDialog&) override { return QDialog::Rejected; }
};

struct Setting {
    QTemporaryDir dir;
    QString plan;
    Setting()
    {
        const QString strings = dir.filePath(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        cTranslator::SetUserCopyPath(strings);
        ProgramState::current().StringsDBPath = strings;
        // The user's settings first, so the routine takes the default terms.
        cGlobalSettings::instance().LoadData();
        plan = dir.filePath(QStringLiteral("Plan.vtr"));
        cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), plan, QString());
        cRoutine::instance().CloseRoutine();
        cGlobalSettings::instance().LoadOnStartUp.clear();
    }
};

void BM_StartUpToTheShownMainWindow(benchmark::State& state)
{
    Setting setting;
    for (auto _ : state) {
        {
            mdiMain window;
            window.Load(setting.plan);
            QApplication::processEvents();
            benchmark::DoNotOptimize(window.isVisible());
            state.PauseTiming();
            cRoutine::instance().CloseRoutine();
            cWindow::instance().reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheShownMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(5);

void BM_TranslateInterface(benchmark::State& state)
{
    Setting setting;
    mdiMain window;
    window.Load(QString());
    for (auto _ : state)
        window.TranslateInterface();
    cWindow::instance().reset();
}
BENCHMARK(BM_TranslateInterface)->Unit(benchmark::kMillisecond)->Repetitions(7);

} // namespace

int main(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    RejectingModal modal;
    ModalDialogPort::Override modalInstalled(modal);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
