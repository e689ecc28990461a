// The child of the kill and full-disk tests: one import run of a mirror into
// a routine, as Import Now runs it after reading the file, counted (and
// killed, or refused writes) by the kill-point library.
//   Edition5KillChild <routine> <mirror> <today> <strings database>
// With "as-program" after them, the second argument is a Vantrel 5.0 file
// that Import Now reads, and this child stands for the program: it runs
// only the Jet reader beside itself (a test copies it into a folder of its
// own), not the build's that tests run.
// With "again" after them, a run that failed is run once more, as the user
// does after its message, once the library stops failing, and "finally
// completed" or "finally failed" follows.
// Prints "completed" or "failed", then one line per message shown (title,
// a tab, the prompt on one line); exits 0 when the run ended, 2 on a wrong
// call.
#include "import/edition5/Edition5ImportRules.h"
#include "platform/JetReaderPlacePort.h"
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
    const bool asProgram = args.size() > 5 && args.at(5) == QLatin1String("as-program");
    if (asProgram)
        JetReaderPlacePort::install(nullptr);
    ProgramState::current().TodayDate = args.at(3).toInt();
    ProgramState::current().StringsDBPath = args.at(4);
    cTranslator::SetUserCopyPath(args.at(4) + QStringLiteral(".no-user-copy"));
    KillPoint::Arm();
    const auto outcome = asProgram ? Edition5ImportRules::ImportNow(args.at(2), {}, args.at(1))
                                   : Edition5ImportRules::RunAndReport(args.at(2), {}, args.at(1));
    KillPoint::Disarm();
    std::puts(outcome == Edition5ImportRules::Outcome::Completed ? "completed" : "failed");
    if (args.size() > 5 && args.at(5) == QLatin1String("again") && outcome != Edition5ImportRules::Outcome::Completed)
        std::puts(Edition5ImportRules::RunAndReport(args.at(2), {}, args.at(1)) == Edition5ImportRules::Outcome::Completed
                      ? "finally completed"
                      : "finally failed");
    for (const RecordedMessage& m : messages.messages)
        std::printf("%s\t%s\n", qPrintable(m.title),
                    qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 0;
}
