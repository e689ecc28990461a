/*
 * Gathers what to print from the journal and hands it to basJournalPrint as a JournalPrintChoice.
 * The constructor builds the controls, fills the entry and topic lists from the routine's file and
 * picks a starting range. ChooseRange then enables the controls that go with a range and records
 * it in SelectedRange, which Choice later switches on. Print ties the steps together: dates
 * checked, choice read, printer made ready, job composed and printed, dialog closed. SeparatePages
 * and m_intervalUnit are fed by signals, so BuildControls has to connect them before the
 * constructor fills the controls.
 */
#include "journal/frmJournalPrint.h"

#include "journal/DefaultJournalName.h"
#include "journal/JournalPrintRules.h"
#include "journal/JournalPrintSource.h"
#include "journal/ui/basJournalPrint.h"
#include "platform/MessagePort.h"
#include "platform/db/Database.h"
#include "services/HelpTopics.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"
#include "ui/KeptPrinter.h"
#include "ui/PrintJob.h"
#include "ui/Background.h"
#include "ui/ButtonBarStyle.h"
#include "ui/DayDateEdit.h"
#include "ui/HelpKey.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Shared by the constructor's HelpKey::SetTopic and by keyPressEvent, so both lead to the same
// page.
const QString kHelpTopic = QStringLiteral("Vantrel6/Understanding_Journal_Topics.htm");

// The routine the journal window shows, else the open routine.
QString JournalFile()
{
    const QString shown = JournalPrintSource::current().FileName;
    return shown.isEmpty() ? OpenRoutinePort::current().FileName() : shown;
}

// The name comes from the terms of the open routine, even when JournalFile returns the file the
// journal window shows.
QString DefaultTopic()
{
    return DefaultJournalName(OpenRoutinePort::current().Terms().First);
}

} // namespace

// BuildControls runs first because the rest writes into the controls it creates. The captions are
// set before sizeHint is asked, since the hint depends on the texts and the size is fixed from it.
frmJournalPrint::frmJournalPrint(const QString& journalText, DayNumber journalDate, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_journalDate(journalDate)
{
    setObjectName(QStringLiteral("frmJournalPrint"));
    BuildControls();
    cTranslator words;
    const ProgramState& state = ProgramState::current();
    setWindowTitle(words.GetContents(QStringLiteral("frmJournalPrint.Caption")));
    // The option carries the journal window's date, m_journalDate, which need not be the current
    // day although the text's key speaks of today.
    optRange[0]->setText(words.GetContents(QStringLiteral("frmJournalPrint.TodayOption")) + QLatin1Char(' ')
                         + modFuncs::FormatShortDate(m_journalDate, QStringLiteral("dddd, MMMM d, yyyy")));
    LoadEntriesList();
    LoadTopics();
    ChooseRange(JournalPrintRules::JournalDate);
    // Text of blanks and line breaks alone counts as empty. The range then moves on to DateRange,
    // so that the selection does not rest on a disabled option.
    if (journalText.trimmed().isEmpty()) {
        optRange[0]->setEnabled(false);
        ChooseRange(JournalPrintRules::DateRange);
    }
    // Adding the first item to the empty box makes it current and fires currentIndexChanged, so
    // m_intervalUnit has a value from here on. The code travels as item data because the sort
    // below changes the positions.
    for (const JournalPrintRules::Interval& interval : JournalPrintRules::Intervals())
        cboInterval->addItem(words.GetContents(QString::fromLatin1(interval.Key)), interval.Code);
    // Sorted by their texts, as the user's language spells them.
    cboInterval->model()->sort(0);
    lblFromDate->setText(words.GetContents(QStringLiteral("frmJournalPrint.lblFromDate")));
    lblToDate->setText(words.GetContents(QStringLiteral("frmJournalPrint.lblToDate")));
    optRange[1]->setText(words.GetContents(QStringLiteral("frmJournalPrint.optRange1")));
    optRange[2]->setText(words.GetContents(QStringLiteral("frmJournalPrint.optRange2")));
    optRange[3]->setText(words.GetContents(QStringLiteral("frmJournalPrint.optRange3")));
    chkSeparate->setText(words.GetContents(QStringLiteral("frmJournalPrint.chkSeparate")));
    chkTopics->setText(words.GetContents(QStringLiteral("frmJournalPrint.chkTopics")));
    btnPrint->setText(words.GetContents(QStringLiteral("frmJournalPrint.cmdPrint")));
    btnSetup->setText(words.GetContents(QStringLiteral("frmJournalPrint.cmdSetup")));
    btnCancel->setText(words.GetContents(QStringLiteral("frmJournalPrint.cmdCancel")));
    // Both ends start on the same day, so a date range left as it is covers that one day.
    dtpPrintFrom->setDay(state.TodayDate);
    dtpPrintTo->setDay(state.TodayDate);
    // The position of the day period is known only after the sort, so it is looked up by its text.
    // findText answers -1 when no text matches, and the first item is taken instead. If the item
    // found is current already, no signal fires, but the unit was set when the item was added.
    const int day = cboInterval->findText(words.GetContents(QStringLiteral("frmJournalPrint.DayPeriod")),
                                          Qt::MatchExactly);
    cboInterval->setCurrentIndex(day >= 0 ? day : 0);

    HelpKey::SetTopic(*this, kHelpTopic);
    Mnemonics::Give(*this);
    // expandedTo takes the larger value for width and height separately. A hint of 500 by 400
    // against a minimum of 451 by 467 gives 500 by 467, so long translations widen the dialog
    // instead of being cut off.
    setFixedSize(sizeHint().expandedTo(DialogSupport::TwipsToPixels(6765, 7005)));
    btnPrint->setFocus();
}

frmJournalPrint::~frmJournalPrint() = default;

// Creates the controls without words; the constructor supplies those. The connections come last,
// so the values set here run no handler, while changes the constructor makes afterwards do.
void frmJournalPrint::BuildControls()
{
    picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    // The member is declared as QWidget, which has no setFrameStyle. The cast holds because the
    // object was created as a QFrame two steps earlier.
    static_cast<QFrame*>(picBtnBar)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    FillBackground(*picBtnBar, Qt::white);
    btnPrint = new QPushButton(picBtnBar);
    btnCancel = new QPushButton(picBtnBar);
    btnSetup = new QPushButton(picBtnBar);
    for (QPushButton* button : {btnPrint, btnCancel, btnSetup})
        button->setMinimumWidth(DialogSupport::TwipsToPixels(1545));
    // Enter prints; Escape cancels, as in every Qt dialog.
    LayOutDialogButtons(*picBtnBar, *btnPrint, *btnCancel, *btnSetup);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    picPanel = panel;
    // The group makes the four options exclusive. Each id equals the index in optRange, so the
    // number idClicked reports goes straight to ChooseRange, which uses it as index again.
    auto* ranges = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optRange[i] = new QRadioButton(picPanel);
        optRange[i]->setObjectName(QStringLiteral("optRange%1").arg(i));
        ranges->addButton(optRange[i], i);
    }
    lblFromDate = new QLabel(picPanel);
    lblFromDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dtpPrintFrom = new DayDateEdit(picPanel);
    lblFromDate->setBuddy(dtpPrintFrom);
    lblToDate = new QLabel(picPanel);
    lblToDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dtpPrintTo = new DayDateEdit(picPanel);
    lblToDate->setBuddy(dtpPrintTo);
    txtLast = new QSpinBox(picPanel);
    // The bounds are those of a signed 16-bit number. Zero and negative counts are accepted too,
    // and Choice hands them to PeriodStart as they stand.
    txtLast->setRange(-32768, 32767);
    txtLast->setValue(1);
    cboInterval = new QComboBox(picPanel);
    lstEntries = new QListWidget(picPanel);
    lstEntries->setMinimumHeight(DialogSupport::TwipsToPixels(1410));
    chkTopics = new QCheckBox(picPanel);
    cboTopics = new QComboBox(picPanel);
    cboTopics->setMinimumWidth(DialogSupport::TwipsToPixels(1905));
    chkSeparate = new QCheckBox(picPanel);

    const int indent = DialogSupport::TwipsToPixels(480);
    auto* fields = new QVBoxLayout(picPanel);
    fields->addWidget(optRange[0]);
    fields->addWidget(optRange[1]);
    auto* dates = new QHBoxLayout;
    dates->addSpacing(indent);
    dates->addWidget(lblFromDate);
    dates->addWidget(dtpPrintFrom);
    dates->addWidget(lblToDate);
    dates->addWidget(dtpPrintTo);
    dates->addStretch(1);
    fields->addLayout(dates);
    // Option 3 stands above option 2 on screen, so the order in the panel is not the order of the
    // ids.
    fields->addWidget(optRange[3]);
    auto* count = new QHBoxLayout;
    count->addSpacing(indent);
    count->addWidget(txtLast);
    count->addWidget(cboInterval);
    count->addStretch(1);
    fields->addLayout(count);
    fields->addWidget(optRange[2]);
    auto* entries = new QHBoxLayout;
    entries->addSpacing(indent);
    entries->addWidget(lstEntries);
    fields->addLayout(entries);
    auto* topics = new QHBoxLayout;
    topics->addWidget(chkTopics);
    topics->addWidget(cboTopics, 1);
    fields->addLayout(topics);
    fields->addWidget(chkSeparate);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, DialogSupport::TwipsToPixels(180));
    layout->setSpacing(DialogSupport::TwipsToPixels(255));
    layout->addWidget(picBtnBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(DialogSupport::TwipsToPixels(300), 0, DialogSupport::TwipsToPixels(300), 0);
    body->addWidget(picPanel);
    layout->addLayout(body);

    // idClicked reports the user's clicks only. The setChecked call inside ChooseRange therefore
    // does not bring the handler back in.
    connect(ranges, &QButtonGroup::idClicked, this,
            TrappedSlot("frmJournalPrint - optRange_Click", [this](int range) { ChooseRange(range); }));
    connect(chkTopics, &QCheckBox::toggled, this,
            TrappedSlot("frmJournalPrint - chkTopics_Click", [this] { ApplyTopicBox(); }));
    // Disabling the box does not untick it, so SeparatePages keeps its value while a range has the
    // box switched off.
    connect(chkSeparate, &QCheckBox::toggled, this,
            TrappedSlot("frmJournalPrint - chkSeparate_Click", [this](bool on) { SeparatePages = on; }));
    connect(cboInterval, &QComboBox::currentIndexChanged, this,
            TrappedSlot("frmJournalPrint - cboInterval_Click", [this](int index) {
                // The unit is found through the item's code, not its index, because the sorted
                // list no longer follows the order of Intervals(). A code without a match leaves
                // m_intervalUnit as it was.
                const int code = cboInterval->itemData(index).toInt();
                for (const JournalPrintRules::Interval& interval : JournalPrintRules::Intervals())
                    if (interval.Code == code)
                        m_intervalUnit = QString::fromLatin1(interval.Unit);
            }));
    // The arrows' step is worked out again at each change of the count, so it follows the number
    // just reached.
    connect(txtLast, &QSpinBox::valueChanged, this,
            TrappedSlot("frmJournalPrint - txtLast_Change",
                        [this](int count) { txtLast->setSingleStep(JournalPrintRules::CountStep(count)); }));
    connect(btnPrint, &QPushButton::clicked, this, TrappedSlot("frmJournalPrint - btnPrint_Click", [this] { Print(); }));
    connect(btnSetup, &QPushButton::clicked, this, TrappedSlot("frmJournalPrint - btnSetup_Click", [this] { Setup(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmJournalPrint - btnCancel_Click", [this] { Cancel(); }));
}

// Fills the list of entries, with the entry's id kept under Qt::UserRole, where TickedEntryIds
// reads it back.
void frmJournalPrint::LoadEntriesList()
{
    db::Database routine = db::Database::open(JournalFile());
    const QString topicText = cTranslator().GetContents(QStringLiteral("basJournalPrint.TopicText"));
    for (const JournalPrintRules::EntryRow& row : JournalPrintRules::LoadEntryRows(routine, topicText, DefaultTopic())) {
        // Passing the list to the constructor appends the item and gives the list its ownership.
        auto* item = new QListWidgetItem(row.Text, lstEntries);
        item->setData(Qt::UserRole, row.Id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Needed although the entry starts unticked: Qt draws a check box only for an item that
        // has a check state.
        item->setCheckState(Qt::Unchecked);
    }
}

void frmJournalPrint::LoadTopics()
{
    Trap("frmJournalPrint - LoadTopics", [&] {
        db::Database routine = db::Database::open(JournalFile());
        for (const JournalPrintRules::TopicRow& row : JournalPrintRules::LoadTopicRows(routine, DefaultTopic()))
            cboTopics->addItem(row.Name, row.Id);
    });
    // Sorted by name on screen, the user's own journal among the topics;
    // none is chosen until the user chooses one.
    cboTopics->model()->sort(0);
    // Adding the first topic made it current by itself. Choice takes an index below zero to mean
    // that no topic was chosen, so the index must be cleared here.
    cboTopics->setCurrentIndex(-1);
}

// The one place where the range changes, both for the user's clicks and for the constructor. It
// keeps the checked option, the enabled controls and SelectedRange in step. The range must be 0 to
// 3, since it indexes optRange; the assertion tests that in debug builds only.
void frmJournalPrint::ChooseRange(int range)
{
    Q_ASSERT(range >= 0 && range < 4);
    const JournalPrintRules::RangeControls on = JournalPrintRules::ControlsFor(range);
    optRange[range]->setChecked(true);
    for (QWidget* control : {static_cast<QWidget*>(lblFromDate), static_cast<QWidget*>(dtpPrintFrom),
                             static_cast<QWidget*>(lblToDate), static_cast<QWidget*>(dtpPrintTo)})
        control->setEnabled(on.Dates);
    lstEntries->setEnabled(on.Entries);
    txtLast->setEnabled(on.Count);
    cboInterval->setEnabled(on.Count);
    chkSeparate->setEnabled(on.Separate);
    chkTopics->setEnabled(on.Topics);
    SelectedRange = range;
    // Comes after chkTopics is enabled or disabled, because ApplyTopicBox reads that state to
    // decide about the list.
    ApplyTopicBox();
}

void frmJournalPrint::ApplyTopicBox()
{
    // The list is there to choose from only while its box asks for a topic.
    cboTopics->setEnabled(chkTopics->isEnabled() && chkTopics->isChecked());
}

// Walks the list from the top. Rows with ids 12, 7 and 30, the first and last ticked, give 12 and
// 30; with no tick the result is empty.
std::vector<qint32> frmJournalPrint::TickedEntryIds() const
{
    std::vector<qint32> ids;
    for (int row = 0; row < lstEntries->count(); ++row) {
        const QListWidgetItem* item = lstEntries->item(row);
        if (item->checkState() == Qt::Checked)
            ids.push_back(item->data(Qt::UserRole).toInt());
    }
    return ids;
}

// Fills in just the fields the selected range needs; the others keep the defaults of
// JournalPrintChoice. Ticked entries, for instance, come without dates being set here.
std::optional<JournalPrintChoice> frmJournalPrint::Choice() const
{
    const ProgramState& state = ProgramState::current();
    JournalPrintChoice choice;
    choice.FileName = JournalFile();
    choice.Range = SelectedRange;
    choice.SeparatePages = SeparatePages;
    switch (SelectedRange) {
    case JournalPrintRules::JournalDate: choice.FromDate = choice.ToDate = m_journalDate; break;
    case JournalPrintRules::DateRange:
        choice.FromDate = dtpPrintFrom->day();
        choice.ToDate = dtpPrintTo->day();
        break;
    // The period ends today. With 2 in txtLast and the unit "ww", PeriodStart receives today's
    // date, 2 and "ww" and supplies the first day.
    case JournalPrintRules::PreviousPeriod:
        choice.FromDate = JournalPrintRules::PeriodStart(state.TodayDate, txtLast->value(), m_intervalUnit);
        choice.ToDate = state.TodayDate;
        break;
    case JournalPrintRules::TickedEntries: choice.TickedEntryIds = TickedEntryIds(); break;
    }
    if (chkTopics->isChecked()) {
        // The one case without a result; Print relies on it to ask for a topic.
        if (cboTopics->currentIndex() < 0)
            return std::nullopt;
        choice.TopicId = cboTopics->currentData().toInt();
    }
    return choice;
}

// Each check that fails returns before accept, so the dialog stays open with its settings. The
// dates are checked before Choice reads them, and the choice is complete before any printer set-up
// is offered.
void frmJournalPrint::Print()
{
    if (!DialogSupport::DatesRead(*this))
        return;
    const std::optional<JournalPrintChoice> choice = Choice();
    if (!choice) {
        MessagePort::current().show(MsgIcon::None, QStringLiteral("Please select a Journal topic to print."),
                                    QStringLiteral("Select Journal Topic"));
        // The list is disabled when the range switches the topic box off, and a disabled widget
        // takes no focus.
        if (cboTopics->isEnabled())
            cboTopics->setFocus();
        return;
    }
    // With neither a printer nor a file to print to, the user picks one in
    // the set-up first; a set-up cancelled leaves this dialog open.
    if (!KeptPrinter::SetUpToPrint(Printer(), [this] { return Setup(); }))
        return;
    const QString title = windowTitle();
    // PrintJournal composes the job and calls back to have it printed; the callback's answer
    // returns to PrintJournal. The lambdas hold title and job by reference, so they must run
    // before this call returns.
    basJournalPrint::PrintJournal(*choice, [&](const basJournalPrint::ComposedJob& job) {
        return PrintJob::Print(this, Printer(), title, {},
                               [&](QPrinter& printer, const PrintJob::Pages&, const PagePrinter::GoOn& goOn) {
                                   return basJournalPrint::PrintRichText(job, printer,
                                                                         basJournalPrint::OneInchMargins, goOn);
                               });
    });
    accept();
}

// The dialog works directly on Printer(), so what the user confirms is what Print uses next.
bool frmJournalPrint::Setup()
{
    QPrintDialog setup(&Printer(), this);
    // The print callback takes no notice of its Pages argument, so a choice of pages offered here
    // would have no effect.
    setup.setOption(QAbstractPrintDialog::PrintPageRange, false);
    setup.setOption(QAbstractPrintDialog::PrintSelection, false);
    setup.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Strips the mnemonic mark, which a window title would show as it is: "&Setup" becomes
    // "Setup". text() returns a copy, so the button keeps its mnemonic.
    setup.setWindowTitle(btnSetup->text().remove(QLatin1Char('&')));
    return DialogSupport::RunModal(setup) == QDialog::Accepted;
}

void frmJournalPrint::Cancel()
{
    reject();
}

// Setup and Print have to get the same printer, so both ask here; the dialog owns none itself.
QPrinter& frmJournalPrint::Printer()
{
    return KeptPrinter::Of(KeptPrinter::Resolution::High);
}

// The texts "a", "" and "b" give "a" and "b" on two lines. The box appears even when no text is
// left to show.
void frmJournalPrint::DisplayArray(const QStringList& texts)
{
    QString shown;
    for (const QString& text : texts)
        if (!text.isEmpty())
            shown += text + QLatin1Char('\n');
    MessagePort::current().show(MsgIcon::None, shown, QCoreApplication::applicationName());
}

void frmJournalPrint::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, "frmJournalPrint - Form_KeyDown", [] { HelpTopics::Show(kHelpTopic); }))
        return;
    // Other keys must reach QDialog, which handles Enter and Escape.
    QDialog::keyPressEvent(event);
}
