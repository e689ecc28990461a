/*
 * Hands the URL to the desktop and returns Qt's success flag.
 */
#include "ui/QtShellPort.h"

#include <QDesktopServices>

bool QtShellPort::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
