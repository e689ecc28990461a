#pragma once
// The preferences dialog: the open routine's preferences on nineteen
// pages, one shown at a time beside the property tree that lists them.
// The caller gives the page to open on (pubCurTab), runs the dialog
// modally and reads pubWasCancelled; Cancel, Escape and the close box
// leave the routine as it was.

#include <QDialog>

#include <array>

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

    // Page 3: start-up.
    QLabel* lblStartUpWindow = nullptr;
    QComboBox* cboStartUpWindow = nullptr;
    QLabel* lblStartUpWindowContents = nullptr;
    QComboBox* cboStartUpWindowContents = nullptr;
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
    // Page 11: export.
    QRadioButton* rdoNoExport = nullptr;
    QRadioButton* rdoExportToOutlook = nullptr;
    QRadioButton* rdoExportToPalm = nullptr;
    QRadioButton* rdoExportToAct = nullptr;
    QPushButton* btnHowToOutlook = nullptr;
    QPushButton* btnHowToPalm = nullptr;
    QPushButton* btnHowToAct = nullptr;
    // Page 14: report time frame.
    QLabel* lblTimeFrame = nullptr;
    QComboBox* cboTimeFrame = nullptr;
    QLabel* lblStartDate = nullptr;
    DayDateEdit* dtpSDate = nullptr;
    QLabel* lblEndDate = nullptr;
    DayDateEdit* dtpEDate = nullptr;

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

    std::array<QWidget*, 19> m_pageBoxes{};
};
