// The child process of the edition-5 kill test: one import run of a mirror
// into a routine, counted (and killed) by the kill-point library.
//   Edition5KillChild <routine> <mirror> <today> <strings database>
// Says "done" and exits 0 when the run ended without a failure; 2 otherwise.
#include "import/Edition5Import.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    ProgramState::current().TodayDate = args.at(3).toInt();
    ProgramState::current().StringsDBPath = args.at(4);
    cTranslator::SetUserCopyPath(args.at(4) + QStringLiteral(".no-user-copy"));
    Edition5Import run(args.at(2), args.at(1));
    KillPoint::Arm();
    const bool completed = run.Run();
    KillPoint::Disarm();
    if (!completed)
        return 2;
    std::puts("done");
    return 0;
}
