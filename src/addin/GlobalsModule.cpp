#include "addin/GlobalsModule.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace GlobalsModule {

std::shared_ptr<desktop::IDesktopApplication> DesktopApp;
QString HandheldUserName;
std::unique_ptr<ExchangeFile> ExchangeConnection;

desktop::IDesktopApplication& Host()
{
    if (!DesktopApp)
        throw desktop::DesktopError(0x8000FFFFu, QStringLiteral("The add-in has not been initialised."));
    return *DesktopApp;
}

QString ProgramFilesFolder()
{
    // The program's settings file, in place of its registry key; opened
    // for reading only, so nothing is ever written to it from here.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestova"),
                             QStringLiteral("Vantrel 6.5"));
    const QString folder = settings.value(QStringLiteral("Folders/Files Folder")).toString();
    // "default" stands for the program's own choice, which only it knows.
    if (folder.isEmpty() || folder == QLatin1String("default") || !QFileInfo(folder).isDir())
        return QString();
    return folder;
}

QString SelectExchangeDatabase()
{
    QString chosen;
    Trapped(
        [&] {
            desktop::OpenFileRequest request;
            request.Title = QStringLiteral("Select ") + HandheldUserName + QStringLiteral("'s Vantrel file...");
            request.FilterName = QStringLiteral("Vantrel Files(*.vtp)");
            request.FilterPattern = QStringLiteral("*.vtp");
            request.InitialFolder = ProgramFilesFolder();
            chosen = Host().OpenFileDialog(request);
            // The path ends at its first NUL, should the dialog leave any.
            if (const qsizetype nul = chosen.indexOf(QChar(0)); nul >= 0)
                chosen.truncate(nul);
        },
        [&](const desktop::DesktopError& failure) {
            ShowFailure(failure);
            chosen.clear();
        });
    return chosen;
}

bool OpenExchangeConnection(const QString& path)
{
    ExchangeConnection = std::make_unique<ExchangeFile>();
    Trapped([&] { ExchangeConnection->Open(path); }, [](const desktop::DesktopError& failure) { ShowFailure(failure); });
    return ExchangeConnection->IsOpen();
}

void ShowMessage(const QString& text, desktop::MessageIcon icon)
{
    // A box the host cannot show leaves nowhere to report that to; the
    // caller goes on as if the user had read it.
    try {
        Host().ShowMessage(text, kAppTitle, icon);
    } catch (const std::exception&) {
    }
}

void ShowFailure(const desktop::DesktopError& failure)
{
    // The exchange file's failures are told in words; the engine's code
    // means nothing to the user.
    if (dynamic_cast<const ExchangeFileError*>(&failure)) {
        ShowMessage(failure.description(), desktop::MessageIcon::Critical);
        return;
    }
    ShowMessage(QString::number(qint32(failure.code())) + QLatin1Char(' ') + failure.description(),
                desktop::MessageIcon::Critical);
}

void ShowErrorOccurred(const desktop::DesktopError& failure)
{
    ShowMessage(QStringLiteral("An error occurred: ") + failure.description(), desktop::MessageIcon::Critical);
}

} // namespace GlobalsModule
