// The child process of the settings start-up test: the steps of the
// program's start-up that read and write the settings (the values read, the
// folders they name made and the values written back, the routine to open
// at start-up read), run between the kill-point library's Arm and Disarm, so
// that a test can make one read of the settings file fail.
//   SettingsStartUpChild <settings folder>
// prints each message the steps showed ("told", its title and its words, a
// tab between), then the values they ended with ("value", name, text), and
// exits 0.
#include "platform/SettingsStore.h"
#include "routine/cGlobalSettings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 3;
    StandInPorts ports;
    ScriptedMessagePort messages;
    SettingsStore::setFolder(args.at(1));
    cGlobalSettings settings;
    KillPoint::Arm();
    settings.LoadData();
    settings.SetDefaultFolders();
    settings.LoadLoadOnStartUp();
    KillPoint::Disarm();
    for (const RecordedMessage& message : messages.messages)
        std::printf("told\t%s\t%s\n", qPrintable(message.title), qPrintable(message.prompt));
    const std::pair<const char*, QString> values[] = {
        {"Files Folder", settings.FilesFolder},
        {"Language", settings.UserLanguage},
        {"Goal Term", settings.GoalTerm},
        {"Last Routine", settings.LastRoutine},
        {"Load On StartUp", settings.LoadOnStartUp},
    };
    for (const auto& [name, text] : values)
        std::printf("value\t%s\t%s\n", name, qPrintable(text));
    return 0;
}
