/*
 * Blocks in the dialog's own event loop and returns its result code.
 */
#include "ui/QtModalDialogPort.h"

#include <QDialog>

int QtModalDialogPort::Run(QDialog& dialog)
{
    return dialog.exec();
}
