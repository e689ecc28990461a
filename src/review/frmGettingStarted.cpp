/*
 * Guides the user through numbered pages, some of which let samples be added to the open routine.
 * The page number pubCurStep drives the window: the navigation methods set it and call DrawStep,
 * which hides everything page-specific and then shows what the page table lists for that number.
 * The sample lists keep each entry's number as item data, from which the add methods build an
 * objective or enhancement and store it. pubCurList links the shared sample list to its add
 * button, so it must match the page on show. A caller sets the starting page before Start and then
 * runs the window modally.
 */
#include "review/frmGettingStarted.h"

#include "platform/FeedbackPort.h"
#include "review/GettingStartedSamples.h"
#include "review/frmSupportWizard.h"
#include "routine/GettingStartedWizardPort.h"
#include "services/HelpTopics.h"
#include "services/OpenRoutinePort.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "ui/DialogSupport.h"
#include "ui/HelpKey.h"
#include "ui/PlainText.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTreeWidget>

namespace {

// Serves both the topic set on the window and ShowHelp, so the two open the same page.
const QString kHelpTopic = QStringLiteral("Vantrel6/Where_to_Start.htm");

using DialogSupport::TwipsToPixels;

// Converts each number by itself, the last two being width and height rather than a corner. At 15
// twips to the pixel (180, 180, 2355, 4905) becomes 12, 12, 157 and 327.
QRect twips(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// A flat list of one column with wrapped texts, owned by the parent. fill puts the rows in and
// chosen reads the highlighted one.
QTreeWidget* sampleList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(1);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setWordWrap(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(true);
    return list;
}

void fill(QTreeWidget& list, const std::vector<GettingStartedSamples::Entry>& entries)
{
    // Clearing also drops the highlight, so after a refill chosen answers 0 until the user picks
    // again.
    list.clear();
    for (const auto& entry : entries) {
        auto* row = new QTreeWidgetItem(&list, {entry.Text});
        // The number, not the text or the row's position, identifies the sample when it is added.
        row->setData(0, Qt::UserRole, entry.Number);
        row->setToolTip(0, PlainText::Tip(entry.Text));
    }
}

// The number of the highlighted entry, or 0 when none is.
qint32 chosen(const QTreeWidget& list)
{
    // A current row can be unselected in Qt, so both are tested. As 0 stands for no choice, an
    // entry numbered 0 could not be added.
    const QTreeWidgetItem* row = list.currentItem();
    return row && row->isSelected() ? row->data(0, Qt::UserRole).toInt() : 0;
}

// The trace labels of the menu buttons' clicks.
constexpr std::array<const char*, 7> kMenuClickLabels{
    "frmGettingStarted - btnIntroduction_Click",  "frmGettingStarted - btnAddObjs_Click",
    "frmGettingStarted - btnSupport_Click",       "frmGettingStarted - btnAddCreeds_Click",
    "frmGettingStarted - btnAddQuestions_Click",  "frmGettingStarted - btnAddStimulants_Click",
    "frmGettingStarted - btnWhatToDoDaily_Click"};

} // namespace

// Places everything by fixed coordinates, without layouts. The panels for the different pages
// overlap in the same area, and DrawStep decides which is visible. Widgets come first, then texts,
// then connections.
frmGettingStarted::frmGettingStarted(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmGettingStarted"));
    setModal(true);
    setFixedSize(TwipsToPixels(8985, 5685));
    HelpKey::SetTopic(*this, kHelpTopic);

    picSide = new QLabel(this);
    picSide->setGeometry(twips(180, 180, 2355, 4905));
    picSide->setScaledContents(true);

    lblTitle = new QLabel(this);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(13.5);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: #0000C0;"));
    // Plain text keeps characters such as < in a routine's own terms from being read as markup.
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setGeometry(twips(2700, 120, 6345, 375));

    lblContents = new QLabel(this);
    QFont contentsFont = lblContents->font();
    contentsFont.setPointSizeF(9.75);
    lblContents->setFont(contentsFont);
    lblContents->setTextFormat(Qt::PlainText);
    lblContents->setWordWrap(true);
    lblContents->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblContents->setGeometry(twips(2700, 570, 6090, 2000));

    picTutorialMenu = new QFrame(this);
    picTutorialMenu->setGeometry(twips(3300, 2070, 4245, 2745));
    // One index i ties together the button, its entry in Sections() and its label in
    // kMenuClickLabels, so all three must keep the same order and Sections() needs an entry for
    // every button.
    for (size_t i = 0; i < menuButtons.size(); ++i) {
        menuButtons[i] = new QPushButton(picTutorialMenu);
        menuButtons[i]->setObjectName(QString::fromLatin1(GettingStarted::Sections()[i].MenuButton));
        // The buttons stand 360 twips apart: index 0 at 120, index 1 at 480, index 6 at 2280.
        menuButtons[i]->setGeometry(twips(120, 120 + int(i) * 360, 3975, 315));
    }

    // The sample objectives beside the routine's own.
    picAddObjs = new QFrame(this);
    picAddObjs->setGeometry(twips(2700, 1920, 6165, 2955));
    ctSamples = sampleList(picAddObjs, "ctSamples");
    ctSamples->setGeometry(twips(120, 120, 2310, 2625));
    btnAddObj = new QPushButton(picAddObjs);
    btnAddObj->setGeometry(twips(2550, 780, 1035, 315));
    // In a dialog a push button is auto-default unless told otherwise and would take Enter while
    // focused; switched off, Enter stays with Next.
    btnAddObj->setAutoDefault(false);
    ctChosen = sampleList(picAddObjs, "ctChosen");
    ctChosen->setGeometry(twips(3720, 120, 2280, 2655));

    // The sample creeds, questions or stimulants.
    picList = new QFrame(this);
    // The same rectangle as picAddObjs; a page shows one of the two or neither.
    picList->setGeometry(twips(2700, 1920, 6165, 2955));
    // One list serves all kinds of samples; LoadSamplesList fills it for the kind in pubCurList.
    ctList = sampleList(picList, "ctList");
    ctList->setGeometry(twips(120, 120, 5880, 2295));
    btnAddSampleEnhancement = new QPushButton(picList);
    btnAddSampleEnhancement->setGeometry(twips(120, 2490, 5880, 315));
    btnAddSampleEnhancement->setAutoDefault(false);

    btnSupportWizard = new QPushButton(this);
    btnSupportWizard->setGeometry(twips(2700, 3480, 3375, 315));
    btnSupportWizard->setAutoDefault(false);

    // Needs no member: it shows on every page, and the dialog owns it as its parent.
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twips(2670, 5040, 6180, 30));
    btnExit = new QPushButton(this);
    btnExit->setGeometry(twips(2670, 5220, 1365, 375));
    btnBack = new QPushButton(this);
    btnBack->setGeometry(twips(6090, 5220, 1365, 375));
    btnNext = new QPushButton(this);
    btnNext->setGeometry(twips(7500, 5220, 1365, 375));
    // Enter is Next while it shows, wherever the focus is among the
    // bottom buttons; on the menu it presses the focused section button.
    btnExit->setAutoDefault(false);
    btnBack->setAutoDefault(false);
    btnNext->setDefault(true);

    // The load handler's texts: the captions as stored, the rest with the
    // routine's terms.
    cTranslator t;
    setWindowTitle(t.GetContents(QStringLiteral("frmGettingStarted.Caption")));
    btnExit->setText(t.GetContents(QStringLiteral("frmGettingStarted.btnExit")));
    btnBack->setText(t.GetContents(QStringLiteral("frmGettingStarted.btnBack")));
    btnNext->setText(t.GetContents(QStringLiteral("frmGettingStarted.btnNext")));
    const std::vector<GettingStarted::Section>& sections = GettingStarted::Sections();
    for (size_t i = 0; i < menuButtons.size(); ++i)
        menuButtons[i]->setText(t.GetTranslatedContents(QString::fromLatin1(sections[i].MenuCaptionKey)));
    btnSupportWizard->setText(t.GetTranslatedContents(QStringLiteral("frmGettingStarted.btnSupportWizard")));
    btnAddSampleEnhancement->setText(
        t.GetTranslatedContents(QStringLiteral("frmGettingStarted.btnAddSampleEnhancement")));
    btnAddObj->setText(t.GetTranslatedContents(QStringLiteral("frmGettingStarted.btnAddObj")));
    ctSamples->setHeaderLabels({t.GetTranslatedContents(QStringLiteral("frmGettingStarted.ctSamples.TitleText"))});
    ctChosen->setHeaderLabels({t.GetTranslatedContents(QStringLiteral("frmGettingStarted.ctChosen.TitleText"))});
    ctList->setHeaderLabels({t.GetTranslatedContents(QStringLiteral("frmGettingStarted.ctList.TitleText"))});
    // Comes after the geometry of picSide is set, because the picture is drawn at the label's
    // size.
    ShowSidePicture(1);

    connect(btnNext, &QPushButton::clicked, this,
            TrappedSlot("frmGettingStarted - btnNext_Click", [this] { NextPage(); }));
    connect(btnBack, &QPushButton::clicked, this,
            TrappedSlot("frmGettingStarted - btnBack_Click", [this] { PreviousPage(); }));
    connect(btnExit, &QPushButton::clicked, this, TrappedSlot("frmGettingStarted - btnExit_Click", [this] { reject(); }));
    for (size_t i = 0; i < menuButtons.size(); ++i) {
        // The index is captured by value, since the slot runs long after this loop has ended.
        connect(menuButtons[i], &QPushButton::clicked, this,
                TrappedSlot(kMenuClickLabels[i], [this, i] { OpenSection(i); }));
    }
    connect(btnAddObj, &QPushButton::clicked, this,
            TrappedSlot("frmGettingStarted - btnAddObj_Click", [this] { AddObjective(); }));
    connect(btnAddSampleEnhancement, &QPushButton::clicked, this,
            TrappedSlot("frmGettingStarted - btnAddSampleEnhancement_Click", [this] { AddSampleEnhancement(); }));
    connect(btnSupportWizard, &QPushButton::clicked, this,
            TrappedSlot("frmGettingStarted - btnSupportWizard_Click", [this] { OpenSupportWizard(); }));
}

// Kept apart from the constructor so that the caller can set pubCurStep in between.
void frmGettingStarted::Start()
{
    DrawStep();
}

void frmGettingStarted::ShowSidePicture(int number)
{
    // The range is checked in debug builds only; elsewhere the caller has to pass 1 to 8.
    Q_ASSERT(number >= 1 && number <= 8);
    m_sidePicture = number;
    // Number 3 loads gs-side-3.svg from the program's resources.
    QSvgRenderer picture(QStringLiteral(":/images/gs-side-%1.svg").arg(number));
    QPixmap pixmap(picSide->size());
    // A new pixmap starts with undefined content, so it is cleared before the picture is drawn
    // over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    picture.render(&painter);
    // Drawing has to be finished before the pixmap is handed to the label.
    painter.end();
    picSide->setPixmap(pixmap);
}

// Builds each page from a clean state instead of undoing the previous one, so pages can follow
// each other in any order.
void frmGettingStarted::DrawStep()
{
    // The reset, on every call.
    lblTitle->hide();
    lblContents->hide();
    // Back to the standard height, because the previous page may have set its own.
    lblContents->resize(lblContents->width(), TwipsToPixels(2000));
    picTutorialMenu->hide();
    picAddObjs->hide();
    picList->hide();
    btnSupportWizard->hide();
    btnBack->show();
    btnNext->show();
    btnBack->setEnabled(true);
    btnNext->setEnabled(true);
    btnExit->setEnabled(true);

    const GettingStarted::Page page = GettingStarted::PageOf(pubCurStep);
    // A number without a page ends here: title, text and panels stay hidden, but the bottom
    // buttons are shown and enabled, so the user can still move or leave.
    if (page.Number == 0)
        return;
    cTranslator t;
    lblTitle->setText(t.GetTranslatedContents(page.TitleKey));
    lblContents->setText(t.GetTranslatedContents(page.ContentsKey));
    lblTitle->show();
    lblContents->show();
    // The page's own height replaces the 2000 twips set in the reset.
    lblContents->resize(lblContents->width(), TwipsToPixels(page.ContentsHeight));
    ShowSidePicture(page.SidePicture);

    switch (page.Carries) {
    case GettingStarted::Extra::Menu:
        picTutorialMenu->show();
        // The menu is left by choosing a section or by Exit, so the two paging buttons go.
        btnBack->hide();
        btnNext->hide();
        // Puts the keyboard on the first section; the menu buttons kept their auto-default, so
        // Enter presses it.
        menuButtons[0]->setFocus();
        break;
    case GettingStarted::Extra::SampleObjectives:
        picAddObjs->move(TwipsToPixels(2700), TwipsToPixels(1920));
        picAddObjs->show();
        LoadChosenObjs();
        LoadSampleObjs();
        break;
    case GettingStarted::Extra::SampleList:
        picList->move(TwipsToPixels(2700), TwipsToPixels(1920));
        picList->show();
        // Must be set before the list is loaded, and AddSampleEnhancement reads it again later to
        // know which kind to create.
        pubCurList = page.ListKind;
        LoadSamplesList();
        break;
    case GettingStarted::Extra::SupportWizardButton:
        btnSupportWizard->move(TwipsToPixels(2700), TwipsToPixels(3480));
        btnSupportWizard->show();
        break;
    case GettingStarted::Extra::None: break;
    }
    // The menu is left out because Next is hidden there and the first section has just taken the
    // focus.
    if (page.Carries != GettingStarted::Extra::Menu)
        btnNext->setFocus();
}

void frmGettingStarted::LoadSampleObjs()
{
    fill(*ctSamples, GettingStartedSamples::SampleObjectives());
}

void frmGettingStarted::LoadChosenObjs()
{
    m_chosenObjs.Fill();
}

// Lists whatever entries came back, even when the read was not whole. The flag starts false, so it
// takes ChosenObjectives to declare success, and it is passed on as the answer.
bool frmGettingStarted::FillChosenObjs()
{
    bool whole = false;
    fill(*ctChosen, GettingStartedSamples::ChosenObjectives(OpenRoutinePort::current().FileName(), &whole));
    return whole;
}

void frmGettingStarted::LoadSamplesList()
{
    fill(*ctList, GettingStartedSamples::Samples(pubCurList));
}

// Moving past a page stores nothing; samples are stored only by the add buttons.
void frmGettingStarted::NextPage()
{
    pubCurStep = GettingStarted::Next(pubCurStep);
    DrawStep();
}

void frmGettingStarted::PreviousPage()
{
    pubCurStep = GettingStarted::Back(pubCurStep);
    DrawStep();
}

// The section counts from 0 and is not checked, so it must be a valid index into Sections().
void frmGettingStarted::OpenSection(size_t section)
{
    pubCurStep = GettingStarted::Sections()[section].FirstPage;
    DrawStep();
}

void frmGettingStarted::AddObjective()
{
    // The objective is taken from the sample list on the left; a highlight in the list of chosen
    // ones has no effect.
    const qint32 number = chosen(*ctSamples);
    if (number == 0) {
        FeedbackPort::current().beep();
        return;
    }
    cGoal goal = GettingStartedSamples::NewObjective(OpenRoutinePort::current().FileName(), number);
    // Only a stored objective refreshes the other windows and reads the chosen list again, which
    // makes the new entry appear beside the samples. The sample list is not refilled here.
    if (goal.Add()) {
        cWindow::instance().RefreshAllWindows(0);
        LoadChosenObjs();
    }
}

void frmGettingStarted::AddSampleEnhancement()
{
    const qint32 number = chosen(*ctList);
    if (number == 0) {
        FeedbackPort::current().beep();
        return;
    }
    // The number alone does not settle the sample: it is looked up together with the kind in
    // pubCurList.
    cEnhancement item = GettingStartedSamples::NewEnhancement(OpenRoutinePort::current().FileName(), pubCurList, number);
    // No list is reloaded here, since this page shows only samples and not what the routine
    // already holds.
    if (item.Add())
        cWindow::instance().RefreshAllWindows(0);
}

void frmGettingStarted::OpenSupportWizard()
{
    // The support wizard opens on its list; this page stays.
    ShowSupportWizard();
    btnSupportWizard->update();
}

void frmGettingStarted::ShowHelp()
{
    HelpTopics::Show(kHelpTopic);
}

void frmGettingStarted::keyPressEvent(QKeyEvent* event)
{
    // The help key comes first; the remaining keys go to QDialog, where Enter presses the default
    // button and Escape closes the wizard.
    if (HelpKey::OpenOnKey(*event, "frmGettingStarted - Form_KeyDown", [this] { ShowHelp(); }))
        return;
    QDialog::keyPressEvent(event);
}

namespace {

// Lets code that knows only the port open the wizard, by passing the call to the function below.
class GettingStartedWizard : public GettingStartedWizardPort {
public:
    void ShowGSWizard() override { ShowGettingStartedWizard(); }
};

} // namespace

void ShowGettingStartedWizard()
{
    // The active window becomes the parent, so the wizard stays in front of it. The object lives
    // for this call alone.
    frmGettingStarted window(DialogSupport::ActiveWindow());
    // Has to precede Start, which draws whatever page is set; each opening therefore begins at the
    // menu.
    window.pubCurStep = GettingStarted::kMenuPage;
    window.Start();
    DialogSupport::RunModal(window);
}

void InstallGettingStartedWizard()
{
    // Static, so the address given to the port stays valid after this function returns; a second
    // call installs the same object again.
    static GettingStartedWizard wizard;
    GettingStartedWizardPort::install(&wizard);
}
