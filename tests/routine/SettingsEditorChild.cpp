// The child process of the settings editor's failing-disk test: the
// settings read as a start reads them, the editor opened on them with five
// entries changed, and its OK pressed between the kill-point library's Arm
// and Disarm, so that a test can make the settings disk fail or fill midway.
//   SettingsEditorChild <settings folder> <strings database> <files folder typed>
// The entries typed: the files folder given, the external player on, and
// the goal, task and stimulant terms "Aim", "Job" and "Spur". Prints each
// message shown ("told", its title, its words with each line break as
// " | "), whether the editor closed ("closed" or "open"), what its boxes
// hold ("typed", value name, text) and what the program goes on with
// ("held", value name, text as stored); exits 0, or 2 on a wrong call.
#include "platform/SettingsStore.h"
#include "routine/cGlobalSettings.h"
#include "routine/frmGlobalSettings.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

void say(const QStringList& parts)
{
    std::printf("%s\n", qPrintable(parts.join(QLatin1Char('\t')).replace(QLatin1Char('\n'), QStringLiteral(" | "))));
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    StandInPorts ports;
    ScriptedMessagePort messages;
    SettingsStore::setFolder(args.at(1));
    ProgramState::current().StringsDBPath = args.at(2);
    cTranslator::SetUserCopyPath(args.at(2));

    cGlobalSettings settings;
    settings.LoadData();
    frmGlobalSettings dialog(settings);
    dialog.show();
    dialog.txtFilesFolder->setText(args.at(3));
    dialog.chkVideo->setChecked(true);
    dialog.txtTerms[1]->setText(QStringLiteral("Aim"));
    dialog.txtTerms[2]->setText(QStringLiteral("Job"));
    dialog.txtTerms[6]->setText(QStringLiteral("Spur"));
    // The strings database lies beside the program, not on the settings'
    // disk: held open before that disk fails.
    cTranslator().GetContents(QStringLiteral("cGlobalSettings.StoredList"));
    messages.clear();

    KillPoint::Arm();
    dialog.btnOK->click();
    KillPoint::Disarm();

    for (const RecordedMessage& m : messages.messages)
        say({QStringLiteral("told"), m.title, m.prompt});
    say({dialog.isVisible() ? QStringLiteral("open") : QStringLiteral("closed")});
    const QString typed[][2] = {
        {QStringLiteral("Files Folder"), dialog.txtFilesFolder->text()},
        {QStringLiteral("Use External Video Player"), yesNo(dialog.chkVideo->isChecked())},
        {QStringLiteral("Goal Term"), dialog.txtTerms[1]->text()},
        {QStringLiteral("Task Term"), dialog.txtTerms[2]->text()},
        {QStringLiteral("Stimulant Term"), dialog.txtTerms[6]->text()},
    };
    for (const auto& [name, text] : typed)
        say({QStringLiteral("typed"), name, text});
    const QString held[][2] = {
        {QStringLiteral("Files Folder"), settings.FilesFolder},
        {QStringLiteral("Use External Video Player"), yesNo(settings.UseExternalVideoPlayer)},
        {QStringLiteral("Goal Term"), settings.GoalTerm},
        {QStringLiteral("Task Term"), settings.TaskTerm},
        {QStringLiteral("Stimulant Term"), settings.StimulantTerm},
    };
    for (const auto& [name, text] : held)
        say({QStringLiteral("held"), name, text});
    return 0;
}
