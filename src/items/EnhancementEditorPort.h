#pragma once
// The two enhancement editors as cEnhancement::Add and cEnhancement::Edit
// reach them: the question editor for a success question, the creed and
// stimulant editor for the other kinds. The program installs the dialogs;
// tests install a script. On OK a dialog writes its entries into the item
// and stores it itself. Each call shows a fresh dialog modally and answers
// the dialog's own was-cancelled flag as read after it closed: both dialogs
// start it true and clear it only once OK has stored the item, so Cancel,
// Escape, the close box and a store that did not happen all report a
// cancellation.

#include "platform/Port.h"
#include "schema/ItemTypes.h"

class cEnhancement;

class EnhancementEditorPort : public Port<EnhancementEditorPort> {
public:
    virtual ~EnhancementEditorPort() = default;
    // showAnswers opens the question editor on its answers rather than on
    // the question. Answers whether the dialog was cancelled.
    virtual bool ShowQuestionEditor(cEnhancement& item, EditorMode mode, bool showAnswers) = 0;
    virtual bool ShowEnhancementEditor(cEnhancement& item, EditorMode mode) = 0;
};
