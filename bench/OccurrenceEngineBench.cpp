// The occurrence engine's long runs: the initial occurrences of a daily
// appointment begun three years ago (with 1x, 4x and 10x shorter spans);
// the day's first login of a routine with 1,000 recurring appointments
// after a seven-day gap (with 100 and 400, and 30 days or three years of
// stored rows each), beside its floor, also taken in turn with it; and
// that login's pass over the recurring appointments when nothing is due
// (100, 400, 1,000). The first
// two run as the program runs them ("as is") and inside one outer
// transaction committed once ("one commit"); the difference between the two
// is the time the engine's rows spend being committed one by one.
#include "engine/PatternWalk.h"
#include "engine/Occurrences.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/cLogin.h"
#include "routine/cRoutine.h"
#include "routine/RoutineLock.h"
#include "schema/ItemTypes.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

const StandInPorts g_ports;

void useBuiltStrings(const QTemporaryDir& dir)
{
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
}

QString makeRoutine(const QTemporaryDir& dir)
{
    cRoutine& routine = cRoutine::instance();
    const QString path = dir.filePath(QStringLiteral("Engine.vtr"));
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    routine.FileName.clear();
    return path;
}

// Runs the step as is, or inside one transaction of the file.
template <typename Step>
void run(const QString& path, bool oneCommit, Step&& step)
{
    if (!oneCommit) {
        step();
        return;
    }
    db::Database d = db::Database::open(path);
    d.beginTransaction();
    step();
    d.commit();
}

// Argument 0: the days from the start date to today; 1: one commit.
void BM_InitialOccurrencesOfADailyAppointment(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = makeRoutine(dir);
    ProgramState::current().TodayDate = Days::Today();
    int eventId = 0;
    {
        db::Database d = db::Database::open(path);
        eventId = int(d.append(QStringLiteral("Events"),
                               {QStringLiteral("Event"), QStringLiteral("EventStyle"), QStringLiteral("IsRecurrence"),
                                QStringLiteral("Status"), QStringLiteral("IsArchived")},
                               {QStringLiteral("Swim"), 4, -1, 1, 0}));
    }
    const bool oneCommit = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            db::Database d = db::Database::open(path);
            d.execute(QStringLiteral("DELETE FROM Occurrences"));
        }
        cRecurrence r;
        r.SetDefaults();
        r.FileName = path;
        r.EventId = eventId;
        r.EventStyle = ItemTypeCode::Appointment;
        r.Pattern.SDate = ProgramState::current().TodayDate - DayNumber(state.range(0));
        r.Pattern.ADateStyle = 4;
        r.Pattern.ADatePreset = 0;
        state.ResumeTiming();
        run(path, oneCommit, [&] { Occurrences::Initialize(r); });
    }
    db::Database d = db::Database::open(path);
    state.counters["rows"] = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences")).toDouble();
}
BENCHMARK(BM_InitialOccurrencesOfADailyAppointment)
    ->ArgNames({"days", "oneCommit"})
    ->ArgsProduct({{110, 440, 1096}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A routine of recurring appointments, each daily from `history` days ago
// with its rows stored up to the last login seven days ago; with the
// occurrence indexes of an earlier version when asked (1 or 2, 0 for this
// version's). Each size is built once in the process and copied for every
// run that asks for it.
struct LoginRoutine {
    LoginRoutine(int appointments, int history, int previousIndexes = 0)
    {
        useBuiltStrings(dir);
        today = Days::Today();
        ProgramState::current().TodayDate = today;
        lastLogin = today - 7;
        path = dir.filePath(QStringLiteral("Engine.vtr"));
        QFile::copy(original(appointments, history), path);
        if (previousIndexes == 0)
            return;
        db::Database d = db::Database::open(path);
        const QString table = QStringLiteral("Occurrences");
        d.dropIndex(table, {QStringLiteral("Status"), QStringLiteral("ADate")});
        if (previousIndexes == 1) {
            d.dropIndex(table, {QStringLiteral("EventId"), QStringLiteral("OrigADate")});
            d.dropIndex(table, {QStringLiteral("EventId"), QStringLiteral("ADate")});
            d.createIndex(table, {QStringLiteral("EventId")});
        }
    }

    QString original(int appointments, int history)
    {
        static QTemporaryDir originals;
        const QString file = originals.filePath(QStringLiteral("%1-%2.vtr").arg(appointments).arg(history));
        if (QFile::exists(file))
            return file;
        const QString made = makeRoutine(dir);
        db::Database d = db::Database::open(made);
        db::Transaction t(d);
        for (int e = 1; e <= appointments; ++e) {
            const qint64 id = d.append(QStringLiteral("Events"),
                                       {QStringLiteral("Event"), QStringLiteral("EventStyle"),
                                        QStringLiteral("IsRecurrence"), QStringLiteral("Status"),
                                        QStringLiteral("IsArchived"), QStringLiteral("PriorityId")},
                                       {QStringLiteral("Appointment %1").arg(e), 4, -1, 1, 0, 5});
            d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, RecSubStyle, Every, SDate, ADate, "
                                     "ADateStyle, ADatePreset, STime, Duration) VALUES (?, 1, 1, 1, ?, ?, 4, 0, 37, 30)"),
                      {id, today - history, today - history});
            for (DayNumber day = today - history; day <= lastLogin; ++day)
                d.execute(QStringLiteral("INSERT INTO Occurrences (EventId, OccStyle, OrigADate, ADate, Status, "
                                         "IsDeleted, IsException, IsNextTaskOccurrence) VALUES (?, 4, ?, ?, ?, 0, 0, 0)"),
                          {id, day, day, day % 3 == 0 ? 3 : 1});
        }
        d.execute(QStringLiteral("DELETE FROM LogInfo"));
        for (DayNumber day = today - 60; day <= lastLogin; ++day)
            d.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {day});
        t.commit();
        d.close();
        RoutineLock::Release();
        QFile::rename(made, file);
        return file;
    }

    // Back to the state of the last login.
    void rewind() const
    {
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("DELETE FROM Occurrences WHERE ADate > ?"), {lastLogin});
        d.execute(QStringLiteral("DELETE FROM LogInfo WHERE LoginDate > ?"), {lastLogin});
    }

    double storedSinceLastLogin() const
    {
        db::Database d = db::Database::open(path);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences WHERE ADate > ?"), {lastLogin}).toDouble();
    }

    QTemporaryDir dir;
    QString path;
    DayNumber today = 0;
    DayNumber lastLogin = 0;
};

// Argument 0: the recurring appointments; 1: the days of history each has
// stored; 2: one commit; 3: the indexes of an earlier version (1 or 2).
void BM_FirstLoginAfterSevenDays(benchmark::State& state)
{
    LoginRoutine r(int(state.range(0)), int(state.range(1)), int(state.range(3)));
    cRoutine& routine = cRoutine::instance();
    const bool oneCommit = state.range(2) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.rewind();
        routine.FileName = r.path;
        state.ResumeTiming();
        run(r.path, oneCommit, [] { cLogin::instance().Login(); });
    }
    routine.FileName.clear();
    state.counters["stored"] = r.storedSinceLastLogin();
}
BENCHMARK(BM_FirstLoginAfterSevenDays)
    ->ArgNames({"appointments", "history", "oneCommit", "previousIndexes"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        // Without the status index the statistics' counts read the table
        // row by row through the date index: at 1,000 appointments with
        // three years that takes half a minute, so the earlier versions'
        // indexes are measured up to 400.
        for (const int appointments : {100, 400, 1000}) {
            for (const int history : {30, 1096}) {
                b->Args({appointments, history, 0, 0});
                if (appointments <= 400) {
                    b->Args({appointments, history, 0, 1});
                    b->Args({appointments, history, 0, 2});
                }
                b->Args({appointments, history, 1, 0});
            }
        }
    })
    ->Unit(benchmark::kMillisecond);

// The statistics of that login alone (the reads before the day's row is
// added), on the same routine. Arguments: the appointments and the history.
void BM_FirstLoginStatistics(benchmark::State& state)
{
    LoginRoutine r(int(state.range(0)), int(state.range(1)));
    cRoutine& routine = cRoutine::instance();
    routine.FileName = r.path;
    for (auto _ : state) {
        db::Database d = db::Database::open(r.path);
        routine.CalcLoginStatistics();
        routine.CalcPerformanceStatistics(0);
        routine.CalcSIStats();
    }
    routine.FileName.clear();
}
BENCHMARK(BM_FirstLoginStatistics)
    ->ArgNames({"appointments", "history"})
    ->ArgsProduct({{100, 400, 1000}, {30, 1096}})
    ->Unit(benchmark::kMillisecond);

// The floor of that login on the same routine: the pattern walk of every
// appointment since the last login and plain INSERTs of the rows it gives,
// every column as the login stores it, in one transaction.
class LoginFloor {
public:
    explicit LoginFloor(const LoginRoutine& r)
        : m_r(r)
    {
        db::Database d = db::Database::open(r.path);
        db::Query q(d, QStringLiteral("SELECT r.Id, e.Event FROM Recurrences r JOIN Events e ON e.Id = r.EventId "
                                      "ORDER BY r.Id"));
        while (q.next()) {
            cRecurrence& rec = m_recurrences.emplace_back();
            rec.SetDefaults();
            rec.FileName = r.path;
            rec.Id = q.toInt(0);
            rec.Load();
            m_texts << q.text(1);
        }
    }

    void run() const
    {
        const QString insert = QStringLiteral(
            "INSERT INTO Occurrences (IsException, IsDeleted, IsNextTaskOccurrence, EventId, OccStyle, Event, "
            "CreateDate, OrigADate, ADate, SDate, IsSDate, ArchiveDate, STime, Duration, Status, PerformanceTrack, "
            "ContributionMade, ContributionQuestion, ContributionGoal, ActualContribution, ItemColor, PriorityId, "
            "ExportedToAct, ExportedToOutlook, ExportedToPalm) "
            "VALUES (0, 0, 0, ?, 4, ?, ?, ?, ?, ?, 0, ?, ?, ?, 1, 0, 0, '', 0.0, 0.0, 0, 5, 0, 0, 0)");
        db::Database d = db::Database::open(m_r.path);
        db::Transaction t(d);
        for (size_t i = 0; i < m_recurrences.size(); ++i) {
            const cRecurrence& rec = m_recurrences[i];
            for (const DayNumber date : PatternWalk::Dates(rec.Pattern, m_r.lastLogin + 1, m_r.today, QString()))
                d.execute(insert, {rec.EventId, m_texts.at(qsizetype(i)), m_r.today, date, date, m_r.today, m_r.today,
                                   rec.STime, rec.Duration});
        }
        t.commit();
    }

private:
    const LoginRoutine& m_r;
    std::vector<cRecurrence> m_recurrences;
    QStringList m_texts;
};

// The rows stored since the last login, every column but the Id as SQL
// quotes it, in a fixed order: the floor's rows and the login's compare
// equal.
QStringList rowsSinceLastLogin(const LoginRoutine& r)
{
    db::Database d = db::Database::open(r.path);
    QStringList columns;
    for (const db::FieldDef& f : d.fields(QStringLiteral("Occurrences"))) {
        if (f.name != QStringLiteral("Id"))
            columns << QStringLiteral("quote(%1)").arg(f.name);
    }
    QStringList rows;
    db::Query q(d,
                QStringLiteral("SELECT %1 FROM Occurrences WHERE ADate > ? ORDER BY EventId, OrigADate")
                    .arg(columns.join(QStringLiteral(" || ',' || "))),
                {r.lastLogin});
    while (q.next())
        rows << q.text(0);
    return rows;
}

// Arguments as above, without the commit.
void BM_FirstLoginFloor(benchmark::State& state)
{
    LoginRoutine r(int(state.range(0)), int(state.range(1)));
    const LoginFloor floorRun(r);
    for (auto _ : state) {
        state.PauseTiming();
        r.rewind();
        state.ResumeTiming();
        floorRun.run();
    }
    state.counters["stored"] = r.storedSinceLastLogin();
}
BENCHMARK(BM_FirstLoginFloor)
    ->ArgNames({"appointments", "history"})
    ->ArgsProduct({{100, 400, 1000}, {30, 1096}})
    ->Unit(benchmark::kMillisecond);

// Wall and CPU time of one call, in milliseconds.
struct Timed {
    double wall = 0;
    double cpu = 0;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <typename Step>
Timed timed(Step&& step)
{
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = threadCpuMs();
    step();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count(),
            threadCpuMs() - cpu0};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The login and its floor in turn, iteration by iteration, on the same
// routine, so a change of the machine's load falls on both: the counters
// give the median of each, wall and CPU, and the ratios of the medians.
// Arguments: the appointments and the history.
void BM_FirstLoginBesideItsFloor(benchmark::State& state)
{
    LoginRoutine r(int(state.range(0)), int(state.range(1)));
    const LoginFloor floorRun(r);
    cRoutine& routine = cRoutine::instance();
    std::vector<double> loginWall, loginCpu, floorWall, floorCpu;
    for (auto _ : state) {
        r.rewind();
        const Timed f = timed([&] { floorRun.run(); });
        r.rewind();
        routine.FileName = r.path;
        const Timed l = timed([] { cLogin::instance().Login(); });
        routine.FileName.clear();
        floorWall.push_back(f.wall);
        floorCpu.push_back(f.cpu);
        loginWall.push_back(l.wall);
        loginCpu.push_back(l.cpu);
    }
    // The floor stores the very rows the login stores.
    r.rewind();
    floorRun.run();
    const QStringList floorRows = rowsSinceLastLogin(r);
    r.rewind();
    routine.FileName = r.path;
    cLogin::instance().Login();
    routine.FileName.clear();
    if (floorRows != rowsSinceLastLogin(r) || floorRows.isEmpty())
        state.SkipWithError("the floor's rows differ from the login's");
    state.counters["loginWall"] = median(loginWall);
    state.counters["floorWall"] = median(floorWall);
    state.counters["loginCpu"] = median(loginCpu);
    state.counters["floorCpu"] = median(floorCpu);
    state.counters["ratioWall"] = median(loginWall) / median(floorWall);
    state.counters["ratioCpu"] = median(loginCpu) / median(floorCpu);
}
BENCHMARK(BM_FirstLoginBesideItsFloor)
    ->ArgNames({"appointments", "history"})
    ->ArgsProduct({{100, 400, 1000}, {30, 1096}})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

// The catch-up's reading alone: the login's pass over the recurring
// appointments when none has a date due (the last login is today), with the
// file held open as the login holds it. Argument: the recurring
// appointments, each daily from today, so the walk is one day and the
// reading is what is measured.
void BM_LoginCatchUpWithNothingDue(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = makeRoutine(dir);
    const DayNumber today = Days::Today();
    ProgramState::current().TodayDate = today;
    {
        db::Database d = db::Database::open(path);
        db::Transaction t(d);
        for (int e = 1; e <= state.range(0); ++e) {
            const qint64 id = d.append(QStringLiteral("Events"),
                                       {QStringLiteral("Event"), QStringLiteral("EventStyle"),
                                        QStringLiteral("IsRecurrence"), QStringLiteral("Status"),
                                        QStringLiteral("IsArchived"), QStringLiteral("PriorityId")},
                                       {QStringLiteral("Appointment %1").arg(e), 4, -1, 1, 0, 5});
            d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, RecSubStyle, Every, SDate, ADate, "
                                     "ADateStyle, ADatePreset, STime, Duration) VALUES (?, 1, 1, 1, ?, ?, 4, 0, 37, 30)"),
                      {id, today, today});
        }
        t.commit();
    }
    cRoutine& routine = cRoutine::instance();
    routine.FileName = path;
    cLogin& login = cLogin::instance();
    login.LastLoginDate = today;
    {
        db::Database held = db::Database::open(path);
        for (auto _ : state)
            login.CreateOccurrences();
    }
    routine.FileName.clear();
    state.counters["appointments"] = double(state.range(0));
}
BENCHMARK(BM_LoginCatchUpWithNothingDue)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
