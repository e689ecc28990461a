// A second process for the closing's crash test and the locked-file test.
//   hold <routine>          opens the file, says "holding", waits to be killed
//   open <routine>          opens the routine as the program does: says
//                           "opened" and waits to be killed, or says
//                           "refused" and exits 1
//   close <routine> <step>  opens the routine and closes it; on reaching the
//                           step it says "step <n>" and waits to be killed
//   run <routine> <step>    the same, but goes on working after saying it
//   exit <routine> [gone]   opens the routine as the program does, says
//                           "opened", writes a number in the user's
//                           locale as its windows do, and ends with the
//                           routine still open; with "gone", its folder is
//                           removed first
// Exit code 0 when the closing ran to its end (or the routine was left
// open at the end), 2 on a failure to start.
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <unistd.h>

namespace {

int g_stopAt = 0;
bool g_pause = false;

void say(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

class StopAtStep : public CloseStepObserver {
public:
    void StepReached(CloseStep step) override
    {
        if (int(step) != g_stopAt)
            return;
        std::printf("step %d\n", g_stopAt);
        std::fflush(stdout);
        while (g_pause)
            ::pause();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args.at(1);
    const QString path = args.at(2);

    if (mode == QLatin1String("hold")) {
        db::Database d = db::Database::open(path);
        d.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        say("holding\n");
        for (;;)
            ::pause();
    }

    if (mode == QLatin1String("open")) {
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        cTranslator::SetUserCopyPath(path + QStringLiteral(".no-user-copy"));
        cRoutine& routine = cRoutine::instance();
        routine.OpenThisRoutine(path);
        if (routine.FileName != path) {
            say("refused\n");
            return 1;
        }
        say("opened\n");
        for (;;)
            ::pause();
    }

    if (mode == QLatin1String("exit")) {
        ProgramState::current().StringsDBPath = BuiltStringsPath();
        cTranslator::SetUserCopyPath(path + QStringLiteral(".no-user-copy"));
        cRoutine& routine = cRoutine::instance();
        routine.OpenThisRoutine(path);
        if (routine.FileName != path)
            return 2;
        say("opened\n");
        (void)QLocale().toString(1.5);
        if (args.size() > 3 && args.at(3) == QLatin1String("gone") && !QDir(QFileInfo(path).absolutePath()).removeRecursively())
            return 2;
        return 0;
    }

    if (args.size() < 4)
        return 2;
    g_stopAt = args.at(3).toInt();
    g_pause = mode == QLatin1String("close");
    cRoutine& routine = cRoutine::instance();
    routine.OpenThisRoutine(path);
    if (routine.FileName != path)
        return 2;
    StopAtStep observer;
    CloseStepObserver::Override observing(observer);
    routine.CloseRoutine();
    say("done\n");
    return 0;
}
