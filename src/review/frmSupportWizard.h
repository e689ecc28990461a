#pragma once
// The support wizard: a modal window that lists the active objectives and
// goals whose support falls short of their desired numbers, and on the
// support page of one of them adds a goal, a task or an appointment below
// it or changes it in the goal editor. Each confirmed change redraws every
// window and the page. Set pubId before showing it: 0 or less opens the
// list, a goal's Id that goal's support page.

#include "ui/ListRefill.h"

#include <QDialog>

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class frmSupportWizard : public QDialog {
    Q_OBJECT
public:
    explicit frmSupportWizard(QWidget* parent = nullptr);

    qint32 pubId = -1;
    // 1 the list page, 2 the support page.
    short pubCurStep = 1;

    // Chooses the first page from pubId and draws it (the load handler).
    void Start();
    void DrawStep();
    void LoadInsufficientList();

    void DevelopSupport();
    void AddGoal();
    void AddTask() { AddEvent(3); }
    void AddAppointment() { AddEvent(4); }
    void ModifySupport();
    void ReturnToList();
    void ShowHelp();

    QFrame* picSide = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblContents = nullptr;
    QFrame* picList = nullptr;
    QTreeWidget* ctList = nullptr;
    QPushButton* btnDevelopSupport = nullptr;
    QFrame* picSupport = nullptr;
    QLabel* lblGoalTitle = nullptr;
    QPlainTextEdit* txtGoal = nullptr;
    QLabel* lblDesiredGoal = nullptr;
    QLabel* lblDesiredGoalNumber = nullptr;
    QLabel* lblActualGoal = nullptr;
    QLabel* lblActualGoalNumber = nullptr;
    QPushButton* btnAddGoal = nullptr;
    QLabel* lblDesiredEvent = nullptr;
    QLabel* lblDesiredEventNumber = nullptr;
    QLabel* lblActualEvent = nullptr;
    QLabel* lblActualEventNumber = nullptr;
    QPushButton* btnAddTask = nullptr;
    QPushButton* btnAddAppointment = nullptr;
    QPushButton* btnModifySupport = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnReturnToList = nullptr;

    // Esc steps back: from a support page to the list, from the list out
    // of the wizard.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddEvent(short eventStyle);
    void Changed();
    // Fills the list page's list; answers whether the routine read whole.
    bool FillInsufficientList();
    // The list, read again after a read that failed.
    ListRefill m_insufficient{*this, [this] { return FillInsufficientList(); }};
};

// Opens the wizard modally on its list page.
void ShowSupportWizard();
// Makes the coach's support-structure step open the wizard.
void InstallSupportWizard();
