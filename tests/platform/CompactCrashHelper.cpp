// A second process for the compaction's crash test.
//   stop <file> <step>  compacts the file; on reaching the step it says
//                       "step <n>" and waits to be killed
//   run <file>          says "compacting", compacts the file, says "done"
//   counted <file>      the same, counted (and killed) by the kill-point
//                       library
// Exit code 0 when the compaction ran to its end, 2 on a failure.
#include "platform/db/CompactStepPort.h"
#include "platform/db/Database.h"
#include "testsupport/KillPoint.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace {

int g_stopAt = -1;

// Waits to be killed on reaching the step asked for.
class StopAtStep : public db::CompactStepPort {
public:
    void Reached(db::CompactStep step) override
    {
        if (int(step) != g_stopAt)
            return;
        std::printf("step %d\n", g_stopAt);
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    if (args.at(1) == QLatin1String("stop")) {
        if (args.size() < 4)
            return 2;
        g_stopAt = args.at(3).toInt();
    }
    StopAtStep stopAtStep;
    db::CompactStepPort::Override observed(stopAtStep);
    std::puts("compacting");
    std::fflush(stdout);
    const bool counted = args.at(1) == QLatin1String("counted");
    try {
        if (counted)
            KillPoint::Arm();
        db::compact(args.at(2));
        if (counted)
            KillPoint::Disarm();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::puts("done");
    return 0;
}
