// The child process of the settings-write tests: settings written through
// the registry's own write, counted (and killed, or failed) by the
// kill-point library between Arm and Disarm.
//   SettingsWriteChild <settings folder> <value name> <text> [<count> <pause ms>]
// stores the text under "Folders"; with a count, stores that many values,
// "<value name> 1" holding "<text> 1" and so on, pausing between them, as a
// second copy of the program writing while the test's own does. Says "done"
// and exits 0 when every value was stored, else prints the failure it was
// told and exits 2.
#include "platform/AppError.h"
#include "platform/SettingsStore.h"
#include "services/basRegistry.h"
#include "testsupport/KillPoint.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 6)
        return 3;
    SettingsStore::setFolder(args.at(1));
    const QString section = QString::fromLatin1(basRegistry::ProgramKeyPath) + QStringLiteral("Folders");
    const bool many = args.size() == 6;
    const int count = many ? args.at(4).toInt() : 1;
    const int pause = many ? args.at(5).toInt() : 0;
    QString told;
    KillPoint::Arm();
    for (int i = 1; i <= count && told.isEmpty(); ++i) {
        if (i > 1)
            QThread::msleep(ulong(pause));
        const QString suffix = many ? QStringLiteral(" %1").arg(i) : QString();
        try {
            basRegistry::SetRegistryString(section, args.at(2) + suffix, args.at(3) + suffix);
        } catch (const AppError& e) {
            told = e.description();
        }
    }
    KillPoint::Disarm();
    if (!told.isEmpty()) {
        std::printf("%s\n", qPrintable(told));
        return 2;
    }
    std::printf("done\n");
    return 0;
}
