// Documents and links handed to the desktop. No shell runs: links of the
// web and mail, and local files and folders that are not programs or
// scripts (judged on a link's target, by name and by content), go to the
// ShellPort (QDesktopServices); everything else is refused with a message,
// since opening it would run code the user did not choose.

#include "platform/ShellPort.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <iterator>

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

// Kinds of file that run code when the desktop opens them. Scripts and
// binaries are all kinds of "application/x-executable" (shell, Python,
// Perl, Ruby, AppImages...); the others name their own kind.
bool isProgramType(const QMimeType& type)
{
    static const char* const programs[] = {
        "application/x-executable",      "application/x-pie-executable", "application/x-desktop",
        "application/x-ms-dos-executable", "application/x-msdownload",   "application/x-msi",
        "application/x-java-archive",    "application/x-java-jnlp-file",
    };
    return std::any_of(std::begin(programs), std::end(programs),
                       [&type](const char* program) { return type.inherits(QLatin1String(program)); });
}

// "#!" makes any file a script of the interpreter it names, whatever the
// file is called.
bool startsWithInterpreterLine(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

// Whether opening the file would start a program. The desktop picks the
// program by the file's name or by its content, so both are judged, on the
// file itself: a link is judged by its target, never by its own name. A
// script runs through its interpreter whether or not it is marked
// executable, so that mark alone does not make a file safe.
bool isProgram(const QFileInfo& target)
{
    // Only a regular file is read: a pipe or a device would block the read.
    if (!target.isFile())
        return false;
    if (target.isExecutable())
        return true;
    const QMimeDatabase kinds;
    QList<QMimeType> candidates = kinds.mimeTypesForFileName(target.fileName());
    candidates << kinds.mimeTypeForFile(target, QMimeDatabase::MatchContent);
    return std::any_of(candidates.cbegin(), candidates.cend(), isProgramType)
           || startsWithInterpreterLine(target.filePath());
}

int openLocal(const QString& file, const QString& folder)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return ShellPathNotFound;
    if (file.isEmpty())
        return ShellFileNotFound;
    const QDir base = folder.isEmpty() ? QDir::current() : QDir(folder);
    const QFileInfo given(base.absoluteFilePath(file));
    // A dangling link does not exist either.
    if (!given.exists())
        return ShellFileNotFound;
    // What is judged is what is opened: the link's target, by its real path.
    const QFileInfo target(given.canonicalFilePath());
    if (isProgram(target))
        return ShellRefusedProgram;
    if (!target.isReadable())
        return ShellAccessDenied;
    return ShellPort::current().openUrl(QUrl::fromLocalFile(target.filePath())) ? ShellSucceeded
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
    case 2: return QStringLiteral("File ' ") + file + QStringLiteral(" ' not found.");
    case 3: return QStringLiteral("Path ' ") + folder + QStringLiteral(" ' not found.");
    case 5: return QStringLiteral("Access denied.");
    case 8: return QStringLiteral("Out of Memory.");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image.");
    case 26: return QStringLiteral("A sharing violation occurred.");
    case 27: return QStringLiteral("Incomplete or invalid file association.");
    case 28: return QStringLiteral("DDE Time out.");
    case 29: return QStringLiteral("DDE transaction failed.");
    case 30: return QStringLiteral("DDE busy.");
    case 31: return QStringLiteral("File ' ") + file + QStringLiteral(" ' is not associated with any program.");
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
