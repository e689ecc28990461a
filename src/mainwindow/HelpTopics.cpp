/*
 * Turns a help topic's relative path into a page under the "help" folder and hands it to the
 * shell, or tells the user when there is no such file.
 */
#include "mainwindow/HelpTopics.h"

#include "platform/ShellPort.h"
#include "services/Goal.h"
#include "services/modFuncs.h"

#include <QFileInfo>
#include <QUrl>

namespace HelpTopics {

QString PagePath(const QString& topic)
{
    // Either folder must end in a slash, as "help/" is appended directly.
    const QString folder = Goal::HelpFilePath.isEmpty() ? Goal::GetAppPath()
                                                        : QFileInfo(Goal::HelpFilePath).absolutePath() + QLatin1Char('/');
    return folder + QStringLiteral("help/") + topic;
}

void Show(const QString& topic)
{
    const QString page = PagePath(topic);
    if (!QFileInfo(page).isFile()) {
        modFuncs::ShowInfoMessage(QStringLiteral("The help page \"%1\" could not be found.").arg(topic),
                                  QStringLiteral("Help"));
        return;
    }
    ShellPort::current().openUrl(QUrl::fromLocalFile(page));
}

} // namespace HelpTopics
