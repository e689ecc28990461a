// The list view window, headless: the listing each kind code builds and
// how the window shows it, the kind list's separators and the status boxes,
// sorting by a header click without building again, the empty past-due
// message, the main window's and the coach's openers, the entry commands,
// and the list printed into PDF files.

#include "listview/ListViewFixture.h"

#include "listview/ListViewReadBack.h"
#include "listview/frmListView.h"
#include "listview/ui/ListViewList.h"
#include "listview/ui/ListViewPrint.h"
#include "services/CoachWindows.h"
#include "mainwindow/MainCommands.h"
#include "selection/OccurrenceMenu.h"
#include "ui/HelpKey.h"
#include "items/ItemViewerPort.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/MainWindowPort.h"
#include "services/cWindow.h"
#include "ui/frmPrint.h"
#include "testsupport/PdfTools.h"
#include "testsupport/StandInMainWindow.h"
#include "ui/UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QApplication>
#include <QKeyEvent>
#include <QUrl>

#include <chrono>
#include <functional>

#include <memory>

namespace {

using namespace listviewtest;

class frmListViewTest : public ListViewRoutine {
protected:
    void SetUp() override
    {
        ListViewRoutine::SetUp();
        cWindow::instance().reset();
    }
    void TearDown() override
    {
        windows.clear();
        cWindow::instance().reset();
        ListViewRoutine::TearDown();
    }

    // A window whose listings come whole in their first step, unless the
    // test asks for steps.
    frmListView& NewWindow(int kind)
    {
        windows.push_back(std::make_unique<frmListView>());
        frmListView& w = *windows.back();
        w.pubCurView = kind;
        w.resize(800, 500);
        w.SetStepTime(std::chrono::minutes(1));
        return w;
    }

    static void RunSteps(frmListView& w)
    {
        for (int turn = 0; w.ListingUnderWay() && turn < 100000; ++turn)
            QCoreApplication::processEvents();
        EXPECT_FALSE(w.ListingUnderWay());
    }

    static QStringList ListedKeys(const frmListView& w)
    {
        QStringList keys;
        for (int i = 0; i < w.ctListView->topLevelItemCount(); ++i)
            keys << ListViewList::Key(*w.ctListView->topLevelItem(i));
        return keys;
    }

    std::vector<std::unique_ptr<frmListView>> windows;
};

TEST_F(frmListViewTest, EachKindCodeRunsItsBuilderAndShowsItsPanelEntryAndTitle)
{
    const DayNumber yesterday = kToday - 1;
    const int objective = Goal({.title = QStringLiteral("Health")});
    const QString o = QStringLiteral("G%1").arg(objective);
    const QString g = QStringLiteral("G%1").arg(Goal({.title = QStringLiteral("Run"), .parentId = objective}));
    const QString t = QStringLiteral("T%1").arg(Event({.preset = DatePreset::Custom, .adate = yesterday}));
    const QString a = QStringLiteral("A%1").arg(Event({.style = ItemTypeCode::Appointment}));
    const QString c = QStringLiteral("C%1").arg(Enhancement({}));
    const QString q = QStringLiteral("Q%1").arg(Enhancement({.type = ItemTypeCode::Question}));
    const QString s = QStringLiteral("S%1").arg(Enhancement({.type = ItemTypeCode::Stimulant}));
    const QStringList all = {o, g, t, a, c, q, s};

    struct Case {
        int view;
        int shownView;        // pubCurView after the build
        bool kindBoxes;       // the kind boxes shown in place of the status boxes
        QStringList keys;
        int entry;            // the kind list's selected entry
    };
    const std::vector<Case> cases = {
        {0, 1, false, all, 0},
        {1, 1, false, all, 0},
        {2, 2, false, {o}, 2},
        {3, 3, false, {g}, 3},
        {4, 4, false, {t}, 4},
        {5, 5, false, {a}, 5},
        {6, 6, false, {c}, 7},
        {7, 7, false, {q}, 8},
        {8, 8, false, {s}, 9},
        {9, 9, true, {t}, 11},
        {10, 10, true, {}, -1},
        {11, 1, false, all, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.view);
        frmListView& w = NewWindow(k.view);
        w.BuildListView(frmListView::EmptyPastDue::Quiet);
        EXPECT_EQ(w.pubCurView, k.shownView);
        EXPECT_EQ(!w.picShowItems->isHidden(), k.kindBoxes);
        EXPECT_EQ(w.picShowOptions->isHidden(), k.kindBoxes);
        QStringList keys = ListedKeys(w);
        keys.sort();
        QStringList expected = k.keys;
        expected.sort();
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(w.cboItems->currentIndex(), k.entry);
        EXPECT_EQ(w.lblListTitle->text(),
                  QStringLiteral("List View - ") + (k.entry < 0 ? QString() : w.cboItems->itemText(k.entry)));
    }
    frmListView& w = NewWindow(1);
    EXPECT_EQ(w.cboItems->count(), 12);
    EXPECT_EQ(w.cboItems->itemText(0), QStringLiteral("All Items"));
    EXPECT_EQ(w.cboItems->itemText(11), QStringLiteral("Past-Due Items"));
    for (int separator : {1, 6, 10}) {
        EXPECT_EQ(w.cboItems->itemText(separator), QStringLiteral("----"));
        EXPECT_EQ(w.cboItems->itemData(separator).toInt(), frmListView::Separator);
    }

    // Choosing a separator lists all items with the first entry selected.
    w.cboItems->setCurrentIndex(4);
    EXPECT_EQ(ListedKeys(w), QStringList{t});
    w.cboItems->setCurrentIndex(6);
    EXPECT_EQ(w.pubCurView, 1);
    EXPECT_EQ(w.cboItems->currentIndex(), 0);
    EXPECT_EQ(ListedKeys(w).size(), all.size());
    // The user cannot choose one: the separators are off in the drop-down
    // and the arrow keys step over them.
    for (int separator : {1, 6, 10})
        EXPECT_FALSE(w.cboItems->model()->index(separator, 0).flags() & Qt::ItemIsEnabled) << separator;
    const auto press = [&w](int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w.cboItems, &down);
    };
    w.cboItems->setCurrentIndex(5);
    press(Qt::Key_Down);
    EXPECT_EQ(w.cboItems->currentIndex(), 7);
    EXPECT_EQ(w.pubCurView, frmListView::Creeds);
    press(Qt::Key_Up);
    EXPECT_EQ(w.cboItems->currentIndex(), 5);
    w.cboItems->setCurrentIndex(0);
    press(Qt::Key_Down);
    EXPECT_EQ(w.cboItems->currentIndex(), 2);
    w.cboItems->setCurrentIndex(0);

    // With all four status boxes cleared the next build ticks Active again;
    // a box lists what it selects.
    Goal({.title = QStringLiteral("Done"), .status = ItemStatus::Completed});
    for (QCheckBox* box : {w.chkShowActive, w.chkShowCompleted, w.chkShowFailed, w.chkShowArchived})
        box->setChecked(false);
    w.BuildListView();
    EXPECT_TRUE(w.chkShowActive->isChecked());
    EXPECT_EQ(ListedKeys(w).size(), all.size());
    w.chkShowCompleted->click();
    EXPECT_EQ(ListedKeys(w).size(), all.size() + 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(frmListViewTest, AHeaderClickSortsTheRowsAgainWithoutBuilding)
{
    Goal({.title = QStringLiteral("Beta"), .preset = DatePreset::Custom, .adate = kToday + 2, .priority = 1});
    Goal({.title = QStringLiteral("alpha"), .preset = DatePreset::Custom, .adate = kToday + 1, .priority = 3});
    Goal({.title = QStringLiteral("Gamma"), .preset = DatePreset::Custom, .adate = kToday + 3, .priority = 2});
    frmListView& w = NewWindow(frmListView::Objectives);
    w.BuildListView();
    // Built from here on, a new item would show: a header click must not
    // build again.
    Goal({.title = QStringLiteral("Late")});

    struct Click { int column; short sortColumn; short direction; };
    const std::vector<Click> clicks = {
        {6, 6, 1}, {6, 6, 2}, {5, 5, 2}, {5, 5, 1}, {4, 4, 1}, {1, 4, 1}, {2, 4, 1}, {3, 4, 1}, {6, 6, 1}, {4, 4, 1},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.column);
        w.ColumnClick(click.column);
        EXPECT_EQ(w.pubTaskSortColumn, click.sortColumn);
        EXPECT_EQ(w.pubSortDirection, click.direction);
        QStringList shown, wanted;
        for (int i = 0; i < w.ctListView->topLevelItemCount(); ++i)
            shown << w.ctListView->topLevelItem(i)->text(ListViewList::ContentsColumn);
        for (const ListEntry& e : ListViewReadBack::LoadListFromSortList(click.sortColumn, click.direction))
            wanted << e.Contents;
        EXPECT_EQ(shown, wanted);
        EXPECT_EQ(shown.size(), 3);
    }
    // A header of the list itself, counted from 0, is the column after it.
    emit w.ctListView->header()->sectionClicked(ListViewList::ContentsColumn);
    EXPECT_EQ(w.pubTaskSortColumn, 5);
    EXPECT_EQ(w.pubSortDirection, 1);
    EXPECT_EQ(w.ctListView->topLevelItem(0)->text(ListViewList::ContentsColumn), QStringLiteral("Gamma"));
}

TEST_F(frmListViewTest, WhileTheListingComesInStepsTheWindowsCommandsActOnWhatItShows)
{
    struct RecordingWindow : StandInMainWindow {
        void UpdateInterface() override {}
    } main;
    MainWindowPort::Override mainInstalled{main};
    for (int i = 0; i < 150; ++i)
        Goal({.title = QStringLiteral("Objective %1").arg(i, 3, 10, QLatin1Char('0')),
              .preset = DatePreset::Custom, .adate = kToday + i % 40, .priority = 1 + i % 3});
    for (int i = 0; i < 150; ++i)
        Event({.text = QStringLiteral("Task %1").arg(i), .preset = DatePreset::Custom, .adate = kToday + i % 30});
    frmListView& whole = NewWindow(frmListView::AllItems);
    whole.BuildListView();
    const int count = whole.ctListView->EntryCount();
    ASSERT_EQ(count, 300);
    const QStringList wholeKeys = [&] {
        whole.ctListView->FillAll();
        return ListedKeys(whole);
    }();

    // One row a step.
    frmListView& w = NewWindow(frmListView::AllItems);
    w.SetStepTime(std::chrono::milliseconds(0));
    w.StartListView();
    while (w.ListingUnderWay() && w.ctListView->topLevelItemCount() < 10)
        QCoreApplication::processEvents();
    ASSERT_TRUE(w.ListingUnderWay());
    // The first screen is the whole listing's first screen.
    EXPECT_EQ(ListedKeys(w), wholeKeys.mid(0, w.ctListView->topLevelItemCount()));

    // The highlighted row stays the row the user chose while the rest comes,
    // and a click on it selects its item.
    QTreeWidgetItem* chosen = w.ctListView->topLevelItem(4);
    w.ctListView->setCurrentItem(chosen);
    const QString key = ListViewList::Key(*chosen);
    for (int turn = 0; turn < 50 && w.ListingUnderWay(); ++turn)
        QCoreApplication::processEvents();
    ASSERT_TRUE(w.ListingUnderWay());
    ASSERT_EQ(w.ctListView->currentItem(), chosen);
    emit w.ctListView->itemClicked(w.ctListView->currentItem(), 0);
    EXPECT_EQ(QStringLiteral("G%1").arg(cCurItem::instance().Id()), key);
    RunSteps(w);
    EXPECT_EQ(w.ctListView->currentItem(), chosen);
    EXPECT_EQ(w.ctListView->EntryCount(), count);

    // A new listing and a refresh started mid-build replace it; a sort
    // mid-build ends with the whole list in the new order.
    w.StartListView();
    QCoreApplication::processEvents();
    w.cboItems->setCurrentIndex(w.cboItems->findData(frmListView::Tasks));
    QCoreApplication::processEvents();
    w.Redraw();
    QCoreApplication::processEvents();
    RunSteps(w);
    EXPECT_EQ(w.ctListView->EntryCount(), 150);
    w.ColumnClick(ListViewReadBack::ContentsColumn);
    QCoreApplication::processEvents();
    w.ColumnClick(ListViewReadBack::ContentsColumn);
    RunSteps(w);
    w.ctListView->FillAll();
    QStringList sorted;
    for (const ListEntry& e : ListViewReadBack::LoadListFromSortList(ListViewReadBack::ContentsColumn,
                                                                     ListViewReadBack::Descending))
        sorted << e.Key;
    EXPECT_EQ(ListedKeys(w), sorted);

    // Printing waits for the rest: the whole list is printed.
    w.cboItems->setCurrentIndex(0);
    ASSERT_TRUE(w.ListingUnderWay());
    w.FinishListing();
    EXPECT_EQ(w.ctListView->EntryCount(), count);
    EXPECT_FALSE(w.ListingUnderWay());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(frmListViewTest, AnEmptyPastDueListingIsToldWhenTheUserOpensOrChoosesIt)
{
    Goal({.title = QStringLiteral("Later"), .preset = DatePreset::Custom, .adate = kToday + 1});
    const auto told = [&] {
        int n = 0;
        for (const auto& m : messages.messages)
            n += m.title == QStringLiteral("No Past-Due Items") ? 1 : 0;
        messages.clear();
        return n;
    };

    // Opened on the listing, by the coach or the start-up: the window shows
    // first and fills its listing right after.
    frmListView* opened = frmListView::Open(frmListView::PastDue);
    windows.emplace_back(opened);
    opened->SetStepTime(std::chrono::minutes(1));
    EXPECT_EQ(told(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(told(), 1);
    // A refresh of the open listing stays quiet.
    opened->Redraw();
    EXPECT_EQ(told(), 0);
    // A kind box changes the listing the user chose.
    opened->chkShowTasks->click();
    EXPECT_EQ(told(), 1);

    // Chosen in the kind list.
    frmListView& w = NewWindow(frmListView::AllItems);
    w.BuildListView();
    EXPECT_EQ(told(), 0);
    w.cboItems->setCurrentIndex(11);
    EXPECT_EQ(w.pubCurView, frmListView::PastDue);
    EXPECT_EQ(told(), 1);
    // Other empty listings say nothing.
    w.cboItems->setCurrentIndex(7);
    EXPECT_EQ(w.ctListView->topLevelItemCount(), 0);
    EXPECT_EQ(told(), 0);

    // A past-due item: nothing to tell.
    Goal({.title = QStringLiteral("Late"), .preset = DatePreset::Custom, .adate = kToday - 1});
    w.cboItems->setCurrentIndex(11);
    EXPECT_EQ(w.ctListView->topLevelItemCount(), 1);
    EXPECT_EQ(told(), 0);
}

TEST_F(frmListViewTest, TheOpenersFillEmptySlotsAndOpenTheWindowOnTheirListing)
{
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
    CoachWindows coach;
    CoachWindows::Override coachInstalled{coach};
    bool calendarOpened = false;
    parts.ChildWindows[QStringLiteral("Calendar")] = [&](std::optional<short>) { calendarOpened = true; };
    frmListView::InstallOpeners();
    ASSERT_TRUE(parts.ChildWindows[QStringLiteral("ListView")]);
    ASSERT_TRUE(coach.PastDueList);
    Event({.preset = DatePreset::Custom, .adate = kToday - 1});

    const auto openedWindow = [&]() -> frmListView* {
        auto* w = dynamic_cast<frmListView*>(cWindow::instance().CurrentWindow());
        if (w)
            windows.emplace_back(w);
        return w;
    };
    struct Case { const char* how; std::function<void()> open; int view; };
    const std::vector<Case> cases = {
        {"View menu", [&] { parts.ChildWindows[QStringLiteral("ListView")](std::nullopt); }, frmListView::AllItems},
        {"start-up on tasks", [&] { parts.ChildWindows[QStringLiteral("ListView")](short(4)); }, frmListView::Tasks},
        {"coach", [&] { coach.PastDueList(); }, frmListView::PastDue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.open();
        frmListView* w = openedWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->ctListView->topLevelItemCount(), 0);
        QCoreApplication::processEvents();
        RunSteps(*w);
        EXPECT_EQ(cWindow::instance().CurrentKey(), QStringLiteral("ListView"));
        EXPECT_EQ(w->pubType, cWindow::DataWindow);
        EXPECT_EQ(w->pubCurView, c.view);
        EXPECT_EQ(w->ctListView->topLevelItemCount(), 1);
        EXPECT_TRUE(w->isVisible());
    }

    // Slots already filled keep their openers.
    bool ownOpened = false;
    coach.PastDueList = [&] { ownOpened = true; };
    frmListView::InstallOpeners();
    coach.PastDueList();
    parts.ChildWindows[QStringLiteral("Calendar")](std::nullopt);
    EXPECT_TRUE(ownOpened);
    EXPECT_TRUE(calendarOpened);
}

TEST_F(frmListViewTest, F1OpensTheListViewsHelpTopic)
{
    ProgramState::current().HelpFilePath = tmp.file(QStringLiteral("help/"));
    const QString page = QDir(ProgramState::current().HelpFilePath).filePath(QStringLiteral("Vantrel6/List_View.htm"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).absolutePath()));
    QFile(page).open(QIODevice::WriteOnly);
    RecordingShellPort shell;
    // The program's F1, as the main window installs it; a topic named
    // around the main window must not take the list view's place.
    QObject owner;
    HelpKey::Install(owner);
    QWidget main;
    HelpKey::SetTopic(main, QStringLiteral("Vantrel6/Vantrel_Main_Screen.htm"));
    windows.push_back(std::make_unique<frmListView>(&main));
    frmListView& w = *windows.back();
    main.show();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w.ctListView, &f1);
    EXPECT_EQ(shell.fileNames(), QStringList{QStringLiteral("List_View.htm")});
    windows.clear();
}

TEST_F(frmListViewTest, AnEntrysKeyMakesItsItemTheSelectionAndADoubleClickViewsIt)
{
    struct RecordingWindow : StandInMainWindow {
        int updates = 0;
        std::vector<short> popups;
        void UpdateInterface() override { ++updates; }
        void ShowItemPopup(short kind, const QPoint&) override { popups.push_back(kind); }
    } main;
    MainWindowPort::Override mainInstalled{main};
    struct RecordingViewer : ItemViewerPort {
        std::vector<std::pair<qint32, short>> shown;
        void Show(qint32 id, short type) override { shown.emplace_back(id, type); }
    } viewer;
    ItemViewerPort::Override viewerInstalled{viewer};
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
    std::vector<std::pair<qint32, short>> viewed;
    parts.ItemViewer = [&](qint32 id, short type) { viewed.emplace_back(id, type); };

    const int objective = Goal({.title = QStringLiteral("Health")});
    const int goal = Goal({.title = QStringLiteral("Run"), .parentId = objective});
    const int task = Event({});
    const int appointment = Event({.style = ItemTypeCode::Appointment});
    const int creed = Enhancement({});
    const int question = Enhancement({.type = ItemTypeCode::Question});
    const int stimulant = Enhancement({.type = ItemTypeCode::Stimulant});
    struct Case { QString key; qint32 id; short type; short viewerType; };
    const std::vector<Case> cases = {
        {QStringLiteral("G%1").arg(objective), objective, 2, 1},
        {QStringLiteral(" G%1 ").arg(goal), goal, 2, 2},
        {QStringLiteral("T%1").arg(task), task, 3, 3},
        {QStringLiteral("A%1").arg(appointment), appointment, 4, 4},
        {QStringLiteral("C%1").arg(creed), creed, 5, 5},
        {QStringLiteral("Q%1").arg(question), question, 6, 6},
        {QStringLiteral("S%1").arg(stimulant), stimulant, 7, 7},
    };
    frmListView& w = NewWindow(frmListView::AllItems);
    cCurItem& item = cCurItem::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        for (auto action : {frmListView::EntryAction::Click, frmListView::EntryAction::DoubleClick,
                            frmListView::EntryAction::RightClick}) {
            item.SetId(0);
            item.SetCurType(0);
            main.updates = 0;
            main.popups.clear();
            viewed.clear();
            w.EntryCommand(c.key, action);
            EXPECT_EQ(item.Id(), c.id);
            EXPECT_EQ(item.CurType(), c.type);
            EXPECT_EQ(item.FileName(), file);
            EXPECT_EQ(item.Filetype(), 1);
            const bool doubleClick = action == frmListView::EntryAction::DoubleClick;
            EXPECT_EQ(main.updates, doubleClick ? 0 : 1);
            using Viewed = std::vector<std::pair<qint32, short>>;
            const Viewed wanted = doubleClick ? Viewed{{c.id, c.viewerType}} : Viewed{};
            EXPECT_EQ(viewed, wanted);
            // A right click pops up the menu of the entry's own kind.
            const bool rightClick = action == frmListView::EntryAction::RightClick;
            EXPECT_EQ(main.popups, rightClick ? std::vector<short>{c.type} : std::vector<short>{});
        }
    }

    // A stored occurrence: the selected calendar item on its own date,
    // viewed on a double click; the selected item stays.
    const int recurring = Event({.style = ItemTypeCode::Appointment, .recurring = true});
    db::Database db = db::Database::open(file);
    const int occurrence = int(db.append(QStringLiteral("Occurrences"),
                                         {QStringLiteral("EventId"), QStringLiteral("OccStyle"),
                                          QStringLiteral("ADate"), QStringLiteral("OrigADate"), QStringLiteral("Status")},
                                         {recurring, 4, kToday - 3, kToday - 3, 1}));
    item.SetId(task);
    item.SetCurType(3);
    main.updates = 0;
    // The occurrences menu: a click pops it up with its roll-over captions
    // left as they are and, the occurrence being past, without Delete This
    // Occurrence Only; a right click captions them from the occurrence's
    // date and offers it; a double click sets the entries and views.
    struct RecordingMenu : OccurrenceMenuPort {
        std::vector<OccurrenceMenu::Popup> shown;
        void Show(const OccurrenceMenu::Popup& popup, const QPoint&) override { shown.push_back(popup); }
    } menu;
    OccurrenceMenuPort::Override menuInstalled{menu};
    const QString deleteOccurrence = QStringLiteral("mnuOccurrencesDeleteOccurrence");
    w.EntryCommand(QStringLiteral("O%1").arg(occurrence), frmListView::EntryAction::Click);
    EXPECT_EQ(cCurOcc::instance().Key(), QStringLiteral("O%1").arg(occurrence));
    EXPECT_EQ(cCurOcc::instance().ADate(), kToday - 3);
    EXPECT_EQ(item.Id(), task);
    EXPECT_EQ(main.updates, 0);
    EXPECT_TRUE(viewer.shown.empty());
    ASSERT_EQ(menu.shown.size(), 1u);
    EXPECT_TRUE(menu.shown[0].PopsUp);
    EXPECT_FALSE(menu.shown[0].CaptionsRollOver);
    EXPECT_FALSE(menu.shown[0].Enabled.at(deleteOccurrence));
    w.EntryCommand(QStringLiteral("O%1").arg(occurrence), frmListView::EntryAction::RightClick, QPoint(5, 5));
    ASSERT_EQ(menu.shown.size(), 2u);
    EXPECT_TRUE(menu.shown[1].PopsUp);
    EXPECT_TRUE(menu.shown[1].CaptionsRollOver);
    EXPECT_EQ(menu.shown[1].RollOverDate, kToday - 3);
    EXPECT_TRUE(menu.shown[1].Enabled.at(deleteOccurrence));
    EXPECT_TRUE(viewer.shown.empty());
    w.EntryCommand(QStringLiteral("O%1").arg(occurrence), frmListView::EntryAction::DoubleClick);
    EXPECT_EQ(viewer.shown.size(), 1u);
    ASSERT_EQ(menu.shown.size(), 3u);
    EXPECT_FALSE(menu.shown[2].PopsUp);

    // An empty key only points the selection at the routine.
    item.SetFileName(QString());
    w.EntryCommand(QStringLiteral("  "), frmListView::EntryAction::DoubleClick);
    EXPECT_EQ(item.FileName(), file);
    EXPECT_EQ(item.Id(), task);
    EXPECT_EQ(main.updates, 0);
    EXPECT_EQ(viewed.size(), 0u);
}

// The print dialog, scripted: the print goes into a PDF file, or the
// dialog is cancelled.
void PrintInto(uitest::ScriptedModal& modal, const QString& pdf, bool cancel = false)
{
    modal.then([pdf, cancel](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        if (cancel) {
            dialog.Cancel();
            return;
        }
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(pdf);
        dialog.Printer().setPageSize(QPageSize(QPageSize::A4));
        dialog.Print();
    });
}

// Where each text stands in the printed text, each looked for after the
// one before it: -1 for one not printed in that order.
std::vector<qsizetype> PrintedInOrder(const QString& printed, const QStringList& texts)
{
    std::vector<qsizetype> at;
    qsizetype from = 0;
    for (const QString& t : texts) {
        const qsizetype found = from < 0 ? -1 : printed.indexOf(t, from);
        at.push_back(found);
        from = found < 0 ? -1 : found + t.size();
    }
    return at;
}

TEST_F(frmListViewTest, ThePrintButtonPrintsTheListAsShownInItsOrderUnderItsTitle)
{
    const int objective = Goal({.title = QStringLiteral("Health"), .preset = DatePreset::Custom, .adate = kToday - 1});
    Goal({.title = QStringLiteral("Run a marathon"), .parentId = objective, .preset = DatePreset::Custom,
          .adate = kToday + 5});
    Goal({.title = QStringLiteral("Learn Spanish"), .preset = DatePreset::Custom, .adate = kToday + 2});
    Event({.text = QStringLiteral("Buy running shoes"), .preset = DatePreset::Custom, .adate = kToday + 1});
    frmListView& w = NewWindow(frmListView::AllItems);
    w.BuildListView();
    // Sorted by the Item column, descending: not the order of building.
    w.ColumnClick(ListViewReadBack::ContentsColumn);
    w.ColumnClick(ListViewReadBack::ContentsColumn);
    QStringList shown;
    for (int i = 0; i < w.ctListView->topLevelItemCount(); ++i)
        shown << w.ctListView->topLevelItem(i)->text(ListViewList::ContentsColumn);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(w.btnPrint->toolTip(), QStringLiteral("Print this list"));

    const QString title = w.lblListTitle->text();
    EXPECT_EQ(title, QStringLiteral("List View - All Items"));
    const QFont titleFont = w.lblListTitle->font();
    const QFont listFont = w.ctListView->font();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    uitest::ScriptedModal modal;
    PrintInto(modal, pdf);
    w.btnPrint->click();
    ASSERT_EQ(modal.shown.size(), 1u);
    ASSERT_EQ(pdftools::PageCount(pdf), 1);
    const QString printed = pdftools::Text(pdf);
    // The heading first, then the column titles, the entries in the list's
    // order with the parent line under its entry, and the footer last.
    QStringList order = {title, QStringLiteral("Priority"), QStringLiteral("Item"), QStringLiteral("Date")};
    for (const QString& entry : shown) {
        order << entry;
        if (entry == QStringLiteral("Run a marathon"))
            order << QStringLiteral("Health");  // its parent line, under it
    }
    order << QStringLiteral("List View - All Items - Page 1 of 1");
    const std::vector<qsizetype> at = PrintedInOrder(printed, order);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_GE(at[i], 0) << qPrintable(order[qsizetype(i)]) << " not in its place in\n" << qPrintable(printed);
    // The print changes nothing on screen.
    EXPECT_EQ(w.lblListTitle->text(), title);
    EXPECT_EQ(w.lblListTitle->font(), titleFont);
    EXPECT_EQ(w.ctListView->font(), listFont);
    EXPECT_EQ(w.ctListView->topLevelItem(0)->text(ListViewList::ContentsColumn), shown.front());

    // A cancelled print prints nothing; a printer that does not start is told.
    const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
    PrintInto(modal, cancelled, true);
    PrintInto(modal, dir.filePath(QStringLiteral("no/such/folder/list.pdf")));
    w.btnPrint->click();
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_EQ(messages.count(), 0);
    w.btnPrint->click();
    ASSERT_EQ(modal.shown.size(), 3u);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages.front().title, QStringLiteral("Not Printed"));
}

TEST_F(frmListViewTest, ALongListIsPrintedOnPagesOfWholeEntriesEachUnderTheHeading)
{
    // Zero-padded, so that no title holds another.
    QStringList titles;
    for (int i = 1; i <= 150; ++i) {
        titles << QStringLiteral("Goal number %1").arg(i, 3, 10, QLatin1Char('0'));
        Goal({.title = titles.back(), .preset = DatePreset::Custom, .adate = kToday + i});
    }
    // A task's text as long as several lines.
    Event({.text = QStringLiteral("A long task that wraps: ") + QStringLiteral("word ").repeated(40)
                   + QStringLiteral("lastword"),
           .preset = DatePreset::Custom, .adate = kToday + 200});
    frmListView& w = NewWindow(frmListView::AllItems);
    w.BuildListView();
    w.ColumnClick(ListViewReadBack::DateColumn);  // latest first
    // The first screen comes at the click, the rest in the steps after it.
    RunSteps(w);
    ASSERT_EQ(w.ctListView->topLevelItemCount(), 151);
    QStringList order;
    for (int i = 0; i < w.ctListView->topLevelItemCount(); ++i) {
        const QString text = w.ctListView->topLevelItem(i)->text(ListViewList::ContentsColumn);
        if (text.startsWith(QStringLiteral("A long task")))
            order << QStringLiteral("A long task that wraps") << QStringLiteral("lastword");
        else
            order << text;
    }
    ASSERT_NE(order.front(), titles.front()) << "a sorted order, not the building's";

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ListViewPrint print(*w.ctListView, w.lblListTitle->text(), printer);
    const PagePlan& plan = print.Plan();
    ASSERT_GE(plan.PageCount(), 3);
    for (const PlannedPage& page : plan.Pages())
        for (const PlannedSlice& slice : page.Slices)
            EXPECT_EQ(slice.Offset, 0) << "entry " << slice.Row << " is cut by a page break";
    ASSERT_TRUE(print.Print(true, 0, 0, true));
    ASSERT_EQ(pdftools::PageCount(pdf), plan.PageCount());

    QString all;
    for (int page = 1; page <= plan.PageCount(); ++page) {
        SCOPED_TRACE(page);
        const QString text = pdftools::Text(pdf, page);
        EXPECT_TRUE(text.trimmed().startsWith(w.lblListTitle->text())) << qPrintable(text.left(200));
        EXPECT_TRUE(text.contains(QStringLiteral("%1 - Page %2 of %3")
                                      .arg(w.lblListTitle->text())
                                      .arg(page)
                                      .arg(plan.PageCount())));
        // Each page holds the entries the plan puts on it.
        for (int row : plan.RowsStartingOn(page)) {
            const QString entry = w.ctListView->topLevelItem(row - 1)->text(ListViewList::ContentsColumn);
            EXPECT_TRUE(text.contains(entry.left(20))) << row;
        }
        all += text;
    }
    // Every entry once, in the list's order, the long one whole.
    const std::vector<qsizetype> at = PrintedInOrder(all, order);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_GE(at[i], 0) << qPrintable(order[qsizetype(i)]);
    for (const QString& t : titles)
        EXPECT_EQ(all.count(t), 1) << qPrintable(t);
}

} // namespace
