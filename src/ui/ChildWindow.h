#pragma once
// How a window shows itself: among the main window's child windows when the
// main window takes it (through its port), else on its own. Either way the
// window is deleted when it is closed and takes the focus.

class QWidget;

namespace ChildWindow {

// Shows the window, maximised or at the size it gave itself. The cursor
// goes to the field the window chose, else to the window.
void Show(QWidget& window, bool maximised = false);

} // namespace ChildWindow
