#pragma once
// The new-routine window: asks for the user's names, the routine's name and
// an optional password typed twice, refuses incomplete or conflicting
// entries with a message, and hands the entries to cRoutine::CreateNew.

#include "routine/RoutineSetupRules.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmRtnSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmRtnSetup(QWidget* parent = nullptr);

    // The checks of OK (RoutineSetupRules).
    using Check = RoutineSetupRules::Check;
    using Entries = RoutineSetupRules::Entries;
    using Outcome = RoutineSetupRules::Outcome;
    static Outcome Validate(const Entries& entries, const QString& filesFolder)
    {
        return RoutineSetupRules::Validate(entries, filesFolder);
    }
    // OK: the checks, then the creation; Cancel: closes, creating nothing.
    void OK();
    void Cancel();

    // The full path of the routine to create, set by OK.
    QString pubFilename;

    QWidget* picBack;
    QLabel* lblTitle;
    QLabel* lblFirst;
    QLineEdit* txtFirstName;
    QLabel* lblLast;
    QLineEdit* txtLastName;
    QLabel* lblName;
    QLineEdit* txtRoutineName;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QLabel* lblVerify;
    QLineEdit* txtVerify;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLabel* lblFooter;
};
