#include "services/ui/DialogSupport.h"

#include <QDialog>
#include <QMdiSubWindow>

namespace DialogSupport {

namespace {

ModalRunner& runnerInForce()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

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
    if (const ModalRunner& runner = runnerInForce())
        return runner(dialog);
    return dialog.exec();
}

ModalRunner SetModalRunner(ModalRunner runner)
{
    ModalRunner previous = std::move(runnerInForce());
    runnerInForce() = std::move(runner);
    return previous;
}

void CloseWindow(QWidget& widget)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget.parentWidget()))
        sub->close();
    else
        widget.close();
}

} // namespace DialogSupport
