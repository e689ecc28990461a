#pragma once
// The import file properties dialog: the open import file's author,
// company, copyright, password, settings password, read-only mark and
// notes, edited and stored together by OK. The rules (what the boxes open
// with, OK's checks and the store) are ImportOptionsEntry's; the dialog
// wires its controls to them. Edit > Preferences and the root's pop-up
// open it, after the file's settings password, when the selection lies in
// the import file.

#include "import/ImportOptionsEntry.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmImportOptions : public QDialog {
    Q_OBJECT
public:
    static constexpr char kHelpTopic[] = "Vantrel6/Securing_Data_in_Import_File.htm";

    explicit frmImportOptions(QWidget* parent = nullptr);

    // True from loading until OK has stored the entries.
    bool pubWasCancelled = true;

    // Fills the dialog from the open import file (cImportFile).
    void Load();
    // The entries as the controls hold them now.
    ImportOptionsEntry Entry() const;
    // OK: the checks, each refusal with its message and the focus on the
    // field to mend; then the store. The dialog closes only once the file
    // holds the new properties.
    void OK();
    void ShowHelp();

    // Shows the dialog for the open import file; answers whether it was
    // confirmed.
    static bool Run();
    // Makes it the main window's import file properties dialog.
    static void InstallOpener();

    QFrame* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QFrame* picMain = nullptr;
    QLabel* lblFirst = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLabel* lblLast = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLabel* lblCompany = nullptr;
    QLineEdit* txtCompany = nullptr;
    QLabel* lblCopyright = nullptr;
    QLineEdit* txtCopyright = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkRemovePassword = nullptr;
    QLabel* lblVerify = nullptr;
    QLineEdit* txtVerify = nullptr;
    QLabel* lblSettingsPassword = nullptr;
    QLineEdit* txtSettingsPassword = nullptr;
    QCheckBox* chkRemoveSettingsPassword = nullptr;
    QLabel* lblSettingsVerify = nullptr;
    QLineEdit* txtSettingsVerify = nullptr;
    QLabel* lblReadOnly = nullptr;
    QCheckBox* chkReadOnly = nullptr;
    QLabel* lblNotes = nullptr;
    QPlainTextEdit* txtNotes = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A remove box ticked empties its pair and takes it out of use.
    static void RemoveTogglesPair(QCheckBox& remove, QLineEdit& password, QLineEdit& verify);
};
