// The child process of the branch walk kill test: loads one task of a
// routine and gives its whole branch the completed status, counted (and
// killed) by the kill-point library between Arm and Disarm.
//   <routine> <event id>
// Says "done" and exits 0 when the walk ran to its end; 2 on a wrong call.
#include "items/cEvent.h"
#include "testsupport/KillPoint.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    cEvent top;
    top.SetDefaults();
    top.FileName = args.at(1);
    top.Id = args.at(2).toInt();
    top.Load();
    if (top.Id <= 0)
        return 2;
    KillPoint::Arm();
    top.BranchStatus(3);
    KillPoint::Disarm();
    std::fputs("done\n", stdout);
    return 0;
}
