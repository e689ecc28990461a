/*
 * Edits one event, a task or an appointment, in a modal window with tabs for its parent, its
 * properties and its notes. The constructor builds the controls, Load fills them from the event,
 * and entries() gathers them again for the rules in EventEditorRules, which check, link and store
 * the values. OK stores the event through one ticket, while the recurrence button works through a
 * second one and may store before OK is pressed. The event's WasCancelled tells the result: it is
 * true from loading on and turns false once OK has stored.
 */
#include "editors/frmEvent.h"

#include "ui/ColorButton.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/EditorButtonBar.h"
#include "editors/ui/EditorPage.h"
#include "editors/ui/EventFields.h"
#include "editors/ui/MessagePanel.h"
#include "editors/ui/NumericEdit.h"
#include "editors/ui/SpellCheckBox.h"
#include "editors/ui/UnsavedChangesGuard.h"
#include "items/EventEditorPort.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/FeedbackPort.h"
#include "services/HelpTopics.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"
#include "tree/cTree.h"
#include "ui/TreeWidgetSink.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using DialogSupport::TwipsToPixels;

namespace {

QString text(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

QString termText(const char* key)
{
    return cTranslator().GetTranslatedContents(QString::fromLatin1(key));
}

// The two text boxes' face: 9.75-point sans serif.
QFont textFont()
{
    QFont face(QStringLiteral("Sans Serif"));
    face.setPointSizeF(9.75);
    return face;
}

} // namespace

// The event is kept as a pointer and written to by OK, Leave and Recurrence, so the caller's
// object has to outlive the dialog.
frmEvent::frmEvent(cEvent& event, EditorMode mode, QWidget* parent)
    : EditorDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubEvent(&event)
    , pubMode(mode)
{
    setSizeGripEnabled(true);

    picBtnBar = new EditorButtonBar(this);
    btnOK = picBtnBar->AddOKButton(text("btnOK"));
    btnCancel = picBtnBar->AddCancelButton(text("btnCancel"));
    btnRecurrence = picBtnBar->AddButton(text("btnRecurrence"), "view-calendar", QStyle::SP_BrowserReload);
    btnHelp = picBtnBar->AddHelpButton(text("btnHelp"));

    // The order of the pages must match TabParent, TabProperties and TabNotes, by which the rest
    // of the class selects them. The captions stay empty until Load sets them.
    tabEvent = new QTabWidget(this);
    tabEvent->addTab(BuildParentTab(), QString());
    tabEvent->addTab(BuildPropertiesTab(), QString());
    tabEvent->addTab(BuildNotesTab(), QString());

    picBtnBar->PlaceOver(tabEvent, QMargins(270, 225, 230, 270));
    setMinimumSize(TwipsToPixels(MinimumWidthTwips, MinimumHeightTwips));

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmEvent - btnOK_Click", [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this, TrappedSlot("frmEvent - btnCancel_Click", [this] { reject(); }));
    connect(btnRecurrence, &QPushButton::clicked, this,
            TrappedSlot("frmEvent - btnRecurrence_Click", [this] { Recurrence(); }));
    picBtnBar->OnHelp("frmEvent - btnHelp_Click", [this] { ShowHelp(); });
    connect(btnViewParent, &QPushButton::clicked, this,
            TrappedSlot("frmEvent - btnViewParent_Click", [this] { ViewSelectedParent(); }));
    // activated and dayChangedByUser report the user's own choices only:
    // what loading sets runs no handler.
    connect(cboADatePreset, &QComboBox::activated, this,
            TrappedSlot("frmEvent - cboADatePreset_Click", [this](int index) { ADatePresetChosen(index); }));
    connect(cboSDatePreset, &QComboBox::activated, this,
            TrappedSlot("frmEvent - cboSDatePreset_Click", [this](int index) { SDatePresetChosen(index); }));
    connect(dtpADate, &DayDateEdit::dayChangedByUser, this,
            TrappedSlot("frmEvent - dtpADate_Change", [this] { ADateSetByUser(); }));
    connect(dtpSDate, &DayDateEdit::dayChangedByUser, this,
            TrappedSlot("frmEvent - dtpSDate_Change", [this] { SDateSetByUser(); }));

    // Names the widgets so they can be looked up with findChild. The pages have to be built by
    // now, since the table copies the pointers as they are at this point.
    const std::pair<QWidget*, const char*> names[] = {
        {txtEvent, "txtEvent"},       {txtNotes, "txtNotes"},         {tvwParents, "tvwParents"},
        {cboADatePreset, "cboADatePreset"}, {cboSDatePreset, "cboSDatePreset"}, {dtpADate, "dtpADate"},
        {dtpSDate, "dtpSDate"},       {cboTimes, "cboTimes"},         {txtDurationHours, "txtDurationHours"},
        {cboDuration, "cboDuration"}, {cboPriority, "cboPriority"},   {btnColor, "btnColor"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    // Load comes first so that Measure sees the filled fields and not the empty controls. The two
    // tickets are followed separately because the recurrence button can store without OK.
    Load();
    Changes().Measure();
    Changes().Follow(m_unsure.action);
    Changes().Follow(m_unsure.recurrence, UnsavedChangesGuard::Stores::Aside);
}

frmEvent::~frmEvent() = default;

QWidget* frmEvent::BuildParentTab()
{
    return BuildParentControls(tabEvent, 855, 90);
}

QWidget* frmEvent::BuildPropertiesTab()
{
    auto* page = new QWidget(tabEvent);
    QVBoxLayout* layout = EditorPageLayout(page);

    BuildTextFrame(page, "frmEvent - btnSpellCheck_Click");
    txtEvent->setFont(textFont());
    // Each function creates its preset list and keeps it in the member as well, so the frame gets
    // the widget and this class can fill it and connect it later.
    BuildDateFrame(
        page, [this](QWidget* frame) { return cboADatePreset = new QComboBox(frame); },
        [this](QWidget* frame) { return cboSDatePreset = new QComboBox(frame); });
    lblRecurrenceString = new MessagePanel(615, fraDateTime);
    lblRecurrenceString->setWordWrap(true);

    // Several widgets share cells in this grid, which does not keep them apart: they would lie on
    // top of each other if UpdateControls showed more than one set. The priority controls are not
    // placed here, because their row depends on the kind of event; UpdateControls puts them in.
    m_dateRows = new QGridLayout(fraDateTime);
    m_dateRows->addWidget(lblDate, 0, 0);
    m_dateRows->addWidget(cboADatePreset, 0, 1);
    m_dateRows->addWidget(dtpADate, 0, 2, 1, 2);
    m_dateRows->addWidget(lblSDate, 1, 0);
    m_dateRows->addWidget(cboSDatePreset, 1, 1);
    m_dateRows->addWidget(dtpSDate, 1, 2, 1, 2);
    // The start time stands where a task's start date stands.
    m_dateRows->addWidget(lblTime, 1, 0);
    m_dateRows->addWidget(cboTimes, 1, 1);
    m_dateRows->addWidget(lblDuration, 2, 0);
    m_dateRows->addWidget(txtDurationHours, 2, 1);
    m_dateRows->addWidget(lblDurationMinutes, 2, 2, Qt::AlignRight);
    m_dateRows->addWidget(cboDuration, 2, 3);
    // The description covers the first two rows while the event recurs.
    m_dateRows->addWidget(lblRecurrenceString, 0, 0, 2, 4);
    m_dateRows->setColumnStretch(1, 1);
    m_dateRows->setColumnStretch(3, 1);

    layout->addWidget(fraEvent, 1);
    layout->addWidget(fraDateTime);
    return page;
}

QWidget* frmEvent::BuildNotesTab()
{
    auto* page = new QWidget(tabEvent);
    QVBoxLayout* layout = EditorPageLayout(page);
    lblNotesMessage = new MessagePanel(855, page);
    fraNotes = new QGroupBox(page);
    txtNotes = new QPlainTextEdit(fraNotes);
    // The Tab key leaves the notes for the next control and does not insert a tab character.
    txtNotes->setTabChangesFocus(true);
    txtNotes->setMinimumHeight(TwipsToPixels(600));
    txtNotes->setFont(textFont());
    btnSpellCheckNotes = SpellCheckBox::Button(fraNotes, *txtNotes, "frmEvent - btnSpellCheckNotes_Click");
    auto* inside = new QVBoxLayout(fraNotes);
    inside->addWidget(txtNotes, 1);
    inside->addWidget(btnSpellCheckNotes, 0, Qt::AlignRight);
    layout->addWidget(lblNotesMessage);
    layout->addWidget(fraNotes, 1);
    return page;
}

// Runs once, from the constructor, after the controls exist. The lists have to be filled before
// ShowFields, which looks up positions in them, and the recurrence is read before the user can
// open it with the button.
void frmEvent::Load()
{
    const ProgramState& state = ProgramState::current();
    cEvent& event = *pubEvent;
    // Assume a cancelled editor from the start; OK clears this after a successful store, so every
    // other way out leaves it true.
    event.WasCancelled = true;

    // The defaults go in first, then the file and the kind of this event, so a new recurrence is
    // already tied to them when the button is first pressed.
    pubRecurrence.SetDefaults();
    pubRecurrence.FileName = event.FileName;
    pubRecurrence.EventStyle = event.EventStyle;

    cTranslator words;
    // The tab's number serves both as its position and as the end of its caption key: position 0
    // reads "frmEvent.tab0".
    for (int tab = TabNotes; tab >= TabParent; --tab)
        tabEvent->setTabText(tab, words.GetContents(QStringLiteral("frmEvent.tab%1").arg(tab)));

    modFuncs::LoadPriorityCombo(*cboPriority, event.FileName);
    const bool task = event.EventStyle == ItemTypeCode::Task;
    // A task has neither time nor length, so these lists are not filled for it, and ShowFields
    // leaves their controls alone.
    if (!task) {
        modFuncs::LoadTimesCombo(*cboTimes, event.FileName);
        modFuncs::LoadDurationMinutesCombo(*cboDuration);
    }
    // An appointment always has a date: its list offers no "None".
    modFuncs::LoadADatePresetsCombo(*cboADatePreset, task, true);
    modFuncs::LoadADatePresetsCombo(*cboSDatePreset, true, true);

    UpdateControls();

    lblParentMessage->setText(text("FormParentMessage"));
    fraParent->setTitle(text("fraParent"));
    btnViewParent->setText(text("btnViewParent"));
    CaptionFields();
    lblNotesMessage->setText(termText("frmEvent.NotesMessage"));
    fraNotes->setTitle(termText("frmEvent.fraNotes"));
    btnSpellCheck->setToolTip(text("frmGoal.btnSpellCheckGoal.Tips"));
    btnSpellCheckNotes->setToolTip(text("frmGoal.btnSpellCheckNotes.Tips"));
    for (QPushButton* button : {btnSpellCheck, btnSpellCheckNotes})
        button->setAccessibleName(button->toolTip());
    words.TranslateDropDownDate(*dtpADate);
    words.TranslateDropDownDate(*dtpSDate);
    words.TranslateDropDownColor(*btnColor);

    // The parent picker: the file's goals and events under the root,
    // without this event and its branch.
    cTree tree;
    tree.TreeControl = m_parentSink.get();
    tree.FileName = event.FileName;
    tree.LoadParentTree(event.EventStyle, event.Id, true, true);
    // The branch to highlight is looked up in the tree by its key, so this has to follow the
    // loading of the tree.
    tree.HighlightParent(EventEditorRules::ParentNodeKey(event.ParentId, event.ParentType));

    // LoadFromEventId finds the series by the EventId set just before it; the file name was set at
    // the top of Load. An event that does not recur keeps the defaults.
    if (event.IsRecurrence) {
        pubRecurrence.EventId = event.Id;
        pubRecurrence.LoadFromEventId();
    }
    ShowFields();
    tabEvent->setCurrentIndex(TabProperties);
    // A due date that has passed is shown as stored; the user picks from today on.
    dtpADate->setDayRange(state.TodayDate, ProgramState::MaxDate);
    dtpSDate->setDayRange(ProgramState::MinDate, ProgramState::MaxDate);
    // Given after the captions are set, since a later setText would replace a caption together
    // with its mnemonic.
    Mnemonics::Give(*this);

    resize(minimumSize().expandedTo(sizeHint()));
    // Centres the window in the part of the screen left free by panels. With a free area of 1920
    // by 1040 at 0,0 and a window of 600 by 500, the centres are 959,519 and 299,249, so it moves
    // to 660,270.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtEvent->setFocus();
}

void frmEvent::ShowFields()
{
    const cEvent& event = *pubEvent;
    const EventEntries e = EventEditorRules::EntriesOf(event);
    txtEvent->setPlainText(e.Contents);
    btnColor->setColor(e.ItemColor);
    // The lists hold codes, and FindIndex turns a code into its position. EntriesOf has to fill
    // the priority and both presets for each kind of event, because they are dereferenced here
    // without a test; the time is needed for an appointment only.
    cboPriority->setCurrentIndex(modFuncs::FindIndex(*e.PriorityId, *cboPriority));
    cboADatePreset->setCurrentIndex(modFuncs::FindIndex(*e.ADatePreset, *cboADatePreset));
    cboSDatePreset->setCurrentIndex(modFuncs::FindIndex(*e.SDatePreset, *cboSDatePreset));
    dtpADate->setDay(e.ADate);
    dtpSDate->setDay(e.SDate);
    txtNotes->setPlainText(e.Notes);
    if (event.EventStyle == ItemTypeCode::Appointment) {
        cboTimes->setCurrentIndex(modFuncs::FindIndex(*e.STime, *cboTimes));
        txtDurationHours->setValue(e.Length.Hours);
        cboDuration->setCurrentIndex(e.Length.QuarterPlace);
    }
    // Read back from the controls and not taken from e.Length, so that it is in the same form as
    // the length entries() reads later. An untouched length then compares equal even if a control
    // shows the value differently.
    m_loadedLength = {txtDurationHours->value(), cboDuration->currentIndex()};
}

// Shows the rows that fit the event's kind and whether it recurs. Load calls it once, and
// Recurrence calls it again after a change, so it has to work from whatever arrangement the last
// run left.
void frmEvent::UpdateControls()
{
    const cEvent& event = *pubEvent;
    const EventEditorRules::Rows rows = EventEditorRules::RowsFor(event.EventStyle, event.IsRecurrence);
    setWindowTitle(cTranslator().GetTranslatedContents(EventEditorRules::CaptionKey(event.EventStyle)));
    fraEvent->setTitle(EventEditorRules::EventTerm(event.EventStyle));

    // The casts give the list a single element type; the pointers are of different widget classes
    // and could not be deduced together.
    for (QWidget* w : {static_cast<QWidget*>(lblDate), static_cast<QWidget*>(cboADatePreset),
                       static_cast<QWidget*>(dtpADate)})
        w->setVisible(rows.DateRow);
    for (QWidget* w : {static_cast<QWidget*>(lblSDate), static_cast<QWidget*>(cboSDatePreset),
                       static_cast<QWidget*>(dtpSDate)})
        w->setVisible(rows.StartDateRow);
    for (QWidget* w : {static_cast<QWidget*>(lblTime), static_cast<QWidget*>(cboTimes),
                       static_cast<QWidget*>(lblDuration), static_cast<QWidget*>(txtDurationHours),
                       static_cast<QWidget*>(lblDurationMinutes), static_cast<QWidget*>(cboDuration)})
        w->setVisible(rows.TimeAndLength);

    // A task's priority takes the place of the length row it does not have.
    m_dateRows->removeWidget(lblPriority);
    m_dateRows->removeWidget(cboPriority);
    // The first run finds the priority controls outside the grid; later runs move them. Row 2 is
    // the length row, which is free for a task, and row 3 lies below it.
    const int priorityRow = rows.PriorityInLengthRow ? 2 : 3;
    m_dateRows->addWidget(lblPriority, priorityRow, 0);
    m_dateRows->addWidget(cboPriority, priorityRow, 1);

    lblRecurrenceString->setVisible(rows.Description);
    // The text is written anew on each run, which also drops a start notice that Recurrence added
    // under the description earlier.
    lblRecurrenceString->setText(rows.Description ? event.RecurrenceString : QString());
}

// Reads the controls without changing the event, so it can be called as often as needed. A date
// still being typed must be taken in first, as OK and Recurrence do.
EventEntries frmEvent::entries() const
{
    EventEntries e;
    e.Contents = txtEvent->toPlainText();
    e.ItemColor = btnColor->color();
    e.Notes = txtNotes->toPlainText();
    // With nothing selected there is no code, and the preset stays as EventEntries starts it.
    if (const auto code = modFuncs::SelectedCode(*cboADatePreset))
        e.ADatePreset = short(*code);
    if (const auto code = modFuncs::SelectedCode(*cboSDatePreset))
        e.SDatePreset = short(*code);
    e.PriorityId = modFuncs::SelectedCode(*cboPriority);
    e.STime = modFuncs::SelectedCode(*cboTimes);
    e.ADate = dtpADate->day();
    e.SDate = dtpSDate->day();
    e.Length = {txtDurationHours->value(), cboDuration->currentIndex()};
    e.LoadedLength = m_loadedLength;
    e.ParentKey = selectedParentKey();
    return e;
}

// Works in stages, and each failure returns with the dialog still open: first the typed dates,
// then the checks, then the store. Only the last line closes the window.
void frmEvent::OK()
{
    // Has to precede entries(), which takes the days from the date fields.
    if (!DialogSupport::DatesRead(*this))
        return;
    const EventEntries e = entries();
    if (const auto failed = EventEditorRules::Check(e, pubEvent->EventStyle, pubEvent->Duration)) {
        // The page is brought forward before the focus is set, so the field that gets the focus is
        // one the user can see.
        tabEvent->setCurrentIndex(int(failed->tab));
        switch (failed->focus) {
        case EventEditorRules::Field::Text: txtEvent->setFocus(); break;
        case EventEditorRules::Field::ParentTree: tvwParents->setFocus(); break;
        case EventEditorRules::Field::Duration: cboDuration->setFocus(); break;
        }
        return;
    }
    // Gets both tickets, since the recurrence button may have stored something already, or left it
    // unsure, before this store runs.
    switch (EventEditorRules::SaveEntries(e, *pubEvent, pubRecurrence, pubMode, m_unsure)) {
    case EventEditorRules::SaveOutcome::ParentRefused:
        tabEvent->setCurrentIndex(TabParent);
        tvwParents->setFocus();
        return;
    case EventEditorRules::SaveOutcome::StoreFailed:
        // The message said what the routine holds: the user's entries stay
        // for another try, which finds out a "perhaps" first.
        return;
    case EventEditorRules::SaveOutcome::Stored:
        break;
    }
    pubEvent->WasCancelled = false;
    // The qualified name calls QDialog's own done, so an override of done in the editor's classes
    // is passed over and the window closes at once.
    QDialog::done(QDialog::Accepted);
}

// The caller is told that the editor was cancelled, even when the recurrence button has stored
// something. The refresh is therefore done here, and only in that case.
void frmEvent::Leave()
{
    pubEvent->WasCancelled = true;
    // A recurrence stored by the recurrence button stays: the windows show it.
    if (m_storedByRecurrence)
        cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
}

// Runs the recurrence editor's rules on the event and brings the window in line with the outcome.
// The state of the date row is recorded first, because the run can change both IsRecurrence and
// the event's dates.
void frmEvent::Recurrence()
{
    // The date the user set in the date row, a typed one taken, before the
    // series takes the event's dates from its own start and end.
    const bool dateRowShown = !pubEvent->IsRecurrence;
    dtpADate->ReadTyped();
    const DayNumber dateSet = dtpADate->day();
    // Compared with the event's date before the run replaces it. A date row that was hidden counts
    // as unchanged, since the user could not have set it.
    const bool dateChanged = dateRowShown && dateSet != pubEvent->ADate;

    const EventEntries e = entries();
    // The time and length are passed as the fields show them now, not as the event holds them,
    // because the user may have changed them without pressing OK.
    const EventEditorRules::RecurrenceOutcome outcome = EventEditorRules::RunRecurrence(
        m_unsure.recurrence, *pubEvent, pubRecurrence, pubMode, e.STime, EventEditorRules::LengthOf(e, pubEvent->Duration));
    // Once true it stays true: a later run that stores nothing must not make Leave forget the
    // earlier store.
    m_storedByRecurrence = m_storedByRecurrence || outcome.Stored;
    // A recurrence changed and not stored lives only in this editor.
    if (outcome.Changed && !outcome.Stored && !outcome.AsStored)
        Changes().MarkChanged();
    if (!outcome.Changed)
        return;
    UpdateControls();
    // A series that starts on another day than the date the user set says
    // so under its description: that date is no longer the event's.
    if (pubEvent->IsRecurrence && dateChanged && pubRecurrence.Pattern.SDate != dateSet)
        lblRecurrenceString->setText(
            pubEvent->RecurrenceString + QStringLiteral("\n\n")
            + cTranslator()
                  .GetContents(QStringLiteral("frmEvent.SeriesStartNotice"))
                  .arg(modFuncs::FormatShortDate(pubRecurrence.Pattern.SDate), modFuncs::FormatShortDate(dateSet)));
}

void frmEvent::ShowHelp()
{
    HelpTopics::Show(EventEditorRules::HelpTopic(pubEvent->EventStyle));
}

// Opens the highlighted parent in its own editor, on top of this one. A key that stands for no
// item gives type 0 and just beeps; a goal opens as a goal and any other type as an event, from
// the same file as this event.
void frmEvent::ViewSelectedParent()
{
    const QString key = selectedParentKey();
    const EventEditorRules::Parent parent = EventEditorRules::ParentOf(key);
    if (parent.Type == 0) {
        FeedbackPort::current().beep();
        return;
    }
    bool confirmed = false;
    const ItemRef ref{pubEvent->FileName, short(parent.Type), parent.Id};
    if (parent.Type == ItemTypeCode::Goal)
        confirmed = LoadItem<cGoal>(ref).Edit();
    else
        confirmed = LoadItem<cEvent>(ref).Edit();
    // The parent was stored by its own editor, independently of this dialog, so the windows are
    // refreshed now and not when this one closes.
    if (confirmed)
        cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
}

// Shared by both preset lists; dueDate tells which of the two dates the choice belongs to. The
// code is read from the chosen entry's data, and the date now in the field is handed over along
// with the creation date and today.
void frmEvent::PresetChosen(QComboBox& presets, DayDateEdit& date, int index, bool dueDate)
{
    const short preset = short(presets.itemData(index).toInt());
    date.setDay(EventEditorRules::DateForPreset(preset, pubEvent->CreateDate, ProgramState::current().TodayDate,
                                                date.day()));
    // Custom names no day by itself, so the focus goes to the date field for the user to enter
    // one.
    if (preset == DatePreset::Custom)
        date.setFocus();
    // Comes after setDay, because LinkDates reads both days from the fields.
    LinkDates(dueDate);
}

void frmEvent::ADatePresetChosen(int index)
{
    PresetChosen(*cboADatePreset, *dtpADate, index, true);
}

void frmEvent::SDatePresetChosen(int index)
{
    PresetChosen(*cboSDatePreset, *dtpSDate, index, false);
}

// Takes both days and presets from the controls, lets the rule settle them against each other, and
// writes both back. The flag says which date the user moved. Writing them does not report a user's
// change, so the handlers do not call each other in a loop.
void frmEvent::LinkDates(bool dueDateChanged)
{
    std::optional<short> aPreset;
    std::optional<short> sPreset;
    if (const auto code = modFuncs::SelectedCode(*cboADatePreset))
        aPreset = short(*code);
    if (const auto code = modFuncs::SelectedCode(*cboSDatePreset))
        sPreset = short(*code);
    const EventEditorRules::Dates linked =
        EventEditorRules::LinkDates({dtpADate->day(), dtpSDate->day()}, dueDateChanged, aPreset, sPreset);
    dtpADate->setDay(linked.ADate);
    dtpSDate->setDay(linked.SDate);
}

// A day entered by hand may no longer match the preset beside it, so the preset goes to Custom.
// Setting the index in code does not emit activated, so PresetChosen does not run and the entered
// day is kept.
void frmEvent::ADateSetByUser()
{
    const int custom = modFuncs::FindIndex(DatePreset::Custom, *cboADatePreset);
    if (cboADatePreset->currentIndex() != custom)
        cboADatePreset->setCurrentIndex(custom);
    LinkDates(true);
}

// The counterpart for the start date; false tells LinkDates that the due date was not the one
// moved.
void frmEvent::SDateSetByUser()
{
    const int custom = modFuncs::FindIndex(DatePreset::Custom, *cboSDatePreset);
    if (cboSDatePreset->currentIndex() != custom)
        cboSDatePreset->setCurrentIndex(custom);
    LinkDates(false);
}

// Has to run before an event is added or edited through EventEditorPort, since this is what ties
// the port to frmEvent.
void InstallEventEditor()
{
    DialogSupport::InstallModalEditor<EventEditorPort, frmEvent, cEvent, EditorMode>();
}
