#pragma once
// The sample import files that install with the program (read-only, beside
// it) and the user's copies of them in the import-files folder, where the
// coach's sample buttons and the routine manager find them.

#include <QString>
#include <QStringList>

namespace ImportSamples {

// The folder the program's samples install in.
QString InstalledFolder();
// Copies each sample of the installed folder that the import-files folder
// lacks into it; a file there of a sample's name, whatever it holds, is
// never replaced. Answers the names copied. A copy that fails leaves no
// part of a file behind.
QStringList CopyMissing(const QString& theInstalledFolder, const QString& theImportFolder);

} // namespace ImportSamples
