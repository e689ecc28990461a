#include "routine/RoutineCreation.h"

#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "review/cDRManager.h"
#include "routine/PreferencesRow.h"
#include "routine/RoutineFiles.h"
#include "routine/RoutineUpgrade.h"
#include "services/Goal.h"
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

bool RoutineCreation::LoadWithPriorities(const QString& theFilename)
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

bool RoutineCreation::LoadWithTimes(const QString& theFilename)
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

bool RoutineCreation::LoadWithDailyReviewSessions(const QString& theOpenFile)
{
    // AddToDatabase and AddStep report their own failures.
    bool complete = false;
    Trap("cRoutine - LoadWithDailyReviewSessions", [&] {
        // The sessions open the file row by row; holding it open here makes
        // the 23 rows one write to the disk.
        db::Database d = db::Database::open(theOpenFile);
        db::Transaction t(d);
        bool allStored = true;
        cDRManager session;
        session.Clear();
        for (const auto& s : kSessions) {
            session.Title = cTranslator().GetContents(QString::fromLatin1(s.titleKey));
            session.Weekdays = s.weekend ? WeekdaySet::Weekend() : WeekdaySet::Workdays();
            session.TimesPerDay = 1;
            session.CreateDate = ProgramState::current().TodayDate;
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

bool RoutineCreation::AppendTable(db::Database& db, const RoutineSchema::RoutineTable& table)
{
    // The table is written in one statement, so a failure never leaves part
    // of it in the file; its indexes follow it.
    return Trap(table.traceLabel, [&] {
        db.appendTable(table.def);
        for (const auto& index : RoutineSchema::IndexesOf(table.def.name()))
            db.createIndex(index.table, index.columns, index.rows);
    });
}

namespace {

// The 19 tables in the order a new routine creates them. Stops at the first
// creator that fails: it has reported the failure, and the routine cannot
// be made whole.
bool createTables(db::Database& d)
{
    using namespace RoutineSchema;
    if (!PreferencesRow::NewTable(d))
        return false;
    for (const RoutineTable* table : {&LogInfo(), &Priorities(), &Times(), &Goals(), &Events(), &Recurrences(), &Occurrences(), &Enhancements(), &Challenges(), &Requirements(), &Resources(), &Journal(), &JournalTopics(), &DRSessions(), &DRSteps(), &DRResults(), &ScratchPad(), &ExportLinks()}) {
        if (!RoutineCreation::AppendTable(d, *table))
            return false;
    }
    return true;
}

} // namespace

RoutineCreation::RoutineCreation(QString theName)
    : m_name(std::move(theName))
    , m_work(RoutineFiles::CreationWorkPath(m_name))
{
}

RoutineCreation::~RoutineCreation()
{
    // A routine not made whole is no routine: its work file goes.
    if (!m_inPlace)
        RoutineFiles::RemoveWithJournal(m_work);
}

bool RoutineCreation::Build(RoutinePreferences& preferences, QString& openFile, const QString& theFirst,
                            const QString& theLast, const QString& thePassword,
                            const std::function<void()>& lastStep)
{
    // The routine is built whole under a work name beside it and takes its
    // name in one rename, once every table and first row is in: a kill at
    // any moment leaves no routine or a whole one, never a file that opens
    // as a routine without its Preferences row. (Making the tables and rows
    // in the file itself, one transaction each, left such files behind.)
    // A work file is no routine until then, so it is written without a
    // journal on disk or syncs of its own, and synced once before the rename.
    if (QFileInfo::exists(m_name))
        throw db::DbError(db::ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(m_name));
    {
        HourglassGuard hourglass;
        // What a killed creation of this name left behind.
        RoutineFiles::RemoveWithJournal(m_work);
        openFile = m_work;
        // Without a journal on disk or syncs from its first byte on.
        db::Database d = db::Database::create(m_work, db::Database::NewFile::WorkFile);
        db::Transaction t(d);
        // A creator or loader that fails has reported it already.
        if (!createTables(d) || !LoadWithPriorities(m_work) || !LoadWithTimes(m_work)
            || !LoadWithDailyReviewSessions(m_work))
            return false;
        PreferencesRow(preferences, m_work).StoreNew(theFirst, theLast, thePassword);
        RoutineUpgrade::StampSchemaVersion(m_work);
        t.commit();
        // Its openings share this one, with its journal in memory.
        lastStep();
    }
    RoutineFiles::MoveIntoPlace(m_work, m_name);
    m_inPlace = true;
    openFile = m_name;
    return true;
}
