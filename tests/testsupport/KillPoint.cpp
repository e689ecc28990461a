/*
 * Runs a child program under a preloaded library that counts its file calls, and has the run fail
 * at a chosen call. A clean run logs the calls, the log is read back into numbered entries, and
 * PointsToStopAt or Syncs picks numbers from them; the loops then run the child again for each
 * number. Every run goes through Runner::run, which passes the wanted failure on as environment
 * variables. The loops lay the files out before each run and stop once a fatal test failure is
 * recorded.
 */
#include "testsupport/KillPoint.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <utility>

namespace KillPoint {

void Arm()
{
    // Looked up at run time, so the child links without the library; where it is not loaded, dlsym
    // gives null and nothing is called.
    if (auto arm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "vantrel_killpoint_arm")))
        arm();
}

long Disarm()
{
    if (auto disarm = reinterpret_cast<long (*)()>(dlsym(RTLD_DEFAULT, "vantrel_killpoint_disarm")))
        return disarm();
    return -1;
}

bool Call::isDataWrite() const
{
    return kind == QLatin1String("write") || kind == QLatin1String("pwrite") || kind == QLatin1String("pwrite64")
        || kind == QLatin1String("writev") || kind == QLatin1String("pwritev") || kind == QLatin1String("sendfile")
        || kind == QLatin1String("sendfile64") || kind == QLatin1String("copy_file_range");
}

bool Call::isSync() const
{
    return kind == QLatin1String("fsync") || kind == QLatin1String("fdatasync");
}

Runner::Runner(QString program, QStringList arguments)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
}

Outcome Runner::run(const Failures& failures, const QString& logFile, const QString& readLogFile)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VANTREL_KILLPOINT_SHIM));
    env.insert(QStringLiteral("KILLPOINT_AT"), QString::number(failures.killAt));
    env.insert(QStringLiteral("KILLPOINT_FULL_FROM"), QString::number(failures.fullFrom));
    env.insert(QStringLiteral("KILLPOINT_FULL_UNTIL"), QString::number(failures.fullUntil));
    env.insert(QStringLiteral("KILLPOINT_SYNCS_FAIL_FROM"), QString::number(failures.syncsFailFrom));
    env.insert(QStringLiteral("KILLPOINT_GONE_FROM"), QString::number(failures.goneFrom));
    env.insert(QStringLiteral("KILLPOINT_WRITES_LOST_FROM"), QString::number(failures.writesLostFrom));
    env.insert(QStringLiteral("KILLPOINT_READ_FAILS_AT"), QString::number(failures.readFailsAt));
    env.insert(QStringLiteral("KILLPOINT_READ_SHORT_AT"), QString::number(failures.readShortAt));
    env.insert(QStringLiteral("KILLPOINT_READ_SHORT_TO"), QString::number(failures.readShortTo));
    // Removed at 0 rather than left alone, since the child's environment starts as a copy of the
    // test's own and could carry a value in.
    if (m_lockError != 0)
        env.insert(QStringLiteral("KILLPOINT_RECORD_LOCKS_REFUSED"), QString::number(m_lockError));
    else
        env.remove(QStringLiteral("KILLPOINT_RECORD_LOCKS_REFUSED"));
    if (!m_onlyUnder.isEmpty())
        env.insert(QStringLiteral("KILLPOINT_ONLY_UNDER"), m_onlyUnder);
    for (const auto& [name, file] : {std::pair{QStringLiteral("KILLPOINT_LOG"), logFile},
                                     std::pair{QStringLiteral("KILLPOINT_READ_LOG"), readLogFile}}) {
        if (!file.isEmpty())
            env.insert(name, file);
        else
            env.remove(name);
    }
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(m_program, m_arguments);
    Outcome outcome;
    // False too when the program could not be started. The outcome then keeps its defaults: not
    // killed, exit code -1.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the child did not finish: " << m_program.toStdString();
        return outcome;
    }
    outcome.output = QString::fromUtf8(child.readAllStandardOutput());
    // Death by any signal is a crash exit, so `killed` alone does not tell SIGKILL from a
    // segfault. The exit code has no meaning then and becomes -1.
    outcome.killed = child.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = outcome.killed ? -1 : child.exitCode();
    return outcome;
}

std::vector<Call> Runner::CountCalls()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("calls.log"));
    const Outcome outcome = run({}, log);
    std::vector<Call> calls;
    if (outcome.killed || outcome.exitCode != 0) {
        ADD_FAILURE() << "the operation did not run to its end; exit code " << outcome.exitCode << ", output "
                      << outcome.output.toStdString();
        return calls;
    }
    // Parsed before the return, as the temporary folder and the log in it go when `dir` is
    // destroyed.
    return logged(log);
}

std::vector<Call> Runner::logged(const QString& logFile)
{
    std::vector<Call> calls;
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the child never armed the kill point";
        return calls;
    }
    // A line holds number, kind and path between tabs: 3, fsync and /tmp/a become Call{3, "fsync",
    // "/tmp/a"}. The empty piece after the last newline has one part only and is skipped.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() < 3)
            continue;
        calls.push_back(Call{parts[0].toInt(), QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])});
    }
    return calls;
}

std::vector<Call> Runner::CountReads()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("reads.log"));
    // The empty name keeps the log of calls off. Reads have numbers of their own, which fit
    // RunReadFailingAt and RunReadEndingEarlyAt but not the kill or disk runs.
    const Outcome outcome = run({}, QString(), log);
    if (outcome.killed || outcome.exitCode != 0) {
        ADD_FAILURE() << "the operation did not run to its end; exit code " << outcome.exitCode << ", output "
                      << outcome.output.toStdString();
        return {};
    }
    return logged(log);
}

Outcome Runner::RunReadFailingAt(int n)
{
    return run({.readFailsAt = n}, QString());
}

Outcome Runner::RunReadEndingEarlyAt(int n, int bytes)
{
    return run({.readShortAt = n, .readShortTo = bytes}, QString());
}

Outcome Runner::RunWritesLostFrom(int n)
{
    return run({.writesLostFrom = n}, QString());
}

Outcome Runner::RunKilledAt(int n)
{
    return run({.killAt = n}, QString());
}

Outcome Runner::RunDiskFullFrom(int n)
{
    return run({.fullFrom = n}, QString());
}

Outcome Runner::RunDiskFullFor(int n, int calls)
{
    // The last failing call is counted in: n = 5 with 3 calls gives 5 to 7, hence the - 1.
    return run({.fullFrom = n, .fullUntil = n + calls - 1}, QString());
}

Outcome Runner::RunSyncsFailingFrom(int n)
{
    return run({.syncsFailFrom = n}, QString());
}

Outcome Runner::RunDiskGoneFrom(int n)
{
    return run({.goneFrom = n}, QString());
}

std::vector<int> PointsToStopAt(const std::vector<Call>& calls, int budget)
{
    std::vector<int> points;
    std::vector<int> inner;  // writes inside a run of writes to one file
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        if (!c.isDataWrite()) {
            points.push_back(c.number);
            continue;
        }
        // A run ends at any other kind of call and at a change of path, so writes that alternate
        // between two files are each first and last, and all are kept.
        const bool first = i == 0 || !calls[i - 1].isDataWrite() || calls[i - 1].path != c.path;
        const bool last = i + 1 == calls.size() || !calls[i + 1].isDataWrite() || calls[i + 1].path != c.path;
        if (first || last)
            points.push_back(c.number);
        else
            inner.push_back(c.number);
    }
    // 0 or less when the fixed points already use up the budget; they all stay and no inner write
    // is added.
    const int room = budget - int(points.size());
    if (room > 0 && !inner.empty()) {
        // Sampling starts half a stride in, to centre the picks. With calls 1 to 12 all writes to
        // one file and a budget of 6, 1 and 12 are fixed, `inner` holds 2 to 11 and `room` is 4.
        // The stride is 2.5, k takes 1.25, 3.75, 6.25 and 8.75, and calls 3, 5, 8 and 10 are
        // added. A stride of at least 1 keeps an index from being picked twice.
        const double stride = std::max(1.0, double(inner.size()) / room);
        for (double k = stride / 2; k < double(inner.size()); k += stride)
            points.push_back(inner[size_t(k)]);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

void KillAtEachPoint(Runner& child, const std::vector<Call>& calls, int budget, const std::function<void()>& prepare,
                     const std::function<void()>& check)
{
    for (const int n : PointsToStopAt(calls, budget)) {
        // Call n sits at index n - 1 only in a whole list numbered from 1, as CountCalls gives it;
        // a filtered list would name the wrong call or run past the end.
        const Call& call = calls[size_t(n - 1)];
        SCOPED_TRACE(QStringLiteral("killed at call %1 (%2 %3)").arg(n).arg(call.kind, call.path).toStdString());
        prepare();
        // An ASSERT in a callback returns from that callback only, so the loop has to ask whether
        // one failed.
        if (::testing::Test::HasFatalFailure())
            return;
        // Not killed can mean that the child ended before call n, as when this run made fewer
        // calls than the counted one.
        if (!child.RunKilledAt(n).killed) {
            ADD_FAILURE() << "the child was not killed";
            return;
        }
        check();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

void LayOutCopy(const QString& model, const QString& path)
{
    // QFile::copy does not overwrite, so the old file goes first. A journal left by a killed run
    // belongs to that old file and must not lie beside the fresh copy.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    ASSERT_TRUE(QFile::copy(model, path)) << path.toStdString();
}

void KillOverCopiesOf(Runner& child, const QString& model, const QString& path, int budget,
                      const std::function<void()>& check, const std::function<void()>& ranToItsEnd)
{
    const auto layOut = [&] { LayOutCopy(model, path); };
    layOut();
    if (::testing::Test::HasFatalFailure())
        return;
    // Counted on a fresh copy, the same start each killed run gets, so that the call numbers carry
    // over from one run to the next.
    const std::vector<Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    if (ranToItsEnd)
        ranToItsEnd();
    if (::testing::Test::HasFatalFailure())
        return;
    KillAtEachPoint(child, calls, budget, layOut, check);
}

namespace {

// Runs the child once from each of the calls numbered, the failure `run`
// makes starting at that call, with the files laid out before and looked
// at after.
void FromEach(Runner& child, const std::vector<Call>& calls, const std::vector<int>& points, const char* failure,
              const std::function<Outcome(Runner&, int)>& run, const std::function<void()>& prepare,
              const std::function<void(const Outcome&)>& check)
{
    for (const int n : points) {
        const Call& call = calls[size_t(n - 1)];
        SCOPED_TRACE(QStringLiteral("%1 from call %2 (%3 %4)")
                         .arg(QLatin1String(failure)).arg(n).arg(call.kind, call.path).toStdString());
        prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const Outcome outcome = run(child, n);
        // No failure passed in here asks for a kill, so death by a signal is a crash of the
        // child's own. A nonzero exit code is left for `check` to judge.
        if (outcome.killed) {
            ADD_FAILURE() << "the child crashed (" << failure << ")";
            return;
        }
        check(outcome);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// The numbers of the syncs among the calls; a test of them needs one.
std::vector<int> Syncs(const std::vector<Call>& calls)
{
    std::vector<int> syncs;
    for (const Call& call : calls) {
        if (call.isSync())
            syncs.push_back(call.number);
    }
    // EXPECT lets the function go on: the empty list is returned, FromEach makes no run, and the
    // test still fails.
    EXPECT_FALSE(syncs.empty()) << "the operation made no sync";
    return syncs;
}

} // namespace

void DiskFullFromEachPoint(Runner& child, const std::vector<Call>& calls, int budget,
                           const std::function<void()>& prepare, const std::function<void(const Outcome&)>& check)
{
    FromEach(child, calls, PointsToStopAt(calls, budget), "disk full", &Runner::RunDiskFullFrom, prepare, check);
}

void DiskFullForAMomentFromEachPoint(Runner& child, const std::vector<Call>& calls, int budget, int moment,
                                     const std::function<void()>& prepare,
                                     const std::function<void(const Outcome&)>& check)
{
    // RunDiskFullFor needs the length as well, so the lambda carries `moment` and leaves FromEach
    // to give the starting call.
    FromEach(child, calls, PointsToStopAt(calls, budget), "disk full for a moment",
             [moment](Runner& runner, int n) { return runner.RunDiskFullFor(n, moment); }, prepare, check);
}

void SyncsFailingFromEachSync(Runner& child, const std::vector<Call>& calls, const std::function<void()>& prepare,
                              const std::function<void(const Outcome&)>& check)
{
    FromEach(child, calls, Syncs(calls), "syncs failing", &Runner::RunSyncsFailingFrom, prepare, check);
}

void DiskGoneFromEachSync(Runner& child, const std::vector<Call>& calls, const std::function<void()>& prepare,
                          const std::function<void(const Outcome&)>& check)
{
    FromEach(child, calls, Syncs(calls), "disk gone", &Runner::RunDiskGoneFrom, prepare, check);
}

} // namespace KillPoint
