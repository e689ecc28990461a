#pragma once
// The large routine of the opening benchmarks: 5,000 goals in 500 branches,
// 4,000 tasks under them, 1,000 recurring appointments with their
// recurrences and ten past occurrences each, and a year of logins; the
// items `scale` times over.
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/ProgramState.h"

#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace benchsupport {

// Made through cRoutine::CreateNew at path; no routine stays open.
inline QString MakeLargeRoutine(const QString& path, int scale = 1)
{
    const int goals = 5000 * scale;
    const int events = 5000 * scale;
    const int tasks = 4000 * scale;
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    routine.FileName.clear();

    const DayNumber today = Days::Today();
    db::Database d = db::Database::open(path);
    db::Transaction t(d);
    for (int g = 1; g <= goals; ++g) {
        const int parent = g % 10 == 1 ? 0 : g - g % 10 + 1;
        d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, ParentId, Status, ADatePreset, ADate, IsArchived, "
                                 "GoalSupport, EventSupport) VALUES (?, 'Goal', ?, ?, 1, ?, 0, 2, 1)"),
                  {g, parent, g % 3 == 0 ? 3 : 1, today - 200 + g % 400});
    }
    for (int e = 1; e <= events; ++e) {
        const bool recurring = e > tasks;
        d.execute(QStringLiteral("INSERT INTO Events (Id, Event, EventStyle, ParentId, ParentType, Status, ADatePreset, "
                                 "ADate, IsArchived, IsRecurrence) VALUES (?, 'Event', ?, ?, 2, ?, 1, ?, 0, ?)"),
                  {e, recurring ? 4 : 3, 1 + e % goals, e % 4 == 0 ? 3 : 1, today - 100 + e % 200, recurring});
        if (recurring) {
            d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, RecSubStyle, Every, SDate, ADate, "
                                     "ADateStyle, ADatePreset) VALUES (?, 1, 1, 7, ?, ?, 4, 0)"),
                      {e, today - 70, ProgramState::MaxDate});
            for (int w = 1; w <= 10; ++w)
                d.execute(QStringLiteral("INSERT INTO Occurrences (EventId, ADate, Status, IsDeleted) VALUES (?, ?, ?, 0)"),
                          {e, today - 7 * w, w % 2 == 0 ? 3 : 1});
        }
    }
    d.execute(QStringLiteral("DELETE FROM LogInfo"));
    for (int day = 365; day >= 1; --day)
        d.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {today - day});
    t.commit();
    return path;
}

// The routine as before the day's first login.
inline void DropTodaysLogin(const QString& path)
{
    db::Database d = db::Database::open(path);
    d.execute(QStringLiteral("DELETE FROM LogInfo WHERE LoginDate >= ?"), {Days::Today()});
}

// Adds to the routine at path a table of another program's whose name is
// `length` characters long: the engine parses that name with the schema at
// every connection to the file. Whether the table was made.
inline bool AddLongNamedTable(const QString& path, qint64 length)
{
    sqlite3* h = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &h);
    const QByteArray sql = "CREATE TABLE \"" + QByteArray(length, 'n') + "\" (Note TEXT)";
    const bool made = sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return made;
}

// A benchmark timed as five runs of one iteration each, their aggregates
// in milliseconds.
inline void FiveRuns(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// The same over the large routine at 1x, 4x and 10x (its argument "scale").
inline void AtLargeRoutineScales(benchmark::internal::Benchmark* b)
{
    FiveRuns(b->ArgName("scale")->Arg(1)->Arg(4)->Arg(10));
}

} // namespace benchsupport
