#pragma once
// The priority dialog: one list of the priorities of a routine or import
// file, with the item's current one selected. OK and Cancel only hide it;
// modFuncs::SelectPriority reads pubWasCancelled and pubPriorityId.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmPriority : public QDialog {
    Q_OBJECT
public:
    // Lists the priorities of the file and selects the entry of the id
    // (none when the id is not in the list).
    frmPriority(const QString& filename, qint32 priorityId, QWidget* parent = nullptr);

    QString pubFilename;
    qint32 pubPriorityId = 0;
    // True until OK; Cancel, Escape and the close box leave it true.
    bool pubWasCancelled = true;

    QGroupBox* fraPriority = nullptr;
    QLabel* lblPriority = nullptr;
    QComboBox* cboPriority = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    void accept() override;
    void reject() override;
};

// Makes frmPriority the program's priority dialog.
void InstallPriorityDialog();
