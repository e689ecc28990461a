#pragma once
// The restore dialog: lists the numbered backup copies of one routine,
// newest first, and puts the chosen one back in place of the routine. The
// caller sets pubFilename before showing it.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

class frmRestore : public QDialog {
    Q_OBJECT
public:
    explicit frmRestore(QWidget* parent = nullptr);

    // The routine whose copies are listed and restored.
    QString pubFilename;

    // Fills the list and the texts (the dialog's load); exec() runs it.
    void LoadBackups();
    // Restores the copy of the selected row; without a selection it does
    // nothing. The dialog stays open and the list as it was.
    void OnRestore();

    int exec() override;

    QTreeWidget* lsvBackup = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* lblNote = nullptr;
};
