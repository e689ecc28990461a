#pragma once
// The frame both item viewers are built on: a modal window with the report
// of one item under a white bar with Close, the attachments box of the
// selected item and Print. The item viewer (frmViewer) and the import
// viewer (frmImpViewer) add the file their sections read and what their
// bar offers beside the box.

#include "reports/AttachmentsBox.h"
#include "reports/ReportDocument.h"
#include "ui/AttachmentsBoxFrame.h"

#include <QDialog>

#include <memory>

class AttachmentPlayer;
class QFrame;
class QPushButton;
class QToolButton;
class ReportComposer;
class ReportSections;
class ReportView;
class cTranslator;

class ItemViewerDialog : public QDialog {
    Q_OBJECT
public:
    // The item viewer's page, which tells of the import viewer too.
    static constexpr char kHelpTopic[] = "Vantrel6/Item_Viewer.htm";

    ~ItemViewerDialog() override;

    short intMarginH = 0;
    short intMarginV = 0;
    // The item shown and its viewer item type: 1 objective, 2 goal, 3 to 7
    // the other kinds.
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
    // The box, from the selected item (cCurItem), not the item shown.
    void UpdateAttachmentsFrame();
    void ResizeXs();
    void Print();
    void ShowHelp();

    // The box as its widgets show it now.
    AttachmentsBox::State AttachmentsState() const;
    const ReportDocument& Document() const { return m_document; }
    AttachmentPlayer& Player() { return *m_player; }

    // The window's least width and height: 4000 twips, in whole pixels.
    static int MinimumSidePixels();

    // What sets one viewer apart from the other in its frame.
    struct Frame {
        // The object name, which also opens the keys of its texts
        // ("<Name>.Caption", "<Name>.btnClose", "<Name>.btnPrint").
        const char* Name;
        Qt::WindowFlags Flags;
        int WidthTwips;
        int HeightTwips;
        // The bar's controls stand the grid's side margin apart.
        bool BarSpacedByMargin;
        const char* CloseClick;
        const char* PrintClick;
        const char* KeyDown;
        AttachmentsBoxFrame::ClickLabels PlayClicks;
    };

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
    ItemViewerDialog(const Frame& frame, QWidget* parent);

    // The sections that write the item, over the file the viewer reads.
    virtual ReportSections& Sections() = 0;
    virtual ReportComposer& Composer() = 0;
    // The texts of the bar's own buttons beside Close and Print.
    virtual void LoadBarTexts(cTranslator&) {}
    // Runs after the grid is emptied, before the item's section is written.
    virtual void BeforeItemSection() {}

    // F1 opens the window's help topic; Escape closes it, as Close does.
    void keyPressEvent(QKeyEvent* event) override;

    ReportDocument m_document;
    std::unique_ptr<AttachmentPlayer> m_player;

private:
    const Frame m_frame;
};
