#pragma once
// The kill loop over an action that writes a routine, as the routine's
// writers prove it: the routine at `path` is laid out afresh from `model`
// before every run; the action, run once to its end, shows what it
// changes; then, killed before each of its file-changing calls in turn, it
// must leave the routine's contents as they were before or as they are
// after, and the routine must open as the user would, without a message.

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

} // namespace KillPoint
