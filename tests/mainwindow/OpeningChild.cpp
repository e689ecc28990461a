// The child process of the test of an opening on a failing disk: the main
// window started headless with no routine, then the routine opened as the
// routine manager opens it, counted (and failed) by the kill-point library
// between Arm and Disarm, today pinned to the day given.
//   <routine> <day>
// Says "opened" or "refused", then what the main window shows:
// "title<TAB>...", "close<TAB>on|off" (Close Routine), "add<TAB>on|off" (the
// toolbar's add buttons), "tree<TAB>shown|hidden"; then each message shown,
// "message<TAB>title<TAB>text". Says "done" and exits 0 when it ran; 2 on a
// wrong call.
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "platform/db/CommitFailurePort.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/LostCommitReport.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/KillPoint.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"
#include "ui/ModalDialogPort.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <cstdio>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

// A dialog shown modally is rejected unseen.
class RejectingModal : public ModalDialogPort {
public:
    int Run(QDialog&) override { return QDialog::Rejected; }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    RejectingModal modal;
    ModalDialogPort::Override modalInstalled(modal);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString path = args.at(1);
    PinnedToday today(args.at(2).toInt());
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    // The start looks for the strings beside the program; the built ones
    // are read in their place, as a per-user copy.
    cTranslator::SetUserCopyPath(BuiltStringsPath());
    cGlobalSettings::instance().LoadData();
    LostCommitReport lostCommits;
    db::CommitFailurePort::install(&lostCommits);
    cRoutine& routine = cRoutine::instance();
    {
        mdiMain window;
        const mdiMain::StartOutcome started = window.Load(QString());
        if (started != mdiMain::StartOutcome::Started) {
            say(QStringLiteral("not started %1").arg(int(started)));
            for (const RecordedMessage& m : messages.messages)
                say(QStringLiteral("message\t%1\t%2").arg(m.title, m.prompt));
            return 2;
        }
        QApplication::processEvents();
        // The strings database lies beside the program, not on the
        // routine's disk: held open before that disk fails.
        cTranslator().GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotOpenedTitle"));
        messages.clear();
        KillPoint::Arm();
        routine.OpenThisRoutine(path);
        KillPoint::Disarm();
        QApplication::processEvents();
        QApplication::processEvents();
        say(routine.FileName == path ? QStringLiteral("opened") : QStringLiteral("refused"));
        say(QStringLiteral("title\t") + window.windowTitle());
        const auto onOff = [](const QAction* action) {
            return action && action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
        };
        say(QStringLiteral("close\t") + onOff(window.Shell().Action(QStringLiteral("mnuFileClose"))));
        say(QStringLiteral("add\t") + onOff(window.Shell().ToolbarButton(9)));
        say(QStringLiteral("tree\t")
            + (window.Panel().picTree->isVisibleTo(&window) ? QStringLiteral("shown") : QStringLiteral("hidden")));
        for (const RecordedMessage& m : messages.messages)
            say(QStringLiteral("message\t%1\t%2").arg(m.title, m.prompt));
        routine.FileName.clear();
    }
    say(QStringLiteral("done"));
    return 0;
}
