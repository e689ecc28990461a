// The database layer's reading and writing forms against the engine used
// directly, each pair measured in one run:
//  - a streaming walk over 100,000 rows of 40 columns against stepping a
//    prepared statement by column index, with the heap the walk holds at
//    its peak (it must not grow with the row count);
//  - 4,000 rows added to the sort list against plain INSERTs;
//  - a text lookup against the same query on an open connection.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/SortDatabase.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <malloc.h>
#include <sqlite3.h>

namespace {

const StandInPorts g_ports;

// With the key these make the 40 columns: in a SELECT * the key is column 0, the numbers are 1 to
// 20 and the texts 21 to 39. Both walks index by these counts, so a column added to makeWideTable
// has to be counted here too.
constexpr int kNumbers = 20;
constexpr int kTexts = 19;

QString makeWideTable(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("wide-%1.vtr").arg(rows));
    db::Database d = db::Database::create(path);
    db::TableDef def(QStringLiteral("Wide"));
    def.key();
    QStringList columns;
    for (int i = 0; i < kNumbers; ++i) {
        def.field(QStringLiteral("N%1").arg(i), db::FieldType::Long);
        columns << QStringLiteral("N%1").arg(i);
    }
    for (int i = 0; i < kTexts; ++i) {
        def.field(QStringLiteral("T%1").arg(i), db::FieldType::Memo);
        columns << QStringLiteral("T%1").arg(i);
    }
    d.appendTable(def);
    // One transaction around all the rows; without it SQLite would commit every append by itself,
    // and 100,000 of them would make the setup very slow.
    db::Transaction t(d);
    for (int r = 0; r < rows; ++r) {
        QVariantList values;
        for (int i = 0; i < kNumbers; ++i)
            values << r * 40 + i;
        // Texts 0, 5, 10 and 15 are Null, so a row has 15 filled texts out of 19 and the walks
        // meet Nulls as well.
        for (int i = 0; i < kTexts; ++i)
            values << (i % 5 == 0 ? QVariant() : QVariant(QStringLiteral("text %1 of row %2").arg(i).arg(r)));
        d.append(QStringLiteral("Wide"), columns, values);
    }
    t.commit();
    return path;
}

const QString kWideSql = QStringLiteral("SELECT * FROM Wide ORDER BY Id");

// Heap in use now, for the peak a walk holds.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Sums the numbers and text lengths only so that no read can be optimized away. The query is built
// inside the timed loop, whereas BM_PreparedStatementEveryField prepares its statement once
// outside it.
void BM_StreamingQueryEveryField(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeWideTable(dir, int(state.range(0)));
    db::Database d = db::Database::open(path);
    size_t peak = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        db::Query q(d, kWideSql);
        qint64 sum = 0;
        qsizetype chars = 0;
        int row = 0;
        while (q.next()) {
            for (int c = 1; c <= kNumbers; ++c)
                sum += q.toInt64(c);
            for (int c = kNumbers + 1; c <= kNumbers + kTexts; ++c)
                chars += q.text(c).size();
            // Sampled every 1,000 rows to keep the cost of the reading low. The heap may have
            // fallen below `before`, and size_t cannot go negative: with 500 before and 400 now,
            // 400 - min(400, 500) gives 0 and not a huge number. The peak is kept over all
            // iterations.
            if (++row % 1000 == 0)
                peak = std::max(peak, heapInUse() - std::min(heapInUse(), before));
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.counters["peak_heap_kb"] = double(peak) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StreamingQueryEveryField)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor for the walk above: the same file and SQL, stepped through SQLite itself on the
// connection's raw handle. A Null text comes back as a null pointer with 0 bytes, which makes an
// empty QString and adds nothing to chars.
void BM_PreparedStatementEveryField(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeWideTable(dir, int(state.range(0)));
    db::Database d = db::Database::open(path);
    const QByteArray sql = kWideSql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.raw(), sql.constData(), int(sql.size()), &stmt, nullptr);
    for (auto _ : state) {
        // Takes the statement back to its first row, as the walk before left it at its end.
        sqlite3_reset(stmt);
        qint64 sum = 0;
        qsizetype chars = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 1; c <= kNumbers; ++c)
                sum += sqlite3_column_int64(stmt, c);
            // The same conversion a caller makes of a text.
            for (int c = kNumbers + 1; c <= kNumbers + kTexts; ++c)
                chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                           sqlite3_column_bytes(stmt, c))
                             .size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    // Before d goes out of scope, since SQLite does not fully close a connection that still has
    // statements.
    sqlite3_finalize(stmt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PreparedStatementEveryField)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The path is set first because Prepare is not given one. ProgramState keeps the path after the
// benchmark's temporary directory is gone, so each sort benchmark has to call this for itself.
void useSortDatabase(const QTemporaryDir& dir)
{
    ProgramState::current().SortDBPath = dir.filePath(QStringLiteral("Vantrel2008.srt"));
    SortDatabase::Prepare(true);
}

constexpr int kSortRows = 4000;

// AddTo2 is handed only the row, neither `held` nor the transaction. What is timed is filling a
// SortListRow, the 4,000 calls, and the beginning and commit of the transaction.
void BM_SortListAppends(benchmark::State& state)
{
    QTemporaryDir dir;
    useSortDatabase(dir);
    for (auto _ : state) {
        state.PauseTiming();
        // Run again for every iteration with the clock stopped, so that preparing the list and
        // opening `held` stay out of the figure.
        SortDatabase::Prepare(true);
        db::Database held = db::Database::open(ProgramState::current().SortDBPath);  // the listing holds the file
        state.ResumeTiming();
        db::Transaction t(held);
        for (int i = 0; i < kSortRows; ++i) {
            SortListRow row;
            row.ItemIdStr = QStringLiteral("T%1").arg(i);
            row.ItemType = 3;
            row.Contents = QStringLiteral("Task number %1").arg(i);
            row.ADateStr = QStringLiteral("20250314");
            row.UserADateStr = QStringLiteral("3/14/2025");
            row.Status = 1;
            row.PriorityId = 5;
            row.IconId = 1;
            SortDatabase::AddTo2(row);
        }
        t.commit();
    }
}
BENCHMARK(BM_SortListAppends)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Writes the same values as BM_SortListAppends for the fields set there, but through one SQL text
// on the held connection, so the two times differ by what AddTo2 adds. A change to the rows of one
// has to be made in the other.
void BM_SortListPlainInserts(benchmark::State& state)
{
    QTemporaryDir dir;
    useSortDatabase(dir);
    const QString sql = QStringLiteral(
        "INSERT INTO SortList2 (ItemIdStr, ItemType, Contents, ADateStr, UserADateStr, Status, PriorityId, IsRecurring, "
        "IsException, IsPerformance, IsArchived, SubString, ItemColor, IconId) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (auto _ : state) {
        state.PauseTiming();
        SortDatabase::Prepare(true);
        db::Database held = db::Database::open(ProgramState::current().SortDBPath);
        state.ResumeTiming();
        db::Transaction t(held);
        for (int i = 0; i < kSortRows; ++i)
            held.execute(sql, {QStringLiteral("T%1").arg(i), 3, QStringLiteral("Task number %1").arg(i),
                               QStringLiteral("20250314"), QStringLiteral("3/14/2025"), 1, 5, false, false, false,
                               false, QString(), 0, 1});
        t.commit();
    }
}
BENCHMARK(BM_SortListPlainInserts)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Goes two levels up from the resolved path of the running program: /build/bench/program gives
// /build/Vantrel2008.vtt. The program must therefore stay one directory below the build's root;
// canonical throws if the path cannot be resolved.
QString builtStrings()
{
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    return QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
}

// Shared by both lookups, so that they search for the same row.
const QString kLookupKey = QStringLiteral("mdiMain.mnuFileNew.Caption");

void BM_TextLookup(benchmark::State& state)
{
    QTemporaryDir dir;
    ProgramState::current().StringsDBPath = builtStrings();
    // Nothing creates this file in the new directory, so the lookup has only the built strings to
    // go by.
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    cTranslator translator;
    for (auto _ : state)
        benchmark::DoNotOptimize(translator.GetContents(kLookupKey));
    // Checked after the loop, outside the timing: a key that is not found comes back as "n/a", and
    // the time of a miss must not pass for that of a lookup.
    if (translator.GetContents(kLookupKey) == QLatin1String("n/a"))
        state.SkipWithError("the key is missing");
}
BENCHMARK(BM_TextLookup)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_QueryOnOpenConnection(benchmark::State& state)
{
    // Opened once, outside the loop; the iterations time the query alone, including the search for
    // the column by its name.
    db::Database d = db::Database::open(builtStrings(), db::Access::Shared);
    for (auto _ : state) {
        db::Query q(d, QStringLiteral("SELECT * FROM Strings WHERE Key = ? ORDER BY rowid"), {kLookupKey});
        benchmark::DoNotOptimize(q.next() ? q.text(q.column(QStringLiteral("English"))) : QString());
    }
}
BENCHMARK(BM_QueryOnOpenConnection)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
