#pragma once
// Set-up shared by the journal and scratch pad tests: a routine made once
// by the program's own creation code and copied for each test, the built
// strings, a pinned today (the journal's date with it), recorded beeps and
// boxes, and reads of the journal's three tables.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "services/ProgramState.h"
#include "testsupport/SuiteRoutineFixture.h"

#include <QFile>
#include <QStringList>

namespace journaltest {

class JournalRoutine : public SuiteRoutineFixture {
protected:
    void SetUp() override { openFreshRoutine(); }

    // A new copy of the template, not opened.
    void openFreshRoutine() { copyFresh(); }

    // The rows of a table as "Id|column|column..." lines in Id order; Null
    // shows as "<null>".
    QStringList rows(const QString& table)
    {
        return rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(db::quoteIdentifier(table)));
    }

    static inline const DayNumber kToday = kWednesday;
};

} // namespace journaltest
