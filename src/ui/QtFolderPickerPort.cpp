/*
 * Returns the chosen folder with a closing slash, or an empty string on cancel.
 */
#include "ui/QtFolderPickerPort.h"

#include "ui/FocusReturn.h"

#include <QApplication>
#include <QFileDialog>

QString QtFolderPickerPort::chooseFolder(const QString& prompt, const QString& startFolder)
{
    const FocusReturn back;
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), prompt, startFolder);
    if (folder.isEmpty())
        return QString();
    // "/home" becomes "/home/", while the root "/" stays as it is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
