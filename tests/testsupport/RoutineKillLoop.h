#pragma once
// The kill loop over an action that writes a routine, as the routine's
// writers prove it: the routine at `path` is laid out afresh from `model`
// before every run; the action, run once to its end, shows what it
// changes; then, killed before each of its file-changing calls in turn, it
// must leave the routine's contents as they were before or as they are
// after, and the routine must open as the user would, without a message.

#include "testsupport/KillPoint.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace KillPoint {

// `program` runs the action with `arguments`; `contents` reads what the
// action changes in the routine at `path`. Fails the test unless the kills
// fell both before the action was kept and after it. `after`, when given,
// receives the contents as the action left them when it ran to its end.
void ExpectRoutineWholeOrNothing(const QString& program, const QStringList& arguments, const QString& model,
                                 const QString& path, int budget, const std::function<QStringList()>& contents,
                                 QStringList* after = nullptr);

// The failing-disk loop over an action the user is told of, with the
// user's retry: `prepare` lays out the files; the action, run once to its
// end, shows what it changes; then, for each of its syncs, the child runs
// with every sync from that one on failing, and `toldStored` reads from its
// outcome whether it told the action stored. The files, read by `contents`
// as the next opening finds them, hold what it told: all of the action when
// stored, nothing of it when not; after a refusal the child runs again with
// a sound disk, as the user tries again, and leaves the action once. Both
// answers must come (the engine's commit point lies among the syncs).
void ExpectFailingSyncsToldTruly(Runner& child, const std::function<void()>& prepare,
                                 const std::function<QStringList()>& contents,
                                 const std::function<bool(const Outcome&)>& toldStored);

// The disk-gone loop over an action the user is told of, with the user's
// next step: `prepare` lays out the files; the action, run once to its
// end, shows what it changes; then, for each of its syncs, the child runs
// with the disk gone from that one on and, once it is back (after Disarm),
// takes the user's next step where the action was not told stored (OK,
// drop or import again, then closing). The files, read by `contents`, then
// hold the action exactly once. `toldPerhaps` reads from an outcome whether
// the user was told it may or may not be stored, which must come.
void ExpectDiskGoneThenStoredOnce(Runner& child, const std::function<void()>& prepare,
                                  const std::function<QStringList()>& contents,
                                  const std::function<bool(const Outcome&)>& toldPerhaps);

} // namespace KillPoint
