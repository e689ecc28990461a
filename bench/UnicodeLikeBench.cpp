// The layer's LIKE, which folds the case of every letter, against the
// engine's own (A to Z only): one bound "%term%" pattern with its escape
// over 1,000, 4,000 and 10,000 rows of five text columns, as the search
// pane's objectives query reads them.
#include "platform/db/Database.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Built during static initialisation, so it exists before a benchmark body opens a database.
const StandInPorts g_ports;

// The numbered ?1 stands in all five places, so one bound value fills them; each '\\' reaches SQL
// as a single backslash.
const QString kSql = QStringLiteral("SELECT COUNT(*) FROM Goals WHERE Title LIKE ?1 ESCAPE '\\' OR Goal LIKE ?1 ESCAPE '\\'"
                                    " OR Notes LIKE ?1 ESCAPE '\\' OR Benefits LIKE ?1 ESCAPE '\\'"
                                    " OR Reasons LIKE ?1 ESCAPE '\\'");

// The file lives in the caller's folder, so dir must outlast every use of the returned path.
QString makeGoals(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("goals-%1.vtr").arg(rows));
    db::Database d = db::Database::create(path);
    db::TableDef def(QStringLiteral("Goals"));
    def.key().text(QStringLiteral("Title"), 255);
    for (const char* memo : {"Goal", "Notes", "Benefits", "Reasons"})
        def.field(QString::fromLatin1(memo), db::FieldType::Memo);
    d.appendTable(def);
    // One transaction spans all the inserts, sparing a commit for each row.
    db::Transaction t(d);
    for (int r = 0; r < rows; ++r) {
        // No text here contains "nowhere", so no OR term ends a row early and all five columns are
        // compared; the É lies outside A to Z.
        d.append(QStringLiteral("Goals"),
                 {QStringLiteral("Title"), QStringLiteral("Goal"), QStringLiteral("Notes"), QStringLiteral("Benefits"),
                  QStringLiteral("Reasons")},
                 {QStringLiteral("Goal number %1").arg(r), QStringLiteral("Finish the thing numbered %1 by spring").arg(r),
                  QStringLiteral("Some notes about the work, with a few words more to read through"),
                  QStringLiteral("Élan and a better year"), QStringLiteral("Because it matters to me")});
    }
    t.commit();
    return path;
}

void BM_LayerLike(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeGoals(dir, int(state.range(0)));
    db::Database d = db::Database::open(path);
    // The timing covers the whole scalar call, whereas BM_EngineLike prepares its statement before
    // the loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(d.scalar(kSql, {QStringLiteral("%nowhere%")}).toInt());
    // Items are rows scanned: 10 iterations over 4,000 rows count as 40,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayerLike)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EngineLike(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeGoals(dir, int(state.range(0)));
    sqlite3* h = nullptr;
    // Opened directly through SQLite, so LIKE here is the built-in one.
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, kSql.toUtf8().constData(), -1, &s, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(s, 1, "%nowhere%", -1, SQLITE_STATIC);
        // COUNT(*) without GROUP BY gives exactly one row, so a single step does the full scan.
        sqlite3_step(s);
        benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
        // Without the reset, the next bind would be refused as misuse.
        sqlite3_reset(s);
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(s);
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineLike)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
