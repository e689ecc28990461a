#include "testsupport/BuiltStrings.h"

#include <QFile>
#include <stdexcept>

QString BuiltStringsPath()
{
    return QStringLiteral(VANTREL_BUILD_DIR "/Vantrel2008.vtt");
}

QString CopyBuiltStrings(const QString& path)
{
    QFile::remove(path);
    if (!QFile::copy(BuiltStringsPath(), path))
        throw std::runtime_error("cannot copy the built strings database");
    // The build's file may be read-only; the copy is the test's to change.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}
