// The child process of the test of the main window's commands on a failing
// disk: the main window started headless on the routine given, today pinned
// to the day given, the command's window made ready first where the command
// acts in one, then the command run, with whatever the event loop does
// after it, counted (and failed) by the kill-point library between Arm and
// Disarm.
//   <routine> <day> <command> [<import file>]
// The commands: calendar, calendar-day (the open calendar's day stepped a
// year on), list-view, reports, journal, scratch-pad, import (the import
// file opened, bringing up its window), export (the export window of the
// open calendar), preferences, exit.
// Says each message shown, "message<TAB>title<TAB>text", then "done", and
// exits 0 when it ran; 2 on a wrong call.
#include "calendar/frmCalendar.h"
#include "import/cImportFile.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "platform/db/CommitFailurePort.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/CoachWindows.h"
#include "services/LostCommitReport.h"
#include "services/MainWindowParts.h"
#include "services/ProgramState.h"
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
#include <QEventLoop>
#include <QTimer>
#include <QDialog>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <map>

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

// Runs the event loop for a moment, the step given run in its first turn,
// as the program runs a command.
void runInTheLoop(const std::function<void()>& step, int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, step);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each box stays up for a moment, as a user reads it, its own event loop
// running meanwhile as a modal box's does (the calendar draws its first
// frame behind it, and reads what follows that frame).
class ReadingUser : public ScriptedMessagePort {
public:
    void show(MsgIcon icon, const QString& prompt, const QString& title) override
    {
        ScriptedMessagePort::show(icon, prompt, title);
        read();
    }
    MsgAnswer ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                  MsgAnswer defaultAnswer) override
    {
        const MsgAnswer answer = ScriptedMessagePort::ask(icon, prompt, title, buttons, defaultAnswer);
        read();
        return answer;
    }

private:
    static void read()
    {
        QEventLoop box;
        QTimer::singleShot(300, &box, &QEventLoop::quit);
        box.exec();
    }
};

struct Command {
    std::function<void(mdiMain&)> prepare;
    std::function<void(mdiMain&)> run;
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
    if (args.size() < 4)
        return 2;
    const QString path = args.at(1);
    PinnedToday today(args.at(2).toInt());
    const QString name = args.at(3);
    const QString importFile = args.value(4);
    ReadingUser messages;
    RecordingFeedbackPort feedback;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(BuiltStringsPath());
    cGlobalSettings::instance().LoadData();
    LostCommitReport lostCommits;
    db::CommitFailurePort::install(&lostCommits);

    const auto menu = [](const char* action) {
        return [action](mdiMain& w) { w.Shell().Action(QString::fromLatin1(action))->trigger(); };
    };
    const auto calendar = [](mdiMain& w) { return w.findChild<frmCalendar*>(); };
    const std::function<void(mdiMain&)> nothing = [](mdiMain&) {};
    const std::map<QString, Command> commands = {
        // The routine starts on the calendar: another window is in front
        // first, or the command would only bring the calendar forward.
        {QStringLiteral("calendar"), {menu("mnuViewReports"), menu("mnuViewCalendar")}},
        {QStringLiteral("calendar-day"),
         {menu("mnuViewCalendar"), [&](mdiMain& w) { calendar(w)->btnYearNext->click(); }}},
        {QStringLiteral("list-view"), {nothing, menu("mnuViewListView")}},
        {QStringLiteral("reports"), {nothing, menu("mnuViewReports")}},
        {QStringLiteral("journal"), {nothing, menu("mnuViewJournal")}},
        {QStringLiteral("scratch-pad"), {nothing, menu("mnuViewScratchPad")}},
        // The import file is made on the disk and closed again first.
        {QStringLiteral("import"),
         {[&](mdiMain&) {
              cImportFile& file = cImportFile::instance();
              file.CreateNew(importFile, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Kestova Works"),
                             QStringLiteral("(c) 2028 Ann Lee"), QString(), QStringLiteral("Plans to share"));
              MainWindowParts::current().CloseImportWindow();
          },
          [&](mdiMain&) { CoachWindows::current().OpenImportFile(importFile); }}},
        {QStringLiteral("export"),
         {menu("mnuViewCalendar"),
          [](mdiMain&) {
              MainWindowParts::current().ExportManager(1, false, ProgramState::current().CalendarCurrentDate);
          }}},
        {QStringLiteral("preferences"), {nothing, menu("mnuEditPreferences")}},
        {QStringLiteral("exit"), {nothing, menu("mnuFileExit")}},
    };
    const auto command = commands.find(name);
    if (command == commands.end())
        return 2;

    cRoutine& routine = cRoutine::instance();
    {
        mdiMain window;
        mdiMain::StartOutcome started = mdiMain::StartOutcome::Started;
        runInTheLoop([&] { started = window.Load(path); }, 700);
        if (started != mdiMain::StartOutcome::Started || routine.FileName != path) {
            say(QStringLiteral("not started %1").arg(int(started)));
            for (const RecordedMessage& m : messages.messages)
                say(QStringLiteral("message\t%1\t%2").arg(m.title, m.prompt));
            return 2;
        }
        runInTheLoop([&] { command->second.prepare(window); }, 700);
        // The strings database lies beside the program, not on the
        // routine's disk: held open before that disk fails.
        cTranslator().GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotOpenedTitle"));
        messages.clear();
        KillPoint::Arm();
        runInTheLoop([&] { command->second.run(window); }, 700);
        KillPoint::Disarm();
        for (const RecordedMessage& m : messages.messages)
            say(QStringLiteral("message\t%1\t%2").arg(m.title, m.prompt));
        routine.FileName.clear();
    }
    say(QStringLiteral("done"));
    return 0;
}
