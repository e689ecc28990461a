/*
 * Turns a routine's path into its exchange file's path by replacing the extension.
 */
#include "routine/ExchangeFileName.h"

#include "routine/basNBBackup.h"

QString ExchangeFileName(const QString& routineFile)
{
    return basNBBackup::ChangeFileExtension(routineFile, QStringLiteral("vtp"), true);
}
