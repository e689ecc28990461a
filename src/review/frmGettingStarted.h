#pragma once
// The getting-started wizard: a modal window that walks a new user through
// the program in 67 pages grouped in seven sections, started from a menu
// page. Four pages add sample objectives, creeds, questions and stimulants
// through the items' editors; one opens the support wizard. Set pubCurStep
// before Start; the main window always opens it on the menu.

#include "review/GettingStartedPages.h"
#include "ui/ListRefill.h"

#include <QDialog>

#include <array>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmGettingStarted : public QDialog {
    Q_OBJECT
public:
    explicit frmGettingStarted(QWidget* parent = nullptr);

    // 1 to 67 a tutorial page, 100 the menu.
    short pubCurStep = GettingStarted::kMenuPage;
    // The kind of sample the list panel shows (5, 6 or 7).
    qint32 pubCurList = 0;

    // Draws pubCurStep (the load handler's last step).
    void Start();
    void DrawStep();
    void LoadSampleObjs();
    void LoadChosenObjs();
    void LoadSamplesList();

    void NextPage();
    void PreviousPage();
    void OpenSection(size_t section);
    void AddObjective();
    void AddSampleEnhancement();
    void OpenSupportWizard();
    void ShowHelp();

    // The side picture shown, 1 to 8.
    int SidePicture() const { return m_sidePicture; }

    QLabel* picSide = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblContents = nullptr;
    QFrame* picTutorialMenu = nullptr;
    // btnIntroduction, btnAddObjs, btnSupport, btnAddCreeds,
    // btnAddQuestions, btnAddStimulants, btnWhatToDoDaily.
    std::array<QPushButton*, 7> menuButtons{};
    QFrame* picAddObjs = nullptr;
    QTreeWidget* ctSamples = nullptr;
    QPushButton* btnAddObj = nullptr;
    QTreeWidget* ctChosen = nullptr;
    QFrame* picList = nullptr;
    QTreeWidget* ctList = nullptr;
    QPushButton* btnAddSampleEnhancement = nullptr;
    QPushButton* btnSupportWizard = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowSidePicture(int number);
    // Fills "Your Major Goals"; answers whether the routine read whole.
    bool FillChosenObjs();
    int m_sidePicture = 0;
    // The routine's objectives, read again after a read that failed.
    ListRefill m_chosenObjs{*this, [this] { return FillChosenObjs(); }};
};

// Opens the wizard modally on its menu page and returns when it closes.
void ShowGettingStartedWizard();
// Makes the wizard the one a new routine and the coach open.
void InstallGettingStartedWizard();
