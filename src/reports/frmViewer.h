#pragma once
// The item viewer: a modal window with the individual report of one item
// of the open routine (an objective, goal, task, appointment, creed,
// question or stimulant), under a bar with Close, the unscheduled
// contribution of a performance-tracked recurring task or appointment, the
// attachments box of the selected item and Print. A double click on a
// performance-tracking record changes that contribution; a click on an
// attachment marker plays the selected item's attachment. The viewer
// changes no selection and refreshes no other window.
//
// The goals and enhancements menus, the calendar's View and the list
// view's double click open it through ItemViewerPort.

#include "reports/AttachmentsBox.h"
#include "reports/ReportComposer.h"
#include "reports/ReportDocument.h"
#include "reports/ReportHost.h"
#include "reports/ReportSections.h"

#include <QDialog>

#include <memory>

class AttachmentPlayer;
class AttachmentsBoxFrame;
class QFrame;
class QPushButton;
class QToolButton;
class ReportView;
struct ReportHit;

class frmViewer : public QDialog, public ReportHost {
    Q_OBJECT
public:
    explicit frmViewer(QWidget* parent = nullptr);
    ~frmViewer() override;

    short intMarginH = 0;
    short intMarginV = 0;
    // The item shown (the event's id for a task or appointment) and its
    // viewer item type, 1 objective, 2 goal, 3 to 7 the other kinds.
    qint32 pubItemId = 0;
    qint32 pubItemType = 0;
    // The tool tip shown now and the buttons' tips, read by Load.
    QString pubTips;
    QString pubTipsAddUnscheduled, pubTipsPlaySound, pubTipsPlayVideo, pubTipsPlayLink, pubTipsPlayWebLink,
        pubTipsPrint;

    // The window's loading, once pubItemId and pubItemType are set: the
    // texts, the layout, the report, then the selected item's sound or
    // video played once as the routine's preferences say.
    void Load();

    // Empties the grid, hides the unscheduled-contribution button, writes
    // the item's section by pubItemType (none for a type outside 1 to 7)
    // and updates the attachments box.
    void BuildIndividualItemReport();
    void ClearReport();
    // The box, from the selected item (cCurItem), not the item shown.
    void UpdateAttachmentsFrame();
    void ResizeXs();

    // The buttons; the attachments box plays its own.
    void AddUnscheduled();
    void Print();
    void ShowHelp();

    // The grid: a double click on a performance-tracking record changes its
    // contribution and rebuilds the report; a click on an attachment marker
    // plays the selected item's attachment.
    void EditContributionAt(const ReportHit& hit);
    void PlayAttachmentAtCell(const ReportHit& hit);

    // The box as its widgets show it now.
    AttachmentsBox::State AttachmentsState() const;
    const ReportDocument& Document() const { return m_document; }
    AttachmentPlayer& Player() { return *m_player; }

    // --- ReportHost
    void ShowAddUnscheduled() override;

    // The window's least width and height: 4000 twips, in whole pixels.
    static int MinimumSidePixels();

    // --- Controls, named as the program names them.
    QFrame* picBtnBar = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnAddUnscheduled = nullptr;
    AttachmentsBoxFrame* picAttachments = nullptr;
    QToolButton* btnSound = nullptr;
    QToolButton* btnVideo = nullptr;
    QToolButton* btnLink = nullptr;
    QToolButton* hypWebLink = nullptr;
    QFrame* picPrintBtn = nullptr;
    QToolButton* btnPrint = nullptr;
    ReportView* ssReport = nullptr;

protected:
    // F1 opens the window's help topic; Escape closes it, as Close does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    ReportDocument m_document;
    ReportComposer m_composer{m_document};
    OpenRoutineSections m_policy;
    ReportSections m_sections{m_composer, m_policy, this};
    std::unique_ptr<AttachmentPlayer> m_player;
};

// Makes frmViewer the program's item viewer: behind ItemViewerPort, and as
// the main window's ItemViewer part, so that the View commands are enabled
// exactly when the viewer is there.
void InstallItemViewer();
