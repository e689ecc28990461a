#pragma once
// The program-wide variables: dates, paths of the program's databases, the
// reporter's last answer. One place, so that tests can set them.

#include <QString>
#include <QStringList>

namespace Goal {

// The error reporter's last answer (see cKVError).
extern short LastErrorAction;

} // namespace Goal
