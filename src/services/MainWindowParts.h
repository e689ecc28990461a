#pragma once
// The windows and dialogs the main window opens for the others, and the keys
// its child windows register under. A window reaches another window only
// through this registry, never by including it.

#include "platform/Port.h"
#include "services/DayNumber.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

// The keys of the child windows of the View menu and of the routine's
// start-up.
namespace ChildWindowKeys {
inline constexpr const char* Calendar = "Calendar";
inline constexpr const char* Report = "Report";
inline constexpr const char* Journal = "Journal";
inline constexpr const char* ListView = "ListView";
inline constexpr const char* ScratchPad = "ScratchPad";
} // namespace ChildWindowKeys

// The windows and dialogs the main window's commands open. Each is empty
// until the code of that window adds it to the installed registry, which
// the main window installs when it is made, unless one is installed
// already (a test's, with the windows it pretends to have).
struct MainWindowParts : public Port<MainWindowParts> {
    // The child windows of the View menu and of the routine's start-up, by
    // the key they register under ("Calendar", "Report", "Journal",
    // "ListView", "ScratchPad"). The View menu calls an opener without a
    // value (the window's own preparation: the calendar loads its events at
    // its first layout, the reports window shows the routine's
    // DefaultReport); the routine's start-up passes StartUpWindowContents.
    // The opener shows the window among the main window's children and
    // gives it the focus; the window registers itself with cWindow.
    std::map<QString, std::function<void(std::optional<qint32> startUpContents)>> ChildWindows;

    // frmOptions on its first page; answers whether it was confirmed.
    std::function<bool()> Preferences;
    // The open import file's properties (frmImportOptions); answers whether
    // confirmed. With it: the stored form of the file's settings password.
    std::function<bool()> ImportPreferences;
    std::function<QString()> ImportSettingsPassword;
    // frmOptions on a page (OptionsPage); answers whether it was
    // confirmed.
    std::function<bool(short page)> PreferencesOnPage;
    // The reports window on one item's report (report type 17) for an
    // item's id and its viewer item type: shown when it is not open, else
    // its report rebuilt; it takes the focus.
    std::function<void(qint32 id, short itemType)> ItemReport;
    // frmColorSettings; answers whether it was confirmed.
    std::function<bool()> ColorSettings;
    // frmVantrel5Import, modal.
    std::function<void()> Vantrel5Import;
    // The item viewers of the routine (frmViewer) and of the import file
    // (frmImpViewer): an item's id and its viewer item type.
    std::function<void(qint32 id, short itemType)> ItemViewer;
    std::function<void(qint32 id, short itemType)> ImportViewer;
    // frmPerformanceTracking for a task's or appointment's id.
    std::function<void(qint32 id)> PerformanceGraph;
    // The import file set-up window (frmImpSetup), brought forward when it
    // is open; the routine manager's New Import File.
    std::function<void()> ImportSetup;
    // The import window: brought forward, or unloaded (closing the file).
    std::function<void()> FocusImportWindow;
    std::function<void()> CloseImportWindow;
    // The journal window on an entry (by id) dated JournalCurrentDate.
    std::function<void(qint32 id)> ViewJournalEntry;
    // The journal's edit commands (JournalEditCommand's codes) on the open
    // journal's editor.
    std::function<void(short code)> JournalEdit;
    // frmExporter, modal: the calendar's view (3 lists the Sunday-to-
    // Saturday week of the date, any other the date alone), whether only the
    // items of the filtered calendar are listed, and the date.
    std::function<void(short mode, bool filter, DayNumber curDate)> ExportManager;
};
