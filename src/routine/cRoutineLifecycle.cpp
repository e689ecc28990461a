// The routine's life cycle: opening a file as the routine (file type,
// password, upgrade, preferences, login, main window) and closing it
// (layout, the day's indicators, windows and selection, compaction,
// numbered backup, main window).

#include "routine/cRoutine.h"

#include "platform/AppError.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/PasswordPromptPort.h"
#include "routine/RoutineFileChooserPort.h"
#include "routine/RoutineFiles.h"
#include "routine/basNBBackup.h"
#include "routine/cGlobalSettings.h"
#include "routine/cLogin.h"
#include "services/Goal.h"
#include "services/MainWindowPort.h"
#include "services/ProgramState.h"
#include "services/PasswordHash.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

cRoutine::CloseStepObserver g_closeStepObserver = nullptr;

void reachCloseStep(cRoutine::CloseStep step)
{
    if (g_closeStepObserver)
        g_closeStepObserver(step);
}

// The boxes of a failed opening, by the engine's error number. These texts
// are the program's own literals, not interface keys. False when the number
// has no box of its own.
bool showOpenFailure(int number)
{
    QString prompt;
    QString word;
    switch (number) {
    case db::ErrLocked:
        prompt = QStringLiteral("File is locked! Someone else\nmay be using this file right now.");
        word = QStringLiteral("Locked");
        break;
    case 3007:
    case db::ErrCannotOpen:
        prompt = QStringLiteral("Unable to open file?");
        word = QStringLiteral("Cancelled");
        break;
    case 3041:
    case db::ErrNotADatabase:
        prompt = QStringLiteral("File is either corrupt or is not a\nVantrel file type!");
        word = QStringLiteral("Corrupt");
        break;
    default:
        return false;
    }
    modFuncs::ShowInfoMessage(prompt, QStringLiteral("%1 (%2)").arg(word).arg(number));
    return true;
}

// A message about the routine's file: its text, the file's path under it.
void showFileMessage(const char* messageKey, const char* titleKey, const QString& path)
{
    cTranslator t;
    modFuncs::ShowErrorMessage(t.GetContents(QString::fromLatin1(messageKey)) + QStringLiteral("\n\n") + path,
                               t.GetContents(QString::fromLatin1(titleKey)));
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

int errorNumberOf(const std::exception_ptr& failure)
{
    int number = 0;
    QString description;
    cKVError::Describe(failure, number, description);
    return number;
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

} // namespace

void cRoutine::SetCloseStepObserver(CloseStepObserver observer)
{
    g_closeStepObserver = observer;
}

void cRoutine::OpenRoutine(const QString& theFolder)
{
    Goal::TodayDate = Days::Today();
    Goal::CalendarCurrentDate = Goal::TodayDate;
    const QString folder = theFolder.isEmpty() ? cGlobalSettings::instance().FilesFolder : theFolder;
    const QString chosen = RoutineFileChooserPort::current().ChooseRoutineFile(folder);
    if (chosen.isEmpty())
        return;  // cancelled: the open routine stays open
    if (!FileName.trimmed().isEmpty()) {
        CloseRoutine();
        if (IsOpen())
            return;  // the closing failed; the routine is still in use
    }
    OpenThisRoutine(chosen);
}

bool cRoutine::PasswordGood()
{
    // A stored password that cannot be read is never given: the routine
    // does not open.
    if (!PasswordHash::IsReadable(Password))
        return false;
    return PasswordPromptPort::current().Ask(Password, FileName);
}

void cRoutine::OpenThisRoutine(const QString& theFile)
{
    FileName = theFile;
    Goal::TodayDate = Days::Today();
    Goal::CalendarCurrentDate = Goal::TodayDate;

    // A name too long for the journal and work files beside it would open
    // and then fail at its first write or every closing.
    if (QFileInfo::exists(FileName) && !RoutineFiles::NameFits(FileName)) {
        showFileMessage("cRoutine.OpenThisRoutine.NameTooLongMsg", "cRoutine.OpenThisRoutine.NameTooLongTitle",
                        FileName);
        FileName.clear();
        return;
    }

    bool locked = false;
    if (!Goal::IsOurFileType(FileName, &locked)) {
        // A routine that another process holds is a routine all the same.
        if (locked) {
            showOpenFailure(db::ErrLocked);
        } else {
            cTranslator t;
            modFuncs::ShowErrorMessage(t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotFileTypeMsg"))
                                           + QLatin1Char('\n') + FileName,
                                       t.GetContents(QStringLiteral("cRoutine.OpenThisRoutine.NotFileTypeTitle")));
        }
        FileName.clear();
        return;
    }

    // Opening writes (the upgrade, the day's login), and so does closing:
    // a routine that may not be written is left exactly as it is.
    if (RoutineFiles::IsReadOnly(FileName)) {
        showFileMessage("cRoutine.OpenThisRoutine.ReadOnlyMsg", "cRoutine.OpenThisRoutine.ReadOnlyTitle", FileName);
        FileName.clear();
        return;
    }

    // A work file beside the routine or in its backup folder means its
    // last closing did not finish: the file is checked before it is used.
    if (lastClosingUnfinished(FileName) && !RoutineFiles::PassesQuickCheck(FileName))
        showFileMessage("cRoutine.OpenThisRoutine.DamagedMsg", "cRoutine.OpenThisRoutine.DamagedTitle", FileName);

    MainWindowPort& window = MainWindowPort::current();
    try {
        // The password comes before the upgrade: a refused opening leaves
        // the file as it was.
        const QString stored = storedPassword(FileName);
        if (!stored.isEmpty()) {
            Password = stored;
            if (!PasswordGood()) {
                FeedbackPort::current().beep();
                Clear();
                return;
            }
        }
        UpdateDb();
        Load();

        ProgramState& state = ProgramState::current();
        state.SelectedItem.FileName = FileName;
        state.SelectedItem.FileType = 1;
        const int twipsPerPixel = window.TwipsPerPixel();
        state.Panels = {ShowTreePanel, pixelsToTwips(ListBarWidth, twipsPerPixel),
                        pixelsToTwips(TreePanelWidth, twipsPerPixel)};
        cWindow& windows = cWindow::instance();
        if (windows.IsWindowOpen(QStringLiteral("RtnManager")) > -1)
            windows.CloseWindowByKey(QStringLiteral("RtnManager"));

        {
            HourglassGuard hourglass;
            cLogin::instance().Login();
            UpdateStatusBar();
            window.UpdateTerminology();
            window.UpdateInterface();
            window.ResizeXs();
            window.DrawTrees();
        }

        // While the code ticks "Show Coach", ticking it stores nothing.
        window.SetSettingCoachOption(true);
        if (ShowCoach) {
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

        switch (StartUpWindow) {
        case 1: window.ShowCalendar(); break;
        case 2: window.ShowReports(); break;
        case 3: window.ShowJournal(); break;
        case 4: window.ShowListView(); break;
        case 5: window.ShowScratchPad(); break;
        default: break;
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        Clear();
        // A failure without a box of its own is still shown, in the error box.
        if (!showOpenFailure(errorNumberOf(failure))) {
            try {
                std::rethrow_exception(failure);
            } catch (...) {
                ReportTrappedFailure("cRoutine - OpenThisRoutine");
            }
        }
    }
}

void cRoutine::CloseRoutine()
{
    if (FileName.isEmpty())
        return;
    HourglassGuard hourglass;
    MainWindowPort& window = MainWindowPort::current();
    const QString path = FileName;

    const bool closed = Trap("cRoutine - CloseRoutine", [&] {
        reachCloseStep(CloseStep::Layout);
        ProgramState& state = ProgramState::current();
        const int twipsPerPixel = window.TwipsPerPixel();
        ShowTreePanel = state.Panels.ShowTree;
        TreePanelWidth = twipsToPixels(state.Panels.TreeViewSize, twipsPerPixel);
        ListBarWidth = twipsToPixels(state.Panels.ListBarSize, twipsPerPixel);
        SaveInterfaceSettings();

        reachCloseStep(CloseStep::Statistics);
        CalcLoginStatistics();
        CalcPerformanceStatistics(0);
        CalcSIStats();
        cLogin& login = cLogin::instance();
        login.Motivation = float(StatSIMotivation);
        login.Focus = float(StatSIFocus);
        login.Support = float(StatSISupport);
        login.Success = float(StatSISuccess);
        login.Efficiency = float(StatSIEfficiency);
        login.Update();

        reachCloseStep(CloseStep::ChildWindows);
        cWindow::instance().CloseAllWindows(cWindow::AllWindows);
        // A selection in the routine goes to the open import file, or away.
        if (state.SelectedItem.FileName == path) {
            if (!state.ImportFileName.trimmed().isEmpty())
                state.SelectedItem = {state.ImportFileName, 2, 0, 9};
            else
                state.SelectedItem = {};
        }
        FileName.clear();
    });
    if (!closed)
        return;

    // A damaged routine is neither compacted (the copy could carry the
    // damage, or drop the damaged rows without a trace) nor rotated into the
    // numbered backups, where it would push the good copies out one closing
    // at a time. It stays as it is, and the user is told to restore a copy.
    reachCloseStep(CloseStep::Check);
    if (!RoutineFiles::PassesQuickCheck(path)) {
        showFileMessage("cRoutine.CloseRoutine.DamagedMsg", "cRoutine.CloseRoutine.DamagedTitle", path);
    } else {
        // The compacted copy replaces the file in one rename, so the routine
        // always lives under its own name. A compaction that fails leaves the
        // routine as it was, and the closing goes on.
        reachCloseStep(CloseStep::Compaction);
        Trap("cRoutine - CloseRoutine", [&] { db::compact(path); });

        reachCloseStep(CloseStep::Backup);
        basNBBackup::CreateBackup(path, basNBBackup::MaxBackups);
    }

    reachCloseStep(CloseStep::Refresh);
    UpdateStatusBar();
    window.UpdateInterface();
    window.UpdateTerminology();
    window.ResizeXs();
    reachCloseStep(CloseStep::Done);
}

void cRoutine::UpdateStatusBar()
{
    Trap("cRoutine - UpdateStatusBar", [&] {
        MainWindowPort& window = MainWindowPort::current();
        if (!FileName.isEmpty())
            window.ShowStatusBar(First + QLatin1Char(' ') + Last,
                                 QStringLiteral(" %1 ").arg(cLogin::instance().NumLogins()));
        else
            window.ShowStatusBar(QString(), QStringLiteral("0"));
    });
}
