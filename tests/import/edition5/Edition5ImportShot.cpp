// A picture of the running program with the edition-5 import window opened
// from File > Import Vantrel 5.0 Data, for a person to look at:
// Edition5ImportShot <folder>, best under Xvfb. The main window opens a
// routine made by the program's creation code, as a new user has it.

#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "routine/cRoutine.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/ui/PictureRoutine.h"
#include "testsupport/ui/PicturingModal.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

ShotFolder g_shots;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (!g_shots.Open(argc, argv, "Edition5ImportShot"))
        return 2;
    QTemporaryDir folder;
    const QString routine = MakePictureRoutine(folder);

    PicturingModal modal(g_shots);
    ModalDialogPort::Override modalInstalled(modal);
    mdiMain window;
    if (window.Load(routine) != mdiMain::StartOutcome::Started)
        return 1;
    window.resize(1000, 700);
    window.show();
    ShotFolder::Settle();

    QAction* action = window.Shell().Action(QStringLiteral("mnuFileImportVantrel5"));
    if (!action || !action->isEnabled()) {
        std::printf("OFF mnuFileImportVantrel5\n");
        g_shots.Fail();
    } else {
        modal.next = QStringLiteral("import-vantrel5");
        action->trigger();
        if (modal.opened != 1)
            g_shots.Fail();
    }
    window.close();
    cRoutine::instance().CloseRoutine();
    return g_shots.ExitCode();
}
