#pragma once
// A modal-dialog port for pictures programs: each dialog a command runs is
// shown, pictured under the name set in `next` (or "unexpected" when none
// was set) and cancelled.

#include "testsupport/ui/ShotFolder.h"
#include "ui/ModalDialogPort.h"

class PicturingModal : public ModalDialogPort {
public:
    explicit PicturingModal(ShotFolder& shots) : m_shots(shots) {}

    int Run(QDialog& dialog) override;

    QString next;     // the next dialog's picture name
    int opened = 0;   // how many dialogs were run

private:
    ShotFolder& m_shots;
};
