#pragma once
// Set-up shared by the daily-review tests: a routine made once by the
// program's own creation code and copied, open, for each test; the built
// strings; a fixed today; recorded beeps and boxes; and reads of the three
// session tables.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/SuiteRoutineFixture.h"

#include <QFile>
#include <QStringList>
#include <map>
#include <vector>

namespace reviewtest {

using Steps = std::vector<qint32>;

// The steps a new routine's sessions are created with.
inline const Steps kAMSteps{16, 11, 13, 16, 1, 4, 16};
inline const Steps kPMSteps{16, 11, 13, 16, 5, 4, 16};
inline const Steps kWeekendSteps{16, 11, 13, 16, 3, 16};

class ReviewRoutine : public SuiteRoutineFixture {
protected:
    void SetUp() override { openFreshRoutine(); }

    // A new copy of the template, open as the routine.
    void openFreshRoutine() { openFresh(); }

    // The report types stored for a session, in their order.
    Steps stepsOf(qint32 session)
    {
        Steps steps;
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT ReportType FROM DRSteps WHERE DRSessionId = ? ORDER BY Id"), {session});
        while (q.next())
            steps.push_back(q.toInt(0));
        return steps;
    }

    // Every step by session, sessions outside 1 to 3 included.
    std::map<qint32, Steps> allSteps()
    {
        std::map<qint32, Steps> steps;
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT DRSessionId, ReportType FROM DRSteps ORDER BY Id"));
        while (q.next())
            steps[q.toInt(0)].push_back(q.toInt(1));
        return steps;
    }

    // DRResults as "session/day/times" lines, in Id order.
    QStringList results()
    {
        QStringList rows;
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT SessionId, PerformDate, TimesPerformed FROM DRResults ORDER BY Id"));
        while (q.next())
            rows << QStringLiteral("%1/%2/%3").arg(q.toInt(0)).arg(q.toInt(1)).arg(q.toInt(2));
        return rows;
    }

    static inline const DayNumber kToday = kWednesday;
};

} // namespace reviewtest
