// The child process of the edition-5 kill and full-disk tests: one import
// run of a mirror into a routine, as Import Now runs it after reading the
// file, counted (and killed, or refused writes) by the kill-point library.
//   Edition5KillChild <routine> <mirror> <today> <strings database>
// Prints "completed" or "failed", then one line per message shown (title,
// a tab, the prompt on one line); exits 0 when the run ended, 2 on a wrong
// call.
#include "import/edition5/Edition5ImportRules.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    ScriptedMessagePort messages;
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    ProgramState::current().TodayDate = args.at(3).toInt();
    ProgramState::current().StringsDBPath = args.at(4);
    cTranslator::SetUserCopyPath(args.at(4) + QStringLiteral(".no-user-copy"));
    KillPoint::Arm();
    const auto outcome = Edition5ImportRules::RunAndReport(args.at(2), {}, args.at(1));
    KillPoint::Disarm();
    std::puts(outcome == Edition5ImportRules::Outcome::Completed ? "completed" : "failed");
    for (const RecordedMessage& m : messages.messages)
        std::printf("%s\t%s\n", qPrintable(m.title),
                    qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 0;
}
