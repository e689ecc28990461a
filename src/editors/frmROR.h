#pragma once
// The one-text dialog for a goal's resource, challenge or requirement: a
// frame holding the text box, OK and Cancel. The caller names the list
// (pubStyle 1 resource, 2 challenge, 3 requirement), puts an entry's old
// text into txtROR when editing, shows it modally and reads
// pubWasCancelled and txtROR.

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class frmROR : public QDialog {
    Q_OBJECT
public:
    // Captions the window and its frame by the style; any other style
    // keeps the designed captions ("ROR").
    frmROR(int style, int mode, QWidget* parent = nullptr);

    int pubStyle;
    int pubMode;  // 1 add, 2 edit; the dialog behaves alike in both
    bool pubWasCancelled = true;

    // The most characters the text box takes, the width of the column.
    static constexpr int MaxLength = 255;

    QGroupBox* fraROR;
    QPlainTextEdit* txtROR;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    QString text() const;
    void setText(const QString& text);

    // OK: a text of blanks only beeps and keeps the dialog open.
    void OK();
    // Cancel, Escape and the close box.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeepWithinLimit();
};
