// The child process of the session steps kill test: replaces the steps of
// one session of a routine, counted (and killed) by the kill-point library
// between Arm and Disarm.
//   <routine> <session id> <report type>...
// Says "done" and exits 0 when the steps were stored; 2 on a wrong call.
#include "review/cDRManager.h"
#include "routine/cRoutine.h"
#include "testsupport/KillPoint.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    cRoutine::instance().FileName = args.at(1);
    cDRManager session;
    session.Clear();
    session.Id = args.at(2).toInt();
    std::vector<qint32> steps;
    for (qsizetype i = 3; i < args.size(); ++i)
        steps.push_back(args.at(i).toInt());
    KillPoint::Arm();
    const bool stored = session.ReplaceSteps(steps);
    KillPoint::Disarm();
    if (!stored)
        return 2;
    std::fputs("done\n", stdout);
    return 0;
}
