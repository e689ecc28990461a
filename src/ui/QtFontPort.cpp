/*
 * Lists the font families Qt's database knows, unfiltered.
 */
#include "ui/QtFontPort.h"

#include <QFontDatabase>

QStringList QtFontPort::families()
{
    return QFontDatabase::families();
}
