#pragma once
// The import viewer: a modal window with the report of one item of the open
// import file, under a bar with Close, the attachments box of the selected
// item and Print. It is the item viewer's counterpart and shares its parts:
// the item sections under the import file's policy (ImportFileSections),
// the attachments box, the player with its one rule for what plays after
// the report, and the print job. An import file keeps no occurrences, so it
// offers no contribution to add or change. It changes no selection and
// refreshes no other window.
//
// View Goal, View Enhancement and Read Only > View open it for an item of
// the import file (MainWindowParts::ImportViewer).

#include "reports/AttachmentsBox.h"
#include "reports/ReportComposer.h"
#include "reports/ReportDocument.h"
#include "reports/ReportSections.h"

#include <QDialog>

#include <memory>

class AttachmentPlayer;
class AttachmentsBoxFrame;
class QFrame;
class QPushButton;
class QToolButton;
class ReportView;

class frmImpViewer : public QDialog {
    Q_OBJECT
public:
    // The item viewer's page, which tells of this window too.
    static constexpr char kHelpTopic[] = "Vantrel6/Item_Viewer.htm";

    explicit frmImpViewer(QWidget* parent = nullptr);
    ~frmImpViewer() override;

    short intMarginH = 0;
    short intMarginV = 0;
    // The item shown, by its id in the import file, and its viewer item
    // type: 1 objective, 2 goal, 3 to 7 the other kinds.
    qint32 pubItemId = 0;
    qint32 pubItemType = 0;
    // The tool tip shown now and the buttons' tips, read by Load.
    QString pubTips;
    QString pubTipsPlaySound, pubTipsPlayVideo, pubTipsPlayLink, pubTipsPlayWebLink, pubTipsPrint;

    // The window's loading, once pubItemId and pubItemType are set: the
    // texts, the layout, the report, then the selected item's sound or
    // video played once as the routine's preferences say.
    void Load();

    // Empties the grid, writes the item's section by pubItemType (none for
    // a type outside 1 to 7) and updates the attachments box.
    void BuildIndividualItemReport();
    void ClearReport();
    // The box, from the selected item (cCurItem).
    void UpdateAttachmentsFrame();
    void ResizeXs();
    void Print();
    void ShowHelp();

    AttachmentsBox::State AttachmentsState() const;
    const ReportDocument& Document() const { return m_document; }
    AttachmentPlayer& Player() { return *m_player; }

    // Makes it the main window's import viewer.
    static void InstallOpener();

    // --- Controls, named as the program names them.
    QFrame* picBtnBar = nullptr;
    QPushButton* btnClose = nullptr;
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
    ImportFileSections m_policy;
    ReportDocument m_document;
    ReportComposer m_composer{m_document, m_policy.Preferences()};
    ReportSections m_sections{m_composer, m_policy};
    std::unique_ptr<AttachmentPlayer> m_player;
};
