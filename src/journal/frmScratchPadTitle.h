#pragma once
// The page-title dialog of the scratch pad: titles a new page (mode Add) or
// retitles the shown one (mode Edit) and stores it before it closes. The
// rules live in NamingDialogRules; cScratchPad::Add and Edit reach the
// dialog through ScratchPadTitlePort.

#include "journal/cScratchPad.h"
#include "journal/ui/NamingDialog.h"

class frmScratchPadTitle : public NamingDialogOver<cScratchPad> {
    Q_OBJECT
public:
    // Shows the page's title in the box and marks the page cancelled until
    // a confirmed store.
    frmScratchPadTitle(cScratchPad& page, EditorMode mode, QWidget* parent = nullptr);

    cScratchPad& pubScratchPad;
    EditorMode pubMode;

    QLabel* lblTitle = nullptr;
    QLineEdit* txtTitle = nullptr;
};

// Makes frmScratchPadTitle the program's page-title dialog.
void InstallScratchPadTitleDialog();
