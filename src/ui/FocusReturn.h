#pragma once
// The focus back in the window the user was in when a dialog of theirs
// closes. Many window managers leave the focus nowhere when a dialog goes
// (on the desktop's root, where no key reaches the program) once a second
// dialog has come and gone over the same window; the program asks for the
// window back itself, so a key after any dialog reaches the window that
// opened it.
//
//   FocusReturn back;      // before the dialog is shown
//   dialog.exec();         // the window comes back when `back` goes

#include <QPointer>
#include <QWidget>

class FocusReturn {
public:
    // The window active now; without one, the window of `parent` (the
    // dialog's parent), when given.
    explicit FocusReturn(QWidget* parent = nullptr);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};
