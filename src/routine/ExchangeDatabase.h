#pragma once
// The handheld exchange database: a file beside a routine, named by the
// routine's file name up to its first point with the extension "vtp",
// holding tblDateBook and tblToDo. The export appends rows to it and the
// handheld add-in moves them on.

#include <QString>

namespace ExchangeDatabase {

// The exchange database's path for a routine file: "/Plans/Year.Plan.vtr"
// and "/Plans/Year.vtr" both give "/Plans/Year.vtp".
QString PathFor(const QString& routineFile);

} // namespace ExchangeDatabase
