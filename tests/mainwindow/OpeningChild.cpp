// The child process of the test of an opening on a failing disk: the main
// window started headless with no routine, then the routine opened as the
// routine manager opens it, counted (and failed) by the kill-point library
// between Arm and Disarm, today pinned to the day given.
//   <routine> <day>
// Says "opened" or "refused", then what the main window shows:
// "title<TAB>...", "close<TAB>on|off" (Close Routine), "add<TAB>on|off" (the
// toolbar's add buttons), "tree<TAB>shown|hidden", "coach<TAB>shown|hidden";
// then each message shown, "message<TAB>title<TAB>text", each followed by
// what the main window showed behind it, "behind<TAB>" and those lines
// joined by "|". Says "done" and exits 0 when it ran; 2 on a wrong call.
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

// What the main window shows, a line a part.
QStringList shownBy(mdiMain& window)
{
    const auto onOff = [](const QAction* action) {
        return action && action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
    };
    const auto shown = [&](const QWidget* pane) {
        return pane->isVisibleTo(&window) ? QStringLiteral("shown") : QStringLiteral("hidden");
    };
    return {QStringLiteral("title\t") + window.windowTitle(),
            QStringLiteral("close\t") + onOff(window.Shell().Action(QStringLiteral("mnuFileClose"))),
            QStringLiteral("add\t") + onOff(window.Shell().ToolbarButton(9)),
            QStringLiteral("tree\t") + shown(window.Panel().picTree),
            QStringLiteral("coach\t") + shown(window.Panel().picCoach)};
}

// The messages, each with what the main window showed while it was up.
class MessagesOverTheWindow : public ScriptedMessagePort {
public:
    explicit MessagesOverTheWindow(mdiMain*& window)
        : m_window(window)
    {
    }
    void show(MsgIcon icon, const QString& prompt, const QString& title) override
    {
        ScriptedMessagePort::show(icon, prompt, title);
        behind << (m_window ? shownBy(*m_window).join(QLatin1Char('|')) : QString());
    }
    MsgAnswer ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                  MsgAnswer defaultAnswer) override
    {
        const MsgAnswer answer = ScriptedMessagePort::ask(icon, prompt, title, buttons, defaultAnswer);
        behind << (m_window ? shownBy(*m_window).join(QLatin1Char('|')) : QString());
        return answer;
    }
    QStringList behind;

private:
    mdiMain*& m_window;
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
    mdiMain* shown = nullptr;
    MessagesOverTheWindow messages(shown);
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
        shown = &window;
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
        messages.behind.clear();
        KillPoint::Arm();
        routine.OpenThisRoutine(path);
        KillPoint::Disarm();
        QApplication::processEvents();
        QApplication::processEvents();
        say(routine.FileName == path ? QStringLiteral("opened") : QStringLiteral("refused"));
        for (const QString& line : shownBy(window))
            say(line);
        for (size_t i = 0; i < messages.messages.size(); ++i) {
            const RecordedMessage& m = messages.messages[i];
            say(QStringLiteral("message\t%1\t%2").arg(m.title, m.prompt));
            say(QStringLiteral("behind\t") + messages.behind.value(qsizetype(i)));
        }
        routine.FileName.clear();
        shown = nullptr;
    }
    say(QStringLiteral("done"));
    return 0;
}
