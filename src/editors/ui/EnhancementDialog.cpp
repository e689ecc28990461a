/*
 * Provides the shared window of the enhancement editors: the button bar, the item, review and
 * attachments pages, and the way from the fields to a stored item. The editor built on it calls
 * the Build methods, which return pages without adding them to the tabs; captions and values can
 * be loaded only after all three are built. OK gathers the fields into an EnhancementEntries, has
 * the rules check it, stores a changed copy of the item and only then replaces the item. Leaving
 * without OK goes through reject and Leave.
 */
#include "editors/ui/EnhancementDialog.h"

#include "editors/ui/AttachmentRow.h"
#include "editors/ui/AttachmentsFrame.h"
#include "ui/ColorButton.h"
#include "editors/ui/EditorButtonBar.h"
#include "editors/ui/EditorPage.h"
#include "editors/ui/MessagePanel.h"
#include "editors/ui/SampleText.h"
#include "editors/ui/SpellCheckBox.h"
#include "editors/ui/UnsavedChangesGuard.h"
#include "items/cEnhancement.h"
#include "services/HelpTopics.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"
#include "ui/BgrColor.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

using DialogSupport::TwipsToPixels;
namespace Rules = EnhancementEditorRules;

namespace {

QString text(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

QString termText(const char* key)
{
    return cTranslator().GetTranslatedContents(QString::fromLatin1(key));
}

} // namespace

// The dialog keeps the address of item, not a copy, so the item must outlive it; OK writes the
// stored result back through that address.
EnhancementDialog::EnhancementDialog(cEnhancement& item, EditorMode mode, EnhancementEditorKind kind,
                                     const char* traceForm, QWidget* parent)
    : EditorDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubEnhancement(&item)
    , pubMode(mode)
    , m_traceForm(traceForm)
    , m_kind(kind)
{
    setSizeGripEnabled(true);
    picBtnBar = new EditorButtonBar(this);
    btnOK = picBtnBar->AddOKButton(text("btnOK"));
    btnCancel = picBtnBar->AddCancelButton(text("btnCancel"));
    btnHelp = picBtnBar->AddHelpButton(text("btnHelp"));
    tabs = new QTabWidget(this);
    // Every tab in one row, in full.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot(trace("btnOK_Click"), [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot(trace("btnCancel_Click"), [this] { reject(); }));
    picBtnBar->OnHelp(trace("btnHelp_Click"), [this] { ShowHelp(); });
    // The fields are loaded by the editor built on this one; what they
    // hold is taken when the dialog shows.
    Changes().Follow(m_ticket);
}

EnhancementDialog::~EnhancementDialog() = default;

// Builds a label such as "frmGoal - btnOK_Click" from the form name and the handler, and returns a
// pointer into the entry just added. Entries must not be changed or removed while a slot can still
// report under them.
const char* EnhancementDialog::trace(const char* handler)
{
    // The slots keep the label's address: it lives as long as the dialog.
    m_traceLabels.push_back(m_traceForm + " - " + handler);
    return m_traceLabels.back().constData();
}

QPushButton* EnhancementDialog::SpellCheckButton(QWidget* parent, QPlainTextEdit* box, const char* handler)
{
    return SpellCheckBox::Button(parent, *box, trace(handler));
}

QWidget* EnhancementDialog::BuildItemPage()
{
    auto* page = new QWidget(tabs);
    QVBoxLayout* layout = EditorPageLayout(page, 105);
    lblMessage = new MessagePanel(1125, page);
    fraItem = new QGroupBox(page);
    txtItem = new QPlainTextEdit(fraItem);
    // Tab moves on to the next control instead of typing a tab character into the text.
    txtItem->setTabChangesFocus(true);
    txtItem->setMinimumHeight(TwipsToPixels(900));
    lblPriority = new QLabel(fraItem);
    lblPriority->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboPriority = new QComboBox(fraItem);
    cboPriority->setMinimumWidth(TwipsToPixels(825) + 20);
    lblPriority->setBuddy(cboPriority);
    lblColor = new QLabel(fraItem);
    lblColor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnColor = new ColorButton(fraItem);
    // The colour button copies the combo box's height, so the combo box must be made before it.
    btnColor->setFixedSize(TwipsToPixels(855), cboPriority->sizeHint().height());
    lblColor->setBuddy(btnColor);
    btnSpellCheck = SpellCheckButton(fraItem, txtItem, "btnSpellCheck_Click");

    // Priority at the left under the text; colour and spell check at the
    // right, the spell-check button flush with the text's right side.
    auto* row = new QHBoxLayout;
    row->setSpacing(TwipsToPixels(60));
    row->addWidget(lblPriority);
    row->addWidget(cboPriority);
    row->addStretch(1);
    row->addWidget(lblColor);
    row->addWidget(btnColor);
    // A negative spacer takes back most of the row's own spacing, leaving 15 twips between the two
    // buttons. At 15 twips to the pixel the spacing is 4 and the spacer 1 - 4 = -3, so 1 pixel
    // remains.
    row->addSpacing(TwipsToPixels(15) - row->spacing());
    row->addWidget(btnSpellCheck);
    auto* inside = new QVBoxLayout(fraItem);
    inside->addWidget(txtItem, 1);
    inside->addLayout(row);
    layout->addWidget(lblMessage);
    layout->addWidget(fraItem, 1);
    return page;
}

// Builds the session boxes, the frequency choice and the two schedule panels, weekly days and
// monthly text. It starts as weekly, with the monthly panel hidden to match; any change to the
// starting choice has to change both.
QWidget* EnhancementDialog::BuildReviewPage(qint32 scheduleBackground)
{
    auto* page = new QWidget(tabs);
    QVBoxLayout* layout = EditorPageLayout(page, 105);
    lblReviewMessage = new MessagePanel(1125, page);
    picReview = new QWidget(page);

    fraIncludeIn = new QGroupBox(picReview);
    chkAMSession = new QCheckBox(fraIncludeIn);
    chkPMSession = new QCheckBox(fraIncludeIn);
    chkWeekendSession = new QCheckBox(fraIncludeIn);
    chkAMSession->setObjectName(QStringLiteral("chkAMSession"));
    auto* sessions = new QVBoxLayout(fraIncludeIn);
    sessions->setSpacing(0);
    for (QCheckBox* box : {chkAMSession, chkPMSession, chkWeekendSession})
        sessions->addWidget(box);

    fraFrequency = new QGroupBox(picReview);
    // The two radio buttons exclude each other because they share this parent.
    rdoWeekly = new QRadioButton(fraFrequency);
    rdoMonthly = new QRadioButton(fraFrequency);
    rdoWeekly->setChecked(true);
    auto* frequency = new QVBoxLayout(fraFrequency);
    frequency->addWidget(rdoWeekly);
    frequency->addWidget(rdoMonthly);
    frequency->addStretch(1);

    // The two frames share the width 3 : 2, 215 twips apart.
    auto* top = new QHBoxLayout;
    top->setSpacing(TwipsToPixels(215));
    top->addWidget(fraIncludeIn, 3);
    top->addWidget(fraFrequency, 2);

    fraSchedule = new QGroupBox(picReview);
    picWeekly = new QWidget(fraSchedule);
    auto* days = new QGridLayout(picWeekly);
    days->setContentsMargins(0, 0, 0, 0);
    days->setHorizontalSpacing(TwipsToPixels(180));
    days->setVerticalSpacing(0);
    for (int day = 0; day < 7; ++day) {
        chkDays[size_t(day)] = new QCheckBox(picWeekly);
        // Four days go on the first line and three on the second: Sunday (0) to Wednesday (3) fill
        // columns 0 to 3, and Thursday (4) starts the next line at column 0.
        days->addWidget(chkDays[size_t(day)], day / 4, day % 4);
    }
    picMonthly = new QWidget(fraSchedule);
    lblSchedule = new QLabel(picMonthly);
    lblSchedule->setFrameShape(QFrame::Box);
    lblSchedule->setWordWrap(true);
    lblSchedule->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSchedule->setMinimumHeight(TwipsToPixels(555));
    // A label does not paint its palette's window colour unless this is set. The text colour is
    // fixed as well, so that a theme's light text does not land on the given background.
    lblSchedule->setAutoFillBackground(true);
    QPalette background = lblSchedule->palette();
    background.setColor(QPalette::Window, ColorFromBgr(scheduleBackground));
    background.setColor(QPalette::WindowText, Qt::black);
    lblSchedule->setPalette(background);
    lblSchedule->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so its mouse events are caught in eventFilter.
    lblSchedule->installEventFilter(this);
    btnSchedule = new QPushButton(picMonthly);
    btnSchedule->setObjectName(QStringLiteral("btnSchedule"));
    auto* monthly = new QVBoxLayout(picMonthly);
    monthly->setContentsMargins(0, 0, 0, 0);
    monthly->setSpacing(TwipsToPixels(15));
    monthly->addWidget(lblSchedule, 1);
    monthly->addWidget(btnSchedule);
    // The two panels stand at one place; only the chosen one is shown.
    auto* panels = new QVBoxLayout(fraSchedule);
    panels->addWidget(picWeekly, 0, Qt::AlignHCenter);
    panels->addWidget(picMonthly);
    // A hidden panel takes no room in the layout, so the visible one has the frame to itself.
    picMonthly->hide();

    auto* review = new QVBoxLayout(picReview);
    review->setContentsMargins(0, 0, 0, 0);
    review->setSpacing(TwipsToPixels(105));
    review->addLayout(top);
    review->addWidget(fraSchedule, 1);

    connect(rdoWeekly, &QRadioButton::clicked, this,
            TrappedSlot(trace("rdoWeekly_Click"), [this] { ChooseWeekly(); }));
    connect(rdoMonthly, &QRadioButton::clicked, this,
            TrappedSlot(trace("rdoMonthly_Click"), [this] { ChooseMonthly(); }));
    connect(btnSchedule, &QPushButton::clicked, this,
            TrappedSlot(trace("btnSchedule_Click"), [this] { RunSchedulePicker(); }));

    layout->addWidget(lblReviewMessage);
    layout->addWidget(picReview, 1);
    return page;
}

QWidget* EnhancementDialog::BuildAttachmentsPage(const QString& mediaFolder)
{
    auto* page = new QWidget(tabs);
    QVBoxLayout* layout = EditorPageLayout(page, 105);
    lblAttachmentsMessage = new MessagePanel(1125, page);
    // The form name need only last through this call: each row builds its own labels from it.
    fraAttachments = new AttachmentsFrame(mediaFolder, m_traceForm.constData(), page);
    layout->addWidget(lblAttachmentsMessage);
    layout->addWidget(fraAttachments);
    layout->addStretch(1);
    return page;
}

// Installs the window's layout, so it is called once, and before OpenAtSize, which uses that
// layout.
void EnhancementDialog::FinishLayout()
{
    // The tab control keeps 330 twips on its left and 350 on its right.
    picBtnBar->PlaceOver(tabs, QMargins(330, 255, 350, 240));
}

// Touches controls of all three pages, so each must be built first. It belongs before ShowValues:
// it gives the schedule frame its general title, which would otherwise overwrite the weekly or
// monthly one set there.
void EnhancementDialog::LoadSharedCaptions()
{
    cTranslator words;
    lblReviewMessage->setText(termText("frmEnhancement.ReviewMessage"));
    lblAttachmentsMessage->setText(termText("FormAttachmentsMessage"));
    lblPriority->setText(text("frmEnhancements.PriorityLabel"));
    lblColor->setText(text("allItemForms.ColorLabel"));
    fraIncludeIn->setTitle(text("frmEnhancements.fraIncludeIn.Caption"));
    fraFrequency->setTitle(text("frmEnhancements.fraFrequency.Caption"));
    fraSchedule->setTitle(text("frmEnhancements.fraSchedule.Caption"));
    rdoWeekly->setText(text("frmEnhancements.rdoWeekly.Caption"));
    rdoMonthly->setText(text("frmEnhancements.rdoMonthly.Caption"));
    btnSchedule->setText(text("frmEnhancements.btnSchedule.Caption"));
    chkAMSession->setText(text("AM Session"));
    chkPMSession->setText(text("PM Session"));
    chkWeekendSession->setText(text("Weekend Session"));
    // The order matches chkDays, where index 0 is Sunday.
    static const char* const dayKeys[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                           "Saturday"};
    for (int day = 0; day < 7; ++day)
        chkDays[size_t(day)]->setText(text(dayKeys[day]));
    fraAttachments->LoadCaptions();
    words.TranslateDropDownColor(*btnColor);
}

// Fills the fields from the item; entries() is the way back. The priority list must be filled
// beforehand, because an index can only be selected if its line exists.
void EnhancementDialog::ShowValues()
{
    const EnhancementEntries e = Rules::EntriesOf(*pubEnhancement);
    txtItem->setPlainText(e.Text);
    // An item without a priority gets index -1, which shows no selection and which entries() reads
    // back as no priority.
    cboPriority->setCurrentIndex(e.PriorityId ? modFuncs::FindIndex(*e.PriorityId, *cboPriority) : -1);
    btnColor->setColor(e.ItemColor);
    chkAMSession->setChecked(e.AMReview);
    chkPMSession->setChecked(e.PMReview);
    chkWeekendSession->setChecked(e.WeekendReview);
    for (size_t day = 0; day < 7; ++day)
        chkDays[day]->setChecked(e.Days[day]);
    // Both panels are filled whatever the frequency; the hidden one keeps
    // its values. A type neither weekly nor monthly leaves the design's.
    const qint16 type = pubEnhancement->ScheduleType;
    // Type 2 is weekly and 3 is monthly. Checking a radio button from code does not emit clicked,
    // so the slot that swaps the panels does not run and the matching Choose method is called
    // here.
    if (type == 2) {
        rdoWeekly->setChecked(true);
        ChooseWeekly();
    } else if (type == 3) {
        rdoMonthly->setChecked(true);
        ChooseMonthly();
    }
    lblSchedule->setText(e.Schedule);
    fraAttachments->ShowPaths(e);
}

// Reads the fields without changing the item. The days and the schedule text are both taken
// whatever the frequency, the hidden panel's included; Weekly tells which one was chosen.
EnhancementEntries EnhancementDialog::entries() const
{
    EnhancementEntries e;
    e.Text = txtItem->toPlainText();
    // With nothing selected, PriorityId stays as a new EnhancementEntries has it. Otherwise the id
    // comes from the line's user data, not from its position in the list.
    if (cboPriority->currentIndex() >= 0)
        e.PriorityId = cboPriority->currentData().toInt();
    e.ItemColor = btnColor->color();
    e.Schedule = lblSchedule->text();
    e.Weekly = rdoWeekly->isChecked();
    e.AMReview = chkAMSession->isChecked();
    e.PMReview = chkPMSession->isChecked();
    e.WeekendReview = chkWeekendSession->isChecked();
    for (size_t day = 0; day < 7; ++day)
        e.Days[day] = chkDays[day]->isChecked();
    fraAttachments->StorePaths(e);
    // Runs last, so the editor built on this one can add to the shared values or replace them.
    AddOwnEntries(e);
    return e;
}

// Turns the field named by a failed check into the control to put right. The parent tree is not a
// control of this class, so that case goes to FocusParentTree.
void EnhancementDialog::Focus(Rules::Field field)
{
    switch (field) {
    case Rules::Field::Text: txtItem->setFocus(); break;
    case Rules::Field::AMSession: chkAMSession->setFocus(); break;
    case Rules::Field::Schedule: btnSchedule->setFocus(); break;
    case Rules::Field::ParentTree: FocusParentTree(); break;
    }
}

// Needs FinishLayout first, since layout() is null before it. The least size is the larger of the
// two in each direction: controls needing 500 by 300 against a design of 450 by 400 give 500 by
// 400.
void EnhancementDialog::OpenAtSize()
{
    Mnemonics::Give(*this);
    // Never smaller than the design's least size, nor than the controls
    // need with their texts; it opens at that size, centred on the screen.
    setMinimumSize(layout()->minimumSize().expandedTo(TwipsToPixels(MinimumWidthTwips, MinimumHeightTwips)));
    resize(minimumSize());
    // Without a primary screen the dialog is left where the window system puts it. Taking the
    // window's own centre from the screen's gives the top left corner to move to.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtItem->setFocus();
    // A stored item's text is there to be edited, from its end.
    if (!SampleText::SelectForTyping(*txtItem, pubMode))
        txtItem->moveCursor(QTextCursor::End);
}

// Works in a fixed order: check, store, update the item, close. A failed check or a failed store
// returns early with the fields untouched, so the user can correct them and press OK again.
void EnhancementDialog::OK()
{
    const EnhancementEntries e = entries();
    if (const auto failed = Rules::Check(e, m_kind, pubEnhancement->EnhancementType)) {
        // The tab is brought up before the focus is set, because a control on a hidden page cannot
        // show it. The failure gives the tab as a position, so the pages must be added in the
        // order the rules count them.
        tabs->setCurrentIndex(failed->tab);
        Focus(failed->focus);
        return;
    }
    // The item takes the entries only once they are stored: a refused store
    // leaves it as it was, and the dialog open with the user's entries.
    cEnhancement stored = *pubEnhancement;
    Rules::ApplyEntries(e, stored, m_kind);
    switch (Rules::Store(m_ticket, stored, pubMode, ProgramState::current().TodayDate)) {
    case Rules::StoreOutcome::Failed:
        return;
    // This ends as a cancel does. reject still runs the closing check, so the dialog can stay open
    // here too; if it is let go, Leave sets pubWasCancelled.
    case Rules::StoreOutcome::NotStored:
        // Nothing was stored, so nothing is confirmed.
        reject();
        return;
    case Rules::StoreOutcome::Stored:
        break;
    }
    *pubEnhancement = stored;
    AttachmentRow::StopPlayback();
    // Set before done, which emits the dialog's finished signals, so a receiver already finds the
    // right value.
    pubWasCancelled = false;
    // Closing through done passes by reject, and with it the closing check and Leave; that is why
    // playback is stopped above as well.
    QDialog::done(QDialog::Accepted);
}

// EditorDialog::reject calls this once the closing check has passed and before the dialog closes.
void EnhancementDialog::Leave()
{
    // Cancel, Escape and the close box: nothing is stored.
    AttachmentRow::StopPlayback();
    pubWasCancelled = true;
}

void EnhancementDialog::ShowHelp()
{
    // The topic depends on the editor's kind and the item's type; when it is empty, Help does
    // nothing.
    const QString topic = Rules::HelpTopic(m_kind, pubEnhancement->EnhancementType);
    if (!topic.isEmpty())
        HelpTopics::Show(topic);
}

// Only the title and the visible panel change. The monthly text stays in its label, so going back
// to monthly shows it again.
void EnhancementDialog::ChooseWeekly()
{
    fraSchedule->setTitle(text("fraSchedule.CaptionWeekly"));
    picMonthly->hide();
    picWeekly->show();
}

void EnhancementDialog::ChooseMonthly()
{
    fraSchedule->setTitle(text("fraSchedule.CaptionMonthly"));
    picMonthly->show();
    picWeekly->hide();
}

// The label holds the only copy of the edited schedule: the picker starts from its text, and
// entries() reads it there. An empty result leaves it as it was.
void EnhancementDialog::RunSchedulePicker()
{
    if (const auto schedule = Rules::PickSchedule(rdoWeekly->isChecked(), rdoMonthly->isChecked(), lblSchedule->text()))
        lblSchedule->setText(*schedule);
}

bool EnhancementDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the schedule acts as a click on its button.
    if (watched == lblSchedule && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Going through the button keeps one path for both: the same trapped slot runs, and a
        // disabled button ignores the click.
        btnSchedule->click();
        // True ends the event here, so the label does not handle the release as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
