// Pictures of the running program with each command that opens an
// enhancement editor, for a person to look at: EnhancementCommandShots
// <folder>, best under Xvfb. The main window opens the tree fixture's
// routine (its creed term changed to "Mantra"), highlights a node, runs the
// command, and pictures the whole screen with the editor over the window.

#include "editors/ui/EnhancementDialog.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/ui/PictureRoutine.h"
#include "testsupport/ui/PicturingModal.h"
#include "tree/TreeFixture.h"
#include "ui/PaneTreeView.h"
#include "tree/ui/TreePane.h"
#include "ui/TreeWidgetSink.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Shared by main and the PicturingModal built on it; a command found off is noted here with Fail,
// and ExitCode turns what was gathered into the program's result at the end.
ShotFolder g_shots;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (!g_shots.Open(argc, argv, "EnhancementCommandShots"))
        return 2;
    // Declared before the window, so the folder is removed only after the window has been
    // destroyed.
    QTemporaryDir folder;
    const QString routine = MakePictureRoutine(folder);
    const treetest::FixtureIds ids = treetest::FillFixture(routine);
    treetest::DefaultPreferences(routine);

    PicturingModal modal(g_shots);
    // In place before the main window exists, so that an editor opened by a command is run by
    // PicturingModal.
    ModalDialogPort::Override modalInstalled(modal);
    mdiMain window;
    if (window.Load(routine) != mdiMain::StartOutcome::Started)
        return 1;
    window.resize(1000, 700);
    window.show();
    cRoutine& terms = cRoutine::instance();
    // The terms are changed in the open routine after Load, so DrawTrees has to follow for the
    // tree to be drawn with them.
    terms.CreedTerm = QStringLiteral("Mantra");
    terms.QuestionTerm = QStringLiteral("Success Question");
    terms.StimulantTerm = QStringLiteral("Success Stimulant");
    window.DrawTrees();
    ShotFolder::Settle();

    // A row with a command leaves button at 0, which is then not read; letter and node together
    // make the key of the tree node to highlight.
    struct Shot {
        const char* name;
        const char* command;  // nullptr: the toolbar button
        int button;
        const char* letter;
        const char* node;
    };
    const Shot shots[] = {
        {"menu-add-creed", "mnuFileAddCreed", 0, "G", "marathon"},
        {"menu-add-question", "mnuFileAddQuestion", 0, "G", "marathon"},
        {"menu-add-stimulant", "mnuFileAddStimulant", 0, "G", "marathon"},
        {"create-supporting-question", "mnuGoalsCreateQuestion", 0, "T", "pasttask"},
        {"toolbar-creed", nullptr, 13, "C", "creed"},
        {"toolbar-question", nullptr, 14, "C", "creed"},
        {"toolbar-stimulant", nullptr, 15, "C", "creed"},
        {"edit-creed", "mnuEditEdit", 0, "C", "creed"},
        {"popup-edit-stimulant", "mnuEnhancementsEdit", 0, "S", "stim"},
        {"popup-edit-question", "mnuEnhancementsEdit", 0, "Q", "goalq"},
        {"answers", "mnuEnhancementsAnswers", 0, "Q", "topq"},
    };
    for (const Shot& s : shots) {
        window.Panel().ChoosePane(1);
        window.Panel().Tree().NodeClick(window.Panel().Tree().Sink().ItemByKey(ids.key(s.letter, s.node)));
        ShotFolder::Settle();
        QAction* action = s.command ? window.Shell().Action(QString::fromLatin1(s.command)) : window.Shell().ToolbarButton(s.button);
        // Triggering a disabled QAction does nothing, so there would be no editor to picture: the
        // row is printed as OFF and counted as failed, and the remaining rows still run.
        if (!action || !action->isEnabled()) {
            std::printf("OFF %s\n", s.name);
            g_shots.Fail();
            continue;
        }
        // The picture's name is set before the trigger, because the editor opens and is run while
        // trigger() is still working.
        modal.next = QString::fromLatin1(s.name);
        action->trigger();
    }
    window.close();
    cRoutine::instance().CloseRoutine();
    return g_shots.ExitCode();
}
