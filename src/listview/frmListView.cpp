// The list view window (frmListView.h).

#include "listview/frmListView.h"

#include "listview/ListViewBuilders.h"
#include "listview/ListViewListing.h"
#include "listview/ListViewReadBack.h"
#include "listview/ui/ListViewList.h"
#include "listview/ui/ListViewPrint.h"
#include "services/CoachWindows.h"
#include "services/MainWindowParts.h"
#include "services/MainWindowParts.h"
#include "selection/OccurrenceMenu.h"
#include "ui/HelpKey.h"
#include "items/ItemKinds.h"
#include "items/ItemRef.h"
#include "items/cOccurrence.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/MainWindowPort.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/Background.h"
#include "ui/ChildWindow.h"
#include "ui/PrintButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

namespace {

constexpr int kMarginPixels = 10;

// A panel of the bar holding a row of ticked boxes, each stored where its
// pair says.
QWidget* newBoxPanel(QWidget* bar, const char* name, std::initializer_list<std::pair<QCheckBox**, const char*>> boxes)
{
    // The boxes come as addresses of the window's members, which this fills; until it has run,
    // those members point to no box. The order of the pairs is the order on screen.
    auto* panel = new QWidget(bar);
    panel->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& [box, boxName] : boxes) {
        *box = new QCheckBox(panel);
        (*box)->setObjectName(QString::fromLatin1(boxName));
        (*box)->setChecked(true);
        row->addWidget(*box);
    }
    return panel;
}

} // namespace

// Lays out the controls, sets their texts, fills the combo, and only then connects the signals, so
// that filling the combo starts no listing. No listing starts here at all: Open asks for the first
// one after the window is shown.
frmListView::frmListView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmListView"));
    FillBackground(*this, WindowGrey());

    picBtnBar = new QWidget(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    FillBackground(*picBtnBar, Qt::white);
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(kMarginPixels, kMarginPixels / 2, kMarginPixels, kMarginPixels / 2);

    auto* kindColumn = new QVBoxLayout;
    kindColumn->setSpacing(2);
    lblItems = new QLabel(picBtnBar);
    lblItems->setObjectName(QStringLiteral("lblItems"));
    cboItems = new QComboBox(picBtnBar);
    cboItems->setObjectName(QStringLiteral("cboItems"));
    cboItems->setMinimumContentsLength(24);
    lblItems->setBuddy(cboItems);
    kindColumn->addWidget(lblItems);
    kindColumn->addWidget(cboItems);
    bar->addLayout(kindColumn);
    bar->addSpacing(2 * kMarginPixels);

    // The status boxes and the kind boxes share one place; one panel shows.
    picShowOptions = newBoxPanel(picBtnBar, "picShowOptions",
                                 {{&chkShowActive, "chkShowActive"},
                                  {&chkShowCompleted, "chkShowCompleted"},
                                  {&chkShowFailed, "chkShowFailed"},
                                  {&chkShowArchived, "chkShowArchived"}});
    picShowItems = newBoxPanel(picBtnBar, "picShowItems",
                               {{&chkShowObjectives, "chkShowObjectives"},
                                {&chkShowGoals, "chkShowGoals"},
                                {&chkShowTasks, "chkShowTasks"},
                                {&chkShowAppointments, "chkShowAppointments"}});
    bar->addWidget(picShowOptions, 0, Qt::AlignBottom);
    bar->addWidget(picShowItems, 0, Qt::AlignBottom);
    picShowItems->hide();
    bar->addStretch(1);
    btnPrint = NewPrintButton(picBtnBar);
    bar->addWidget(btnPrint, 0, Qt::AlignVCenter);

    lblListTitle = new QLabel(this);
    lblListTitle->setObjectName(QStringLiteral("lblListTitle"));
    ctListView = new ListViewList(this);
    ctListView->setObjectName(QStringLiteral("ctListView"));
    ctListView->header()->setSectionsClickable(true);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(picBtnBar);
    auto* listArea = new QVBoxLayout;
    listArea->setContentsMargins(kMarginPixels, kMarginPixels, kMarginPixels, kMarginPixels);
    listArea->setSpacing(2);
    listArea->addWidget(lblListTitle);
    listArea->addWidget(ctListView, 1);
    page->addLayout(listArea, 1);

    // A failure in here skips the texts after it and perhaps the combo's entries, but the
    // constructor goes on and still connects the controls.
    Trap("frmListView - Form_Load", [&] {
        cTranslator t;
        setWindowTitle(t.GetContents(QStringLiteral("frmListView.CaptionTitle")));
        lblItems->setText(t.GetContents(QStringLiteral("frmListView.lblItems")));
        chkShowActive->setText(t.GetContents(QStringLiteral("frmListView.chkShowActive")));
        chkShowCompleted->setText(t.GetContents(QStringLiteral("frmListView.chkShowCompleted")));
        chkShowFailed->setText(t.GetContents(QStringLiteral("frmListView.chkShowFailed")));
        chkShowArchived->setText(t.GetContents(QStringLiteral("frmListView.chkShowArchived")));
        chkShowObjectives->setText(t.GetTranslatedContents(QStringLiteral("frmListView.chkShowObjectives")));
        chkShowGoals->setText(t.GetTranslatedContents(QStringLiteral("frmListView.chkShowGoals")));
        chkShowTasks->setText(t.GetTranslatedContents(QStringLiteral("frmListView.chkShowTasks")));
        chkShowAppointments->setText(t.GetTranslatedContents(QStringLiteral("frmListView.chkShowAppointments")));
        btnPrint->setText(t.GetContents(QStringLiteral("frmListView.btnPrint")));
        pubTipsPrint = t.GetContents(QStringLiteral("frmListView.btnPrint.Tips"));
        btnPrint->setToolTip(pubTipsPrint);
        LoadItemsCombo();
    });
    PrepareListView();

    // At interval 0 the timer fires once the events already waiting have been handled, so clicks
    // and painting get their turn between two steps. Being single-shot, it runs on only while
    // ListingStep starts it again.
    m_nextStep = new QTimer(this);
    m_nextStep->setSingleShot(true);
    m_nextStep->setInterval(0);
    connect(m_nextStep, &QTimer::timeout, this,
            TrappedSlot("frmListView - BuildListView", [this] { ListingStep(); }));

    connect(cboItems, &QComboBox::currentIndexChanged, this, TrappedSlot("frmListView - cboItems_Click", [this] {
                // The signal also comes when the program moves the index, as LoadItemsCombo and
                // StartListView do. Without this test StartListView would start itself again from
                // inside.
                if (pubLoadingList)
                    return;
                pubCurView = cboItems->currentData().toInt();
                StartListView();
            }));
    // The signal is clicked and not toggled because only the user causes it: StartListView may
    // tick the active box itself, and that must not begin a second listing.
    for (QCheckBox* box : {chkShowActive, chkShowCompleted, chkShowFailed, chkShowArchived, chkShowObjectives,
                           chkShowGoals, chkShowTasks, chkShowAppointments})
        connect(box, &QCheckBox::clicked, this,
                TrappedSlot("frmListView - chkShow_Click", [this] { StartListView(); }));
    // Header sections count from 0 and the sort columns from 1, so section 3 is column 4, the
    // priority.
    connect(ctListView->header(), &QHeaderView::sectionClicked, this,
            TrappedSlot("frmListView - ctListView_ColumnClick", [this](int section) { ColumnClick(section + 1); }));
    const auto entryKey = [](QTreeWidgetItem* entry) { return entry ? ListViewList::Key(*entry) : QString(); };
    connect(ctListView, &QTreeWidget::itemClicked, this,
            TrappedSlot("frmListView - ctListView_ItemClick", [this, entryKey](QTreeWidgetItem* entry) {
                // The signal carries no position, so the menu's place is taken from the pointer.
                EntryCommand(entryKey(entry), EntryAction::Click, QCursor::pos());
            }));
    connect(ctListView, &QTreeWidget::itemDoubleClicked, this,
            TrappedSlot("frmListView - ctListView_ItemDblClick", [this, entryKey](QTreeWidgetItem* entry) {
                EntryCommand(entryKey(entry), EntryAction::DoubleClick);
            }));
    ctListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ctListView, &QWidget::customContextMenuRequested, this,
            TrappedSlot("frmListView - ctListView_ItemRightClick", [this, entryKey](const QPoint& at) {
                // The position comes in the viewport's coordinates, which is what itemAt expects,
                // and why the viewport, not the list, maps it to the screen below.
                QTreeWidgetItem* entry = ctListView->itemAt(at);
                if (!entry)
                    return;
                ctListView->setCurrentItem(entry);
                EntryCommand(entryKey(entry), EntryAction::RightClick, ctListView->viewport()->mapToGlobal(at));
            }));
    connect(btnPrint, &QToolButton::clicked, this, TrappedSlot("frmListView - btnPrint_Click", [this] { Print(); }));
    // Focus given to the window, as Open does, lands in the list, so the keyboard works there at
    // once.
    setFocusProxy(ctListView);
    HelpKey::SetTopic(*this, QStringLiteral("Vantrel6/List_View.htm"));

    m_registration.Register(QString::fromLatin1(ChildWindowKeys::ListView), cWindow::DataWindow);
}

frmListView::~frmListView() = default;

void frmListView::LoadItemsCombo()
{
    cTranslator t;
    const QString separator = QStringLiteral("----");
    // The rows stand in the order the combo shows them. Each carries its view code as item data,
    // and the rest of the window finds entries by that code, so rows can be moved or added without
    // touching other code.
    const struct {
        const char* key;
        int code;
    } entries[] = {
        {"frmListView.ComboAll", AllItems},
        {nullptr, Separator},
        {"frmListView.ComboObjective", Objectives},
        {"frmListView.ComboGoal", Goals},
        {"frmListView.ComboTask", Tasks},
        {"frmListView.ComboAppointment", Appointments},
        {nullptr, Separator},
        {"frmListView.ComboCreed", Creeds},
        {"frmListView.ComboQuestion", Questions},
        {"frmListView.ComboStimulant", Stimulants},
        {nullptr, Separator},
        {"frmListView.ComboPastDue", PastDue},
    };
    // Clearing the combo and adding its first entry both change the current index; the flag keeps
    // those changes from being taken for a choice by the user.
    pubLoadingList = true;
    cboItems->clear();
    for (const auto& entry : entries) {
        QString text = separator;
        if (entry.key && entry.code == AllItems)
            text = t.GetContents(QString::fromLatin1(entry.key));
        else if (entry.key)
            text = t.GetTranslatedContents(QString::fromLatin1(entry.key));
        cboItems->addItem(text, entry.code);
        if (entry.code == Separator) {
            // Drawn as a line, and neither the pointer nor the arrow keys
            // can choose it.
            auto* model = qobject_cast<QStandardItemModel*>(cboItems->model());
            Q_ASSERT(model);
            // The entry just added is the last one, hence count() - 1.
            QStandardItem* item = model->item(cboItems->count() - 1);
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            // The combo's own delegate looks for exactly this word in this role to draw a line.
            // Translated or changed, the row would show its dashes as text.
            item->setData(QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
        }
    }
    cboItems->setCurrentIndex(0);
    pubLoadingList = false;
}

void frmListView::PrepareListView()
{
    ctListView->SetEntries({});
    // The contents column takes what the fixed columns leave: a viewport 250 pixels wider than
    // FixedWidth gives it 250. A narrower viewport would make the difference negative, so the
    // column then gets 100.
    const int narrow = ctListView->viewport()->width() < ListViewList::FixedWidth;
    ctListView->setColumnWidth(ListViewList::ContentsColumn,
                               narrow ? 100 : ctListView->viewport()->width() - ListViewList::FixedWidth);
}

ListStatusBoxes frmListView::StatusBoxes() const
{
    return {chkShowActive->isChecked(), chkShowCompleted->isChecked(), chkShowFailed->isChecked(),
            chkShowArchived->isChecked()};
}

ListKindBoxes frmListView::KindBoxes() const
{
    // Filled by position, so the order must stay that of ListKindBoxes. All four are bool, and two
    // swapped boxes would still compile.
    return {chkShowObjectives->isChecked(), chkShowGoals->isChecked(), chkShowTasks->isChecked(),
            chkShowAppointments->isChecked()};
}

void frmListView::LoadListFromSortList()
{
    // While a listing is under way only its order changes: the builders carry on where they were,
    // and the entries are read again from the first screen.
    if (m_listing) {
        m_listing->Sort(pubTaskSortColumn, pubSortDirection);
        ListingStep();
        return;
    }
    // With no builders the listing counts SortList2 as emptied already, so it only reads back the
    // rows the last listing left. It is quiet because a new order of an empty past-due list is no
    // news to the user.
    StartListing(std::make_unique<ListViewListing>(std::vector<ListViewBuilders::Builder>{}, pubTaskSortColumn,
                                                   pubSortDirection, ListViewList::ScreenEntries),
                 EmptyPastDue::Quiet);
}

void frmListView::BuildListView(EmptyPastDue tell)
{
    // The first step may already end the listing. FinishListing then finds none and returns, so
    // the end is handled once.
    StartListView(tell);
    FinishListing();
}

void frmListView::StartListView(EmptyPastDue tell)
{
    // The listing under way lets go of its queries before SortList2 is
    // emptied under them.
    m_nextStep->stop();
    m_listing.reset();
    // With no status ticked no row could match, so the active box is ticked again.
    if (!chkShowActive->isChecked() && !chkShowCompleted->isChecked() && !chkShowFailed->isChecked()
        && !chkShowArchived->isChecked())
        chkShowActive->setChecked(true);

    const bool kindBoxes = pubCurView == PastDue || pubCurView == Upcoming;
    picShowOptions->setVisible(!kindBoxes);
    picShowItems->setVisible(kindBoxes);
    using namespace ListViewBuilders;
    // The builders only describe the work; their queries run in the listing's steps. The boxes are
    // read here, so a box clicked later counts only in the listing that click starts.
    std::vector<Builder> builders;
    switch (pubCurView) {
    case Objectives: builders.push_back(ObjectiveItems(StatusBoxes())); break;
    case Goals: builders.push_back(GoalItems(StatusBoxes())); break;
    case Tasks: builders.push_back(TaskItems(StatusBoxes())); break;
    case Appointments: builders.push_back(AppointmentItems(StatusBoxes())); break;
    case Creeds: builders.push_back(CreedItems(StatusBoxes())); break;
    case Questions: builders.push_back(QuestionItems(StatusBoxes())); break;
    case Stimulants: builders.push_back(StimulantItems(StatusBoxes())); break;
    // PastDue, Upcoming and AllItems each name both a view code of this window and a builder. The
    // bare name finds the view code first, so the builder needs its namespace.
    case PastDue: builders.push_back(ListViewBuilders::PastDue(KindBoxes())); break;
    case Upcoming: builders.push_back(ListViewBuilders::Upcoming()); break;
    default:
        // A code without a case of its own, which Open could be given, lists all kinds. Writing it
        // back keeps the combo and the title in step with what is listed.
        pubCurView = AllItems;
        builders = ListViewBuilders::AllItems(StatusBoxes());
        break;
    }

    pubLoadingList = true;
    // The view may have come from Open and not from the combo. This must be done before the title
    // is set, which takes its text from the combo's current entry.
    cboItems->setCurrentIndex(cboItems->findData(pubCurView));
    pubLoadingList = false;

    cTranslator t;
    lblListTitle->setText(t.GetContents(QStringLiteral("frmListView.ctListViewTitle")) + QStringLiteral(" - ")
                          + cboItems->currentText().trimmed());
    QFont title = chkShowActive->font();
    title.setBold(false);
    lblListTitle->setFont(title);
    QFont entries = ctListView->font();
    entries.setPointSizeF(lblItems->font().pointSizeF());
    ctListView->setFont(entries);

    StartListing(std::make_unique<ListViewListing>(std::move(builders), pubTaskSortColumn, pubSortDirection,
                                                   ListViewList::ScreenEntries),
                 tell);
}

void frmListView::StartListing(std::unique_ptr<ListViewListing> listing, EmptyPastDue tell)
{
    m_nextStep->stop();
    m_listing = std::move(listing);
    m_tell = tell;
    // Read anew for each listing, so a changed preference shows from the next listing on.
    ctListView->SetParentColour(OpenRoutinePreferences().ListViewParentColor);
    // The first step runs within the call and not from the timer, so a short listing can be
    // complete when this returns.
    ListingStep();
}

void frmListView::ListingStep()
{
    // The timer may still fire after its listing has gone: LoadListFromSortList steps the listing
    // without stopping the timer, and that step can be the last.
    if (!m_listing)
        return;
    ListViewListing::Gain gain;
    try {
        gain = m_listing->Step(QDeadlineTimer(m_stepTime));
    } catch (...) {
        // The failed listing goes before the error passes on, so that no later step takes it up
        // again. The entries already in the list stay.
        m_listing.reset();
        throw;
    }
    // A step may give nothing, for instance when it only ran builders and no screen is settled
    // yet. The list then keeps what it shows, the entries of the previous listing included.
    if (gain.Replace)
        ctListView->SetEntries(std::move(gain.Entries));
    else if (!gain.Entries.empty())
        ctListView->AppendEntries(std::move(gain.Entries));
    // ListingEnded destroys the listing, so it must not be used after this. The timer is started
    // only while work remains.
    if (m_listing->Done())
        ListingEnded();
    else
        m_nextStep->start();
}

void frmListView::FinishListing()
{
    if (!m_listing)
        return;
    // The rest is done in this call, so the waiting step has nothing left to do.
    m_nextStep->stop();
    ListViewListing::Gain gain;
    try {
        gain = m_listing->Finish();
    } catch (...) {
        m_listing.reset();
        throw;
    }
    // If the first screen was shown earlier, the gain holds only the entries after it. If none was
    // shown, or the rows were lost and built anew, Replace is set and the gain is the whole
    // listing.
    if (gain.Replace)
        ctListView->SetEntries(std::move(gain.Entries));
    else
        ctListView->AppendEntries(std::move(gain.Entries));
    ListingEnded();
}

void frmListView::ListingEnded()
{
    // The listing and the files it holds open go before the message, which may wait for the user.
    // The entry count can be trusted only here, as an empty list earlier may merely be one whose
    // rows have not come.
    m_listing.reset();
    if (m_tell == EmptyPastDue::Tell && pubCurView == PastDue && ctListView->EntryCount() == 0) {
        cTranslator t;
        modFuncs::ShowInfoMessage(t.GetContents(QStringLiteral("frmListView.NoPastDueItemsMsg")),
                                  t.GetContents(QStringLiteral("frmListView.NoPastDueItemsTitle")));
    }
}

void frmListView::Redraw()
{
    // Quiet, because the user did not ask for this listing: a past-due list that has become empty
    // is shown empty, without a message.
    StartListView(EmptyPastDue::Quiet);
}

void frmListView::ColumnClick(int column)
{
    // Columns 1 to 3 hold the pictures and do not sort; a click there leaves the order alone.
    if (column < ListViewReadBack::PriorityColumn || column > ListViewReadBack::DateColumn)
        return;
    // Only a click on the current column turns the direction; another column keeps it. From date
    // ascending (6, 2), a click on the date gives 6, 1, and a click on the contents then gives 5,
    // 1.
    if (column == pubTaskSortColumn)
        pubSortDirection = pubSortDirection == ListViewReadBack::Descending ? ListViewReadBack::Ascending
                                                                          : ListViewReadBack::Descending;
    else
        pubTaskSortColumn = short(column);
    LoadListFromSortList();
}

void frmListView::EntryCommand(const QString& entryKey, EntryAction action, const QPoint& globalPos)
{
    const QString key = entryKey.trimmed();
    // Any click in the list moves the selection to the open routine, an
    // occurrence's too; only an item's row changes the selected item.
    const QString routine = OpenRoutinePort::current().FileName();
    cCurItem& item = cCurItem::instance();
    item.SelectFile(routine);
    if (key.isEmpty())
        return;
    // A key is one letter and a row id: "O57" is occurrence 57. The test for an empty key above is
    // what allows at(0) here.
    const QChar letter = key.at(0);
    const qint32 id = key.mid(1).toInt();
    if (letter == QLatin1Char('O')) {
        cCurOcc& occurrence = cCurOcc::instance();
        const cOccurrence row = LoadItem<cOccurrence>(routine, id);
        // Key and date are set before the switch, because the menu and View act on this shared
        // occurrence and are not handed the row.
        occurrence.SetKey(key);
        occurrence.SetADate(row.ADate);
        switch (action) {
        case EntryAction::Click:
            OccurrenceMenu::Show(OccurrenceMenu::View::ListClick, globalPos);
            break;
        case EntryAction::DoubleClick:
            OccurrenceMenu::Prepare(OccurrenceMenu::View::ListClick);
            occurrence.View();
            break;
        case EntryAction::RightClick:
            OccurrenceMenu::Show(OccurrenceMenu::View::ListRightClick, globalPos);
            break;
        }
        return;
    }
    // The list shows goals, events and enhancements by their node letters.
    const short type = ItemKinds::TypeOfLetter(letter);
    // Any other letter ends here with the selected item as it was, though the selection has
    // already moved to the routine's file. The question letter is refused by name, so its type
    // does not matter.
    if (letter == TreeNodeLetter::QuestionUnderParent || type < ItemTypeCode::Goal || type > ItemTypeCode::Stimulant)
        return;
    // Selected before the action, since the cases below read the id and the parent from this
    // shared item and the interface is updated from it.
    item.Select({routine, type, id});
    switch (action) {
    case EntryAction::Click:
        MainWindowPort::current().UpdateInterface();
        break;
    case EntryAction::DoubleClick:
        // The viewer is a hook that may not be set; a double click then only selects the item.
        if (const MainWindowParts& parts = MainWindowParts::current(); parts.ItemViewer)
            parts.ItemViewer(item.Id(), ItemKinds::ViewerItemType(type, item.ParentId));
        break;
    case EntryAction::RightClick:
        MainWindowPort::current().UpdateInterface();
        MainWindowPort::current().ShowItemPopup(type, globalPos);
        break;
    }
}

void frmListView::Print()
{
    // Rows still to come are fetched first, and FillAll follows so that it covers them too.
    // Otherwise a print begun during a long listing would hold only the rows shown so far.
    FinishListing();
    ctListView->FillAll();
    ListViewPrint::PrintWithDialog(this, *ctListView, lblListTitle->text());
    btnPrint->setDown(false);
}

frmListView* frmListView::Open(std::optional<int> kind)
{
    auto* window = new frmListView;
    // Set before the timer below fires, as StartListView reads it. Without a kind the window keeps
    // its default view.
    if (kind)
        window->pubCurView = *kind;
    ChildWindow::Show(*window, true);
    window->setFocus();
    // The window is drawn at once and its listing comes in steps right
    // after, so a large routine never holds the command on a screen that
    // has not moved.
    QTimer::singleShot(0, window, TrappedSlot("frmListView - Form_Load", [window] {
                           // The window is also the timer's context, so if it is destroyed first
                           // this does not run on a dead pointer. repaint draws at once, where
                           // update would only queue the drawing until after the listing's first
                           // step.
                           window->repaint();
                           window->StartListView();
                       }));
    return window;
}

void frmListView::InstallOpeners()
{
    // An opener already in place is kept, so calling this twice changes nothing.
    auto& opener = MainWindowParts::current().ChildWindows[QString::fromLatin1(ChildWindowKeys::ListView)];
    if (!opener)
        opener = [](std::optional<short> startUpContents) {
            Trap("frmListView - Form_Load", [&] {
                Open(startUpContents ? std::optional<int>(*startUpContents) : std::nullopt);
            });
        };
    // The coach's opener always asks for the past-due view, while the main window's passes on the
    // kind it is given, or none.
    auto& pastDue = CoachWindows::current().PastDueList;
    if (!pastDue)
        pastDue = [] { Trap("frmListView - Form_Load", [] { Open(PastDue); }); };
}
