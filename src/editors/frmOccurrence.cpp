/*
 * Puts one occurrence's values into the controls and, on OK, carries them back through
 * OccurrenceEditorRules. The constructor builds and lays out the controls, then calls Load, which
 * hides the rows that do not fit the item's style and fills the others; the date handlers are
 * connected after that. OK reads the controls with entries, then checks, applies and saves, and a
 * failed step leaves the window open. The caller learns the outcome from WasCancelled on the
 * occurrence, which Load sets and OK clears once the save has succeeded.
 */
#include "editors/frmOccurrence.h"

#include "ui/ColorButton.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/EditorButtonBar.h"
#include "editors/ui/EventFields.h"
#include "editors/ui/NumericEdit.h"
#include "editors/ui/SpellCheckBox.h"
#include "editors/ui/UnsavedChangesGuard.h"
#include "items/OccurrenceEditorPort.h"
#include "items/cOccurrence.h"
#include "services/HelpTopics.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>

using DialogSupport::TwipsToPixels;

namespace {

QString text(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

} // namespace

frmOccurrence::frmOccurrence(cOccurrence& occurrence, EditorMode mode, QWidget* parent)
    : EditorDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubOcc(&occurrence)
    , pubMode(mode)
{
    picBtnBar = new EditorButtonBar(this);
    btnOK = picBtnBar->AddOKButton(text("btnOK"));
    btnCancel = picBtnBar->AddCancelButton(text("btnCancel"));
    btnHelp = picBtnBar->AddHelpButton(text("btnHelp"));

    picContainer = new QFrame(this);
    picContainer->setFrameShape(QFrame::StyledPanel);
    picContainer->setFrameShadow(QFrame::Raised);

    BuildTextFrame(picContainer, "frmOccurrence - btnSpellCheck_Click");
    btnSpellCheck->setToolTip(cTranslator().GetContents(QStringLiteral("frmGoal.btnSpellCheckGoal.Tips")));
    btnSpellCheck->setAccessibleName(btnSpellCheck->toolTip());

    // The callback makes the tick box as a child of the date frame. It must have run before the
    // grid below adds chkIsSDate, and the moment it runs also settles the box's place in Qt's
    // default tab order, which follows creation.
    BuildDateFrame(picContainer, {}, [this](QWidget* frame) { return chkIsSDate = new QCheckBox(frame); });

    auto* rows = new QGridLayout(fraDateTime);
    rows->addWidget(lblDate, 0, 0);
    rows->addWidget(dtpADate, 0, 1, 1, 3);
    // Row 1 is used twice: the start date with its tick box and the time list occupy the same
    // cells. Load hides one of the two sets, and a hidden widget takes no room in the grid. A
    // control added here needs a place in Load's hiding lists too, or both sets would overlap.
    rows->addWidget(lblSDate, 1, 0);
    rows->addWidget(lblTime, 1, 0);
    rows->addWidget(cboTimes, 1, 1, 1, 3);
    auto* startDate = new QHBoxLayout;
    startDate->addWidget(chkIsSDate);
    startDate->addWidget(dtpSDate, 1);
    rows->addLayout(startDate, 1, 1, 1, 3);
    // A task's priority stands where an appointment's length stands.
    rows->addWidget(lblDuration, 2, 0);
    rows->addWidget(txtDurationHours, 2, 1);
    rows->addWidget(lblDurationMinutes, 2, 2, Qt::AlignRight);
    rows->addWidget(cboDuration, 2, 3);
    rows->addWidget(lblPriority, 2, 0);
    rows->addWidget(cboPriority, 2, 1);
    rows->setColumnStretch(1, 1);
    rows->setColumnStretch(3, 1);

    auto* container = new QVBoxLayout(picContainer);
    container->addWidget(fraEvent, 1);
    container->addWidget(fraDateTime);

    picBtnBar->PlaceOver(picContainer, QMargins(120, 120, 120, 120));

    txtEvent->setObjectName(QStringLiteral("txtEvent"));
    cboDuration->setObjectName(QStringLiteral("cboDuration"));
    txtDurationHours->setObjectName(QStringLiteral("txtDurationHours"));

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmOccurrence - btnOK_Click", [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmOccurrence - btnCancel_Click", [this] { reject(); }));
    picBtnBar->OnHelp("frmOccurrence - btnHelp_Click", [this] { ShowHelp(); });
    // Connected before Load, unlike the date handlers, so a stored text that is too long is cut as
    // soon as it is shown.
    connect(txtEvent, &QPlainTextEdit::textChanged, this, [this] { KeepTextLength(); });

    Load();

    // Connected after loading: loading ticks the box and runs the tick rule itself.
    connect(chkIsSDate, &QCheckBox::toggled, this,
            TrappedSlot("frmOccurrence - chkIsSDate_Click", [this] { StartDateTicked(); }));
    connect(dtpADate, &QDateEdit::dateChanged, this,
            TrappedSlot("frmOccurrence - dtpADate_Change", [this] { DateChanged(); }));
    connect(dtpSDate, &QDateEdit::dateChanged, this,
            TrappedSlot("frmOccurrence - dtpSDate_Change", [this] { StartDateChanged(); }));
    // Comes after Load so that the loaded values are what gets measured, not the empty controls.
    Changes().Measure();
    Changes().Follow(m_ticket);
}

frmOccurrence::~frmOccurrence() = default;

void frmOccurrence::Load()
{
    cOccurrence& occ = *pubOcc;
    // Set before anything else, so every way out except a completed OK reads as cancelled.
    occ.WasCancelled = true;

    const bool task = occ.OccStyle == ItemTypeCode::Task;
    const bool appointment = occ.OccStyle == ItemTypeCode::Appointment;
    if (task) {
        modFuncs::LoadPriorityCombo(*cboPriority, OpenRoutinePort::current().FileName());
        // The casts give the list one element type; the braces could not be deduced from a mix of
        // label, combo and edit pointers.
        for (QWidget* w : {static_cast<QWidget*>(lblTime), static_cast<QWidget*>(cboTimes),
                           static_cast<QWidget*>(lblDuration), static_cast<QWidget*>(txtDurationHours),
                           static_cast<QWidget*>(lblDurationMinutes), static_cast<QWidget*>(cboDuration)})
            w->hide();
    } else {
        if (appointment) {
            modFuncs::LoadTimesCombo(*cboTimes, occ.FileName);
            modFuncs::LoadDurationMinutesCombo(*cboDuration);
        }
        for (QWidget* w : {static_cast<QWidget*>(lblSDate), static_cast<QWidget*>(chkIsSDate),
                           static_cast<QWidget*>(dtpSDate), static_cast<QWidget*>(lblPriority),
                           static_cast<QWidget*>(cboPriority)})
            w->hide();
    }

    cTranslator words;
    setWindowTitle(text("frmOccurrence.Caption"));
    fraEvent->setTitle(text("frmOccurrence.fraEvent"));
    CaptionFields();
    words.TranslateDropDownDate(*dtpADate);
    words.TranslateDropDownColor(*btnColor);

    const OccurrenceEntries e = OccurrenceEditorRules::EntriesOf(occ);
    txtEvent->setPlainText(e.Contents);
    btnColor->setColor(e.ItemColor);
    // The ranges go in before the days, because narrowing a range afterwards could move a day
    // already shown.
    dtpADate->setDayRange(ProgramState::MinDate, ProgramState::MaxDate);
    dtpSDate->setDayRange(ProgramState::MinDate, ProgramState::MaxDate);
    dtpADate->setDay(e.ADate);
    dtpSDate->setDay(e.SDate);
    // The toggled handler is not connected yet, so the enabling is done by hand below. The stored
    // start date is shown as it is, without the adjustment StartDateTicked would make.
    chkIsSDate->setChecked(e.IsSDate);
    dtpSDate->setEnabled(e.IsSDate);
    if (task) {
        // PriorityId is dereferenced unchecked, so EntriesOf must fill it for a task; the same
        // holds for STime and an appointment below.
        cboPriority->setCurrentIndex(modFuncs::FindIndex(*e.PriorityId, *cboPriority));
    } else if (appointment) {
        cboTimes->setCurrentIndex(modFuncs::FindIndex(*e.STime, *cboTimes));
        txtDurationHours->setValue(e.Length.Hours);
        // QuarterPlace is a position in the minutes list, not a number of minutes.
        cboDuration->setCurrentIndex(e.Length.QuarterPlace);
    }
    // Read back from the controls rather than taken from e, so an untouched length compares equal
    // even if a control adjusted the value it was given.
    m_loadedLength = {txtDurationHours->value(), cboDuration->currentIndex()};
    Mnemonics::Give(*this);

    resize(sizeHint().expandedTo(QSize(TwipsToPixels(6000), TwipsToPixels(5000))));
    // Centres the window on the primary screen's free area. With 1920 by 1040 pixels free from (0,
    // 0) and a 600 by 400 window, (959, 519) minus (299, 199) puts the corner at (660, 320).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtEvent->setFocus();
}

// QPlainTextEdit has no length limit of its own, so the excess is cut after each change. The
// setPlainText below raises textChanged again, but that nested call finds 255 characters and
// returns at once.
void frmOccurrence::KeepTextLength()
{
    const QString now = txtEvent->toPlainText();
    if (now.size() <= MaxTextLength)
        return;
    QTextCursor cursor = txtEvent->textCursor();
    // setPlainText sends the cursor to the start, so its place is kept here. Typing a 256th
    // character at the end gives min(256, 255) = 255; pasting 10 characters at 100 into a full
    // text leaves it at 110 and drops the last 10.
    const int position = std::min(cursor.position(), MaxTextLength);
    txtEvent->setPlainText(now.left(MaxTextLength));
    cursor = txtEvent->textCursor();
    cursor.setPosition(position);
    txtEvent->setTextCursor(cursor);
}

// Hidden controls are read too, so time and length mean nothing for a task, nor the priority for
// an appointment; users of the result must go by OccStyle.
OccurrenceEntries frmOccurrence::entries() const
{
    OccurrenceEntries e;
    e.Contents = txtEvent->toPlainText();
    e.ItemColor = btnColor->color();
    e.ADate = dtpADate->day();
    e.IsSDate = chkIsSDate->isChecked();
    e.SDate = dtpSDate->day();
    e.STime = modFuncs::SelectedCode(*cboTimes);
    e.PriorityId = modFuncs::SelectedCode(*cboPriority);
    e.Length = {txtDurationHours->value(), cboDuration->currentIndex()};
    e.LoadedLength = m_loadedLength;
    return e;
}

// Unticking only disables the start date; its day stays in the field and is adjusted when the box
// is ticked again.
void frmOccurrence::StartDateTicked()
{
    dtpSDate->setEnabled(chkIsSDate->isChecked());
    if (chkIsSDate->isChecked())
        dtpSDate->setDay(OccurrenceEditorRules::StartDateFor(dtpADate->day(), dtpSDate->day()));
}

void frmOccurrence::DateChanged()
{
    if (chkIsSDate->isChecked())
        dtpSDate->setDay(OccurrenceEditorRules::StartDateFor(dtpADate->day(), dtpSDate->day()));
}

// Setting one date can raise the other's handler. The exchange ends when a rule returns the day
// already shown, since dateChanged is raised only by a real change, so StartDateFor and DateFor
// must settle on the same pair.
void frmOccurrence::StartDateChanged()
{
    if (chkIsSDate->isChecked())
        dtpADate->setDay(OccurrenceEditorRules::DateFor(dtpADate->day(), dtpSDate->day()));
}

void frmOccurrence::OK()
{
    if (!DialogSupport::DatesRead(*this))
        return;
    const OccurrenceEntries e = entries();
    // Has to run before ApplyEntries, while pubOcc still holds the stored Duration. Any failure
    // other than the text's puts the focus on the minutes list.
    if (const auto failed = OccurrenceEditorRules::Check(e, pubOcc->OccStyle, pubOcc->Duration)) {
        if (*failed == OccurrenceEditorRules::Field::Text)
            txtEvent->setFocus();
        else
            cboDuration->setFocus();
        return;
    }
    // Writes into the caller's object before the store is tried, so after a refused save it
    // already holds the entries while WasCancelled is still true.
    OccurrenceEditorRules::ApplyEntries(e, *pubOcc);
    // A store the file refused was reported: the dialog stays with the entries.
    if (!OccurrenceEditorRules::Save(m_ticket, *pubOcc, pubMode))
        return;
    pubOcc->WasCancelled = false;
    // The qualified call goes straight to QDialog, past any override of done in a class between.
    QDialog::done(QDialog::Accepted);
}

void frmOccurrence::Leave()
{
    pubOcc->WasCancelled = true;
}

void frmOccurrence::ShowHelp()
{
    HelpTopics::Show(OccurrenceEditorRules::HelpTopic(pubOcc->OccStyle));
}

void InstallOccurrenceEditor()
{
    DialogSupport::InstallModalEditor<OccurrenceEditorPort, frmOccurrence, cOccurrence, EditorMode>();
}
