#pragma once
// The preferences dialog: the open routine's preferences on nineteen
// pages, one shown at a time beside the property tree that lists them.
// The caller gives the page to open on (pubCurTab), runs the dialog
// modally and reads pubWasCancelled; Cancel, Escape and the close box
// leave the routine as it was.

#include "options/ObjectiveFilter.h"
#include "options/OptionsCommit.h"
#include "options/ui/ReportStyleCopy.h"
#include "schema/RoutinePreferences.h"
#include "services/UnsureAction.h"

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

    // A control of the dialog by its object name; the preferences' controls
    // are reached through the binding table and found by name.
    template <typename Widget = QWidget>
    Widget* Control(const char* name) const
    {
        return findChild<Widget*>(QString::fromLatin1(name));
    }

    // The controls the dialog's own code works with.
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QTreeWidget* tvwProperties = nullptr;
    QLabel* lblProperty = nullptr;
    QLabel* lblCoach = nullptr;
    QStackedWidget* stkPages = nullptr;
    // Page 2: the password, typed twice.
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtVerify = nullptr;
    QCheckBox* chkRemovePassword = nullptr;
    // The coded lists the dialog fills.
    QComboBox* cboStartUpWindow = nullptr;
    QComboBox* cboStartUpWindowContents = nullptr;
    QComboBox* cboDateFormat = nullptr;
    QComboBox* cboTimeUnits = nullptr;
    QComboBox* cboTimeFrame = nullptr;
    // Page 13: the objectives reports take in; each row carries its Id.
    QListWidget* ctObjectives = nullptr;
    // Page 14: the dates the time frame sets.
    DayDateEdit* dtpSDate = nullptr;
    DayDateEdit* dtpEDate = nullptr;
    // Page 15: the report area styles and their preview.
    QComboBox* cboReportArea = nullptr;
    QPushButton* btnFont = nullptr;
    QComboBox* cboBorderStyle = nullptr;
    ColorButton* ctBorderColor = nullptr;
    ColorButton* ctBackColor = nullptr;
    ReportStyleGrid* ssReport = nullptr;
    // Page 19: the sample the background colour frames.
    QFrame* picGlimmoraBackground = nullptr;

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
    // An OK told "perhaps", found out at the next OK, with what it stored.
    UnsureAction m_unsure;
    RoutinePreferences m_unsureStored;
    std::vector<ObjectiveTick> m_unsureObjectives;
};
