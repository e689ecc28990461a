#include "ui/DialogSupport.h"

#include "services/modFuncs.h"
#include "ui/ModalDialogPort.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>

namespace DialogSupport {


QString TrimSpaces(const QString& text)
{
    return modFuncs::TrimSpaces(text);
}

int RunModal(QDialog& dialog)
{
    return ModalDialogPort::current().Run(dialog);
}

QWidget* ActiveWindow()
{
    return QApplication::activeWindow();
}

void CloseWindow(QWidget& widget)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget.parentWidget()))
        sub->close();
    else
        widget.close();
}

} // namespace DialogSupport
