#pragma once
// The statement of the stored occurrences past due, for a list that reads
// them row by row beside columns of its own: active, dated before today,
// not deleted, of the kinds asked, by date, priority and Id. Each row's
// event is joined under the alias "ev"; an occurrence whose event is gone
// stands as a task's.
//
// Cost: the rows are found through the index on (Status, ADate)
// (RoutineIndexes), a range of the active rows before today.

#include "services/DayNumber.h"

#include <QString>
#include <QVariantList>

namespace Occurrences {

struct PastDueStatement {
    QString Sql;
    QVariantList Params;
};

// The statement's columns: the occurrence's (cOccurrence::Columns().selectList
// of "o"), then EventFound (the event's Id, Null when it is gone), Style (the
// event's kind) and EventParent (its ParentId), then `extraColumns`, which
// may name the event's columns through "ev"; `extraJoins` follow the event's.
// At least one of tasks and appointments is asked.
PastDueStatement PastDue(DayNumber today, bool tasks, bool appointments, const QString& extraColumns,
                         const QString& extraJoins);

} // namespace Occurrences
