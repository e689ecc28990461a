// Files, folders and paths. Paths use "/"; the functions read the file
// system but keep nothing.

#include "platform/AppError.h"
#include "platform/PrivateCreation.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFileInfo>

namespace modFuncs {

QString GetFileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetFolderPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString(QLatin1String("")) : path.left(slash);
}

bool FileExists(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    // Taken literally: QFileInfo never expands "*" or "?".
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

bool FolderExists(const QString& path)
{
    return QFileInfo(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/')).isDir();
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

void MakePath(const QString& path)
{
    if (path.isEmpty())
        return;
    // The levels that exist are passed over; the rest are made the user's
    // alone: the program's folders hold routines and their copies.
    if (!PrivateCreation::MakeFolder(path))
        throw AppError(75, QStringLiteral("Path/File access error: the folder '%1' could not be created.").arg(path));
}

} // namespace modFuncs
