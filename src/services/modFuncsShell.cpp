// Documents and links handed to the desktop. No shell runs: links of the
// web and mail, and local files and folders that are not programs, go to
// the ShellPort (QDesktopServices); everything else is refused with a
// message, since opening it would run code the user did not choose.

#include "platform/ShellPort.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace modFuncs {

namespace {

// Results of the original shell call, which name the failure in the box.
enum ShellResult : int {
    ShellUnknown = 0,
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,
    ShellNoAssociation = 31,
    ShellSucceeded = 33,
    // Refusals of this program, beyond the shell's own results.
    ShellRefusedProgram = -100,
    ShellRefusedScheme = -101,
};

QString shellTitle()
{
    return QStringLiteral("Shell Operation Failure");
}

// "mailto:", "https://..." and the like; a plain path has no scheme.
QString schemeOf(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const auto match = scheme.match(text);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

bool isProgram(const QFileInfo& info)
{
    // A desktop entry starts the program it names when it is opened.
    return info.isFile()
           && (info.isExecutable() || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0);
}

int openLocal(const QString& file, const QString& folder)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return ShellPathNotFound;
    if (file.isEmpty())
        return ShellFileNotFound;
    const QDir base = folder.isEmpty() ? QDir::current() : QDir(folder);
    const QFileInfo info(base.absoluteFilePath(file));
    if (!info.exists())
        return ShellFileNotFound;
    if (isProgram(info))
        return ShellRefusedProgram;
    if (!info.isReadable())
        return ShellAccessDenied;
    return ShellPort::current().openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? ShellSucceeded
                                                                                       : ShellNoAssociation;
}

int openLink(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return ShellRefusedScheme;
    return ShellPort::current().openUrl(url) ? ShellSucceeded : ShellNoAssociation;
}

int open(const QString& file, const QString& folder)
{
    const QString scheme = schemeOf(file);
    if (scheme.isEmpty())
        return openLocal(file, folder);
    if (scheme == QLatin1String("file")) {
        const QUrl url(file);
        return url.isLocalFile() ? openLocal(url.toLocalFile(), QString()) : ShellRefusedScheme;
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return openLink(file);
    return ShellRefusedScheme;
}

} // namespace

QString ShellFailureText(int result, const QString& file, const QString& folder)
{
    switch (result) {
    case 2: return QStringLiteral("File ' ") + file.toUpper() + QStringLiteral(" ' not found.");
    case 3: return QStringLiteral("Path ' ") + folder.toUpper() + QStringLiteral(" ' not found.");
    case 5: return QStringLiteral("Access denied.");
    case 8: return QStringLiteral("Out of Memory.");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image.");
    case 26: return QStringLiteral("A sharing violation occurred.");
    case 27: return QStringLiteral("Incomplete or invalid file association.");
    case 28: return QStringLiteral("DDE Time out.");
    case 29: return QStringLiteral("DDE transaction failed.");
    case 30: return QStringLiteral("DDE busy.");
    case 31: return QStringLiteral("File ' ") + file.toUpper() + QStringLiteral(" ' is not associated with any program.");
    case 32: return QStringLiteral("DLL not found.");
    case ShellRefusedProgram:
        return QStringLiteral("File ' ") + file + QStringLiteral(" ' is a program. Programs are not started from here.");
    case ShellRefusedScheme:
        return QStringLiteral("' ") + file
               + QStringLiteral(" ' cannot be opened. Only web and mail links and documents can be opened.");
    default: return QStringLiteral("Unknown error.");
    }
}

void OpenDocument(const QString& path)
{
    RunShellCommand(ShellOpen, path, QString(), SW_SHOWNORMAL, QString());
}

void RunShellCommand(int verb, const QString& file, const QString& folder, int /*showCommand*/,
                     const QString& /*parameters*/)
{
    // The desktop offers no print verb; like an unknown verb it runs nothing.
    const int result = verb == ShellOpen ? open(file, folder) : int(ShellUnknown);
    if (result > 32)
        return;
    try {
        ShowInfoMessage(ShellFailureText(result, file, folder), shellTitle());
    } catch (...) {
        // The box is the only report; a failing box is passed over.
    }
}

} // namespace modFuncs
