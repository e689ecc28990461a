#pragma once
// The list view: a maximised child window listing the open routine's items
// of one kind, all items, or the past-due items, in a list sorted by a
// click on the Priority, Item or Date header. The kind list chooses the
// listing; the status boxes narrow the single kinds and all items, the kind
// boxes the past-due listing. Registered with cWindow as "ListView" of
// type 3; the registry's refresh redraws it after every change.
//
// Each build empties the sort database's list table, runs the kind's
// builder (ListViewBuilders) and reads the rows back in the chosen order
// (ListViewReadBack); a header click only reads them back again. What the
// user starts (opening, choosing a kind, ticking a box, a header click)
// and the registry's refresh run a step at a time (ListViewListing): the
// first screen as soon as its rows are settled, the rest between the
// user's clicks. A new listing or order replaces the one under way.

#include "services/cWindow.h"
#include "ui/WindowRegistration.h"

#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class ListViewList;
class ListViewListing;
class QTimer;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
struct ListKindBoxes;
struct ListStatusBoxes;

class frmListView : public QWidget, public cWindowClient {
    Q_OBJECT
public:
    // The listings (the kind list's codes); any other value lists all items.
    enum Kind : int {
        AllItems = 1, Objectives, Goals, Tasks, Appointments, Creeds, Questions, Stimulants, PastDue, Upcoming,
    };
    // A separator of the kind list.
    static constexpr int Separator = -1;

    explicit frmListView(QWidget* parent = nullptr);
    ~frmListView() override;

    // The listing shown; BuildListView turns any value other than 2 to 10
    // into 1.
    int pubCurView = 0;
    bool pubLoadingList = false;
    short pubTaskSortColumn = 6;  // 4 Priority, 5 Item, 6 Date
    short pubSortDirection = 2;   // 2 ascending, 1 descending
    QString pubTipsPrint;          // the print button's tool tip

    // Whether an empty past-due listing is told: when the user opens or
    // chooses it, not when a refresh rebuilds it.
    enum class EmptyPastDue { Tell, Quiet };
    // Rebuilds the listing of pubCurView, whole, before it returns.
    void BuildListView(EmptyPastDue tell = EmptyPastDue::Tell);
    // Rebuilds it in steps: the first here, the rest from the event loop.
    void StartListView(EmptyPastDue tell = EmptyPastDue::Tell);
    // Whether a listing or an order is still coming in, and the rest of it
    // at once (printing needs the whole list).
    bool ListingUnderWay() const { return m_listing != nullptr; }
    void FinishListing();
    // How long one step may hold the event loop.
    void SetStepTime(std::chrono::milliseconds time) { m_stepTime = time; }
    // Rebuilds in steps.
    void Redraw() override;
    void Unload() override { m_registration.Unload(); }

    // The click on a column header, columns counted from 1: 4 to 6 sort
    // (the sort column again flips the direction, another keeps it), and
    // the rows are read back in steps without running the builders.
    void ColumnClick(int column);

    // What a click, a double click or a right click on an entry does with
    // its key: an item's ("G", "T", "A", "C", "Q", "S" and the id) becomes
    // the selected item; a click brings the main window's commands up to
    // date, a double click opens the item viewer, a right click the goals'
    // or enhancements' menu at globalPos. A stored occurrence's ("O")
    // becomes the selected calendar item on its own date; its double click
    // views it. An empty key only points the selection at the routine.
    enum class EntryAction { Click, DoubleClick, RightClick };
    void EntryCommand(const QString& key, EntryAction action, const QPoint& globalPos = QPoint());

    // The print button: the list as shown, in its current order, under its
    // title, through the print dialog. Nothing on screen changes.
    void Print();

    // A new list view on a listing (none: all items) among the main
    // window's children, built and given the focus.
    static frmListView* Open(std::optional<int> kind);
    // Fills the main window's View menu and start-up entry and the coach's
    // past-due step where they are empty.
    static void InstallOpeners();

    // The window's controls, named as the program names them.
    QWidget* picBtnBar = nullptr;
    QLabel* lblItems = nullptr;
    QComboBox* cboItems = nullptr;
    QWidget* picShowOptions = nullptr;
    QCheckBox* chkShowActive = nullptr;
    QCheckBox* chkShowCompleted = nullptr;
    QCheckBox* chkShowFailed = nullptr;
    QCheckBox* chkShowArchived = nullptr;
    QWidget* picShowItems = nullptr;
    QCheckBox* chkShowObjectives = nullptr;
    QCheckBox* chkShowGoals = nullptr;
    QCheckBox* chkShowTasks = nullptr;
    QCheckBox* chkShowAppointments = nullptr;
    QToolButton* btnPrint = nullptr;
    QLabel* lblListTitle = nullptr;  // the list's title line
    ListViewList* ctListView = nullptr;

private:
    void LoadItemsCombo();
    void PrepareListView();
    void LoadListFromSortList();
    void StartListing(std::unique_ptr<ListViewListing> listing, EmptyPastDue tell);
    void ListingStep();
    void ListingEnded();
    ListStatusBoxes StatusBoxes() const;
    ListKindBoxes KindBoxes() const;

    std::unique_ptr<ListViewListing> m_listing;
    EmptyPastDue m_tell = EmptyPastDue::Quiet;
    QTimer* m_nextStep = nullptr;
    std::chrono::milliseconds m_stepTime{40};

    WindowRegistration m_registration{*this, *this};
};
