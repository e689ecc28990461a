#pragma once
// The new-routine window: asks for the user's names, the routine's name and
// an optional password typed twice, refuses incomplete or conflicting
// entries with a message, and hands the entries to cRoutine::CreateNew.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmRtnSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmRtnSetup(QWidget* parent = nullptr);

    // The checks of OK, in the order they run; the first that fails is the
    // one reported.
    enum class Check {
        Passed,
        NoFirstName,
        NoLastName,
        NoRoutineName,
        InvalidRoutineName,  // cannot be a file name inside the files folder
        NameTooLong,         // the file, or a work or backup file made from it, would pass the limit on a name
        NameAlreadyExists,
        VerifyPassword,
    };
    struct Entries {
        QString first, last, routineName, password, verify;
    };
    struct Outcome {
        Check check = Check::Passed;
        QString filename;  // the new routine's path, once the name is valid
    };
    // The checks over the entries as typed, with the routine files folder
    // (ending in "/"). A box of blanks counts as empty.
    static Outcome Validate(const Entries& entries, const QString& filesFolder);
    // Whether a routine name (without blanks around it) can name a file of
    // the files folder: no "/", NUL or control character, no leading point.
    static bool IsValidRoutineName(const QString& name);
    // The name rules alone, for a new file of the folder (ending in "/")
    // with the extension (".vtr"): a blank name, one that cannot name a
    // file of the folder, one too long, one taken; the path once the name
    // is valid. The new import file's name follows them too.
    static Outcome CheckFileName(const QString& typedName, const QString& folder, const QString& extension);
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
