#include "services/HelpTopics.h"

#include "platform/ShellPort.h"
#include "services/Goal.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpTopics {

QString PagePath(const QString& topic)
{
    const QString& help = ProgramState::current().HelpFilePath;
    if (help.isEmpty())
        return Goal::GetAppPath() + QStringLiteral("help/") + topic;
    // The help folder itself, or a file beside it (the program's older
    // setting named the compiled help file there).
    if (help.endsWith(QLatin1Char('/')) || QFileInfo(help).isDir())
        return QDir(help).filePath(topic);
    return QFileInfo(help).absolutePath() + QStringLiteral("/help/") + topic;
}

void Show(const QString& topic)
{
    const QString page = PagePath(topic);
    if (!QFileInfo(page).isFile()) {
        modFuncs::ShowInfoMessage(QStringLiteral("The help page \"%1\" could not be found.").arg(topic),
                                  QStringLiteral("Help"));
        return;
    }
    // No program to show the page: say so, naming the page's file, so the
    // user can open it another way.
    if (!ShellPort::current().openUrl(QUrl::fromLocalFile(page)))
        modFuncs::ShowInfoMessage(QStringLiteral("No program could be started to show the help page:\n%1")
                                      .arg(QDir::toNativeSeparators(page)),
                                  QStringLiteral("Help"));
}

} // namespace HelpTopics
