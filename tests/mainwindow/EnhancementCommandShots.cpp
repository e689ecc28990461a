// Pictures of the running program with each command that opens an
// enhancement editor, for a person to look at: EnhancementCommandShots
// <folder>, best under Xvfb. The main window opens the tree fixture's
// routine (its creed term changed to "Mantra"), highlights a node, runs the
// command, and pictures the whole screen with the editor over the window.

#include "editors/ui/EnhancementDialog.h"
#include "mainwindow/mdiMain.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "tree/TreeFixture.h"
#include "tree/ui/PaneTreeView.h"
#include "tree/ui/TreePane.h"
#include "tree/ui/TreeWidgetSink.h"
#include "ui/ModalDialogPort.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString g_folder;
int g_failures = 0;

void settle()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 600)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

class PicturingModal : public ModalDialogPort {
public:
    int Run(QDialog& dialog) override
    {
        dialog.show();
        dialog.raise();
        settle();
        const QPixmap picture = QGuiApplication::platformName() == QLatin1String("xcb")
            ? QGuiApplication::primaryScreen()->grabWindow(0)
            : dialog.grab();
        const QString path = QDir(g_folder).filePath(next + QStringLiteral(".png"));
        const bool saved = picture.save(path);
        g_failures += saved ? 0 : 1;
        std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
        dialog.reject();
        return dialog.result();
    }
    QString next;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (argc < 2) {
        std::fprintf(stderr, "usage: EnhancementCommandShots <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    QTemporaryDir folder;
    const QString strings = CopyBuiltStrings(folder.filePath(QStringLiteral("strings.vtt")));
    ProgramState::current().StringsDBPath = strings;
    cTranslator::SetUserCopyPath(strings);
    const QString routine = folder.filePath(QStringLiteral("My Plan.vtr"));
    CreateTemplateRoutine(routine);
    const treetest::FixtureIds ids = treetest::FillFixture(routine);
    treetest::DefaultPreferences(routine);
    cGlobalSettings::instance().LoadOnStartUp.clear();
    cGlobalSettings::instance().UpdateLoadOnStartUp();

    PicturingModal modal;
    ModalDialogPort::Override modalInstalled(modal);
    mdiMain window;
    if (window.Load(routine) != mdiMain::StartOutcome::Started)
        return 1;
    window.resize(1000, 700);
    window.show();
    cRoutine& terms = cRoutine::instance();
    terms.CreedTerm = QStringLiteral("Mantra");
    terms.QuestionTerm = QStringLiteral("Success Question");
    terms.StimulantTerm = QStringLiteral("Success Stimulant");
    window.DrawTrees();
    settle();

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
        window.ChoosePane(1);
        window.treePane->NodeClick(window.treePane->Sink().ItemByKey(ids.key(s.letter, s.node)));
        settle();
        QAction* action = s.command ? window.Action(QString::fromLatin1(s.command)) : window.ToolbarButton(s.button);
        if (!action || !action->isEnabled()) {
            std::printf("OFF %s\n", s.name);
            ++g_failures;
            continue;
        }
        modal.next = QString::fromLatin1(s.name);
        action->trigger();
    }
    window.close();
    cRoutine::instance().CloseRoutine();
    return g_failures == 0 ? 0 : 1;
}
