#include "ui/ChildWindow.h"

#include "services/MainWindowPort.h"

#include <QWidget>

namespace ChildWindow {

void Show(QWidget& window, bool maximised)
{
    window.setAttribute(Qt::WA_DeleteOnClose);
    // The field the window gave the focus while it was hidden; asking the
    // window itself for the focus would take it away from that field.
    QWidget* first = window.focusWidget();
    MainWindowPort* main = MainWindowPort::installed();
    if (!main || !main->AdoptChildWindow(window, maximised)) {
        if (maximised)
            window.showMaximized();
        else
            window.show();
    }
    window.activateWindow();
    (first ? first : &window)->setFocus();
}

} // namespace ChildWindow
