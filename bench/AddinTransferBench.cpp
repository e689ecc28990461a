// One transfer of the handheld add-in through the test host: the rows the
// handheld export writes for the large routine's 4,000 tasks and 1,000
// appointments at 1x, 4x and 10x, moved into the host's To Do list and Date
// Book and flagged one by one. It must grow in proportion to the rows.
#include "LargeRoutine.h"

#include "AddinTestHost.h"
#include "export/PalmExport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "routine/ExchangeDatabase.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Stored tasks and appointments become rows of an exchange database, and the time the add-in takes
// to answer one command on those rows is measured. exportAll writes the exchange file once per
// run; the benchmark then points a fake host's setting at it before the add-in is initialised.
// Preparation stays outside the timed part, which is the command alone.
const StandInPorts g_ports;

// The exchange rows of every task and appointment of the routine, as the
// export writes them.
QString exportAll(const QString& routine)
{
    const QString exchange = ExchangeDatabase::PathFor(routine);
    cRoutine::instance().CreatePalmDB(exchange);
    db::Database source = db::Database::open(routine, db::Access::ReadOnly);
    db::Database target = db::Database::open(exchange);
    // One transaction spans every insert, so the rows are committed together after the loop.
    db::Transaction t(target);
    db::Query q(source, QStringLiteral("SELECT Event, EventStyle, Status, ADate, Id FROM Events ORDER BY Id"));
    while (q.next()) {
        // Style 3 becomes a to-do row; every other style falls through to the date book.
        if (q.toInt(1) == 3) {
            ExchangeDatabase::ToDoRow row;
            row.Category = QStringLiteral("Vantrel");
            // Status 1 alone counts as open; any other value is exported as completed.
            row.Completed = q.toInt(2) != 1;
            row.Description = q.text(0);
            row.DueDate = q.toInt(3);
            row.Note = QStringLiteral(" ");
            row.Priority = 5;
            row.ExportKey = PalmExport::KeyOf(routine, QStringLiteral("E%1").arg(q.toInt(4)), q.toInt(3));
            ExchangeDatabase::ToDoRow::Columns().insert(target, row);
        } else {
            ExchangeDatabase::DateBookRow row;
            row.Description = q.text(0);
            // Dates are whole day numbers, so the fraction is the time of day: 0.375 * 24 gives
            // 9:00, and adding 1 / 24 ends the row at 10:00.
            row.StartTime = q.toInt(3) + 0.375;
            row.EndTime = row.StartTime + 1 / 24.0;
            row.Note = QStringLiteral(" ");
            row.RepeatEndDate = row.ExceptionDate = q.toInt(3);
            row.ExportKey = PalmExport::KeyOf(routine, QStringLiteral("E%1").arg(q.toInt(4)), q.toInt(3));
            ExchangeDatabase::DateBookRow::Columns().insert(target, row);
        }
    }
    t.commit();
    return exchange;
}

void BM_AddinTransfer(benchmark::State& state)
{
    QTemporaryDir dir;
    // Two parents up from the executable: /build/bench/x gives /build, so the result does not
    // depend on the working directory.
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    const QString routine = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")), int(state.range(0)));
    const QString exchange = exportAll(routine);
    addintest::FakeHost host;
    // The same category name that exportAll writes into each to-do row.
    host.categories = {QStringLiteral("Vantrel")};
    host.settings[QStringLiteral("VantrelAddIn/VantrelDB/Ann")] = exchange;
    addintest::AddinObject addin = addintest::InitialisedAddin(host);
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Clears the flags a previous pass left, so each pass starts from the same rows; the
            // inner scope ends the connection's lifetime before timing resumes.
            db::Database d = db::Database::open(exchange);
            d.execute(QStringLiteral("UPDATE tblToDo SET RecordAdded = 0"));
            d.execute(QStringLiteral("UPDATE tblDateBook SET RecordAdded = 0"));
        }
        // Emptied per pass, so the row counter below reflects the last pass only.
        host.toDo.clear();
        host.dateBook.clear();
        host.log.calls.clear();
        state.ResumeTiming();
        host.Command(QStringLiteral("DateBookCommand")).OnCommand();
    }
    // Messages are not cleared between passes, so one from any pass marks the run as failed.
    if (!host.messages.empty())
        state.SkipWithError("the transfer showed a message");
    state.counters["rows"] = double(host.toDo.size() + host.dateBook.size());
}
// One iteration per repetition: each of the five repetitions builds its own routine and exchange
// file.
BENCHMARK(BM_AddinTransfer)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
