// The child process of the import file's kill-point tests: runs one file
// operation on an import file, counted (and killed) by the kill-point
// library between Arm and Disarm.
//   create <file>   creates it (Ann Lee, no password)
//   create-again <file>  creates it, then, unarmed, creates it once more
//                   under the same name; says for each "made" or "not made"
//                   and the title of each box it showed, a line each
//   upgrade <file>  the field upgrade an opening runs
//   save <file>     opens it (not counted), then stores new properties
//   close <file>    opens it (not counted), then closes it with compaction
//   properties <file>  opens it (not counted), then the properties
//                   dialog's OK over new entries: names, both passwords,
//                   the read-only mark
//   copy <file> <routine> <key>  the success tree's node of the key dropped
//                   onto the import tree's root: its branch copied in
// Says "done" and exits 0 when the operation ran to its end; 2 on a wrong
// call or when the file did not open.
#include "import/ImportOptionsEntry.h"
#include "import/cImportFile.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"
#include "tree/TreeDrop.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args.at(1);
    const QString path = args.at(2);
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(path + QStringLiteral(".no-user-copy"));
    ProgramState::current().TodayDate = Days::Make(2028, 2, 29);
    cImportFile& file = cImportFile::instance();
    file.Clear();

    if (mode == QLatin1String("create")) {
        KillPoint::Arm();
        const bool made = file.CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QString(),
                                         QString(), QString());
        KillPoint::Disarm();
        if (!made)
            return 2;
    } else if (mode == QLatin1String("create-again")) {
        ScriptedMessagePort boxes;
        const auto create = [&](const char* which) {
            boxes.clear();
            const bool made = file.CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QString(),
                                             QString(), QString());
            std::printf("%s %s\n", which, made ? "made" : "not made");
            for (const RecordedMessage& box : boxes.messages)
                std::printf("box %s\n", qPrintable(box.title));
        };
        KillPoint::Arm();
        create("first");
        KillPoint::Disarm();
        create("again");
    } else if (mode == QLatin1String("upgrade")) {
        file.SetFileName(path);
        KillPoint::Arm();
        file.UpdateDb();
        KillPoint::Disarm();
    } else if (mode == QLatin1String("save")) {
        if (!file.OpenThisFile(path, false))
            return 2;
        file.FirstName = QStringLiteral("Bea");
        file.Company = QStringLiteral("New Company");
        KillPoint::Arm();
        const bool saved = file.Save();
        KillPoint::Disarm();
        if (!saved)
            return 2;
    } else if (mode == QLatin1String("properties")) {
        if (!file.OpenThisFile(path, false))
            return 2;
        ImportOptionsEntry entry = ImportOptionsEntry::Of(file);
        entry.FirstName = QStringLiteral("Bea");
        entry.Company = QStringLiteral("New Company");
        entry.Password = entry.Verify = QStringLiteral("Open1");
        entry.SettingsPassword = entry.SettingsVerify = QStringLiteral("Guard1");
        entry.IsReadOnly = !file.IsReadOnly;
        KillPoint::Arm();
        const bool stored = entry.Store(file);
        KillPoint::Disarm();
        if (!stored)
            return 2;
    } else if (mode == QLatin1String("close")) {
        if (!file.OpenThisFile(path, false))
            return 2;
        KillPoint::Arm();
        file.CloseFile();
        KillPoint::Disarm();
    } else if (mode == QLatin1String("copy") && args.size() == 5) {
        const QString key = args.at(4);
        const TreeDrop::Decision decision =
            TreeDrop::Decide(TreeDrop::ImportTree, TreeDrop::SuccessTree, key, QStringLiteral("z0"));
        KillPoint::Arm();
        TreeDrop::Run(decision, key, path, args.at(3));
        KillPoint::Disarm();
    } else {
        return 2;
    }
    std::puts("done");
    return 0;
}
