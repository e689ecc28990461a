#pragma once
// The page-title dialog as cScratchPad::Add and cScratchPad::Edit reach it:
// the program installs frmScratchPadTitle, tests a script. The dialog sets
// WasCancelled true as it opens; only a confirmation whose store succeeded
// sets it false, so Cancel, Escape and the close box count as cancelled.

#include "platform/Port.h"
#include "schema/ItemTypes.h"

class cScratchPad;

class ScratchPadTitlePort : public Port<ScratchPadTitlePort> {
public:
    virtual ~ScratchPadTitlePort() = default;
    // Shows the dialog modally on the page; returns when it has closed.
    virtual void Show(cScratchPad& page, EditorMode mode) = 0;
};
