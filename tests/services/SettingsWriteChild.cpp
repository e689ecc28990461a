// The child process of the settings-write kill test: one setting written
// through the registry's own write, counted (and killed, or failed) by the
// kill-point library between Arm and Disarm.
//   SettingsWriteChild <settings folder> <value name> <text>
// stores the text under "Folders"; says "done" and exits 0 when it was
// stored, else prints the failure it was told and exits 2.
#include "platform/AppError.h"
#include "platform/SettingsStore.h"
#include "services/basRegistry.h"
#include "testsupport/KillPoint.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 3;
    SettingsStore::setFolder(args.at(1));
    QString told;
    KillPoint::Arm();
    try {
        basRegistry::SetRegistryString(QString::fromLatin1(basRegistry::ProgramKeyPath) + QStringLiteral("Folders"),
                                       args.at(2), args.at(3));
    } catch (const AppError& e) {
        told = e.description();
    }
    KillPoint::Disarm();
    if (!told.isEmpty()) {
        std::printf("%s\n", qPrintable(told));
        return 2;
    }
    std::printf("done\n");
    return 0;
}
