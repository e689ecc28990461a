// The child process of the kill-point tests: runs one file operation on a
// routine, counted (and killed) by the kill-point library between Arm and
// Disarm.
//   create <routine>                 creates it (Ann Lee, no password)
//   restore <routine> <backup name>  restores that copy, answering Yes
//   backup <routine>                 writes a numbered backup copy
//   close <routine>                  opens it (not counted), then closes it
//   copyto <routine> <folder>        copies it into the folder, over a file
//                                    of its name there, answering Yes
//   login <routine> <day>            the login of that day (its DayNumber)
//   upgrade <routine>                the upgrade an opening runs first
//   open <routine>                   opens it; says "opened" or "refused"
//                                    and each message, "title<tab>text"
// Says "done" and exits 0 when the operation ran to its end; 2 on a wrong
// call or when the routine did not open.
#include "LifecycleTestSupport.h"

#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "routine/cLogin.h"
#include "routine/cRoutine.h"
#include "routine/RoutineUpgrade.h"
#include "services/Goal.h"
#include "services/LostCommitReport.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args.at(1);
    const QString path = args.at(2);
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(path + QStringLiteral(".no-user-copy"));
    cRoutine& routine = cRoutine::instance();

    if (mode == QLatin1String("create")) {
        KillPoint::Arm();
        routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
        KillPoint::Disarm();
        if (routine.FileName != path)
            return 2;
    } else if (mode == QLatin1String("restore") && args.size() == 4) {
        // The user confirms the restore.
        ScriptedMessagePort messages;
        messages.script({MsgAnswer::Yes});
        KillPoint::Arm();
        basBKRestore::RestoreBackup(path, args.at(3));
        KillPoint::Disarm();
    } else if (mode == QLatin1String("backup")) {
        KillPoint::Arm();
        basNBBackup::CreateBackup(path, basNBBackup::MaxBackups);
        KillPoint::Disarm();
    } else if (mode == QLatin1String("copyto") && args.size() == 4) {
        lifecycletest::ScriptedFolderPicker folder;
        folder.script({args.at(3)});
        lifecycletest::ScriptedDiskSpace space;
        ScriptedMessagePort answers;
        answers.script({MsgAnswer::Yes});
        KillPoint::Arm();
        const qint32 outcome = basBKRestore::CopyRoutineFile(path);
        KillPoint::Disarm();
        if (outcome != basBKRestore::CopyDone)
            return 2;
    } else if (mode == QLatin1String("login") && args.size() == 4) {
        ProgramState::current().TodayDate = DayNumber(args.at(3).toInt());
        routine.FileName = path;
        KillPoint::Arm();
        cLogin::instance().Login();
        KillPoint::Disarm();
    } else if (mode == QLatin1String("upgrade")) {
        KillPoint::Arm();
        RoutineUpgrade(path).Run();
        KillPoint::Disarm();
    } else if (mode == QLatin1String("open")) {
        ScriptedMessagePort messages;
        // A commit lost when the last handle goes is shown as the program
        // shows it.
        LostCommitReport lostCommits;
        db::CommitFailurePort::install(&lostCommits);
        // The strings database lies beside the program, not on the
        // routine's disk: held open before that disk fails.
        cTranslator().GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotOpenedTitle"));
        KillPoint::Arm();
        routine.OpenThisRoutine(path);
        KillPoint::Disarm();
        std::fputs(routine.FileName == path ? "opened\n" : "refused\n", stdout);
        for (const RecordedMessage& m : messages.messages)
            std::printf("%s\t%s\n", qPrintable(m.title),
                        qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        routine.FileName.clear();
    } else if (mode == QLatin1String("close")) {
        routine.OpenThisRoutine(path);
        if (routine.FileName != path)
            return 2;
        KillPoint::Arm();
        routine.CloseRoutine();
        KillPoint::Disarm();
    } else {
        return 2;
    }
    std::fputs("done\n", stdout);
    return 0;
}
