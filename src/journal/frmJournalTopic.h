#pragma once
// The topic dialog: names a new journal topic (mode Add) or renames one
// (mode Edit) and stores it before it closes. The rules live in
// NamingDialogRules; cJournalTopic::Add and Edit reach the dialog through
// JournalTopicEditorPort.

#include "journal/cJournalTopic.h"
#include "journal/ui/NamingDialog.h"

class frmJournalTopic : public NamingDialogOver<cJournalTopic> {
    Q_OBJECT
public:
    // Shows the topic's name in the box and marks the topic cancelled until
    // a confirmed store.
    frmJournalTopic(cJournalTopic& topic, EditorMode mode, QWidget* parent = nullptr);

    cJournalTopic& pubTopic;
    EditorMode pubMode;

    QLabel* lblTopic = nullptr;
    QLineEdit* txtTopic = nullptr;
};

// Makes frmJournalTopic the program's topic dialog.
void InstallJournalTopicDialog();
