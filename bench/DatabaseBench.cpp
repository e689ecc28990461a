// Cost of the open-work-close pattern every operation follows.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The connection d goes out of scope on return, so a benchmark gets only the path and has to open
// the file itself.
QString makeSmallDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("bench.vtr"));
    db::Database d = db::Database::create(path);
    d.appendTable(db::TableDef(QStringLiteral("Goals")).key().text(QStringLiteral("Goal"), 255)
                      .field(QStringLiteral("Status"), db::FieldType::Integer));
    for (int i = 0; i < 100; ++i)
        d.execute(QStringLiteral("INSERT INTO Goals (Goal, Status) VALUES (?, 1)"), {QStringLiteral("goal %1").arg(i)});
    return path;
}

// The Recordset is declared after the Database and so is destroyed first; both are gone when the
// call returns, and the next call opens the file anew.
int queryOnce(const QString& path)
{
    db::Database d = db::Database::open(path);
    db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Goals WHERE Id = ?"), {42});
    return rs.toInt(QStringLiteral("Status"));
}

void BM_OpenQueryClose(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeSmallDatabase(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(queryOnce(path));
}
BENCHMARK(BM_OpenQueryClose);

void BM_OpenQueryCloseNested(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeSmallDatabase(dir);
    // Held across the whole loop, so every queryOnce opens a file this process already has open;
    // the difference from BM_OpenQueryClose is what a standing connection changes.
    db::Database outer = db::Database::open(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(queryOnce(path));
}
BENCHMARK(BM_OpenQueryCloseNested);

} // namespace
