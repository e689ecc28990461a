#pragma once
// The create-import-file window: asks for the new import file's name, its
// author, company, copyright, an optional password typed twice and notes;
// refuses a name the import-files folder cannot take or already holds and
// a verification that differs, each with a message; and hands the entries
// to cImportFile::CreateNew, which makes the file and opens it.

#include "services/cWindow.h"
#include "ui/WindowRegistration.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmImpSetup : public QDialog, public cWindowClient {
    Q_OBJECT
public:
    static constexpr char kHelpTopic[] = "Vantrel6/What_is_an_Import_File_.htm";

    explicit frmImpSetup(QWidget* parent = nullptr);
    ~frmImpSetup() override;

    // Shows the window among the main window's child windows, without
    // waiting for it; an open one is brought forward.
    static void ShowWindow();

    // The checks of OK, in the order they run.
    enum class Check { Passed, NoFilename, InvalidFilename, NameTooLong, NameAlreadyExists, VerifyPassword };
    struct Outcome {
        Check check = Check::Passed;
        QString filename;  // the new file's path, once the name is valid
    };
    // The checks over the name and the two password boxes as typed, with
    // the import-files folder (ending in "/").
    static Outcome Validate(const QString& name, const QString& password, const QString& verify,
                            const QString& importFolder);

    // OK: the checks, then the creation, which closes the dialog unless no
    // file was made (the entries stay to try again); Cancel: closes,
    // creating nothing.
    void OK();
    void Cancel();

    // The window registry's view: no redraw.
    bool HasRedraw() const override { return false; }
    void Unload() override { m_registration.Unload(); }

    QString pubFilename;

    QWidget* picBack;
    QLabel* lblTitle;
    QLabel* lblFilename;
    QLineEdit* txtFilename;
    QLabel* lblFirst;
    QLineEdit* txtFirstName;
    QLabel* lblLast;
    QLineEdit* txtLastName;
    QLabel* lblCompany;
    QLineEdit* txtCompany;
    QLabel* lblCopyrightInfo;
    QLineEdit* txtCopyrightInfo;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QLabel* lblVerify;
    QLineEdit* txtVerify;
    QLabel* lblNotes;
    QPlainTextEdit* txtNotes;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLabel* lblCopyright;

protected:
    void changeEvent(QEvent* event) override;

private:
    WindowRegistration m_registration{*this, *this};
};
