// The creation of a new routine: its database with the 19 tables, the first
// rows, and the main window set up for it.

#include "routine/cRoutine.h"

#include "journal/cScratchPad.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "review/cDRManager.h"
#include "routine/GettingStartedWizardPort.h"
#include "routine/RoutineFiles.h"
#include "routine/cLogin.h"
#include "services/Goal.h"
#include "services/MainWindowPort.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <QFileInfo>
#include <array>

namespace {

struct PriorityRow {
    const char* name;
    qint32 color;  // 0x00BBGGRR
};

// In order of precedence; the Id of each row is its place in the list.
constexpr std::array<PriorityRow, 17> kPriorities{{
    {"1", 0x000000FF}, {"2", 0x00FF0000}, {"3", 0x00FF00FF}, {"4", 0x0000FF00},
    {"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}, {"F", 0}, {"G", 0}, {"H", 0}, {"I", 0},
    {"J", 0}, {"K", 0}, {"L", 0}, {"M", 0},
}};

struct SessionRow {
    const char* titleKey;
    bool weekend;
    std::initializer_list<qint32> steps;  // report types, in the order they run
};

const SessionRow kSessions[] = {
    {"AM Session", false, {16, 11, 13, 16, 1, 4, 16}},
    {"PM Session", false, {16, 11, 13, 16, 5, 4, 16}},
    {"Weekend Session", true, {16, 11, 13, 16, 3, 16}},
};

} // namespace

bool cRoutine::LoadWithPriorities(const QString& theFilename)
{
    return Trap("cRoutine - LoadWithPriorities", [&] {
        db::Database d = db::Database::open(theFilename);
        db::Transaction t(d);
        for (const auto& p : kPriorities)
            d.append(QStringLiteral("Priorities"), {QStringLiteral("Name"), QStringLiteral("Color")},
                     {QString::fromLatin1(p.name), p.color});
        t.commit();
    });
}

bool cRoutine::LoadWithTimes(const QString& theFilename)
{
    return Trap("cRoutine - LoadWithTimes", [&] {
        db::Database d = db::Database::open(theFilename);
        db::Transaction t(d);
        // The lookups' connection to the strings database stays open across
        // the 96 rows.
        cTranslator names;
        for (int n = 1; n <= 96; ++n) {
            const QString key = QStringLiteral("Time%1").arg(n, 2, 10, QLatin1Char('0'));
            d.append(QStringLiteral("Times"), {QStringLiteral("Name")}, {names.GetContents(key)});
        }
        t.commit();
    });
}

bool cRoutine::LoadWithDailyReviewSessions()
{
    // AddToDatabase and AddStep report their own failures.
    bool complete = false;
    Trap("cRoutine - LoadWithDailyReviewSessions", [&] {
        // The sessions open the file row by row; holding it open here makes
        // the 23 rows one write to the disk.
        db::Database d = db::Database::open(FileName);
        db::Transaction t(d);
        bool allStored = true;
        cDRManager session;
        session.Clear();
        for (const auto& s : kSessions) {
            session.Title = cTranslator().GetContents(QString::fromLatin1(s.titleKey));
            session.Weekdays = s.weekend ? WeekdaySet::Weekend() : WeekdaySet::Workdays();
            session.TimesPerDay = 1;
            session.CreateDate = Goal::TodayDate;
            // Steps of a session that was not stored would land under the
            // previous session's Id.
            if (!session.AddToDatabase()) {
                allStored = false;
                continue;
            }
            for (const qint32 step : s.steps)
                allStored = session.AddStep(step) && allStored;
        }
        t.commit();
        complete = allStored;
    });
    return complete;
}

namespace {

// The 19 tables in the order a new routine creates them. Stops at the first
// creator that fails: it has reported the failure, and the routine cannot
// be made whole.
bool createTables(cRoutine& r, db::Database& d)
{
    return r.NewPreferencesTable(d) && r.NewLogInfoTable(d) && r.NewPrioritiesTable(d) && r.NewTimesTable(d)
        && r.NewGoalsTable(d) && r.NewEventsTable(d) && r.NewRecurrencesTable(d) && r.NewOccurrencesTable(d)
        && r.NewEnhancementsTable(d) && r.NewChallengesTable(d) && r.NewRequirementsTable(d)
        && r.NewResourcesTable(d) && r.NewJournalTable(d) && r.NewJournalTopicsTable(d)
        && r.NewDailyReviewSessionsTable(d) && r.NewDailyReviewStepsTable(d) && r.NewDailyReviewResultsTable(d)
        && r.NewScratchPadTable(d) && r.NewExportLinkTable(d);
}

// The main window takes the new routine's layout and shows its coach with
// only the getting-started section open.
void setUpMainWindow(cRoutine& r)
{
    MainWindowPort& window = MainWindowPort::current();
    const int twips = window.TwipsPerPixel();
    ProgramState::current().Panels = {r.ShowTreePanel, short(r.ListBarWidth * twips), short(r.TreePanelWidth * twips)};
    r.UpdateStatusBar();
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
    // Optional while the wizard is not part of the program.
    if (GettingStartedWizardPort* wizard = GettingStartedWizardPort::installed())
        wizard->ShowGSWizard();
}

} // namespace

void cRoutine::CreateNew(const QString& theFirst, const QString& theLast, const QString& theName,
                         const QString& thePassword)
{
    // An open routine is closed first, with its statistics, compaction and
    // backup, as opening another routine does.
    if (IsOpen()) {
        CloseRoutine();
        if (IsOpen())
            return;  // the closing failed and has said so
    }

    // The routine is built whole under a work name beside it and takes its
    // name in one rename, once every table and first row is in: a kill at
    // any moment leaves no routine or a whole one, never a file that opens
    // as a routine without its Preferences row. (Making the tables and rows
    // in the file itself, one transaction each, left such files behind.)
    // A work file is no routine until then, so it is written without a
    // journal on disk or syncs of its own, and synced once before the rename.
    const QString work = RoutineFiles::CreationWorkPath(theName);
    bool inPlace = false;
    bool complete = false;
    Trap("cRoutine - CreateNew", [&] {
        Goal::TodayDate = Days::Today();
        Goal::CalendarCurrentDate = Goal::TodayDate;
        Goal::JournalCurrentDate = Goal::TodayDate;
        if (QFileInfo::exists(theName))
            throw db::DbError(db::ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(theName));

        {
            HourglassGuard hourglass;
            // What a killed creation of this name left behind.
            RoutineFiles::RemoveWithJournal(work);
            FileName = work;
            db::Database d = db::Database::create(work);
            d.execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
            d.execute(QStringLiteral("PRAGMA synchronous = OFF"));
            db::Transaction t(d);
            // A creator or loader that fails has reported it already.
            if (!createTables(*this, d) || !LoadWithPriorities(work) || !LoadWithTimes(work)
                || !LoadWithDailyReviewSessions())
                return;
            LoadWithUserInfoAndPassword(theFirst, theLast, thePassword);
            t.commit();
        }
        RoutineFiles::MoveIntoPlace(work, theName);
        inPlace = true;
        FileName = theName;
        complete = true;

        ItemSelection& selected = ProgramState::current().SelectedItem;
        selected.FileName = FileName;
        selected.FileType = 1;
        cLogin::instance().Login();
        setUpMainWindow(*this);
    });

    // A routine not made whole is no routine: its work file goes, and no
    // routine stays open under a name that does not exist.
    if (!inPlace)
        RoutineFiles::RemoveWithJournal(work);
    if (!complete)
        FileName.clear();
}
