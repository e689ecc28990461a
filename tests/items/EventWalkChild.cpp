// The child process of the branch walk kill tests: loads one task or goal of
// a routine and walks its whole branch, counted (and killed) by the
// kill-point library between Arm and Disarm.
//   <routine> <event id>                 the task's branch takes status 3
//   <routine> <goal id> goal-status      the goal's branch takes status 3
//   <routine> <goal id> goal-archive     the goal is archived with its branch
// Says "done" and exits 0 when the walk ran to its end; 2 on a wrong call.
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "testsupport/KillPoint.h"
#include "testsupport/StandInPorts.h"
#include "routine/EventBranch.h"
#include "routine/GoalBranch.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

template <class Item>
bool load(Item& item, const QStringList& args)
{
    item.SetDefaults();
    item.FileName = args.at(1);
    item.Id = args.at(2).toInt();
    item.Load();
    return item.Id > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    const QStringList args = app.arguments();
    if (args.size() == 3) {
        cEvent top;
        if (!load(top, args))
            return 2;
        KillPoint::Arm();
        EventBranch(top).BranchStatus(3);
        KillPoint::Disarm();
    } else if (args.size() == 4) {
        cGoal top;
        if (!load(top, args))
            return 2;
        const QString walk = args.at(3);
        if (walk != QLatin1String("goal-status") && walk != QLatin1String("goal-archive"))
            return 2;
        KillPoint::Arm();
        if (walk == QLatin1String("goal-status"))
            GoalBranch(top).BranchStatus(3);
        else
            GoalBranch(top).Archive();
        KillPoint::Disarm();
    } else {
        return 2;
    }
    std::fputs("done\n", stdout);
    return 0;
}
