#include "routine/RoutineSession.h"

#include "platform/AppError.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/GettingStartedWizardPort.h"
#include "routine/OneOpening.h"
#include "routine/OpeningWrites.h"
#include "routine/SupportCountsOfOpening.h"
#include "routine/PasswordPromptPort.h"
#include "routine/PreferencesRow.h"
#include "routine/RoutineCreation.h"
#include "routine/RoutineFileChooserPort.h"
#include "routine/RoutineFiles.h"
#include "routine/RoutineLock.h"
#include "routine/RoutineUpgrade.h"
#include "routine/basNBBackup.h"
#include "routine/cGlobalSettings.h"
#include "routine/cLogin.h"
#include "routine/RoutineProperties.h"
#include "services/Goal.h"
#include "services/MainWindowPort.h"
#include "services/ProgramState.h"
#include "services/PasswordHash.h"
#include "services/ToldOnce.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"

#include <QFileInfo>

#include <cmath>
#include <optional>
#include <limits>

namespace {

// Optional: only the closing's crash test observes the steps.
void reachCloseStep(CloseStep step)
{
    if (CloseStepObserver* observer = CloseStepObserver::installed())
        observer->StepReached(step);
}

// A message about the routine's file: its text, the file's path under it.
void showFileMessage(const char* messageKey, const char* titleKey, const QString& path)
{
    cTranslator t;
    modFuncs::ShowErrorMessage(t.GetContents(QString::fromLatin1(messageKey)) + QStringLiteral("\n\n") + path,
                               t.GetContents(QString::fromLatin1(titleKey)));
}

// The boxes of a failed opening, by the engine's error number; a locked
// routine is named with what its lock says of the holder, so the user knows
// which file another program holds and how to free it. False when the number
// has no box of its own. A file that could not be opened midway (its
// journal, on a disk gone) is told in the opening's plain words instead,
// never as "cancelled" under the engine's number.
bool showOpenFailure(int number, const QString& path)
{
    switch (number) {
    case db::ErrLocked:
        RoutineLock::ShowLocked(path);
        return true;
    case 3041:
    case db::ErrNotADatabase:
        // The file passed the file-type test: it is a routine, and the
        // engine found part of it damaged, wherever that part lies.
        showFileMessage("cRoutine.OpenThisRoutine.DamagedFileMsg", "cRoutine.OpenThisRoutine.DamagedTitle", path);
        return true;
    default:
        return false;
    }
}

// Whether a closing of the routine stopped before its end: it left the
// compaction's work file beside the routine, or the new copy's work file in
// the backup folder. The next closing removes both.
bool lastClosingUnfinished(const QString& path)
{
    return QFileInfo::exists(RoutineFiles::CompactionWorkPath(path))
        || QFileInfo::exists(basNBBackup::BackupFolder(path) + basNBBackup::BackupBaseName(path)
                             + QStringLiteral(".part"));
}

int errorNumberOf(const std::exception_ptr& failure);

// The one message of an opening whose writes the file did not take (its
// upgrade, or what the opening stores): a full disk, a commit that could
// not be read back, or any other failure to write. Plain words, never the
// engine's number.
void showNotStored(const std::exception_ptr& failure, const QString& path)
{
    const char* message = errorNumberOf(failure) == db::ErrCommitUnknown ? "cRoutine.OpenThisRoutine.MayBeStoredMsg"
                          : RoutineFiles::IsDiskFull(failure)             ? "cRoutine.OpenThisRoutine.DiskFullMsg"
                                                                          : "cRoutine.OpenThisRoutine.WriteFailedMsg";
    showFileMessage(message, "cRoutine.OpenThisRoutine.NotOpenedTitle", path);
}

int errorNumberOf(const std::exception_ptr& failure)
{
    int number = 0;
    QString description;
    cKVError::Describe(failure, number, description);
    return number;
}

// The one message of an opening refused after its file was held: the
// lock and damage boxes where those are the cause, otherwise plain words
// (a full disk, a commit that could not be read back, any other failure
// of the file), never the engine's number.
void showNotOpened(const std::exception_ptr& failure, const QString& path)
{
    const int number = errorNumberOf(failure);
    if (number == db::ErrLocked || number == 3041 || number == db::ErrNotADatabase) {
        showOpenFailure(number, path);
        return;
    }
    if (number == db::ErrCommitUnknown || RoutineFiles::IsDiskFull(failure)) {
        showNotStored(failure, path);
        return;
    }
    showFileMessage("cRoutine.OpenThisRoutine.FailedMsg", "cRoutine.OpenThisRoutine.NotOpenedTitle", path);
}

// A selection in the routine goes to the open import file, or away: the
// routine is no longer shown.
void selectOutside(const QString& path)
{
    ProgramState& state = ProgramState::current();
    if (state.SelectedItem.FileName != path)
        return;
    if (!state.ImportFileName.trimmed().isEmpty())
        state.SelectedItem = {state.ImportFileName, 2, 0, 9};
    else
        state.SelectedItem = {};
}

// After a refused opening the windows show no routine, as after a closing:
// no selection in it, its title, tree and commands gone. Done before the
// refusal is told, so the window behind the message never shows a routine
// that is not open.
void showNoRoutine(RoutineSession& session, const QString& path)
{
    selectOutside(path);
    Trap("cRoutine - OpenThisRoutine", [&] {
        MainWindowPort& window = MainWindowPort::current();
        session.UpdateStatusBar();
        window.UpdateInterface();
        window.UpdateTerminology();
        window.ResizeXs();
    });
}

// The stored form of the routine's password, read before anything writes
// to the file. A password of blanks alone is no password.
QString storedPassword(const QString& file)
{
    db::Database d = db::Database::open(file);
    db::Query q(d, QStringLiteral("SELECT Password FROM Preferences"));
    if (!q.next())
        return QString();
    const QString stored = q.text(0);
    return stored.trimmed().isEmpty() ? QString() : stored;
}

short toShort(double value)
{
    return short(std::clamp(value, double(std::numeric_limits<short>::min()), double(std::numeric_limits<short>::max())));
}

// Pixels stored in the routine to the main window's twips: to the nearest,
// a half to the even neighbour.
short pixelsToTwips(qint32 pixels, int twipsPerPixel)
{
    return toShort(std::nearbyint(double(pixels) * twipsPerPixel));
}

// And back at closing: rounded down to whole pixels.
qint32 twipsToPixels(short twips, int twipsPerPixel)
{
    return qint32(std::floor(double(twips) / twipsPerPixel));
}

// The main window takes the new routine's layout and shows its coach with
// only the getting-started section open.
void setUpMainWindow(RoutineSession& session, const RoutinePreferences& r)
{
    MainWindowPort& window = MainWindowPort::current();
    const int twips = window.TwipsPerPixel();
    ProgramState::current().Panels = {r.ShowTreePanel, short(r.ListBarWidth * twips), short(r.TreePanelWidth * twips)};
    session.UpdateStatusBar();
    window.UpdateTerminology();
    window.UpdateInterface();
    window.ResizeXs();
    window.DrawTrees();

    window.SetSettingCoachOption(true);
    window.SetShowCoachChecked(true);
    window.SetCurTab(2);
    window.ResizeXs();
    if (window.IsCoachVisible()) {
        window.SetCoachSections(true, false, false, false);
        window.DrawCoach();
    }
    window.SetSettingCoachOption(false);

    window.CloseAllWindows(1);
    GettingStartedWizardPort::current().ShowGSWizard();
}

// Lets go of the routine's hold when the operation ends with no routine
// open, whatever way it left.
struct ReleaseUnlessOpen {
    const RoutineProperties& routine;
    ~ReleaseUnlessOpen()
    {
        if (!routine.IsOpen())
            RoutineLock::Release();
    }
};

// The checks a file passes before it is opened as the routine, each with
// its own message when it fails. They read the file read-only, through one
// opening that they share: a file they refuse is left as it was.
bool passesChecksBeforeOpening(const QString& path)
{
    const OneOpening checks(path, OneOpening::For::Reads);
    if (checks.TellUnreadable())
        return false;
    bool locked = false;
    const bool isRoutine = Goal::IsOurFileType(path, &locked);
    // A damaged routine is told apart from a file of another kind, so the
    // user knows a backup copy can bring it back.
    if (!locked && RoutineFiles::IsDamaged(path)) {
        showFileMessage("cRoutine.OpenThisRoutine.DamagedFileMsg", "cRoutine.OpenThisRoutine.DamagedTitle", path);
        return false;
    }
    if (!isRoutine) {
        // A routine that another process holds is a routine all the same.
        if (locked) {
            showOpenFailure(db::ErrLocked, path);
        } else {
            cTranslator t;
            modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotFileTypeMsg"))
                                           + QLatin1Char('\n') + path,
                                       t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotFileTypeTitle")));
        }
        return false;
    }

    // A routine of a later version of the program may hold what this one
    // does not know; opening it would write this version's idea of it.
    if (RoutineUpgrade::StoredSchemaVersion(path) > RoutineUpgrade::SchemaVersion) {
        showFileMessage("cRoutine.OpenThisRoutine.LaterVersionMsg", "cRoutine.OpenThisRoutine.LaterVersionTitle",
                        path);
        return false;
    }

    // A routine that lost a table or its Preferences row, or that another
    // program changed, is damaged: the opening's writes would be refused
    // halfway or, worse, go through on what is left of it. One the look
    // could not read is not opened either, and the user is told why.
    switch (RoutineFiles::CheckShape(path)) {
    case RoutineFiles::Shape::Whole:
        return true;
    case RoutineFiles::Shape::Damaged:
        showFileMessage("cRoutine.OpenThisRoutine.DamagedFileMsg", "cRoutine.OpenThisRoutine.DamagedTitle", path);
        return false;
    case RoutineFiles::Shape::NoRoom:
        showFileMessage("cRoutine.OpenThisRoutine.NoRoomToCheckMsg", "cRoutine.OpenThisRoutine.NotOpenedTitle", path);
        return false;
    case RoutineFiles::Shape::Unreachable:
        showFileMessage("cRoutine.OpenThisRoutine.UnreachableMsg", "cRoutine.OpenThisRoutine.NotOpenedTitle", path);
        return false;
    case RoutineFiles::Shape::NotChecked:
        break;
    }
    showFileMessage("cRoutine.OpenThisRoutine.NotCheckedMsg", "cRoutine.OpenThisRoutine.NotOpenedTitle", path);
    return false;
}

} // namespace

RoutineSession::RoutineSession(RoutineProperties& routine)
    : m_routine(routine)
{
}

void RoutineSession::ChooseAndOpen(const QString& theFolder)
{
    RoutineProperties& r = m_routine;
    ProgramState::current().TodayDate = Days::Today();
    ProgramState::current().CalendarCurrentDate = ProgramState::current().TodayDate;
    const QString folder = theFolder.isEmpty() ? cGlobalSettings::instance().FilesFolder : theFolder;
    const QString chosen = RoutineFileChooserPort::current().ChooseRoutineFile(folder);
    if (chosen.isEmpty())
        return;  // cancelled: the open routine stays open
    if (!r.FileName.trimmed().isEmpty()) {
        Close();
        if (r.IsOpen())
            return;  // the closing failed; the routine is still in use
    }
    Open(chosen);
}

bool RoutineSession::PasswordGood()
{
    return PasswordGood(m_routine.FileName);
}

bool RoutineSession::PasswordGood(const QString& theFile)
{
    // A stored password that cannot be read is never given: the routine
    // does not open.
    if (!PasswordHash::IsReadable(m_routine.Password))
        return false;
    return PasswordPromptPort::current().Ask(m_routine.Password, theFile);
}

void RoutineSession::Open(const QString& theFile)
{
    RoutineProperties& r = m_routine;
    // The file becomes the open routine only once its password has been
    // given: while the prompt waits, the window goes on resizing and
    // settling, and what it keeps of an open routine it writes into the file.
    const QString path = theFile;
    r.FileName.clear();
    r.m_loadedFile.clear();
    ProgramState::current().TodayDate = Days::Today();
    ProgramState::current().CalendarCurrentDate = ProgramState::current().TodayDate;

    // A name too long for the journal and work files beside it would open
    // and then fail at its first write or every closing.
    if (QFileInfo::exists(path) && !RoutineFiles::NameFits(path)) {
        showFileMessage("cRoutine.OpenThisRoutine.NameTooLongMsg", "cRoutine.OpenThisRoutine.NameTooLongTitle",
                        path);
        return;
    }

    if (!passesChecksBeforeOpening(path))
        return;

    // Opening writes (the upgrade, the day's login), and so does closing:
    // a routine that may not be written is left exactly as it is.
    if (RoutineFiles::IsReadOnly(path)) {
        showFileMessage("cRoutine.OpenThisRoutine.ReadOnlyMsg", "cRoutine.OpenThisRoutine.ReadOnlyTitle", path);
        return;
    }

    // Held from here until the routine is closed; an opening that does not
    // finish lets go at once.
    switch (RoutineLock::Take(path)) {
    case RoutineLock::Taken::Held:
        break;
    case RoutineLock::Taken::HeldElsewhere:
        showOpenFailure(db::ErrLocked, path);
        return;
    case RoutineLock::Taken::Unguarded:
        showFileMessage("cRoutine.OpenThisRoutine.UnguardedMsg", "cRoutine.OpenThisRoutine.UnguardedTitle", path);
        return;
    }
    const ReleaseUnlessOpen releaseUnlessOpen{r};

    // A work file beside the routine or in its backup folder means its
    // last closing did not finish: the file is checked before it is used.
    if (lastClosingUnfinished(RoutineFiles::Resolved(path)) && !RoutineFiles::PassesQuickCheck(path))
        showFileMessage("cRoutine.OpenThisRoutine.DamagedMsg", "cRoutine.OpenThisRoutine.DamagedTitle", path);

    MainWindowPort& window = MainWindowPort::current();
    try {
        // The password, the upgrade's check and the opening's steps read
        // the file through one opening.
        std::optional<OneOpening> opening(std::in_place, path);
        // The password comes before the upgrade: a refused opening leaves
        // the file as it was.
        const QString stored = storedPassword(path);
        // A password that cannot be checked is never taken as given: the
        // routine stays shut, and the user is told why.
        if (!PasswordHash::IsReadable(stored)) {
            showFileMessage("cRoutine.OpenThisRoutine.PasswordUnreadableMsg",
                            "cRoutine.OpenThisRoutine.PasswordUnreadableTitle", path);
            r.Clear();
            return;
        }
        if (!stored.isEmpty()) {
            r.Password = stored;
            if (!PasswordGood(path)) {
                FeedbackPort::current().beep();
                r.Clear();
                return;
            }
        }
        r.FileName = path;
        // Whatever the opening does next finds the routine up to date, with
        // its identity: a routine that cannot be brought up to date is not
        // opened, and is left as it was.
        if (RoutineUpgrade::IsNeeded(path)) {
            opening.reset();
            std::exception_ptr failure;
            if (!r.UpdateDb(&failure)) {
                r.Clear();
                showNoRoutine(*this, path);
                showNotStored(failure, path);
                return;
            }
        }

        // The opening's steps (the properties, the day's login with its
        // statistics and catch-up, the status bar, the trees and the coach) share one
        // connection, and what they write is one unit: committed here,
        // before the windows show the routine, or rolled back whole with
        // the file left as it was, and the opening refused with one message.
        std::exception_ptr failure;
        {
            OpeningWrites writes(path);
            // The unit holds the file now, as the one opening it shares.
            opening.reset();
            try {
                r.Load();

                ProgramState& state = ProgramState::current();
                state.SelectedItem.FileName = r.FileName;
                state.SelectedItem.FileType = 1;
                const int twipsPerPixel = window.TwipsPerPixel();
                state.Panels = {r.ShowTreePanel, pixelsToTwips(r.ListBarWidth, twipsPerPixel),
                                pixelsToTwips(r.TreePanelWidth, twipsPerPixel)};
                cWindow& windows = cWindow::instance();
                if (windows.IsWindowOpen(QStringLiteral("RtnManager")) > -1)
                    windows.CloseWindowByKey(QStringLiteral("RtnManager"));

                // The login's statistics and the coach's checklist count the
                // support once.
                const SupportCountsOfOpening supportCounts;
                HourglassGuard hourglass;
                cLogin::instance().Login();
                UpdateStatusBar();
                window.UpdateTerminology();
                window.UpdateInterface();
                window.ResizeXs();
                window.DrawTrees();

                // The coach's checklist reads the routine through the same
                // opening. While the code ticks "Show Coach", ticking it
                // stores nothing.
                window.SetSettingCoachOption(true);
                if (r.ShowCoach) {
                    window.SetShowCoachChecked(true);
                    window.SetCurTab(2);
                    window.ResizeXs();
                    if (window.IsCoachVisible()) {
                        window.SetCoachSections(true, true, false, false);
                        window.DrawCoach();
                    }
                } else {
                    window.SetShowCoachChecked(false);
                    window.SetCurTab(1);
                    window.ResizeXs();
                }
                window.SetSettingCoachOption(false);
            } catch (...) {
                window.SetSettingCoachOption(false);
                writes.Fail(std::current_exception());
            }
            failure = writes.Finish();
        }
        if (failure) {
            r.Clear();
            showNoRoutine(*this, path);
            showNotOpened(failure, path);
            return;
        }

        switch (r.StartUpWindow) {
        case 1: window.ShowCalendar(); break;
        case 2: window.ShowReports(); break;
        case 3: window.ShowJournal(); break;
        case 4: window.ShowListView(); break;
        case 5: window.ShowScratchPad(); break;
        default: break;
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        r.Clear();
        showNoRoutine(*this, path);
        showNotOpened(failure, path);
    }
}

void RoutineSession::Create(const QString& theFirst, const QString& theLast, const QString& theName,
                            const QString& thePassword)
{
    RoutineProperties& r = m_routine;
    // An open routine is closed first, with its statistics, compaction and
    // backup, as opening another routine does.
    if (r.IsOpen()) {
        Close();
        if (r.IsOpen())
            return;  // the closing failed and has said so
    }

    r.m_loadedFile.clear();
    RoutineCreation creation(theName);
    bool complete = false;
    const ReleaseUnlessOpen releaseUnlessOpen{r};
    Trap("cRoutine - CreateNew", [&] {
        ProgramState::current().TodayDate = Days::Today();
        ProgramState::current().CalendarCurrentDate = ProgramState::current().TodayDate;
        ProgramState::current().JournalCurrentDate = ProgramState::current().TodayDate;
        // The first login is written into the new file before it takes
        // its name, and is synced with it: a new routine always holds its
        // day's row, and its first opening costs the disk nothing more.
        if (!creation.Build(r, r.FileName, theFirst, theLast, thePassword, [] { cLogin::instance().Login(); }))
            return;
        complete = true;
        // A new file no other program knows of yet.
        RoutineLock::Take(r.FileName);
        // The properties are the new row just stored.
        r.m_loadedFile = r.FileName;

        ItemSelection& selected = ProgramState::current().SelectedItem;
        selected.FileName = r.FileName;
        selected.FileType = 1;
        setUpMainWindow(*this, r);
    });
    // No routine stays open under a name that does not exist.
    if (!complete)
        r.FileName.clear();
}

void RoutineSession::Close()
{
    RoutineProperties& r = m_routine;
    if (r.FileName.isEmpty())
        return;
    // A window holding text it cannot store (the journal, the scratch pad
    // on a full disk) keeps the routine open, before anything is written:
    // the window has said why, and the text stays where it was typed.
    bool mayClose = false;
    Trap("cRoutine - CloseRoutine", [&] { mayClose = cWindow::instance().MayCloseAll(cWindow::AllWindows); });
    if (!mayClose)
        return;
    HourglassGuard hourglass;
    MainWindowPort& window = MainWindowPort::current();
    const QString path = r.FileName;

    // The closing's writes. On a full disk the first one that finds no room
    // is the last one tried, and the user hears of it once, in plain words,
    // rather than in a box for each write that follows (the login's
    // indicators, the compaction, the backup). What was stored before stays
    // stored: each write is whole or not made. Other failures are reported
    // under their own labels, and the closing goes on.
    bool diskFull = false;
    const auto store = [&](const char* traceLabel, const auto& step) {
        if (diskFull)
            return;
        try {
            step();
        } catch (...) {
            if (RoutineFiles::IsDiskFull(std::current_exception()))
                diskFull = true;
            else
                ReportTrappedFailure(traceLabel);
        }
    };

    bool windowsStayed = false;
    const bool closed = Trap("cRoutine - CloseRoutine", [&] {
        reachCloseStep(CloseStep::Layout);
        ProgramState& state = ProgramState::current();
        const int twipsPerPixel = window.TwipsPerPixel();
        r.ShowTreePanel = state.Panels.ShowTree;
        r.TreePanelWidth = twipsToPixels(state.Panels.TreeViewSize, twipsPerPixel);
        r.ListBarWidth = twipsToPixels(state.Panels.ListBarSize, twipsPerPixel);
        store("cRoutine - SaveInterfaceSettings", [&] { PreferencesRow(r, r.FileName).StoreInterfaceSettings(); });

        reachCloseStep(CloseStep::Statistics);
        {
            const OneOpening statistics(r.FileName);
            r.CalcLoginStatistics();
            r.CalcPerformanceStatistics(0);
            r.CalcSIStats();
        }
        cLogin& login = cLogin::instance();
        login.Motivation = float(r.StatSIMotivation);
        login.Focus = float(r.StatSIFocus);
        login.Support = float(r.StatSISupport);
        login.Success = float(r.StatSISuccess);
        login.Efficiency = float(r.StatSIEfficiency);
        store("cLogin - Update", [&] { login.StoreIndicators(); });

        reachCloseStep(CloseStep::ChildWindows);
        // Asked again as they go: a store that worked at the start may fail
        // now, and the routine then stays open under the window that says so.
        if (!cWindow::instance().CloseAllWindows(cWindow::AllWindows)) {
            windowsStayed = true;
            return;
        }
        selectOutside(path);
        r.FileName.clear();
        r.m_loadedFile.clear();
    });
    if (!closed || windowsStayed)
        return;

    // Through a symbolic link, the compaction and the backup work on the
    // file at its end: the link stays a link, and the copies lie beside
    // that file under its name.
    const QString file = RoutineFiles::Resolved(path);

    // A damaged routine is neither compacted (the copy could carry the
    // damage, or drop the damaged rows without a trace) nor rotated into the
    // numbered backups, where it would push the good copies out one closing
    // at a time. It stays as it is, and the user is told to restore a copy.
    reachCloseStep(CloseStep::Check);
    if (!diskFull && !RoutineFiles::PassesQuickCheck(file)) {
        showFileMessage("cRoutine.CloseRoutine.DamagedMsg", "cRoutine.CloseRoutine.DamagedTitle", path);
    } else {
        // The compacted copy replaces the file in one rename, so the routine
        // always lives under its own name. A compaction that fails leaves the
        // routine as it was, and the closing goes on. On a full disk neither
        // a compacted copy nor a backup copy is tried.
        reachCloseStep(CloseStep::Compaction);
        // The hold goes to the compacted copy before it takes the name, and
        // stays until the backup is written.
        store("cRoutine - CloseRoutine", [&] { db::compact(file, RoutineLock::HoldReplacement); });

        reachCloseStep(CloseStep::Backup);
        store("basNBBackup - CreateBackup", [&] { basNBBackup::MakeBackup(file, basNBBackup::MaxBackups); });
    }
    // Told once in the command, as every failure of the file is.
    if (diskFull && FirstTellingThisTurn(file, db::FileFailure::DiskFull))
        showFileMessage("cRoutine.CloseRoutine.DiskFullMsg", "cRoutine.CloseRoutine.DiskFullTitle", path);

    // Compacted and backed up: another program may have the routine now.
    RoutineLock::Release();

    reachCloseStep(CloseStep::Refresh);
    UpdateStatusBar();
    window.UpdateInterface();
    window.UpdateTerminology();
    window.ResizeXs();
    reachCloseStep(CloseStep::Done);
}

void RoutineSession::UpdateStatusBar()
{
    Trap("cRoutine - UpdateStatusBar", [&] {
        MainWindowPort& window = MainWindowPort::current();
        if (!m_routine.FileName.isEmpty())
            window.ShowStatusBar(m_routine.First + QLatin1Char(' ') + m_routine.Last,
                                 QStringLiteral(" %1 ").arg(cLogin::instance().NumLogins()));
        else
            window.ShowStatusBar(QString(), QStringLiteral("0"));
    });
}
