#pragma once
// The text-entry dialog: asks for one line of text, here the key the
// string editor is to open. The caller sets the caption, shows it modally
// and reads bWasCancelled and txtText.

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmGetText : public QDialog {
    Q_OBJECT
public:
    explicit frmGetText(QWidget* parent = nullptr);

    // True unless the user confirmed a text that is more than blanks.
    bool bWasCancelled = true;

    QLineEdit* txtText;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // OK: a text of blanks only beeps and keeps the dialog open.
    void OK();
    void Cancel();
};
