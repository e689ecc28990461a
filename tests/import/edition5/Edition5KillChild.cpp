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
// With "other <routine B>" after them, a run told "perhaps" is followed,
// once the library stops failing, by the routine made unreadable (a folder
// in its place), a run into routine B ("other completed" or "other
// failed", and the boxes it showed), and the run into the first routine
// again ("first again completed" or "first again failed", and its boxes);
// then the first routine is put back.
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
#include <QDir>
#include <QFile>

#include <algorithm>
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
    if (args.size() == 7 && args.at(5) == QLatin1String("other")
        && std::any_of(messages.messages.cbegin(), messages.messages.cend(), [](const RecordedMessage& m) {
               return m.title == cTranslator().GetContents(QStringLiteral("frmVantrel5Import.MayBeImportedTitle"));
           })) {
        const QString first = args.at(1);
        const QString away = first + QStringLiteral(".away");
        if (!QFile::rename(first, away) || !QDir().mkdir(first))
            return 3;
        std::puts("then");
        const auto runInto = [&](const QString& routine, const char* name) {
            const int before = messages.count();
            const bool completed =
                Edition5ImportRules::RunAndReport(args.at(2), {}, routine) == Edition5ImportRules::Outcome::Completed;
            std::printf("%s %s, boxes %d\n", name, completed ? "completed" : "failed", messages.count() - before);
        };
        runInto(args.at(6), "other");
        runInto(first, "first again");
        QDir().rmdir(first);
        QFile::rename(away, first);
    }
    for (const RecordedMessage& m : messages.messages)
        std::printf("%s\t%s\n", qPrintable(m.title),
                    qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 0;
}
