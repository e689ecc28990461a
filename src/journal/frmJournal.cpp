#include "journal/frmJournal.h"

#include "calendar/ui/MonthCalendar.h"
#include "journal/DefaultJournalName.h"
#include "journal/JournalPrintSource.h"
#include "journal/JournalWindowRules.h"
#include "journal/cJournalTopic.h"
#include "journal/frmJournalPrint.h"
#include "mainwindow/CoachWindows.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/MainMenuTable.h"
#include "platform/MessagePort.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/ui/DialogSupport.h"
#include "ui/ChildWindow.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"
#include "ui/PrintButton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMarginPixels = 10;
QPointer<frmJournal> s_openWindow;

// The topics list's pictures, by JournalTopicsList::Picture.
QIcon ListPicture(int picture)
{
    IconService& icons = IconService::instance();
    switch (picture) {
    case JournalTopicsList::NoEntry: return icons.Picture(QStringLiteral("mark-clear"));
    case JournalTopicsList::HasEntry: return icons.Picture(QStringLiteral("mark-ticked"));
    case JournalTopicsList::FreeTopic: return icons.TreeIcon(QStringLiteral("journal"), IconService::SmallTreeIcon);
    default: break;
    }
    static const char* const kinds[] = {"obj", "goal", "task", "app", "creed", "question", "stimulant"};
    const int kind = picture - JournalTopicsList::Objective;
    if (kind < 0 || kind >= int(std::size(kinds)))
        return QIcon();
    return icons.TreeIcon(QString::fromLatin1(kinds[kind]), IconService::SmallTreeIcon);
}

QToolButton* NewDateButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

frmJournal::frmJournal(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmJournal"));
    BuildControls();
    Trap("frmJournal - Form_Load", [&] { LoadTexts(); });
    ConnectHandlers();
    HelpKey::SetTopic(*this, QStringLiteral("Vantrel6/Understanding_Journal_Topics.htm"));
    // The entry exists before the window shows: the calendar asks for its
    // day colours from then on, and they are read from the entry's file.
    JournalWindowRules::ResetEntry(pubJournal, RoutineFile());
    JournalPrintSource::current() = JournalPrintSource::ForRoutine(RoutineFile());
    s_openWindow = this;
}

frmJournal::~frmJournal()
{
    unregister();
}

void frmJournal::BuildControls()
{
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xE6, 0xE6, 0xE6));
    setPalette(back);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));

    picBtnBar = new QWidget(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    picBtnBar->setAutoFillBackground(true);
    QPalette white = picBtnBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    picBtnBar->setPalette(white);
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(kMarginPixels, kMarginPixels / 2, kMarginPixels, kMarginPixels / 2);
    bar->addStretch(1);
    // Printing opens the print-journal dialog on the entry shown.
    btnPrint = NewPrintButton(picBtnBar);
    connect(btnPrint, &QPushButton::clicked, this, TrappedSlot("frmJournal - btnPrint_Click", [this] {
                frmJournalPrint dialog(rtfJournal->toPlainText(), this);
                DialogSupport::RunModal(dialog);
            }));
    bar->addWidget(btnPrint, 0, Qt::AlignVCenter);

    // The left pane: the title over the editor.
    auto* viewPane = new QWidget(this);
    auto* view = new QVBoxLayout(viewPane);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(0);
    lblJournalTitle = new QLabel(viewPane);
    lblJournalTitle->setObjectName(QStringLiteral("lblJournalTitle"));
    lblJournalTitle->setTextFormat(Qt::PlainText);
    lblJournalTitle->setAutoFillBackground(true);
    lblJournalTitle->setPalette(grey);
    lblJournalTitle->setContentsMargins(4, 2, 4, 2);
    QFont bold = lblJournalTitle->font();
    bold.setBold(true);
    lblJournalTitle->setFont(bold);
    rtfJournal = new QTextEdit(viewPane);
    rtfJournal->setObjectName(QStringLiteral("rtfJournal"));
    rtfJournal->setAcceptRichText(true);
    view->addWidget(lblJournalTitle);
    view->addWidget(rtfJournal, 1);

    // The right pane: the date header over the calendar, then the topics.
    auto* monthBlock = new QWidget(this);
    auto* month = new QVBoxLayout(monthBlock);
    month->setContentsMargins(0, 0, 0, 0);
    month->setSpacing(0);
    picCurDateHeader = new QWidget(monthBlock);
    picCurDateHeader->setObjectName(QStringLiteral("picCurDateHeader"));
    picCurDateHeader->setAutoFillBackground(true);
    picCurDateHeader->setPalette(grey);
    auto* header = new QHBoxLayout(picCurDateHeader);
    header->setContentsMargins(1, 1, 1, 1);
    header->setSpacing(1);
    btnYearBack = NewDateButton(picCurDateHeader, "btnYearBack", QStringLiteral("\u2039"));
    btn5YearBack = NewDateButton(picCurDateHeader, "btn5YearBack", QStringLiteral("\u00AB"));
    btnToday = new QPushButton(picCurDateHeader);
    btnToday->setObjectName(QStringLiteral("btnToday"));
    btnToday->setFlat(true);
    btn5YearNext = NewDateButton(picCurDateHeader, "btn5YearNext", QStringLiteral("\u00BB"));
    btnYearNext = NewDateButton(picCurDateHeader, "btnYearNext", QStringLiteral("\u203A"));
    header->addWidget(btnYearBack);
    header->addWidget(btn5YearBack);
    header->addWidget(btnToday, 1);
    header->addWidget(btn5YearNext);
    header->addWidget(btnYearNext);
    ctCurDate = new MonthCalendar(monthBlock);
    ctCurDate->setObjectName(QStringLiteral("ctCurDate"));
    month->addWidget(picCurDateHeader);
    month->addWidget(ctCurDate, 1);
    // The month reads whole: the calendar never shrinks below its title,
    // day header, six weeks and today button (Qt's own hint counts neither
    // our title nor our header).
    ctCurDate->setMinimumHeight(ctCurDate->fontMetrics().height() * 13);

    auto* topicsBlock = new QWidget(this);
    auto* topics = new QVBoxLayout(topicsBlock);
    topics->setContentsMargins(0, 0, 0, 0);
    topics->setSpacing(2);
    lblTopicsTitle = new QLabel(topicsBlock);
    lblTopicsTitle->setObjectName(QStringLiteral("lblTopicsTitle"));
    lblTopicsTitle->setTextFormat(Qt::PlainText);
    lblTopicsTitle->setFont(bold);
    ctJournalEntries = new QTreeWidget(topicsBlock);
    ctJournalEntries->setObjectName(QStringLiteral("ctJournalEntries"));
    ctJournalEntries->setRootIsDecorated(false);
    ctJournalEntries->setHeaderHidden(true);
    ctJournalEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    ctJournalEntries->setIconSize(QSize(16, 16));
    lblTopicsTitle->setBuddy(ctJournalEntries);
    btnAdd = new QPushButton(topicsBlock);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnEdit = new QPushButton(topicsBlock);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDelete = new QPushButton(topicsBlock);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    for (QPushButton* button : {btnAdd, btnEdit, btnDelete})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnDelete);
    chkFilter = new QCheckBox(topicsBlock);
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    topics->addWidget(lblTopicsTitle);
    topics->addWidget(ctJournalEntries, 1);
    topics->addLayout(buttons);
    topics->addWidget(chkFilter);

    imgHSplitter = new QSplitter(Qt::Vertical, this);
    imgHSplitter->setObjectName(QStringLiteral("imgHSplitter"));
    imgHSplitter->setChildrenCollapsible(false);
    imgHSplitter->setHandleWidth(kMarginPixels);
    imgHSplitter->addWidget(monthBlock);
    imgHSplitter->addWidget(topicsBlock);
    imgHSplitter->setStretchFactor(1, 1);

    imgVSplitter = new QSplitter(Qt::Horizontal, this);
    imgVSplitter->setObjectName(QStringLiteral("imgVSplitter"));
    imgVSplitter->setChildrenCollapsible(false);
    imgVSplitter->setHandleWidth(kMarginPixels);
    imgVSplitter->addWidget(viewPane);
    imgVSplitter->addWidget(imgHSplitter);
    imgVSplitter->setStretchFactor(0, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(picBtnBar);
    auto* panes = new QVBoxLayout;
    panes->setContentsMargins(kMarginPixels, kMarginPixels, kMarginPixels, kMarginPixels);
    panes->addWidget(imgVSplitter, 1);
    page->addLayout(panes, 1);

    setTabOrder(rtfJournal, ctCurDate);
    setTabOrder(ctCurDate, ctJournalEntries);
    setFocusProxy(rtfJournal);
}

void frmJournal::LoadTexts()
{
    cTranslator t;
    btnAdd->setToolTip(t.GetContents(QStringLiteral("frmJournal.btnAddTopic.Tips")));
    btnEdit->setToolTip(t.GetContents(QStringLiteral("frmJournal.btnEditTopic.Tips")));
    btnDelete->setToolTip(t.GetContents(QStringLiteral("frmJournal.btnDeleteTopic.Tips")));
    ctCurDate->setCalDayHeader(t.GetContents(QStringLiteral("DateControl.CalDayHeader")));
    ctCurDate->setMonthNames(t.GetContents(QStringLiteral("DateControl.ShortMonthNames")));
    const QString today = t.GetContents(QStringLiteral("DateControl.CalTodayText"));
    ctCurDate->setCalTodayText(today);
    btnToday->setText(today);
    btnAdd->setText(t.GetContents(QStringLiteral("frmJournal.btnAdd")));
    btnEdit->setText(t.GetContents(QStringLiteral("frmJournal.btnEdit")));
    btnDelete->setText(t.GetContents(QStringLiteral("frmJournal.btnDelete")));
    chkFilter->setText(t.GetContents(QStringLiteral("frmJournal.chkFilter")));
    btnPrint->setText(t.GetContents(QStringLiteral("frmJournal.btnPrint")));
    btnPrint->setToolTip(t.GetContents(QStringLiteral("frmJournal.btnPrint.Tips")));
}

void frmJournal::ConnectHandlers()
{
    const struct {
        QAbstractButton* button;
        DateButton which;
    } dateButtons[] = {
        {btnYearBack, DateButton::YearBack},     {btn5YearBack, DateButton::FiveYearsBack},
        {btnToday, DateButton::Today},           {btn5YearNext, DateButton::FiveYearsNext},
        {btnYearNext, DateButton::YearNext},
    };
    for (const auto& date : dateButtons)
        connect(date.button, &QAbstractButton::clicked, this,
                TrappedSlot("frmJournal - DateButton_Click", [this, which = date.which] { DateButtonClick(which); }));
    connect(ctCurDate, &MonthCalendar::dayChanged, this,
            TrappedSlot("frmJournal - ctCurDate_Change", [this] { CurrentDateChanged(); }));
    connect(ctCurDate, &MonthCalendar::dayInfoRequested, this,
            TrappedSlot("frmJournal - LoadDayInfo", [this](int month, int year) { LoadDayInfo(month, year); }));
    // The calendar reports a date change whoever made it; a change made
    // while the user works the calendar (mouse or keys) is the user's pick.
    for (QWidget* input : {static_cast<QWidget*>(ctCurDate->findChild<QTableView*>()),
                           ctCurDate->findChild<QTableView*>() ? ctCurDate->findChild<QTableView*>()->viewport()
                                                               : nullptr,
                           static_cast<QWidget*>(ctCurDate->todayButton())}) {
        if (input)
            input->installEventFilter(this);
    }
    connect(ctJournalEntries, &QTreeWidget::itemSelectionChanged, this,
            TrappedSlot("frmJournal - ctJournalEntries_RowSelected", [this] { TopicSelected(SelectedRow()); }));
    connect(chkFilter, &QCheckBox::clicked, this, TrappedSlot("frmJournal - chkFilter_Click", [this] { FilterClick(); }));
    connect(btnAdd, &QPushButton::clicked, this, TrappedSlot("frmJournal - btnAdd_Click", [this] { AddTopic(); }));
    connect(btnEdit, &QPushButton::clicked, this, TrappedSlot("frmJournal - btnEdit_Click", [this] { EditTopic(); }));
    connect(btnDelete, &QPushButton::clicked, this,
            TrappedSlot("frmJournal - btnDelete_Click", [this] { DeleteTopic(); }));
}

QString frmJournal::RoutineFile() const
{
    return OpenRoutinePort::current().FileName();
}

void frmJournal::Load()
{
    ProgramState& state = ProgramState::current();
    pubJournal.EntryDate = state.JournalCurrentDate;
    // The month block starts at the height that shows the whole month.
    const int block = imgHSplitter->widget(0)->sizeHint().height();
    imgHSplitter->setSizes({block, std::max(imgHSplitter->height() - block, 0)});
    PrepareEntriesList();
    LoadJournalEntriesList();
    UpdateJournalEntriesList();
    LoadFirstJournalEntryFromTopicsList();
    LoadJournalEntry();
    pubLoading = true;
    ctCurDate->SetDay(state.JournalCurrentDate);
    pubLoading = false;
    ctCurDate->RequestDayInfo();
    rtfJournal->document()->clearUndoRedoStacks();

    if (!m_registered) {
        cWindow& windows = cWindow::instance();
        windows.SetCurrentWindow(this);
        windows.SetCurrentKey(QString::fromLatin1(MainMenuTable::JournalKey));
        windows.SetWindowType(cWindow::DataWindow);
        windows.AddWindow();
        m_registered = true;
    }
}

// --- The topics list ---

void frmJournal::PrepareEntriesList()
{
    cTranslator t;
    lblTopicsTitle->setText(t.GetContents(QStringLiteral("frmJournal.TopicsTitle")));
    const QSignalBlocker quiet(ctJournalEntries);
    ctJournalEntries->clear();
    ctJournalEntries->setColumnCount(3);
    QHeaderView* columns = ctJournalEntries->header();
    columns->setStretchLastSection(true);
    for (int picture : {0, 1}) {
        columns->setSectionResizeMode(picture, QHeaderView::Fixed);
        ctJournalEntries->setColumnWidth(picture, 22);
    }
}

void frmJournal::LoadJournalEntriesList()
{
    m_topics.Load(RoutineFile(), DefaultJournalName(OpenRoutinePort::current().Terms().First));
    ShowTopicRows();
}

void frmJournal::ShowTopicRows()
{
    const QSignalBlocker quiet(ctJournalEntries);
    ctJournalEntries->clear();
    for (const JournalTopicRow& row : m_topics.Rows) {
        auto* entry = new QTreeWidgetItem(ctJournalEntries);
        entry->setIcon(0, ListPicture(JournalTopicsList::NoEntry));
        entry->setIcon(1, ListPicture(row.TopicPicture));
        entry->setText(2, row.Name);
        entry->setData(0, Qt::UserRole, row.TopicId);
    }
    ctJournalEntries->setCurrentItem(nullptr);
    ctJournalEntries->clearSelection();
}

void frmJournal::UpdateJournalEntriesList()
{
    m_topics.Update(RoutineFile(), ProgramState::current().JournalCurrentDate);
    ShowEntryMarks();
}

void frmJournal::ShowEntryMarks()
{
    for (int row = 0; row < m_topics.Count() && row < ctJournalEntries->topLevelItemCount(); ++row) {
        const JournalTopicRow& topic = m_topics.Rows[size_t(row)];
        ctJournalEntries->topLevelItem(row)->setIcon(
            0, ListPicture(topic.HasEntry ? JournalTopicsList::HasEntry : JournalTopicsList::NoEntry));
        ctJournalEntries->topLevelItem(row)->setData(0, Qt::UserRole + 1, topic.EntryId);
    }
}

int frmJournal::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = ctJournalEntries->selectedItems();
    return selected.isEmpty() ? -1 : ctJournalEntries->indexOfTopLevelItem(selected.first());
}

void frmJournal::SelectRow(int row)
{
    const QSignalBlocker quiet(ctJournalEntries);
    QTreeWidgetItem* entry = row >= 0 ? ctJournalEntries->topLevelItem(row) : nullptr;
    ctJournalEntries->clearSelection();
    ctJournalEntries->setCurrentItem(entry);
    if (entry)
        entry->setSelected(true);
}

// --- The entry ---

void frmJournal::LoadFirstJournalEntryFromTopicsList()
{
    JournalWindowRules::ChooseFirstEntry(pubJournal, m_topics, SelectedRow(), RoutineFile());
}

void frmJournal::LoadJournalEntry()
{
    {
        const QSignalBlocker quiet(rtfJournal);
        if (pubJournal.Id > 0 && !pubJournal.FContents.isEmpty())
            rtfJournal->setHtml(pubJournal.FContents);
        else if (pubJournal.Id > 0)
            // An entry stored as plain text alone shows that text, so that
            // the next store keeps it instead of deleting a blank entry.
            rtfJournal->setPlainText(pubJournal.Contents);
        else
            rtfJournal->clear();
    }
    cTranslator t;
    const QString title = JournalWindowRules::Title(t.GetContents(QStringLiteral("frmJournal.lblJournalTitle")),
                                                    ProgramState::current().JournalCurrentDate);
    lblJournalTitle->setText(title);
    setWindowTitle(title);
}

void frmJournal::SaveJournalEntry()
{
    JournalWindowRules::SaveEntry(pubJournal, rtfJournal->toHtml(), rtfJournal->toPlainText());
}

void frmJournal::Reload()
{
    UpdateJournalEntriesList();
    LoadFirstJournalEntryFromTopicsList();
    LoadJournalEntry();
}

void frmJournal::Redraw()
{
    // What the editor holds since the last store (a paste, an undo, a time
    // stamp) is stored before the entry is read back.
    SaveJournalEntry();
    Reload();
}

// --- The calendar ---

void frmJournal::DateButtonClick(DateButton button)
{
    SaveJournalEntry();
    const DayNumber shown = ctCurDate->Day();
    DayNumber day = ProgramState::current().TodayDate;
    switch (button) {
    case DateButton::YearBack: day = JournalWindowRules::StepYears(shown, -1); break;
    case DateButton::FiveYearsBack: day = JournalWindowRules::StepYears(shown, -5); break;
    case DateButton::FiveYearsNext: day = JournalWindowRules::StepYears(shown, 5); break;
    case DateButton::YearNext: day = JournalWindowRules::StepYears(shown, 1); break;
    case DateButton::Today: break;
    }
    ctCurDate->SetDay(day);
    ProgramState::current().JournalCurrentDate = ctCurDate->Day();
    ctCurDate->RequestDayInfo();
    Reload();
}

void frmJournal::CurrentDateChanged()
{
    if (pubLoading)
        return;
    if (m_userOnCalendar) {
        DayPicked();
        return;
    }
    ctCurDate->RequestDayInfo();
}

void frmJournal::DayPicked()
{
    if (pubLoading)
        return;
    SaveJournalEntry();
    ProgramState::current().JournalCurrentDate = ctCurDate->Day();
    ctCurDate->RequestDayInfo();
    Reload();
}

bool frmJournal::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        // The event is handled after this filter returns; the flag is
        // dropped once the event loop turns again.
        if (!m_userOnCalendar) {
            m_userOnCalendar = true;
            QTimer::singleShot(0, this, [this] { m_userOnCalendar = false; });
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmJournal::LoadDayInfo(int month, int year)
{
    if (pubJournal.FileName.isEmpty())
        return;
    const std::optional<qint32> topic =
        JournalWindowRules::ColouringTopic(chkFilter->isChecked(), m_topics, SelectedRow());
    for (int day : JournalWindowRules::DaysWithEntries(pubJournal.FileName, month, year, topic))
        ctCurDate->SetDayColor(day, JournalWindowRules::EntryDayColour);
}

void frmJournal::FilterClick()
{
    ctCurDate->RequestDayInfo();
}

// --- Topics ---

void frmJournal::TopicSelected(int row)
{
    SaveJournalEntry();
    UpdateJournalEntriesList();
    JournalWindowRules::ChooseTopicEntry(pubJournal, m_topics, row, RoutineFile());
    LoadJournalEntry();
    if (chkFilter->isChecked())
        ctCurDate->RequestDayInfo();
}

void frmJournal::AddTopic()
{
    cJournalTopic topic;
    topic.SetDefaults();
    topic.FileName = pubJournal.FileName;
    if (!topic.Add())
        return;
    SaveJournalEntry();
    LoadJournalEntriesList();
    UpdateJournalEntriesList();
    SelectRow(m_topics.FindIndex(topic.Id));
    JournalWindowRules::ResetEntry(pubJournal, RoutineFile());
    pubJournal.JournalTopicId = topic.Id;
    LoadJournalEntry();
}

bool frmJournal::TopicGuard(const char* nothingSelectedMsg, const char* nothingSelectedTitle)
{
    const int row = SelectedRow();
    if (row > 0)
        return true;
    cTranslator t;
    if (row < 0)
        modFuncs::ShowErrorMessage(t.GetContents(QString::fromLatin1(nothingSelectedMsg)),
                                   t.GetContents(QString::fromLatin1(nothingSelectedTitle)));
    else
        modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("frmJournal.EditDeleteDefaultTopicMsg")),
                                   t.GetContents(QStringLiteral("frmJournal.EditDeleteDefaultTopicTitle")));
    return false;
}

void frmJournal::EditTopic()
{
    if (!TopicGuard("frmJournal.EditBtnNothingSelectedMsg", "frmJournal.EditBtnNothingSelectedTitle"))
        return;
    cJournalTopic topic;
    topic.SetDefaults();
    topic.FileName = pubJournal.FileName;
    topic.Id = m_topics.Rows[size_t(SelectedRow())].TopicId;
    topic.LoadFromId();
    if (topic.Id <= 0 || !topic.Edit())
        return;
    LoadJournalEntriesList();
    UpdateJournalEntriesList();
    SelectRow(m_topics.FindIndex(topic.Id));
}

void frmJournal::DeleteTopic()
{
    if (!TopicGuard("frmJournal.DeleteBtnNothingSelectedMsg", "frmJournal.DeleteBtnNothingSelectedTitle"))
        return;
    cJournalTopic topic;
    topic.SetDefaults();
    topic.FileName = pubJournal.FileName;
    topic.Id = m_topics.Rows[size_t(SelectedRow())].TopicId;
    topic.LoadFromId();
    if (topic.Id <= 0)
        return;
    cTranslator t;
    const QString prompt =
        JournalWindowRules::DeleteQuestion(t.GetContents(QStringLiteral("frmJournal.TopicDelete_confirmMsgPartA")),
                                           topic.Topic,
                                           t.GetContents(QStringLiteral("frmJournal.TopicDelete_confirmMsgPartB")));
    const MsgAnswer answer =
        MessagePort::current().ask(MsgIcon::None, prompt, t.GetContents(QStringLiteral("frmJournal.TopicDelete_confirmTitle")),
                                   MsgButtons::YesNo, MsgAnswer::No);
    if (answer != MsgAnswer::Yes)
        return;
    topic.Delete();
    LoadJournalEntriesList();
    UpdateJournalEntriesList();
    LoadFirstJournalEntryFromTopicsList();
    LoadJournalEntry();
    // The topic's days lose their colour with its entries.
    ctCurDate->RequestDayInfo();
}

// --- Life cycle ---

void frmJournal::unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    cWindow::instance().CloseWindow(pubId);
}

void frmJournal::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Trap("frmJournal - Form_Unload", [&] { SaveJournalEntry(); });
    unregister();
    DialogSupport::CloseWindow(*this);
}

void frmJournal::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        Trap("frmJournal - Form_Unload", [&] { SaveJournalEntry(); });
    }
    unregister();
    event->accept();
}

bool frmJournal::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_registered)
        cWindow::instance().MakeWindowCurrent(pubId);
    return QWidget::event(event);
}

frmJournal* frmJournal::OpenWindow()
{
    if (cWindow::instance().IsWindowOpen(QString::fromLatin1(MainMenuTable::JournalKey)) < 0)
        return nullptr;
    return s_openWindow.data();
}

frmJournal* frmJournal::Open()
{
    frmJournal* window = OpenWindow();
    if (!window) {
        window = new frmJournal;
        ChildWindow::Show(*window, true);
        window->Load();
    }
    window->setFocus();
    return window;
}

frmJournal* frmJournal::ShowEntry(qint32 entryId)
{
    frmJournal* window = OpenWindow();
    if (window) {
        // What the editor holds is stored before another entry takes it.
        window->SaveJournalEntry();
    } else {
        window = new frmJournal;
        ChildWindow::Show(*window, true);
        window->Load();
    }
    JournalWindowRules::ResetEntry(window->pubJournal, window->RoutineFile());
    window->pubJournal.Id = entryId;
    window->pubJournal.LoadFromId();
    window->LoadJournalEntriesList();
    window->UpdateJournalEntriesList();
    window->LoadJournalEntry();
    window->ctCurDate->SetDay(ProgramState::current().JournalCurrentDate);
    window->setFocus();
    return window;
}

void frmJournal::InstallOpeners()
{
    MainWindowParts& parts = MainWindowParts::current();
    auto& opener = parts.ChildWindows[QString::fromLatin1(MainMenuTable::JournalKey)];
    if (!opener)
        opener = [](std::optional<short>) { Trap("frmJournal - Form_Load", [] { Open(); }); };
    if (!parts.ViewJournalEntry)
        parts.ViewJournalEntry = [](qint32 id) { Trap("frmJournal - Form_Load", [&] { ShowEntry(id); }); };
    auto& coach = CoachWindows::current().ShowJournal;
    if (!coach)
        coach = [] {
            Trap("frmJournal - Form_Load", [] {
                frmJournal* window = Open();
                window->Redraw();
            });
        };
}
