#pragma once
// The one place a dialog is run modally (DialogSupport::RunModal). The
// program runs it with QDialog::exec (QtModalDialogPort); tests drive the
// dialog through a script that never blocks.

#include "platform/Port.h"

class QDialog;

class ModalDialogPort : public Port<ModalDialogPort> {
public:
    virtual ~ModalDialogPort() = default;
    // Shows the dialog modally and answers its result code.
    virtual int Run(QDialog& dialog) = 0;
};
