// The child process of the import actions' kill and full-disk tests: runs
// one user action between the routine and an import file, counted (and
// killed, or its writes refused) by the kill-point library between Arm and
// Disarm.
//   into-import <import> <routine> <key>   the success tree's node of the key
//                                          dropped onto the import tree's root
//   into-routine <import> <routine> <key>  the import tree's node of the key
//                                          dropped onto the success tree's root
//   create <import>                        the create dialog's OK (Ann Lee)
// A drop followed by "again" is dropped once more, as the user does after
// a message, once the library stops failing. A drop onto the success tree
// followed by "other <routine B>" and told "perhaps" is followed, once the
// library stops failing, by the routine made unreadable (a folder in its
// place), the same drop onto routine B's tree ("other" and the boxes it
// showed) and the drop onto the first routine again ("first again" and its
// boxes); then the first routine is put back.
// The import file is the open one, as while its window shows. Prints "done"
// when the action returned, then one line a message shown (title, a tab,
// the prompt on one line); exits 0, or 2 on a wrong call.
#include "import/cImportFile.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"
#include "tree/TreeDrop.h"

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
    if (args.size() < 3)
        return 2;
    const QString mode = args.at(1);
    const QString import = args.at(2);
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(import + QStringLiteral(".no-user-copy"));
    ProgramState::current().TodayDate = Days::Make(2028, 2, 29);
    cImportFile& file = cImportFile::instance();
    file.Clear();

    if (mode == QLatin1String("create") && args.size() == 3) {
        KillPoint::Arm();
        file.CreateNew(import, QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QString(), QString(),
                       QString());
        KillPoint::Disarm();
    } else if ((mode == QLatin1String("into-import") || mode == QLatin1String("into-routine"))
               && (args.size() == 5 || (args.size() == 6 && args.at(5) == QLatin1String("again"))
                   || (args.size() == 7 && args.at(5) == QLatin1String("other")))) {
        const QString routine = args.at(3);
        const QString key = args.at(4);
        file.SetFileName(import);
        const bool intoImport = mode == QLatin1String("into-import");
        const short tree = intoImport ? TreeDrop::ImportTree : TreeDrop::SuccessTree;
        const short origin = intoImport ? TreeDrop::SuccessTree : TreeDrop::ImportTree;
        const TreeDrop::Decision decision = TreeDrop::Decide(tree, origin, key, QStringLiteral("z0"));
        KillPoint::Arm();
        TreeDrop::Run(decision, key, intoImport ? import : routine, intoImport ? routine : import);
        KillPoint::Disarm();
        if (args.size() == 6 && !messages.messages.empty())
            TreeDrop::Run(decision, key, intoImport ? import : routine, intoImport ? routine : import);
        const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
        if (args.size() == 7 && !intoImport
            && std::any_of(messages.messages.cbegin(), messages.messages.cend(),
                           [&](const RecordedMessage& m) { return m.title == perhaps; })) {
            const QString away = routine + QStringLiteral(".away");
            if (!QFile::rename(routine, away) || !QDir().mkdir(routine))
                return 3;
            std::puts("then");
            const auto dropOnto = [&](const QString& onto, const char* name) {
                const int before = messages.count();
                TreeDrop::Run(decision, key, onto, import);
                std::printf("%s, boxes %d\n", name, messages.count() - before);
            };
            dropOnto(args.at(6), "other");
            dropOnto(routine, "first again");
            QDir().rmdir(routine);
            QFile::rename(away, routine);
        }
    } else {
        return 2;
    }
    std::puts("done");
    for (const RecordedMessage& m : messages.messages)
        std::printf("%s\t%s\n", qPrintable(m.title),
                    qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 0;
}
