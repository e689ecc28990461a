#pragma once
// Dialogs run modally by QDialog::exec.

#include "ui/ModalDialogPort.h"

class QtModalDialogPort : public ModalDialogPort {
public:
    int Run(QDialog& dialog) override;
};
