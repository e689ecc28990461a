#pragma once
// The creed and stimulant editor: the modal dialog in which a success
// creed or a success stimulant is added or edited, behind cEnhancement::Add
// and cEnhancement::Edit. Its tabs show the item with its priority and
// colour, the daily reviews that include it, and its attachments. The
// controls and commands it shares with the question editor live in
// EnhancementDialog.

#include "editors/ui/EnhancementDialog.h"

class frmEnhancement : public EnhancementDialog {
    Q_OBJECT
public:
    // Loads the item into the dialog.
    frmEnhancement(cEnhancement& item, EditorMode mode, QWidget* parent = nullptr);

    // The routine's word for the item's kind; empty for another kind.
    QString pubTerm;

    QTabWidget*& tabEnhancement = tabs;
    QGroupBox*& fraEnhancement = fraItem;
    QPlainTextEdit*& txtEnhancement = txtItem;

private:
    void Load();
};

// Makes frmEnhancement and frmQuestion the program's enhancement editors.
void InstallEnhancementEditors();
