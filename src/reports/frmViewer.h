#pragma once
// The item viewer: a modal window with the individual report of one item
// of the open routine (an objective, goal, task, appointment, creed,
// question or stimulant), under a bar with Close, the unscheduled
// contribution of a performance-tracked recurring task or appointment, the
// attachments box of the selected item and Print. A double click on a
// performance-tracking record changes that contribution; a click on an
// attachment marker plays the selected item's attachment. A task or
// appointment is shown by its event's id. The viewer changes no selection and refreshes no other window.
//
// The goals and enhancements menus, the calendar's View and the list
// view's double click open it through ItemViewerPort.

#include "reports/ReportComposer.h"
#include "reports/ReportHost.h"
#include "reports/ReportSections.h"
#include "ui/ItemViewerDialog.h"

class QPushButton;
struct ReportHit;

class frmViewer : public ItemViewerDialog, public ReportHost {
    Q_OBJECT
public:
    explicit frmViewer(QWidget* parent = nullptr);
    ~frmViewer() override;

    QString pubTipsAddUnscheduled;

    // The button; the attachments box plays its own.
    void AddUnscheduled();

    // The grid: a double click on a performance-tracking record changes its
    // contribution and rebuilds the report; a click on an attachment marker
    // plays the selected item's attachment.
    void EditContributionAt(const ReportHit& hit);
    void PlayAttachmentAtCell(const ReportHit& hit);

    // --- ReportHost
    void ShowAddUnscheduled() override;

    // Hidden until the item's section offers it.
    QPushButton* btnAddUnscheduled = nullptr;

protected:
    ReportSections& Sections() override { return m_sections; }
    ReportComposer& Composer() override { return m_composer; }
    void LoadBarTexts(cTranslator& words) override;
    void BeforeItemSection() override;

private:
    ReportComposer m_composer{m_document};
    OpenRoutineSections m_policy;
    ReportSections m_sections{m_composer, m_policy, this};
};

// Makes frmViewer the program's item viewer: behind ItemViewerPort, and as
// the main window's ItemViewer part, so that the View commands are enabled
// exactly when the viewer is there.
void InstallItemViewer();
