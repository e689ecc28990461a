#pragma once
// The import viewer: a modal window with the report of one item of the open
// import file, under a bar with Close, the attachments box of the selected
// item and Print; pubItemId is the item's id in the import file. It is the
// item viewer's counterpart and shares its frame (ItemViewerDialog) and
// parts: the item sections under the import file's policy (ImportFileSections),
// the attachments box, the player with its one rule for what plays after
// the report, and the print job. An import file keeps no occurrences, so it
// offers no contribution to add or change. It changes no selection and
// refreshes no other window.
//
// View Goal, View Enhancement and Read Only > View open it for an item of
// the import file (MainWindowParts::ImportViewer).

#include "reports/ReportComposer.h"
#include "reports/ReportSections.h"
#include "ui/ItemViewerDialog.h"

class frmImpViewer : public ItemViewerDialog {
    Q_OBJECT
public:
    explicit frmImpViewer(QWidget* parent = nullptr);
    ~frmImpViewer() override;

    // Makes it the main window's import viewer.
    static void InstallOpener();

protected:
    ReportSections& Sections() override { return m_sections; }
    ReportComposer& Composer() override { return m_composer; }

private:
    ImportFileSections m_policy;
    ReportComposer m_composer{m_document, m_policy.Preferences()};
    ReportSections m_sections{m_composer, m_policy};
};
