#pragma once
// The password prompt "Enter Your Password": an entry page and a "Password
// Incorrect" page, three tries, Cancel refusing at any time. The rule lives
// in PasswordTries; this dialog shows its pages and feeds it the entry.

#include "routine/PasswordTries.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class frmPassword : public QDialog {
    Q_OBJECT
public:
    // theStored is the stored form of the password to compare with; the
    // dialog names the file it asks for.
    explicit frmPassword(const QString& theStored, const QString& theFileName = QString(), QWidget* parent = nullptr);

    // Shows the page of the rule's current step.
    void PrepareWizardStep();
    void OnOK();
    void OnCancel();

    bool pubIsPasswordGood() const { return m_tries.pubIsPasswordGood; }
    const PasswordTries& tries() const { return m_tries; }

    // Makes PasswordPromptPort ask with this dialog, shown modally.
    static void InstallAsPrompt();

    QLabel* Picture1 = nullptr;
    QStackedWidget* tabWizard = nullptr;
    QWidget* picPassword = nullptr;
    QWidget* picNoGood = nullptr;
    QLabel* lblPasswordTitle = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblPasswordMsg = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblIncorrectTitle = nullptr;
    QLabel* lblIncorrectMsg = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Closing by the window's close box, or Esc, answers as Cancel.
    void reject() override;

private:
    void translate();

    PasswordTries m_tries;
};
