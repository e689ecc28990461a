#pragma once
// The preferences dialog: the open routine's preferences on nineteen
// pages, one shown at a time beside the property tree that lists them.
// The caller gives the page to open on (pubCurTab), runs the dialog
// modally and reads pubWasCancelled; Cancel, Escape and the close box
// leave the routine as it was.

#include "options/ObjectiveFilter.h"
#include "options/OptionsCommit.h"
#include "options/ui/ReportStyleCopy.h"

#include <QDialog>

#include <array>
#include <vector>

class ColorButton;
class cTranslator;
class DayDateEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ReportStyleGrid;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Loads every page from the open routine's preferences and shows the
    // page `curTab` (an OptionsPage).
    explicit frmOptions(short curTab = 1, QWidget* parent = nullptr);
    ~frmOptions() override;

    // Makes the dialog the main window's Preferences and PreferencesOnPage.
    static void InstallOpeners();
    // Runs the dialog modally on a page; answers whether it was confirmed.
    static bool Run(short page);

    short pubCurTab = 1;
    bool pubWasCancelled = true;

    // --- The frame
    void LoadPropertyTree();
    // Shows the page of pubCurTab with its title and coach text.
    void DrawTab();
    // The page box of a page (1 to 19).
    QWidget* PageBox(short page) const;
    // The help topic of the page shown.
    QString HelpTopic() const;

    // --- The coded lists of the start-up, appointment and time-frame pages
    void LoadStartUpWindowCombo();
    void LoadStartUpWindowContentsCombo();
    void LoadStartUpWindowContentsWithCalendar();
    void LoadStartUpWindowContentsWithReports();
    void LoadStartUpWindowContentsWithJournal();
    void LoadStartUpWindowContentsWithListView();
    void LoadStartUpWindowContentsWithScratchPad();
    void LoadTimeFrameCombo();
    void LoadTimeUnitsCombo();
    void LoadDateFormatCombo();
    void LoadObjectiveList();

    // --- The report styles of page 15: the working copy of the ten areas
    //     and the preview drawn from it.
    void LoadReportAreaCombo();
    void LoadBorderStyleCombo();
    void ShowCurrentFontSettings();
    void RedrawReport();
    // The area of a clicked preview cell (columns and rows from 1) becomes
    // the current one.
    void ReportCellClicked(int column, int row);
    // The font command on the current area.
    void ChooseFont();
    // The text of the DateData sample: today, "ddd. mmm. dd, yyyy".
    static QString SampleDate();

    qint32 pubCurArea = ReportStyles::Title;
    ReportStyleCopy pubStyles;

    // --- OK: the pages' values, checked, then stored with the objective
    //     ticks in one transaction.
    OptionsValues PageValues() const;
    void Confirm();
    void ResetTerminology();

    void reject() override;

    // The button bar.
    QWidget* picBtnBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    // The tree panel.
    QFrame* picTreePanel = nullptr;
    QLabel* lblTree = nullptr;
    QTreeWidget* tvwProperties = nullptr;
    // The property panel: the page's title, the coach box and the page area.
    QFrame* picPropertyPanel = nullptr;
    QLabel* lblProperty = nullptr;
    QWidget* picPropertyPage = nullptr;
    QFrame* shpCoach = nullptr;
    QLabel* lblCoach = nullptr;
    QStackedWidget* stkPages = nullptr;

    // Page 1: names.
    QLabel* lblFirst = nullptr;
    QLineEdit* txtFirst = nullptr;
    QLabel* lblLast = nullptr;
    QLineEdit* txtLast = nullptr;
    // Page 2: password.
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblVerify = nullptr;
    QLineEdit* txtVerify = nullptr;
    QCheckBox* chkRemovePassword = nullptr;
    // Page 3: start-up.
    QLabel* lblStartUpWindow = nullptr;
    QComboBox* cboStartUpWindow = nullptr;
    QLabel* lblStartUpWindowContents = nullptr;
    QComboBox* cboStartUpWindowContents = nullptr;
    // Page 4: numbers and dates.
    QLabel* lblDateFormat = nullptr;
    QComboBox* cboDateFormat = nullptr;
    QLabel* lblCurChar = nullptr;
    QLineEdit* txtCurChar = nullptr;
    QLabel* lblDecChar = nullptr;
    QLineEdit* txtDecChar = nullptr;
    QLabel* lblSepChar = nullptr;
    QLineEdit* txtSepChar = nullptr;
    // Page 5: terminology, in the order Objective, Goal, Task, Appointment,
    // Creed, Question, Stimulant.
    std::array<QLabel*, 7> lblTerms{};
    std::array<QLineEdit*, 7> txtTerms{};
    QPushButton* btnResetTerminology = nullptr;
    // Page 6 and 7: the success tree.
    QCheckBox* chkShowCompletedInTree = nullptr;
    QCheckBox* chkShowNotCompletedInTree = nullptr;
    QCheckBox* chkShowArchivedInTree = nullptr;
    QCheckBox* chkShowAppTasksInTree = nullptr;
    QCheckBox* chkUseLargeIconsInTree = nullptr;
    // Page 8: calendar.
    QCheckBox* chkShowBusyDays = nullptr;
    // Page 9: appointments.
    QLabel* lblCalStartTime = nullptr;
    QComboBox* cboCalStartTime = nullptr;
    QLabel* lblCalEndTime = nullptr;
    QComboBox* cboCalEndTime = nullptr;
    QLabel* lblStartTime = nullptr;
    QComboBox* cboStartTime = nullptr;
    QLabel* lblEndTime = nullptr;
    QComboBox* cboEndTime = nullptr;
    QLabel* lblCalendarTimeUnits = nullptr;
    QComboBox* cboTimeUnits = nullptr;
    QCheckBox* chkShowBusyBar = nullptr;
    QCheckBox* chkShow24Hour = nullptr;
    // Page 10: tasks.
    QCheckBox* chkShowTaskParent = nullptr;
    QCheckBox* chkShowTaskNotes = nullptr;
    QLabel* lblTaskNotesColor = nullptr;
    ColorButton* btnTaskNotesColor = nullptr;
    QLabel* lblNewTaskEndDate = nullptr;
    QRadioButton* rdoTaskCurrentViewDate = nullptr;
    QRadioButton* rdoTaskNoEndDate = nullptr;
    // Page 11: export.
    QRadioButton* rdoNoExport = nullptr;
    QRadioButton* rdoExportToOutlook = nullptr;
    QRadioButton* rdoExportToPalm = nullptr;
    QRadioButton* rdoExportToAct = nullptr;
    QPushButton* btnHowToOutlook = nullptr;
    QPushButton* btnHowToPalm = nullptr;
    QPushButton* btnHowToAct = nullptr;
    // Page 12: what reports include.
    QCheckBox* chkShowImages = nullptr;
    QCheckBox* chkShowNotes = nullptr;
    QCheckBox* chkShowBenefits = nullptr;
    QCheckBox* chkShowReasons = nullptr;
    QCheckBox* chkShowItemSettings = nullptr;
    QCheckBox* chkShowRORs = nullptr;
    QCheckBox* chkShowCompleted = nullptr;
    QCheckBox* chkShowNotCompleted = nullptr;
    QCheckBox* chkShowArchived = nullptr;
    QCheckBox* chkShowAppTasks = nullptr;
    // Page 13: the objectives reports take in; each row carries its Id.
    QLabel* lblObjectives = nullptr;
    QListWidget* ctObjectives = nullptr;
    // Page 14: report time frame.
    QLabel* lblTimeFrame = nullptr;
    QComboBox* cboTimeFrame = nullptr;
    QLabel* lblStartDate = nullptr;
    DayDateEdit* dtpSDate = nullptr;
    QLabel* lblEndDate = nullptr;
    DayDateEdit* dtpEDate = nullptr;
    // Page 15: report colours and fonts.
    QWidget* picSettings = nullptr;
    QLabel* lblReportArea = nullptr;
    QComboBox* cboReportArea = nullptr;
    QPushButton* btnFont = nullptr;
    QLabel* lblBorderStyle = nullptr;
    QComboBox* cboBorderStyle = nullptr;
    ColorButton* ctBorderColor = nullptr;
    QLabel* lblBackColor = nullptr;
    ColorButton* ctBackColor = nullptr;
    ReportStyleGrid* ssReport = nullptr;
    // Page 16: attachments.
    QCheckBox* chkUseExternalVideoPlayer = nullptr;
    QCheckBox* chkSoundFilesAutoPlay = nullptr;
    QCheckBox* chkVideoFilesAutoPlay = nullptr;
    QGroupBox* fraFileFilters = nullptr;
    QLabel* lblSoundFilter = nullptr;
    QLineEdit* txtSoundFilter = nullptr;
    QPushButton* btnDefaultSoundFilter = nullptr;
    QLabel* lblVideoFilter = nullptr;
    QLineEdit* txtVideoFilter = nullptr;
    QPushButton* btnDefaultVideoFilter = nullptr;
    // Page 17: graphs.
    QCheckBox* chkShow3DGraphs = nullptr;
    // Page 18: list view.
    QCheckBox* chkListViewShowParent = nullptr;
    QLabel* lblListViewParentColor = nullptr;
    ColorButton* btnListViewParentColor = nullptr;
    // Page 19: motivating images.
    QFrame* picGlimmoraBackground = nullptr;
    QLabel* lblGlimmoraHeader = nullptr;
    QRadioButton* rdoGLM250 = nullptr;
    QRadioButton* rdoGLM450 = nullptr;
    QRadioButton* rdoGLM650 = nullptr;
    QLabel* lblGlimmoraBGColor = nullptr;
    ColorButton* ctGlimmoraBGColor = nullptr;
    QLabel* lblGlimmoraMessage = nullptr;
    QLabel* lnkGlimmora = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildFrame();
    void BuildPages();
    QWidget* NewPageBox(short page);
    void Load();
    void LoadCaptions(cTranslator& t);
    void NodeClicked(QTreeWidgetItem* node);
    void TimeFrameChanged();
    void BuildNamePages();
    void BuildTreeAndCalendarPages();
    void BuildReportPages();
    void BuildStylePage();
    void BuildOtherPages();
    void LoadValues();
    void StyleChanged(void (*change)(ReportAreaStyle&, qint32), qint32 value);
    void ShowGlimmoraBackground(qint32 bgr);

    std::array<QWidget*, 19> m_pageBoxes{};
    // The objective list as it was read, so OK writes the ticks that moved.
    std::vector<ObjectiveTick> m_loadedObjectives;
};
