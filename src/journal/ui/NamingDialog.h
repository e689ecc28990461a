#pragma once
// The shape the journal's topic dialog and the scratch pad's page-title
// dialog share: a white button bar (OK, Cancel, Help) over a panel that holds
// one labelled box for a name. OK hands the box's text to the dialog's own
// confirmation and closes only when that stored it; Cancel, Escape and the
// close box close as cancelled. F1 and Help open the dialog's topic.

#include "journal/NamingDialogRules.h"

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class NamingDialog : public QDialog {
    Q_OBJECT
public:
    // What a dialog of this shape names for itself. The labels are literals:
    // the slots keep them.
    struct Setup {
        const char* okLabel;
        const char* cancelLabel;
        const char* helpLabel;
        const char* keyLabel;
        QString caption;
        QString label;
        QString helpTopic;
        int boxLength = 0;
        int widthTwips = 0;
    };

    QFrame* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QFrame* picContainer = nullptr;

    void accept() override;
    void reject() override;

protected:
    NamingDialog(const Setup& setup, QWidget* parent);

    // Stores what the box holds; the rules say what the answer means.
    virtual NamingDialogRules::Confirmation Confirm(const QString& typed) = 0;
    // Records the outcome on the object the dialog names.
    virtual void SetCancelled(bool cancelled) = 0;

    void keyPressEvent(QKeyEvent* event) override;

    QLabel* m_label = nullptr;
    QLineEdit* m_box = nullptr;

private:
    void ShowHelp();
    QString m_helpTopic;
    const char* m_keyLabel;
};
