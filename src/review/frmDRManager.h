#pragma once
// The daily-review manager: the user picks the AM, PM or weekend session
// and composes its steps from the reports a session may run. It works on
// the caller's session object: switching sessions loads them into it, and
// OK stores the steps of the session shown. OK and Cancel only hide it;
// cDRManager::ShowManager reads pubWasCancelled.

#include "ui/ListRefill.h"

#include <QDialog>
#include <vector>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class cDRManager;

class frmDRManager : public QDialog {
    Q_OBJECT
public:
    explicit frmDRManager(cDRManager& session, QWidget* parent = nullptr);

    cDRManager* pubDRManager = nullptr;
    // True until OK stores the steps; Cancel, Escape and the close box
    // leave it true.
    bool pubWasCancelled = true;
    QString pubTips;
    QString pubTipsAddStep;
    QString pubTipsDeleteStep;

    // The session shown: 1 AM, 2 PM, 3 weekend, 0 none.
    int ShownSession() const { return m_shown; }
    // Whether a session button shows its marked picture.
    static bool IsMarked(const QToolButton& button);
    // The report types of the selected list, top to bottom.
    std::vector<qint32> SelectedSteps() const;

    // Shows the session (1 to 3): loads it into the session object and
    // lists its stored steps; edits not confirmed are dropped.
    void SwitchSession(int sessionId);
    // The four edits of the selected list; nothing is stored before OK.
    void AddStep();
    void DeleteStep();
    void StepUp();
    void StepDown();
    void ShowHelp();

    QFrame* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QToolButton* btnAM = nullptr;
    QToolButton* btnPM = nullptr;
    QToolButton* btnWeekend = nullptr;
    QFrame* fraCoach = nullptr;
    QLabel* lblMessage = nullptr;
    QFrame* picContainer = nullptr;
    QLabel* lblHeader = nullptr;
    QTreeWidget* ctDRAvailable = nullptr;
    QTreeWidget* ctDRSelected = nullptr;
    QToolButton* btnAddStep = nullptr;
    QToolButton* btnDeleteStep = nullptr;
    QToolButton* btnStepUp = nullptr;
    QToolButton* btnStepDown = nullptr;

    // OK: stores the steps and closes, or beeps and stays open.
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadAvailableList();
    void LoadSelectedList();
    void DrawSessionButtons();
    void AppendStep(const QString& text, qint32 reportType);
    void ExchangeSteps(int row, int other);
    // Fills the session's steps; answers whether the routine read whole.
    bool FillSelectedList();

    int m_shown = 0;
    // The user has changed the steps shown since they were read: what the
    // user made is never replaced by a read again.
    bool m_selectedChanged = false;
    // The session's steps, read again after a read that failed.
    ListRefill m_selected{*this, [this] { return FillSelectedList(); }};
};

// Makes frmDRManager the program's daily-review manager (DRManagerPort).
void InstallDRManagerDialog();
