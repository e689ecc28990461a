/*
 * Shows messages and questions as modal Qt message boxes, translating icons, button sets and
 * answers between the port's enums and Qt's. Both calls block in exec() until the box is closed,
 * while a nested event loop keeps other events running. The active window becomes the parent; with
 * none active the box stands alone.
 */
#include "platform/ui/QtMessagePort.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    // Reached only by a value outside the cases above; without a default label the compiler can
    // warn about an enumerator left out.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}
} // namespace

void QtMessagePort::show(MsgIcon icon, const QString& prompt, const QString& title)
{
    QMessageBox box(toQt(icon), title, prompt, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

MsgAnswer QtMessagePort::ask(MsgIcon icon, const QString& prompt, const QString& title, MsgButtons buttons,
                             MsgAnswer defaultAnswer)
{
    QMessageBox::StandardButtons qtButtons;
    switch (buttons) {
    case MsgButtons::Ok: qtButtons = QMessageBox::Ok; break;
    case MsgButtons::OkCancel: qtButtons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: qtButtons = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::YesNoCancel: qtButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(toQt(icon), title, prompt, qtButtons, QApplication::activeWindow());
    // Qt ignores a default that is not among the box's buttons and then picks one itself.
    box.setDefaultButton(toQt(defaultAnswer));
    // With a single OK button Qt takes Escape as that button, so such a box answers Ok however it
    // is closed.
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
    }
    // Closing the box with Escape or its close button counts as Cancel where
    // offered, else as No.
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
}
