#pragma once
// The reports window: a maximised child window of the main window that
// shows one report at a time in one report area under its button bar: a
// grid report or an item's report on the report grid, a success-indicator
// graph on the chart, or a motivating image. The report list chooses the
// report; while a daily-review session runs its bar stands in the list's
// place and steps through the session's reports (DRSessionRun). The window
// registers with cWindow as "Report" of type 3 after its first build, so
// every refresh of the open windows rebuilds its report from scratch.
//
// Openers set the public variables, then show the window and Load it; an
// opener that finds the window open sets them and calls BuildReport.

#include "reports/DRSessionRun.h"
#include "reports/ReportBodies.h"
#include "reports/ReportComposer.h"
#include "reports/ReportDocument.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportHost.h"
#include "reports/ReportSections.h"
#include "reports/ReportSteps.h"
#include "services/cWindow.h"
#include "ui/WindowRegistration.h"

#include <QWidget>

#include <memory>

class AttachmentPlayer;
class AttachmentsBoxFrame;
class GraphChart;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class ReportView;
class cDRManager;
struct ReportHit;

class frmReport : public QWidget,
                  public cWindowClient,
                  public ReportHost,
                  private DRSessionBar,
                  private DRSessionWindow {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    // --- The window's state, set by the openers before Load.
    // The ReportType built; during a session the current step's.
    qint32 pubReportType = 0;
    // The ReportType that was current when the user last chose a report
    // from the list; a cancelled session goes back to it.
    qint32 pubLastReportType = 0;
    // The session a type-15 build runs (1 AM, 2 PM, 3 weekend).
    short pubDRSession = 0;
    // The window's session, made by Load.
    std::unique_ptr<cDRManager> pubDRManager;
    // The item of the individual item report (type 17) and its viewer item
    // type (1 objective, 2 goal, 3 to 7 the other kinds).
    qint32 pubItemId = 0;
    qint32 pubItemType = 0;
    // The tool tip shown now and the buttons' tips, read by Load.
    QString pubTips;
    QString pubTipsProperties, pubTipsAddUnscheduled, pubTipsPrevStep, pubTipsNextStep, pubTipsCancel,
        pubTipsDone, pubTipsPlaySound, pubTipsPlayVideo, pubTipsPlayLink, pubTipsPlayWebLink, pubTipsPrint;
    short intMarginH = 0;
    short intMarginV = 0;

    // The window's loading: the session object, the tips and captions, the
    // first build, the report list, then the registration.
    void Load();

    // Rebuilds what the window shows for pubReportType. Failures are
    // reported under "frmReport - BuildReport"; the build stops where it
    // failed, with what it drew so far.
    //
    // A grid report is written a few steps at a time (ReportSteps): the
    // title block and as much as fits in one short slice at once, the rest
    // in slices between which the window goes back to the event loop, so
    // the first screen shows at once and input is never held long. Clicks
    // act on the rows written so far; a new build drops what the last one
    // had left; printing finishes the build first.
    void BuildReport();
    // Whether a grid report is still being written, and the rest of it
    // written at once.
    bool Building() const { return !m_steps.Done(); }
    void FinishBuild();
    void Redraw() override { BuildReport(); }
    void Unload() override { m_registration.Unload(); }
    // The report list: the sixteen reports, the entry of pubReportType
    // current (none for a type no entry carries).
    void LoadReportCombo();
    // The user's choice of a report in the list (position from 0).
    void ChooseReport(int position);
    // An item chosen for its report (type 17): the next build of it plays
    // the selected item's sound or video, as the routine's preferences say;
    // a rebuild of the same report plays nothing.
    void ChooseItem(qint32 itemId, qint32 itemType);

    void BuildIndividualItemReport();
    void BuildMotivatingImageReport();
    void BuildSuccessIndicatorsGraph();
    void BuildSuccessIndicatorsHistoryGraph();
    // The attachments box of the selected item (cCurItem), beside the
    // grid; hidden while a graph or the image is shown.
    void UpdateAttachmentsFrame();
    // The box's buttons play the selected item's attachments themselves
    // (AttachmentsBoxFrame::PlayThrough).
    // The print button: the report grid through the print dialog, a graph
    // through its own print; nothing while the motivating image is shown.
    void Print();
    // Records an unscheduled contribution of the event whose report is
    // shown; the report is rebuilt when one was stored.
    void AddUnscheduled();

    // The grid. A click on a row selects the row's item, updates the box
    // and the main window's commands; a right click selects it the same
    // way, leaves the box, and pops up the item's menu; a double click on a
    // performance-tracking record changes that contribution and rebuilds
    // the report. A point outside the rows does nothing.
    void SelectRow(const ReportHit& hit);
    void PopupRow(const ReportHit& hit, const QPoint& globalPos);
    void EditContributionAt(const ReportHit& hit);
    // Places the motivating image in its area.
    void ResizeXs();

    // The options button: the preferences dialog on the report's page,
    // the report rebuilt after OK.
    void Options();
    // The session bar's buttons.
    void DRNext();
    void DRBack();
    void CancelDR();
    void FinishDR();

    // The report grid's document, as the grid shows it.
    const ReportDocument& Document() const { return m_document; }
    // The window's players of sound and video.
    AttachmentPlayer& Player() { return *m_player; }

    // --- ReportHost
    void ShowAddUnscheduled() override;

    // The registered reports window, or nullptr.
    static frmReport* OpenWindow();
    // Fills the main window's View > Reports and start-up entry, the item
    // report of the success tree and the coach's daily-review steps, where
    // they are empty.
    static void InstallOpeners();
    // The openers: a new window on a report, shown and loaded; an item's
    // report; a daily-review session.
    static frmReport* Open(qint32 reportType);
    static frmReport* ShowItemReport(qint32 itemId, qint32 itemType);
    static frmReport* StartSession(short session);

    // The window's least width and height, 4000 twips, in pixels.
    static int MinimumSidePixels();

    // --- Controls, named as the program names them.
    QFrame* picBtnBar = nullptr;
    QWidget* picReportMenu = nullptr;
    QLabel* lblReportList = nullptr;
    QComboBox* cboReports = nullptr;
    QPushButton* btnOptions = nullptr;
    QWidget* picDR = nullptr;
    QLabel* lblSessionName = nullptr;
    QProgressBar* staDR = nullptr;
    QToolButton* btnDRBack = nullptr;
    QToolButton* btnDRNext = nullptr;
    QPushButton* btnCancelDR = nullptr;
    QPushButton* btnFinishDR = nullptr;
    QWidget* picPrintBtn = nullptr;
    QToolButton* btnPrint = nullptr;
    AttachmentsBoxFrame* picAttachments = nullptr;
    QToolButton* btnSound = nullptr;
    QToolButton* btnVideo = nullptr;
    QToolButton* btnLink = nullptr;
    QToolButton* hypWebLink = nullptr;
    QPushButton* btnAddUnscheduled = nullptr;
    ReportView* ssReport = nullptr;
    GraphChart* chtGraph = nullptr;
    QWidget* picMotImageBack = nullptr;
    QLabel* picMotImage = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // --- DRSessionBar
    void ShowSessionBar(bool shown) override;
    void SetSessionName(const QString& title) override;
    void SetProgress(int steps, int step) override;
    void SetBackEnabled(bool enabled) override;
    void SetNextEnabled(bool enabled) override;
    void ShowDone(bool shown) override;
    // --- DRSessionWindow
    void Rebuild() override { BuildReport(); }
    void ReloadReportList() override { LoadReportCombo(); }
    void RedrawCoach() override;

    // Load's steps before and after the first build: Open draws the window
    // between them and builds once it shows.
    void Prepare();
    void Register();

    enum class Area { Grid, Chart, Image };
    void ShowArea(Area area);
    void BuildGridReport(qint32 type);
    // Runs the build's steps for one slice, shows the rows they wrote and,
    // when steps are left, asks the event loop for the next slice.
    void RunBuildSlice();
    // A success-indicator graph by the key of its name.
    void BuildGraph(const char* nameKey);
    void SetTip(const QString& tip);
    // The row's item made the selection (steps shared by both clicks);
    // false for a point outside the rows.
    bool SelectItemOfRow(const ReportHit& hit);

    ReportDocument m_document;
    ReportComposer m_composer{m_document};
    OpenRoutineSections m_policy;
    ReportSections m_sections{m_composer, m_policy, this};
    ReportBodies m_bodies{m_composer, m_sections, m_policy};
    ReportDrivers m_drivers{m_composer, m_bodies, m_policy};
    std::unique_ptr<AttachmentPlayer> m_player;
    std::unique_ptr<DRSessionRun> m_run;
    bool m_autoPlayPending = false;
    // The steps of the grid report being written, and the timer of its
    // next slice.
    ReportSteps m_steps;
    QTimer* m_buildTimer = nullptr;
    WindowRegistration m_registration{*this, *this};
};
