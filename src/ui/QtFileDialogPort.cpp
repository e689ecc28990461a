/*
 * Asks for one existing file and returns its folder and its name apart, or an empty ChosenFile on
 * cancel.
 */
#include "ui/QtFileDialogPort.h"

#include "ui/DialogSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

ChosenFile QtFileDialogPort::chooseFile(const QString& title, const QString& filter, const QString& startFolder)
{
    // A start folder that is missing, or is a file, is passed as an empty string.
    QFileDialog dialog(QApplication::activeWindow(), title, QFileInfo(startFolder).isDir() ? startFolder : QString(),
                       filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (DialogSupport::RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QFileInfo chosen(dialog.selectedFiles().first());
    return {chosen.absolutePath(), chosen.fileName()};
}

void InstallFileDialog()
{
    // Static, so the pointer given to install outlives this call.
    static QtFileDialogPort dialog;
    FileDialogPort::install(&dialog);
}
