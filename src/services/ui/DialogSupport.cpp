/*
 * Trims text, runs dialogs through the current ModalDialogPort and closes widgets, framed or not.
 */
#include "services/ui/DialogSupport.h"

#include "ui/ModalDialogPort.h"

#include <QDialog>
#include <QMdiSubWindow>

namespace DialogSupport {


QString TrimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

int RunModal(QDialog& dialog)
{
    return ModalDialogPort::current().Run(dialog);
}

void CloseWindow(QWidget& widget)
{
    // A QMdiSubWindow closes its inner widget first and stays open if that refuses; without such a
    // parent the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget.parentWidget()))
        sub->close();
    else
        widget.close();
}

} // namespace DialogSupport
