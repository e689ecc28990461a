/*
 * Runs a two-page dialog over one set of widgets: a list of goals short of support, and a page
 * that compares one goal's desired and actual support. The constructor builds both pages, and
 * Start picks the first from pubId. From then on pubId and pubCurStep are the whole navigation
 * state: handlers change them and call DrawStep, which hides everything and loads the chosen page
 * afresh from the open routine. Adding or editing an item goes through Changed, so the numbers
 * shown come from the stored data and are not counted up in the window.
 */
#include "review/frmSupportWizard.h"

#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "services/CoachWindows.h"
#include "review/SupportWizardList.h"
#include "services/OpenRoutinePort.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "ui/HelpKey.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "ui/DialogSupport.h"
#include "ui/PlainText.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString kHelpTopic = QStringLiteral("Vantrel6/Using_the_Support_Wizard.htm");

using DialogSupport::TwipsToPixels;

// Converts each of the four values by itself, so the layout code below can stay in twips
// throughout.
QRect twips(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The side picture: a blue band with a small tree of supports growing
// under one goal.
class SidePicture : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // The tree is worked out from the widget's size. At 200 by 400 pixels cx is 100, top is 100
    // and step is 50: lines run from (100, 100) to x = 50, 100 and 150 at y = 200, then straight
    // down to y = 250. The circles are drawn after the lines so that they cover the line ends.
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient band(0, 0, 0, height());
        band.setColorAt(0, QColor(0x1e, 0x4f, 0x9c));
        band.setColorAt(1, QColor(0x8f, 0xb8, 0xe8));
        p.fillRect(rect(), band);
        const int cx = width() / 2;
        const int top = height() / 4;
        const int step = width() / 4;
        p.setPen(QPen(Qt::white, 3));
        for (int i = -1; i <= 1; ++i) {
            p.drawLine(cx, top, cx + i * step, top + step * 2);
            p.drawLine(cx + i * step, top + step * 2, cx + i * step, top + step * 3);
        }
        p.setBrush(QColor(0xff, 0xd7, 0x40));
        p.drawEllipse(QPoint(cx, top), 14, 14);
        p.setBrush(Qt::white);
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPoint(cx + i * step, top + step * 3), 9, 9);
    }
};

QLabel* numberLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(TwipsToPixels(600));
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: #FFFFE1;"));
    return label;
}

// The QFrame selector also matches the labels inside the row, because QLabel derives from QFrame,
// so the captions turn grey too. A label from numberLabel keeps its pale yellow because a widget's
// own style sheet wins over its parent's. Push buttons are not frames and keep their normal look.
QFrame* greyRow(QWidget* parent)
{
    auto* row = new QFrame(parent);
    row->setAutoFillBackground(true);
    row->setStyleSheet(QStringLiteral("QFrame { background-color: #E0E0E0; }"));
    return row;
}

} // namespace

// Builds every widget of both pages once and connects the buttons, but chooses no page and reads
// nothing from the routine. Start has to follow before the window is shown.
frmSupportWizard::frmSupportWizard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSupportWizard"));
    setModal(true);
    setFixedSize(TwipsToPixels(10680, 7020));

    picSide = new SidePicture(this);
    picSide->setGeometry(twips(150, 150, 2355, 6195));

    lblTitle = new QLabel(this);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(13.5);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: #0000C0;"));
    lblTitle->setGeometry(twips(2700, 120, 7800, 420));

    // Gets no geometry here, since DrawStep places it each time it draws a page.
    lblContents = new QLabel(this);
    QFont contentsFont = lblContents->font();
    contentsFont.setPointSizeF(9.75);
    lblContents->setFont(contentsFont);
    lblContents->setWordWrap(true);
    lblContents->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The list page.
    picList = new QFrame(this);
    picList->setGeometry(twips(2700, 1740, 7800, 4500));
    ctList = new QTreeWidget(picList);
    ctList->setObjectName(QStringLiteral("ctList"));
    ctList->setColumnCount(1);
    ctList->setRootIsDecorated(false);
    ctList->setUniformRowHeights(true);
    ctList->setSelectionMode(QAbstractItemView::SingleSelection);
    ctList->header()->setStretchLastSection(true);
    ctList->setGeometry(twips(0, 0, 7800, 3900));
    btnDevelopSupport = new QPushButton(picList);
    btnDevelopSupport->setGeometry(twips(0, 4000, 7800, 420));

    // The support page.
    picSupport = new QFrame(this);
    picSupport->setGeometry(twips(2700, 2040, 7800, 4200));
    // The goal is named by its title; its full text stands under it.
    lblGoalTitle = new QLabel(picSupport);
    lblGoalTitle->setObjectName(QStringLiteral("lblGoalTitle"));
    lblGoalTitle->setTextFormat(Qt::PlainText);
    QFont goalTitleFont = lblGoalTitle->font();
    goalTitleFont.setBold(true);
    lblGoalTitle->setFont(goalTitleFont);
    lblGoalTitle->setGeometry(twips(0, 0, 7800, 300));
    txtGoal = new QPlainTextEdit(picSupport);
    txtGoal->setReadOnly(true);
    txtGoal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGoal->setStyleSheet(QStringLiteral("background-color: #FFFFE1;"));
    txtGoal->setGeometry(twips(0, 330, 7800, 970));

    // Builds one grey row and hands its widgets back through the pointer references, so the same
    // code fills the goal members and the event members. The row itself is placed by hand, while a
    // layout arranges its contents; the stretch before the button pushes it to the right edge.
    const auto supportRow = [this](int top, QLabel*& desired, QLabel*& desiredNumber, QLabel*& actual,
                                   QLabel*& actualNumber, QPushButton*& add) {
        QFrame* row = greyRow(picSupport);
        row->setGeometry(twips(0, top, 7800, 600));
        auto* layout = new QHBoxLayout(row);
        desired = new QLabel(row);
        desiredNumber = numberLabel(row);
        actual = new QLabel(row);
        actualNumber = numberLabel(row);
        add = new QPushButton(row);
        layout->addWidget(desired);
        layout->addWidget(desiredNumber);
        layout->addSpacing(12);
        layout->addWidget(actual);
        layout->addWidget(actualNumber);
        layout->addStretch();
        layout->addWidget(add);
    };
    // The goal text ends at 330 + 970 = 1300, so the first row starts 150 twips below it. That row
    // ends at 1450 + 600 = 2050, which leaves 100 twips before the second.
    supportRow(1450, lblDesiredGoal, lblDesiredGoalNumber, lblActualGoal, lblActualGoalNumber, btnAddGoal);
    supportRow(2150, lblDesiredEvent, lblDesiredEventNumber, lblActualEvent, lblActualEventNumber, btnAddTask);
    btnAddAppointment = new QPushButton(picSupport);
    btnModifySupport = new QPushButton(picSupport);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twips(2700, 6330, 7800, 30));
    btnExit = new QPushButton(this);
    btnExit->setGeometry(twips(2700, 6480, 1700, 400));
    btnReturnToList = new QPushButton(this);
    btnReturnToList->setGeometry(twips(8300, 6480, 2200, 400));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them. Turning this off here and for Exit keeps Enter from leaving the page by
    // accident.
    btnReturnToList->setAutoDefault(false);
    btnExit->setAutoDefault(false);

    // Texts: captions as stored, the rest with the routine's terms.
    cTranslator t;
    setWindowTitle(t.GetContents(QStringLiteral("frmSupportWizard.Caption")));
    btnExit->setText(t.GetContents(QStringLiteral("frmSupportWizard.btnExit")));
    btnReturnToList->setText(t.GetContents(QStringLiteral("frmSupportWizard.btnReturnToList")));
    const auto translated = [&t](const char* key) { return t.GetTranslatedContents(QString::fromLatin1(key)); };
    btnAddGoal->setText(translated("frmSupportWizard.btnAddGoal"));
    btnAddTask->setText(translated("frmSupportWizard.btnAddTask"));
    btnAddAppointment->setText(translated("frmSupportWizard.btnAddAppointment"));
    btnModifySupport->setText(translated("frmSupportWizard.btnModifySupport"));
    lblDesiredGoal->setText(translated("frmSupportWizard.lblDesiredGoal"));
    lblDesiredEvent->setText(translated("frmSupportWizard.lblDesiredEvent"));
    lblActualGoal->setText(translated("frmSupportWizard.lblActualGoal"));
    lblActualEvent->setText(translated("frmSupportWizard.lblActualEvent"));
    ctList->setHeaderLabels({translated("frmSupportWizard.ctList.TitleText")});
    PlainText::Labels({lblTitle, lblContents, lblDesiredGoal, lblDesiredEvent, lblActualGoal, lblActualEvent});
    btnDevelopSupport->setText(translated("frmSupportWizard.btnDevelopSupport"));

    // The add-appointment button under the add-task one; modify at the
    // lower right.
    btnAddAppointment->adjustSize();
    // The buttons take their size from their captions, so this has to come after the texts are set
    // and before the positions below are worked out from width() and height().
    btnModifySupport->adjustSize();
    // Takes the wider of the two buttons so that the appointment caption is not cut off. The task
    // button is asked for its sizeHint because its row's layout has not yet given it a real width.
    const int buttonWidth = std::max(btnAddAppointment->width(), btnAddTask->sizeHint().width());
    btnAddAppointment->setGeometry(TwipsToPixels(7800) - buttonWidth - 9, TwipsToPixels(2750), buttonWidth,
                                   btnAddAppointment->height());
    btnModifySupport->move(TwipsToPixels(7800) - btnModifySupport->width(),
                           TwipsToPixels(4200) - btnModifySupport->height());

    connect(btnDevelopSupport, &QPushButton::clicked, this,
            TrappedSlot("frmSupportWizard - btnDevelopSupport_Click", [this] { DevelopSupport(); }));
    connect(ctList, &QTreeWidget::itemDoubleClicked, this,
            TrappedSlot("frmSupportWizard - ctList_DblClick", [this] { DevelopSupport(); }));
    connect(btnAddGoal, &QPushButton::clicked, this,
            TrappedSlot("frmSupportWizard - btnAddGoal_Click", [this] { AddGoal(); }));
    connect(btnAddTask, &QPushButton::clicked, this,
            TrappedSlot("frmSupportWizard - btnAddTask_Click", [this] { AddTask(); }));
    connect(btnAddAppointment, &QPushButton::clicked, this,
            TrappedSlot("frmSupportWizard - btnAddAppointment_Click", [this] { AddAppointment(); }));
    connect(btnModifySupport, &QPushButton::clicked, this,
            TrappedSlot("frmSupportWizard - btnModifySupport_Click", [this] { ModifySupport(); }));
    connect(btnReturnToList, &QPushButton::clicked, this,
            TrappedSlot("frmSupportWizard - btnReturnToList_Click", [this] { ReturnToList(); }));
    // Calls done directly and not reject, which on the support page would go back to the list.
    connect(btnExit, &QPushButton::clicked, this, TrappedSlot("frmSupportWizard - btnExit_Click", [this] { done(0); }));
}

void frmSupportWizard::Start()
{
    pubCurStep = pubId <= 0 ? 1 : 2;
    DrawStep();
}

// Starts from a blank window and shows just what the current page needs, so it serves both for
// changing pages and for refreshing the present one. A step other than 1 or 2 would leave the page
// area empty.
void frmSupportWizard::DrawStep()
{
    lblTitle->hide();
    lblContents->hide();
    lblContents->setGeometry(twips(2700, 570, 7800, 2000));
    picList->hide();
    picSupport->hide();
    btnReturnToList->hide();
    btnExit->setEnabled(true);

    const auto showTexts = [this](const char* title, const char* contents) {
        cTranslator t;
        lblTitle->setText(t.GetTranslatedContents(QString::fromLatin1(title)));
        lblContents->setText(t.GetTranslatedContents(QString::fromLatin1(contents)));
        lblTitle->show();
        lblContents->show();
    };
    if (pubCurStep == 1) {
        showTexts("frmSupportWizard.ListStep.lblTitle", "frmSupportWizard.ListStep.lblContents");
        picList->move(TwipsToPixels(2700), TwipsToPixels(1740));
        picList->show();
        picList->raise();
        LoadInsufficientList();
        // Enter develops the highlighted item.
        btnDevelopSupport->setDefault(true);
        // With the focus in the list the arrow keys move the highlight, while Enter passes on to
        // the default button.
        ctList->setFocus();
    } else if (pubCurStep == 2) {
        showTexts("frmSupportWizard.SupportStep.lblTitle", "frmSupportWizard.SupportStep.lblContents");
        picSupport->move(TwipsToPixels(2700), TwipsToPixels(2040));
        picSupport->show();
        picSupport->raise();
        btnReturnToList->show();
        btnDevelopSupport->setDefault(false);
        // Read anew at each drawing, so pubId must already name the goal when step 2 is drawn.
        const SupportWizard::SupportPage page =
            SupportWizard::LoadSupportPage(OpenRoutinePort::current().FileName(), pubId);
        lblGoalTitle->setText(page.Title);
        txtGoal->setPlainText(page.Goal);
        lblDesiredGoalNumber->setText(QString::number(page.DesiredGoals));
        lblDesiredEventNumber->setText(QString::number(page.DesiredEvents));
        lblActualGoalNumber->setText(QString::number(page.ActualGoals));
        lblActualEventNumber->setText(QString::number(page.ActualEvents));
    }
}

// Goes through m_insufficient and does not call FillInsufficientList itself, so that the refill
// learns from the answer whether the read has to be repeated.
void frmSupportWizard::LoadInsufficientList()
{
    m_insufficient.Fill();
}

// Loads the goals before clearing the list, so the old rows stay if the load throws. Each row
// carries its goal's Id under Qt::UserRole, where DevelopSupport picks it up. The flag starts
// false and becomes true only if the loader sets it.
bool frmSupportWizard::FillInsufficientList()
{
    bool whole = false;
    const std::vector<SupportWizard::ListedGoal> goals =
        SupportWizard::LoadInsufficientList(OpenRoutinePort::current().FileName(), &whole);
    ctList->clear();
    for (const SupportWizard::ListedGoal& goal : goals) {
        auto* row = new QTreeWidgetItem(ctList, {goal.Title});
        row->setData(0, Qt::UserRole, goal.Id);
    }
    return whole;
}

void frmSupportWizard::DevelopSupport()
{
    const QTreeWidgetItem* row = ctList->currentItem();
    // Qt keeps the current item and the selection apart: a row can be current without being
    // highlighted. Both are checked, so Enter or the button does nothing until a goal is really
    // selected.
    if (!row || !row->isSelected())
        return;
    pubId = row->data(0, Qt::UserRole).toInt();
    pubCurStep = 2;
    DrawStep();
}

// Shared last step of the add and edit handlers, run only when their editor call answers true.
// They all belong to the support page, so DrawStep reloads the same goal with its new texts and
// counts.
void frmSupportWizard::Changed()
{
    cWindow::instance().RefreshAllWindows(0);
    DrawStep();
}

// The file and parent are set after SetDefaults so that the defaults cannot replace them. When Add
// answers false nothing is redrawn.
void frmSupportWizard::AddGoal()
{
    cGoal goal;
    goal.SetDefaults();
    goal.FileName = OpenRoutinePort::current().FileName();
    goal.ParentId = pubId;
    if (goal.Add())
        Changed();
}

// The style tells the two kinds apart: 3 from AddTask, 4 from AddAppointment. ParentType is set
// along with ParentId because an event's parent is identified by both; the daily checklist, for
// one, counts a goal's events by the pair.
void frmSupportWizard::AddEvent(short eventStyle)
{
    cEvent event;
    event.SetDefaults();
    event.FileName = OpenRoutinePort::current().FileName();
    event.ParentId = pubId;
    event.ParentType = short(ItemTypeCode::Goal);
    event.EventStyle = eventStyle;
    if (event.Add())
        Changed();
}

// Loads the goal again by its Id, so the editor starts from the stored row and not from the texts
// on the page.
void frmSupportWizard::ModifySupport()
{
    cGoal goal = LoadItem<cGoal>(ItemRef{OpenRoutinePort::current().FileName(), ItemTypeCode::Goal, pubId});
    if (goal.Edit())
        Changed();
}

// Drawing step 1 reads the list again, so support added meanwhile is taken into account.
void frmSupportWizard::ReturnToList()
{
    pubId = -1;
    pubCurStep = 1;
    DrawStep();
}

void frmSupportWizard::ShowHelp()
{
    HelpTopics::Show(kHelpTopic);
}

// QDialog calls this for Esc. The return is wrapped in Trap here because this path does not come
// through the button's TrappedSlot.
void frmSupportWizard::reject()
{
    // The return button is the cancel button on a support page; on the
    // list Esc leaves the wizard as Exit does.
    if (pubCurStep == 2)
        Trap("frmSupportWizard - btnReturnToList_Click", [this] { ReturnToList(); });
    else
        done(0);
}

// Does not pass the event to QDialog::closeEvent, which would call reject and, on a support page,
// lead back to the list with the window still open.
void frmSupportWizard::closeEvent(QCloseEvent* event)
{
    // The close box ends the wizard on either page.
    event->accept();
    done(0);
}

// The help key is tried first and goes no further once handled. Everything else must reach
// QDialog, which turns Esc into reject and Enter into a click on the default button.
void frmSupportWizard::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, "frmSupportWizard - Form_KeyDown", [this] { ShowHelp(); }))
        return;
    QDialog::keyPressEvent(event);
}

// Each call makes a new window, so no page or goal is carried over from an earlier run. pubId has
// to be set before Start, which reads it to choose the page.
void ShowSupportWizard()
{
    frmSupportWizard window;
    window.pubId = -1;
    window.Start();
    DialogSupport::RunModal(window);
}

// Stores a callable in the current CoachWindows, so this has to run before the coach can open the
// wizard through it. No window is made until the callable is invoked.
void InstallSupportWizard()
{
    CoachWindows::current().SupportWizard = [] { ShowSupportWizard(); };
}
