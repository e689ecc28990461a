#pragma once
// The program-wide state in one place: today and the current dates of the
// calendar and the journal, the selection, the open import file, the side
// panel's layout, the paths of the program's databases, the font cache and
// the reporter's last answer, with the clock that "today" comes from, and
// the program's one-of-a-kind objects (the open routine among them).
// Start-up fills it; tests set it and put it back with a ProgramStateGuard.
// The module Goal's variables are views of these members.

#include "services/Clock.h"
#include "services/DayNumber.h"
#include "services/ProgramObjects.h"

#include <QString>
#include <QStringList>

// A selected item or occurrence: the file it lives in (kind 0 none,
// 1 routine, 2 import file), its Id and its item type.
struct ItemSelection {
    QString FileName;
    short FileType = 0;
    qint32 Id = 0;
    qint32 CurType = 0;

    bool operator==(const ItemSelection&) const = default;
};

// The selected calendar item (cCurOcc): its CalendarItemKey ("A", "T",
// "O" or "R" and an id; empty for nothing) and the date at which it was
// picked, the date a predicted occurrence is acted on.
struct OccurrenceSelection {
    QString Key;
    DayNumber ADate = 0;

    bool operator==(const OccurrenceSelection&) const = default;
};

// The first copy made by the running copy operation: the file it was
// stored in, its Id (cCurItem's CopyItemId) and its item type (CopyItemType:
// 2 for a goal, the EventStyle for a task or appointment). The first call of
// a copy operation empties it and writes it once its copy is stored; the
// copies below only read it, so the branch being copied is never copied
// into itself. Clearing the selection leaves it alone.
struct FirstCopyMarker {
    QString FileName;
    qint32 CopyItemId = 0;
    qint16 CopyItemType = 0;

    bool operator==(const FirstCopyMarker&) const = default;
};

// The main window's side panel: shown or not, the list bar's and the
// panel's widths in twips. Kept across the routine's opening and closing.
struct PanelLayout {
    bool ShowTree = true;
    short ListBarSize = 85 * 15;
    short TreeViewSize = 185 * 15;

    bool operator==(const PanelLayout&) const = default;
};

class ProgramState {
public:
    static ProgramState& current();

    // The open horizon (30 October 2199) and the earliest date the program
    // takes (30 October 1980).
    static constexpr DayNumber MaxDate = 109512;
    static constexpr DayNumber MinDate = 29524;

    // Today as the program works with it: set at start-up and when a
    // routine is opened or created, fixed in between.
    DayNumber TodayDate = 0;
    DayNumber CalendarCurrentDate = 0;
    DayNumber JournalCurrentDate = 0;

    // The selected item (cCurItem) and the selected occurrence (cCurOcc).
    ItemSelection SelectedItem;
    OccurrenceSelection SelectedOccurrence;
    // The first-copy marker of the running copy operation (cCurItem).
    FirstCopyMarker FirstCopy;
    // The path of the open import file; empty while none is open.
    QString ImportFileName;
    PanelLayout Panels;

    // The program's own files: help, the installed strings database, the
    // user's copy of it (empty: the standard place), the sort database.
    QString HelpFilePath;
    QString StringsDBPath;
    QString StringsUserCopyPath;
    QString SortDBPath;

    // The interface's language: the column of the strings database that
    // texts are read from (the user's setting, read at start-up).
    QString UserLanguage = QStringLiteral("English");

    // The names of the system's fonts, filled once at start-up.
    QStringList FontNameCache;

    // The error reporter's last answer (see cKVError).
    short LastErrorAction = 0;

    // The objects that their classes' instance() answers: the open routine
    // (cRoutine), its login (cLogin), the user's settings (cGlobalSettings),
    // the window registry (cWindow), the error reporter (cKVError), the
    // icon service (IconService), the selected item (cCurItem), the selected
    // calendar item (cCurOcc) and the program's clipboard (cVTClipboard),
    // each made at its first use. A guard's
    // restore puts their values back in place (see ProgramObjects).
    ProgramObjects Objects;

    // The clock in force; the system's unless a test pinned one.
    const Clock& clock() const { return *m_clock; }
    // Sets the clock; nullptr goes back to the system's. The clock must
    // outlive its use.
    void SetClock(const Clock* clock);

    // Sets TodayDate from the clock and answers it.
    DayNumber TakeTodayFromClock();

private:
    const Clock* m_clock = &s_systemClock;
    static const SystemClock s_systemClock;
};

// Saves the whole program state, clock and one-of-a-kind objects included,
// and restores it when it goes out of scope.
class ProgramStateGuard {
public:
    ProgramStateGuard()
        : m_saved(ProgramState::current())
    {
    }
    ~ProgramStateGuard() { ProgramState::current() = m_saved; }
    ProgramStateGuard(const ProgramStateGuard&) = delete;
    ProgramStateGuard& operator=(const ProgramStateGuard&) = delete;

private:
    ProgramState m_saved;
};

namespace ProgramStateStorage {
// The one instance. Reached through ProgramState::current(); declared here
// so the module Goal can bind its views to it before any code runs.
extern ProgramState instance;
} // namespace ProgramStateStorage

inline ProgramState& ProgramState::current()
{
    return ProgramStateStorage::instance;
}

namespace Days {
// Today by the program state's clock.
inline DayNumber Today()
{
    return ProgramState::current().clock().Today();
}
} // namespace Days
