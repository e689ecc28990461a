#pragma once
// The colour coding of the open routine's items: every item in its own
// colour, or one colour per state in the kinds of window switched on. OK
// stores exactly the ten colour preferences; Cancel, Escape and the close
// box change nothing. The caller reads pubWasCancelled.

#include <QDialog>

class ColorButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmColorSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmColorSettings(QWidget* parent = nullptr);

    // Runs the dialog modally; answers whether it was confirmed.
    static bool Run();

    bool pubWasCancelled = true;

    // The state colours and their switches are enabled with the
    // date-sensitive style; the archived colour always is.
    void UpdateControls();

    void reject() override;

    static const char* const HelpTopic;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QGroupBox* fraColor = nullptr;
    QRadioButton* rdoUserDefine = nullptr;
    QRadioButton* rdoDateSensitive = nullptr;
    QLabel* lblCurrent = nullptr;
    QLabel* lblCompleted = nullptr;
    QLabel* lblNotCompleted = nullptr;
    QLabel* lblPastDue = nullptr;
    QLabel* lblArchived = nullptr;
    ColorButton* btnCurrentColor = nullptr;
    ColorButton* btnCompletedColor = nullptr;
    ColorButton* btnNotCompletedColor = nullptr;
    ColorButton* btnPastDueColor = nullptr;
    ColorButton* btnArchivedColor = nullptr;
    QLabel* lblUseIn = nullptr;
    QCheckBox* chkTree = nullptr;
    QCheckBox* chkReports = nullptr;
    QCheckBox* chkCalendar = nullptr;
    QCheckBox* chkListView = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Load();
    void Confirm();
};
