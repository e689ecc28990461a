#pragma once
// Proves a promise about files with a real kill: a child process runs one
// file operation under the kill-point library (killpoint/KillPointShim.c),
// which counts the operation's file-changing calls (write, fsync, rename,
// link, unlink, open with create...) and kills the child (SIGKILL) just
// before call N. A test first runs the operation once to count its calls,
// then once for each call to stop at, checking the files after every kill.
//
// The same child can run with a full disk in place of the kill: every
// write to a file from call N on fails (ENOSPC) and the child goes on, to
// show what the operation does with the failure.
//
// Or with a failing disk: every sync (fsync, fdatasync) from call N on
// fails (EIO), while writes go on into the system's cache, as when the
// disk or the network under the file fails after a write was taken. Or
// with the disk gone: from call N on every sync fails and no file can be
// opened any more, while the files open go on. Or with a disk that loses
// writes: from call N on every write answers that it wrote all it was given
// and writes nothing. Or with one read failing: the reads of files are
// counted apart, and read number N fails (EIO), once; or ends early, once.
//
// The child's side: it calls KillPoint::Arm() just before the operation and
// KillPoint::Disarm() after it; outside the shim both do nothing.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace KillPoint {

// --- In the child process

// Starts counting (and killing at KILLPOINT_AT).
void Arm();
// Stops counting; answers the calls counted, or -1 outside the shim.
long Disarm();

// --- In the test

// One counted call of an operation run without a kill.
struct Call {
    int number = 0;    // from 1
    QString kind;      // "pwrite64", "fsync", "rename"...
    QString path;      // the file it touched (the target of a rename or link)
    bool isDataWrite() const;
    bool isSync() const;
};

struct Outcome {
    bool killed = false;  // the child died of the kill
    int exitCode = -1;    // when it was not killed
    QString output;       // what it wrote to its standard output
};

// A child program and its arguments, run under the shim.
class Runner {
public:
    Runner(QString program, QStringList arguments);

    // Runs the operation to its end; answers its calls in order. Fails the
    // test (and answers none) when the child does not finish cleanly.
    std::vector<Call> CountCalls();
    // Runs the operation with a kill just before call n (from 1).
    Outcome RunKilledAt(int n);
    // Runs the operation with every write from call n (from 1) on failing
    // as on a full disk.
    Outcome RunDiskFullFrom(int n);
    // Runs the operation with the disk full for a moment: the writes of
    // `calls` calls from call n on fail, and the disk has room again after.
    Outcome RunDiskFullFor(int n, int calls);
    // Runs the operation with every sync from call n (from 1) on failing.
    Outcome RunSyncsFailingFrom(int n);
    // Runs the operation with the disk gone from call n (from 1) on.
    Outcome RunDiskGoneFrom(int n);
    // Runs the operation with every write from call n (from 1) on lost.
    Outcome RunWritesLostFrom(int n);

    // Runs the operation to its end; answers its reads of files in order
    // (their number, "read" and the file). Fails the test (and answers none)
    // when the child does not finish cleanly.
    std::vector<Call> CountReads();
    // Runs the operation with read n (from 1) failing.
    Outcome RunReadFailingAt(int n);
    // Runs the operation with read n (from 1) reading no more than `bytes`
    // (0: none, as at the end of the file).
    Outcome RunReadEndingEarlyAt(int n, int bytes);

    // Runs the child on a file system that refuses every lock, the record
    // locks too, with the error given (ENOLCK, EOPNOTSUPP); 0 as normal.
    void RefuseEveryLock(int error) { m_lockError = error; }

    // Makes the full, failing, losing or gone disk that of the folder alone,
    // and counts the reads of files under it only.
    void OnlyUnder(const QString& folder) { m_onlyUnder = folder; }

private:
    struct Failures {
        int killAt = 0;
        int fullFrom = 0;
        int fullUntil = 0;
        int syncsFailFrom = 0;
        int goneFrom = 0;
        int writesLostFrom = 0;
        int readFailsAt = 0;
        int readShortAt = 0;
        int readShortTo = 0;
    };
    Outcome run(const Failures& failures, const QString& logFile, const QString& readLogFile = QString());
    // The calls or reads a log lists, one a line.
    static std::vector<Call> logged(const QString& logFile);
    QString m_program;
    QStringList m_arguments;
    QString m_onlyUnder;
    int m_lockError = 0;
};

// The calls to stop at, in order: every call that is not a data write (each
// open, sync, rename, link, unlink... is a step of its own), and of every run
// of data writes to one file its first and last and evenly spaced ones, so
// at most about `budget` points in all. Every step is hit; only long runs of
// writes are sampled.
std::vector<int> PointsToStopAt(const std::vector<Call>& calls, int budget);

// The kill loop: for each point PointsToStopAt picks, `prepare` lays out the
// files, the child runs killed at that call, and `check` looks at what the
// kill left, under a trace naming the call. A run the kill did not end, or
// a fatal failure in `prepare` or `check`, fails the test and ends the loop.
void KillAtEachPoint(Runner& child, const std::vector<Call>& calls, int budget, const std::function<void()>& prepare,
                     const std::function<void()>& check);

// `path` made afresh as a copy of `model`, without a journal left beside
// it; a failed copy fails the test.
void LayOutCopy(const QString& model, const QString& path);

// The kill loop over a file copied from `model` to `path` before every
// run: the child runs once to its end on a copy, `ranToItsEnd` (when given)
// looks at what it left, then KillAtEachPoint runs with a fresh copy laid
// out before each kill and `check` looking at what the kill left. A run
// that counts no call fails the test.
void KillOverCopiesOf(Runner& child, const QString& model, const QString& path, int budget,
                      const std::function<void()>& check, const std::function<void()>& ranToItsEnd = {});

// The full-disk loop: as KillAtEachPoint, with the disk full from each
// point on; `check` gets the child's outcome. A child that does not finish
// (killed or crashed) fails the test and ends the loop.
void DiskFullFromEachPoint(Runner& child, const std::vector<Call>& calls, int budget,
                           const std::function<void()>& prepare, const std::function<void(const Outcome&)>& check);

// The same with the disk full for a moment: for `moment` calls from each
// point on, with room again after them.
void DiskFullForAMomentFromEachPoint(Runner& child, const std::vector<Call>& calls, int budget, int moment,
                                     const std::function<void()>& prepare,
                                     const std::function<void(const Outcome&)>& check);

// The failing-disk loop: for each sync of the calls, `prepare` lays out the
// files and the child runs with every sync from that one on failing (the
// first failing where the engine's commit point lies behind it, the ones
// before and after it too); `check` gets the child's outcome, under a trace
// naming the sync. A child that does not finish fails the test and ends
// the loop, as does a run without a sync.
void SyncsFailingFromEachSync(Runner& child, const std::vector<Call>& calls, const std::function<void()>& prepare,
                              const std::function<void(const Outcome&)>& check);
// The same with the disk gone from each sync on.
void DiskGoneFromEachSync(Runner& child, const std::vector<Call>& calls, const std::function<void()>& prepare,
                          const std::function<void(const Outcome&)>& check);

} // namespace KillPoint
