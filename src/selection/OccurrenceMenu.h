#pragma once
// The one table of the occurrences pop-up menu (mnuOccurrences) that the
// calendar's views, its task list and the list view show for the selected
// calendar item: which entries are on, from the item's kind and row and the
// view that asks, and the date its roll-over captions are built from. The
// entries that the table does not name (Delete and the roll-over entries)
// keep their states.
//
// View Event and View Performance Graph are on only while the program has
// the item viewer and the performance graph window (MainWindowParts, which
// the main window's menus count too).

#include "services/DayNumber.h"
#include "platform/Port.h"

#include <QPoint>
#include <QString>

#include <map>
#include <optional>

struct MainWindowParts;

namespace OccurrenceMenu {

// The control name of the pop-up menu.
inline constexpr const char* MenuName = "mnuOccurrences";

// Who asks for the menu.
enum class View {
    Day,
    Column,
    Week,
    ListClick,       // the list view's click and double click on an occurrence
    ListRightClick,  // its right click
    TaskList,        // the calendar's task list: stored tasks as well
};

// What the entries' states are decided from.
struct Facts {
    // 'A' an appointment, 'T' a task (the task list only), 'O' a stored
    // occurrence, 'R' a predicted one.
    char Kind = 0;
    // The task's, the appointment's or the stored occurrence's status.
    short Status = 0;
    // The stored occurrence's, or the predicted occurrence's recurrence's.
    bool PerformanceTrack = false;
    bool IsException = false;
    // The item's own date: the task's or appointment's, the stored
    // occurrence's, or the day the predicted occurrence was picked on.
    DayNumber ItemDate = 0;
    DayNumber Today = 0;
    bool ViewerBuilt = false;
    bool GraphBuilt = false;
};

// The entries the menu sets, by control name: true on, false off.
using States = std::map<QString, bool>;

States StatesFor(View view, const Facts& facts);

// The facts of the selected calendar item: its row read from the open
// routine by the key, the windows from the parts. Nothing for a key of any
// other kind or a row that has gone: no menu is shown then. A task's key
// has facts; only the task list shows a menu for it.
std::optional<Facts> FactsForSelection(const MainWindowParts& parts);

// A menu to show: its entries' states, the date of its roll-over captions
// and whether they are captioned again (the list view's click leaves them
// as they are), and whether the menu pops up at all (the list view's double
// click only sets the states, which the main window's menu then shows).
struct Popup {
    States Enabled;
    DayNumber RollOverDate = 0;
    bool CaptionsRollOver = true;
    bool PopsUp = true;
};

// The menu for the selected calendar item as the view asks for it.
std::optional<Popup> ForSelection(View view, const MainWindowParts& parts);

// Prepares the menu for the selected calendar item and shows it at the
// point; answers whether it was shown (nothing shows for a key of another
// kind, or while no one shows menus).
bool Show(View view, const QPoint& globalPos);
// Sets the menu's entries for the selected calendar item as the view asks,
// without showing it.
bool Prepare(View view);

} // namespace OccurrenceMenu

// Where a prepared menu is shown: the main window's pop-up, which takes the
// states and the roll-over captions first; in tests, a record.
class OccurrenceMenuPort : public Port<OccurrenceMenuPort> {
public:
    virtual ~OccurrenceMenuPort() = default;
    virtual void Show(const OccurrenceMenu::Popup& popup, const QPoint& globalPos) = 0;
};
