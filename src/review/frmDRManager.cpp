/*
 * Lets the user compose the steps of one daily-review session and hands them over for storing on
 * OK. The caller's session object is both input and output: its Id picks what is loaded, and each
 * switch of session loads another one into the same object. The edits work on the rows of the
 * selected list alone, where each row carries its report type as item data; accept reads the types
 * back from there. A flag marks the list as edited, which keeps a repeated read from overwriting
 * it and is lowered when a session is loaded afresh. The rest of the program reaches the window
 * through the port installed at the end, which runs it modally and answers whether it was
 * cancelled.
 */
#include "review/frmDRManager.h"

#include "services/HelpTopics.h"
#include "platform/FeedbackPort.h"
#include "ui/Background.h"
#include "ui/ButtonBarStyle.h"
#include "ui/IconService.h"
#include "review/DRManagerLists.h"
#include "review/DRManagerPort.h"
#include "review/cDRManager.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "ui/HelpKey.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kHelpTopic = QStringLiteral("Vantrel6/Using_the_Daily_Review_Manager.htm");

// The picture of a session button: its plain or its marked one.
QIcon sessionPicture(const char* name, bool marked)
{
    // The name "am" gives am.svg when plain and am-marked.svg when marked, so both pictures must
    // exist for every name in use.
    return QIcon(QStringLiteral(":/icons/review/%1%2.svg")
                     .arg(QLatin1String(name), marked ? QStringLiteral("-marked") : QString()));
}

// Ties a session id to the base name of its pictures and to the text key of the heading shown
// while it is chosen.
struct SessionButton {
    int sessionId;
    const char* picture;
    const char* headerKey;
};

// The picture names must agree with those the constructor passes to sessionButton: the constructor
// draws the first plain pictures from its own literals, and later drawings use this table.
const SessionButton kSessionButtons[] = {
    {cDRManager::AMSessionId, "am", "frmDRManager.AMSession"},
    {cDRManager::PMSessionId, "pm", "frmDRManager.PMSession"},
    {cDRManager::WeekendSessionId, "weekend", "frmDRManager.WeekendSession"},
};

// A flat list of one column. Whoever adds a row puts its report type in column 0 under
// Qt::UserRole, which the reading methods rely on. The parent owns the list.
QTreeWidget* makeList(QWidget* parent, const QString& title)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(1);
    list->setHeaderLabels({title});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionsClickable(false);
    list->header()->setStretchLastSection(true);
    return list;
}

// The button shows a picture without text, so the accessible name is what a screen reader has to
// announce.
QToolButton* makeStepButton(QWidget* parent, const QString& themeName, QStyle::StandardPixmap fallback,
                            const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setIcon(IconService::instance().CommandIcon(themeName, *parent->style(), fallback));
    button->setIconSize(QSize(22, 22));
    button->setAccessibleName(name);
    button->setAutoRaise(false);
    return button;
}

} // namespace

// The session is kept by pointer and not owned, so it must outlive the window. The widgets come
// first because the loading further down writes into the lists, the header and the session
// buttons.
frmDRManager::frmDRManager(cDRManager& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubDRManager(&session)
{
    setObjectName(QStringLiteral("frmDRManager"));
    cTranslator words;
    const auto text = [&](const char* key) { return words.GetContents(QString::fromLatin1(key)); };

    // The button bar across the top, with a raised inner edge.
    picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    picBtnBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    picBtnBar->setLineWidth(1);
    FillBackground(*picBtnBar, Qt::white);
    btnOK = new QPushButton(text("btnOK"), picBtnBar);
    btnCancel = new QPushButton(text("btnCancel"), picBtnBar);
    btnHelp = new QPushButton(text("btnHelp"), picBtnBar);
    // Enter presses OK; Escape cancels, as in every Qt dialog.
    LayOutDialogButtons(*picBtnBar, *btnOK, *btnCancel, *btnHelp);

    // The session buttons down the left side.
    const auto sessionButton = [&](const char* key, const char* picture) {
        // Each button starts plain, with picture and property in agreement. When the session has
        // no valid id, all three stay this way until one is clicked.
        auto* button = new QToolButton(this);
        button->setText(text(key));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(sessionPicture(picture, false));
        button->setIconSize(QSize(48, 48));
        button->setProperty("marked", false);
        button->setMinimumWidth(DialogSupport::TwipsToPixels(1500));
        button->setAutoRaise(true);
        return button;
    };
    btnAM = sessionButton("frmDRManager.btnAM", "am");
    btnPM = sessionButton("frmDRManager.btnPM", "pm");
    btnWeekend = sessionButton("frmDRManager.btnWeekend", "weekend");
    auto* sessions = new QVBoxLayout;
    sessions->addWidget(btnAM);
    sessions->addWidget(btnPM);
    sessions->addWidget(btnWeekend);
    sessions->addStretch(1);

    // The coach's frame: the message over the white panel of the two lists.
    fraCoach = new QFrame(this);
    fraCoach->setObjectName(QStringLiteral("fraCoach"));
    // The selector names this one object. A bare QFrame rule would also reach the label and the
    // lists inside, since those classes derive from QFrame.
    fraCoach->setStyleSheet(QStringLiteral("QFrame#fraCoach { background: #e4e4e4; border-radius: 12px; }"));
    lblMessage = new QLabel(text("frmDRManager.lblMessage"), fraCoach);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setStyleSheet(QStringLiteral(
        "QLabel#lblMessage { background: #ffffe1; color: #0000c0; border: 1px solid #d8d0a0; border-radius: 10px; "
        "padding: 6px; }"));
    picContainer = new QFrame(fraCoach);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    picContainer->setStyleSheet(QStringLiteral("QFrame#picContainer { background: white; border-radius: 6px; }"));
    lblHeader = new QLabel(text("frmDRManager.Session"), picContainer);
    QFont headerFont = lblHeader->font();
    headerFont.setPointSize(18);
    headerFont.setBold(true);
    lblHeader->setFont(headerFont);
    lblHeader->setStyleSheet(QStringLiteral("color: #808080;"));

    ctDRAvailable = makeList(picContainer, text("frmDRManager.AvailableTitle"));
    ctDRSelected = makeList(picContainer, text("frmDRManager.SelectedTitle"));
    btnAddStep = makeStepButton(picContainer, QStringLiteral("go-next"), QStyle::SP_ArrowRight,
                                text("frmDRManager.btnAddStep"));
    btnDeleteStep = makeStepButton(picContainer, QStringLiteral("edit-delete"), QStyle::SP_TrashIcon,
                                   text("frmDRManager.btnDeleteStep"));
    btnStepUp = makeStepButton(picContainer, QStringLiteral("go-up"), QStyle::SP_ArrowUp,
                               text("frmDRManager.btnStepUp"));
    btnStepDown = makeStepButton(picContainer, QStringLiteral("go-down"), QStyle::SP_ArrowDown,
                                 text("frmDRManager.btnStepDown"));
    // The equal stretches above and below hold the four edit buttons at the middle of the lists'
    // height.
    auto* edits = new QVBoxLayout;
    edits->addStretch(1);
    for (QToolButton* b : {btnAddStep, btnDeleteStep, btnStepUp, btnStepDown})
        edits->addWidget(b);
    edits->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(ctDRAvailable, 1);
    lists->addLayout(edits);
    lists->addWidget(ctDRSelected, 1);
    auto* panel = new QVBoxLayout(picContainer);
    panel->addWidget(lblHeader);
    panel->addLayout(lists, 1);

    auto* coach = new QVBoxLayout(fraCoach);
    coach->setContentsMargins(10, 10, 10, 10);
    coach->addWidget(lblMessage);
    coach->addWidget(picContainer, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(sessions);
    body->addWidget(fraCoach, 1);
    auto* layout = new QVBoxLayout(this);
    // The outer layout has no side margins, so the button bar reaches the window's edges; the body
    // gets its 8 pixels from a layout of its own.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(picBtnBar);
    auto* margins = new QVBoxLayout;
    margins->setContentsMargins(8, 0, 8, 0);
    margins->addLayout(body, 1);
    layout->addLayout(margins, 1);

    // Load, in its order: the texts, the tips, the bar, then the session.
    setWindowTitle(text("frmDRManager.lblHeader"));
    pubTips.clear();
    pubTipsAddStep = text("frmDRManager.btnAddStep.Tips");
    pubTipsDeleteStep = text("frmDRManager.btnDeleteStep.Tips");
    btnAddStep->setToolTip(pubTipsAddStep);
    btnDeleteStep->setToolTip(pubTipsDeleteStep);
    // The dialog filters its own events as well as those of three children; eventFilter tells them
    // apart by the watched object.
    for (QObject* watched : {static_cast<QObject*>(btnAddStep), static_cast<QObject*>(btnDeleteStep),
                             static_cast<QObject*>(this), static_cast<QObject*>(picContainer)})
        watched->installEventFilter(this);
    pubWasCancelled = true;
    // With an id outside 1 to 3, m_shown stays 0, no button is marked and the header keeps its
    // general text.
    if (cDRManager::IsSessionId(session.Id)) {
        m_shown = session.Id;
        DrawSessionButtons();
    }
    LoadAvailableList();
    LoadSelectedList();

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmDRManager - btnOK_Click", [this] { accept(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmDRManager - btnCancel_Click", [this] { reject(); }));
    connect(btnHelp, &QPushButton::clicked, this, TrappedSlot("frmDRManager - btnHelp_Click", [this] { ShowHelp(); }));
    connect(btnAM, &QToolButton::clicked, this,
            TrappedSlot("frmDRManager - btnAM_Click", [this] { SwitchSession(cDRManager::AMSessionId); }));
    connect(btnPM, &QToolButton::clicked, this,
            TrappedSlot("frmDRManager - btnPM_Click", [this] { SwitchSession(cDRManager::PMSessionId); }));
    connect(btnWeekend, &QToolButton::clicked, this,
            TrappedSlot("frmDRManager - btnWeekend_Click", [this] { SwitchSession(cDRManager::WeekendSessionId); }));
    connect(btnAddStep, &QToolButton::clicked, this, TrappedSlot("frmDRManager - btnAddStep_Click", [this] { AddStep(); }));
    connect(btnDeleteStep, &QToolButton::clicked, this,
            TrappedSlot("frmDRManager - btnDeleteStep_Click", [this] { DeleteStep(); }));
    connect(btnStepUp, &QToolButton::clicked, this, TrappedSlot("frmDRManager - btnStepUp_Click", [this] { StepUp(); }));
    connect(btnStepDown, &QToolButton::clicked, this,
            TrappedSlot("frmDRManager - btnStepDown_Click", [this] { StepDown(); }));

    // At 15 twips to the pixel this is 651 by 468 pixels. The size is fixed, so longer texts have
    // to fit by wrapping or within their widget.
    setFixedSize(DialogSupport::TwipsToPixels(9765, 7020));
    ctDRAvailable->setFocus();
}

bool frmDRManager::IsMarked(const QToolButton& button)
{
    // A button without the property gives an invalid QVariant, which reads as false.
    return button.property("marked").toBool();
}

std::vector<qint32> frmDRManager::SelectedSteps() const
{
    // The row order is the step order. Rows holding types 4, 11 and 4 give {4, 11, 4}: repeated
    // reports are kept, and an empty list gives an empty vector.
    std::vector<qint32> steps;
    for (int row = 0; row < ctDRSelected->topLevelItemCount(); ++row)
        steps.push_back(ctDRSelected->topLevelItem(row)->data(0, Qt::UserRole).toInt());
    return steps;
}

void frmDRManager::LoadAvailableList()
{
    cTranslator words;
    ctDRAvailable->clear();
    // An item built with the list as its parent appends itself and belongs to the list, so nothing
    // has to be inserted or deleted here.
    for (const auto& report : DRManagerLists::AvailableReports()) {
        auto* item = new QTreeWidgetItem(ctDRAvailable, {DRManagerLists::ReportName(report.type, words)});
        item->setData(0, Qt::UserRole, report.type);
    }
}

void frmDRManager::LoadSelectedList()
{
    // Must come before Fill. With the flag still up, FillSelectedList would return at once and the
    // edited steps of the previous session would stay under the new one.
    m_selectedChanged = false;
    m_selected.Fill();
}

bool frmDRManager::FillSelectedList()
{
    // Answering true counts the list as filled, so an edit made after a failed read ends the need
    // for another read.
    if (m_selectedChanged)
        return true;
    cDRManager& session = *pubDRManager;
    // Which session is read depends on the Id already in the object. The list is cleared even when
    // this fails, so steps of another session do not remain on show.
    const bool loaded = session.LoadSession();
    ctDRSelected->clear();
    // Only a session that loaded has steps of its own to show.
    if (!loaded || !cDRManager::IsSessionId(session.Id))
        return loaded;
    // StoredSteps lets its failures through, so they are caught here and Trap's answer becomes
    // this method's. The steps are read as a whole before the first row is added; a failed read
    // therefore leaves the list empty. After four steps CurStep is 4, and without steps it keeps
    // what LoadSession gave it.
    return Trap("frmDRManager - LoadSelectedList", [&] {
        cTranslator words;
        const std::vector<qint32> steps = session.StoredSteps();
        for (const qint32 type : steps)
            AppendStep(DRManagerLists::ReportName(type, words), type);
        // Left on the last step; the caller starts a confirmed session at 1.
        if (!steps.empty())
            session.CurStep = short(steps.size());
    });
}

// Draws all three buttons from m_shown, which must be set beforehand. At most one matches; with 0
// none does and the heading is left alone.
void frmDRManager::DrawSessionButtons()
{
    cTranslator words;
    for (const SessionButton& s : kSessionButtons) {
        // Anything other than the AM and PM ids falls to the weekend button, so a fourth row in
        // the table would need its own case here.
        QToolButton* button = s.sessionId == cDRManager::AMSessionId   ? btnAM
                              : s.sessionId == cDRManager::PMSessionId ? btnPM
                                                                       : btnWeekend;
        const bool marked = s.sessionId == m_shown;
        // Picture and property change together because IsMarked looks at the property alone.
        button->setIcon(sessionPicture(s.picture, marked));
        button->setProperty("marked", marked);
        if (marked)
            lblHeader->setText(words.GetContents(QString::fromLatin1(s.headerKey)));
    }
}

void frmDRManager::SwitchSession(int sessionId)
{
    // The id goes in before the loading, which takes it from the object. A click on the session
    // already shown also reads it again, and that is how its unconfirmed edits are dropped.
    pubDRManager->Id = sessionId;
    LoadSelectedList();
    // The mark follows the button that was asked for and not the object's Id, which turns to -1
    // when the row is missing.
    if (sessionId != m_shown) {
        m_shown = sessionId;
        DrawSessionButtons();
    }
}

// Leaves m_selectedChanged alone, because filling from the file uses it too; AddStep raises the
// flag itself.
void frmDRManager::AppendStep(const QString& text, qint32 reportType)
{
    auto* item = new QTreeWidgetItem(ctDRSelected, {text});
    item->setData(0, Qt::UserRole, reportType);
}

void frmDRManager::AddStep()
{
    QTreeWidgetItem* chosen = ctDRAvailable->currentItem();
    // In Qt an item can be current without being selected, so both are checked before the row
    // counts as chosen.
    if (!chosen || !chosen->isSelected()) {
        FeedbackPort::current().beep();
        return;
    }
    // Text and type are copied and the available entry stays, so the same report can be added more
    // than once. The new step goes to the end, whatever is selected there.
    AppendStep(chosen->text(0), chosen->data(0, Qt::UserRole).toInt());
    m_selectedChanged = true;
}

void frmDRManager::DeleteStep()
{
    QTreeWidgetItem* step = ctDRSelected->currentItem();
    if (!step || !step->isSelected()) {
        FeedbackPort::current().beep();
        return;
    }
    // takeTopLevelItem gives the item up to the caller, so it has to be deleted here.
    delete ctDRSelected->takeTopLevelItem(ctDRSelected->indexOfTopLevelItem(step));
    m_selectedChanged = true;
}

// Swaps the contents of two rows while the items stay in place. Both indexes must name existing
// rows, which StepUp and StepDown see to. With A, B, C, a call with (2, 1) gives A, C, B and
// selects row 1, so repeated clicks carry the same step further.
void frmDRManager::ExchangeSteps(int row, int other)
{
    QTreeWidgetItem* a = ctDRSelected->topLevelItem(row);
    QTreeWidgetItem* b = ctDRSelected->topLevelItem(other);
    const QString text = a->text(0);
    const QVariant type = a->data(0, Qt::UserRole);
    a->setText(0, b->text(0));
    a->setData(0, Qt::UserRole, b->data(0, Qt::UserRole));
    b->setText(0, text);
    b->setData(0, Qt::UserRole, type);
    // The selection moves with the step.
    ctDRSelected->setCurrentItem(b);
    b->setSelected(true);
    m_selectedChanged = true;
}

void frmDRManager::StepUp()
{
    QTreeWidgetItem* step = ctDRSelected->currentItem();
    // No selection gives -1, so the test below covers it together with the top row 0. Both return
    // without a beep, unlike adding and deleting.
    const int row = step && step->isSelected() ? ctDRSelected->indexOfTopLevelItem(step) : -1;
    if (row <= 0)
        return;
    ExchangeSteps(row, row - 1);
}

void frmDRManager::StepDown()
{
    QTreeWidgetItem* step = ctDRSelected->currentItem();
    const int row = step && step->isSelected() ? ctDRSelected->indexOfTopLevelItem(step) : -1;
    // With three rows the last index is 2, and 2 >= 3 - 1 stops there; an empty list has no
    // current item and stops at -1.
    if (row < 0 || row >= ctDRSelected->topLevelItemCount() - 1)
        return;
    ExchangeSteps(row, row + 1);
}

void frmDRManager::ShowHelp()
{
    HelpTopics::Show(kHelpTopic);
}

void frmDRManager::accept()
{
    // Any answer but Stored leaves the window open with the edits and pubWasCancelled as they
    // were, so the user can correct the list or cancel.
    if (DRManagerLists::ConfirmSteps(*pubDRManager, SelectedSteps()) != DRManagerLists::Confirmation::Stored)
        return;
    // Set before done, which ends the modal run after which the flag is read.
    pubWasCancelled = false;
    QDialog::done(QDialog::Accepted);
}

// Escape and the close box arrive here too, through QDialog. The list's edits are lost, while the
// session object keeps what was last loaded into it.
void frmDRManager::reject()
{
    pubWasCancelled = true;
    QDialog::done(QDialog::Rejected);
}

void frmDRManager::keyPressEvent(QKeyEvent* event)
{
    // The help key is tried first; what it does not take goes to QDialog, which handles Enter and
    // Escape.
    if (HelpKey::OpenOnKey(*event, "frmDRManager - Form_KeyDown", [this] { ShowHelp(); }))
        return;
    QDialog::keyPressEvent(event);
}

bool frmDRManager::eventFilter(QObject* watched, QEvent* event)
{
    // The tip shown at the moment: a step button's while the pointer is on
    // it, none over the background or the panel.
    if (event->type() == QEvent::ToolTip && (watched == btnAddStep || watched == btnDeleteStep))
        pubTips = static_cast<QWidget*>(watched)->toolTip();
    else if (event->type() == QEvent::Enter && (watched == this || watched == picContainer)) {
        pubTips.clear();
        QToolTip::hideText();
    }
    // The filter observes without consuming: the tool-tip event goes on to the button, and Qt
    // still shows the tip.
    return QDialog::eventFilter(watched, event);
}

namespace {

// Connects the port to the window. The answer is true for cancelled, not for confirmed.
class frmDRManagerDialog : public DRManagerPort {
public:
    bool Show(cDRManager& session) override
    {
        // The window lives on the stack of this call; closing only hides it, so the flag can still
        // be read after RunModal.
        frmDRManager window(session);
        DialogSupport::RunModal(window);
        return window.pubWasCancelled;
    }
};

} // namespace

void InstallDRManagerDialog()
{
    // Static because the port is given its address and uses it after this function has returned.
    static frmDRManagerDialog dialog;
    DRManagerPort::install(&dialog);
}
