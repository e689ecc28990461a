#pragma once
// The login history of the open routine: one LogInfo row for each day on
// which the routine was opened, with the success indicators of that day.
// One program-wide instance, held by the program state; its values carry
// over from one routine to the next.

#include "services/DayNumber.h"

namespace db {
template <class Row>
class RowMap;
}

class cLogin {
public:
    static cLogin& instance();

    // The stored columns of a LogInfo row other than Id.
    static const db::RowMap<cLogin>& Columns();

    // Records the login of ProgramState::current().TodayDate in the open routine: deletes rows
    // dated later; on the day's first login computes the statistics, adds
    // the day's row with the indicators and has the occurrence engine store
    // what fell due since the last login. The first failing step is tried
    // once more; any further failure is thrown to the caller. Costs one
    // opening of the file; the day's first login adds the statistics' reads
    // and the occurrence engine's catch-up (see CreateOccurrences).
    void Login();
    // Stores, for every active, unarchived recurring appointment, the
    // occurrences due after LastLoginDate (cRecurrence's occurrence engine).
    // Costs one opening of the file, a read of the recurring appointments,
    // and for each one the engine's walk from LastLoginDate to today.
    void CreateOccurrences();
    // Writes the five indicators into the row of the day the last Login
    // recorded (kept by its Id), and nowhere else: nothing when that login
    // recorded no row. Costs one opening of the file.
    void Update();
    // The same, with a failure thrown to the caller instead of reported.
    void StoreIndicators();
    // The number of login days; 0 for none or after a failure. Costs one
    // opening of the file.
    short NumLogins();
    // The first login day; ProgramState::current().TodayDate when there is none, 0 after a
    // failure. Costs one opening of the file.
    DayNumber GetFirstLoginDate();

    DayNumber LastLoginDate = 0;  // the last login day before today's
    DayNumber LoginDate = 0;      // the day the last Login recorded
    short LoginNumber = 0;        // LogInfo rows after the last Login
    float Motivation = 0;
    float Focus = 0;
    float Support = 0;
    float Success = 0;
    float Efficiency = 0;

private:
    // The Id of the row the last Login found or added; 0 for none.
    qint64 m_rowId = 0;
};
