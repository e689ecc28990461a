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
    const QString& help = Goal::HelpFilePath;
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
    ShellPort::current().openUrl(QUrl::fromLocalFile(page));
}

} // namespace HelpTopics
