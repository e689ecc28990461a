#pragma once
// The look of a window's button bar: a white strip across the top of the
// window with a raised edge, as the viewers, editors and graph windows show;
// and the order of a dialog's buttons on it.

class QFrame;
class QPushButton;
class QWidget;

void StyleAsButtonBar(QFrame& bar);

// Lays out a dialog's bar: its default button (OK, Print), which Enter
// presses, and second (Cancel) from the left, last (Help, Setup) at the
// right end. Only the default button answers Enter; Escape stays with the
// dialog.
void LayOutDialogButtons(QWidget& bar, QPushButton& defaultButton, QPushButton& second, QPushButton& last);
