#include "ui/QtFeedbackPort.h"

#include <QApplication>
#include <QGuiApplication>

void QtFeedbackPort::beep()
{
    QApplication::beep();
}

void QtFeedbackPort::setBusy(bool busy)
{
    // Nested long steps keep one override on Qt's stack.
    if (busy) {
        if (m_depth++ == 0)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_depth > 0) {
        if (--m_depth == 0)
            QGuiApplication::restoreOverrideCursor();
    }
}
