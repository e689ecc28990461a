#include "import/ImportSamples.h"

#include "platform/PrivateCreation.h"
#include "services/Goal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ImportSamples {

QString InstalledFolder()
{
    return Goal::GetAppPath() + QStringLiteral("samples/");
}

QStringList CopyMissing(const QString& theInstalledFolder, const QString& theImportFolder)
{
    QStringList copied;
    const QDir from(theInstalledFolder);
    const QDir to(theImportFolder);
    if (!from.exists() || !PrivateCreation::MakeFolder(theImportFolder))
        return copied;
    for (const QString& name : from.entryList({QStringLiteral("*.vts")}, QDir::Files, QDir::Name)) {
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target))
            continue;
        // Copied under a work name and renamed, so the folder never holds a
        // part of a sample under its name.
        const QString work = target + QStringLiteral(".copy~");
        QFile::remove(work);
        // The installed copy may be read-only or readable by all; the user's
        // is the user's alone.
        if (!PrivateCreation::CopyFile(from.filePath(name), work))
            continue;
        if (QFileInfo::exists(target) || !QFile::rename(work, target)) {
            QFile::remove(work);
            continue;
        }
        copied << name;
    }
    return copied;
}

} // namespace ImportSamples
