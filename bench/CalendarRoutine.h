#pragma once
// The calendar's large routine: 10,000 items `scale` times over, made by
// the program's own creation code and written once per scale into the temp
// folder, then reused by every run (delete the file to make it again):
//
//   50 objectives, every other one shown in the calendar, and 450 goals
//     under them;
//   8,500 tasks and appointments dated across two years either side of
//     today, one in ten without a due date, one in twenty archived, a
//     third of them under the routine, the rest under goals;
//   1,000 recurring tasks and appointments of every pattern kind, begun up
//     to five years before today, each with an occurrence stored for every
//     pattern date up to today (one in 25 of them a tombstone).
//
// Today is pinned to Wednesday 12 March 2025 (kCalendarToday); the caller
// sets ProgramState's TodayDate to it.
#include "engine/PatternWalk.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "routine/RoutineUpgrade.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/Goal.h"
#include "services/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <random>

namespace benchsupport {

inline const DayNumber kCalendarToday = Days::Make(2025, 3, 12);

// Gives the pattern the kind i % 7 (every N days, every weekday, weekly,
// monthly on days, monthly n-th weekday, yearly on a date, yearly n-th
// weekday), its numbers drawn by pick(lo, hi).
template <class Pick>
inline void SetPatternKind(cRecurrence& r, int i, Pick&& pick)
{
    RecurrencePattern& p = r.Pattern;
    switch (i % 7) {
    case 0: p.RecStyle = 1; p.RecSubStyle = 1; break;
    case 1: p.RecStyle = 1; p.RecSubStyle = 2; break;
    case 2:
        p.RecStyle = 2;
        p.Weekdays.set(Days::Monday);
        p.Weekdays.set(Days::Thursday);
        break;
    case 3: p.RecStyle = 3; p.RecSubStyle = 4; p.MonthDOM = QStringLiteral("01, 15"); break;
    case 4: p.RecStyle = 3; p.RecSubStyle = 5; p.MonthWOM = short(pick(1, 5)); p.MonthDOW = short(pick(1, 9)); break;
    case 5: p.RecStyle = 4; p.RecSubStyle = 6; p.YearMonth = short(pick(1, 12)); p.YearDOM = short(pick(1, 28)); break;
    default:
        p.RecStyle = 4;
        p.RecSubStyle = 7;
        p.YearMonth = short(pick(1, 12));
        p.YearWOM = short(pick(1, 5));
        p.YearDOW = short(pick(1, 9));
        break;
    }
}

// A pattern of kind i % 7, as SetPatternKind gives it, from a start date in
// the five years before today.
inline cRecurrence CalendarPattern(std::mt19937& random, int i)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    cRecurrence r;
    r.SetDefaults();
    r.Pattern.SDate = kCalendarToday - pick(30, 5 * 365);
    r.Pattern.ADateStyle = 4;
    r.Pattern.ADatePreset = 0;
    r.Pattern.Every = short(pick(1, 3));
    SetPatternKind(r, i, pick);
    return r;
}

// The routine's path for the scale, made when it is not there yet (for
// this schema version, so a new index is in it); no routine stays open.
inline QString CalendarRoutine(int scale)
{
    const QString path = QDir::temp().filePath(QStringLiteral("vantrel-calendar-bench-%1x-s%2.vtr")
                                                   .arg(scale)
                                                   .arg(RoutineUpgrade::SchemaVersion));
    if (QFile::exists(path))
        return path;
    const QString building = path + QStringLiteral(".part");
    QFile::remove(building);
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), building, QString());
    routine.FileName.clear();

    const DayNumber today = kCalendarToday;
    const int objectives = 50 * scale;
    const int goals = 450 * scale;
    const int plain = 8500 * scale;
    const int recurring = 1000 * scale;
    std::mt19937 random(scale);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    {
        db::Database d = db::Database::open(building);
        db::Transaction t(d);
        for (int o = 1; o <= objectives; ++o) {
            d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, ParentId, Status, IsArchived, ShowInCalendar) "
                                     "VALUES (?, 'Objective', 0, 1, 0, ?)"),
                      {o, o % 2 ? -1 : 0});
        }
        for (int g = 1; g <= goals; ++g) {
            d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, ParentId, Status, IsArchived, ShowInCalendar) "
                                     "VALUES (?, 'Goal', ?, 1, 0, -1)"),
                      {objectives + g, 1 + g % objectives});
        }
        const auto parentOf = [&](int i) -> std::pair<int, int> {
            if (i % 3 == 0)
                return {0, ItemTypeCode::None};
            return {objectives + 1 + pick(0, goals - 1), ItemTypeCode::Goal};
        };
        for (int i = 0; i < plain; ++i) {
            const auto [parent, type] = parentOf(i);
            const int status = i % 4 == 0 ? ItemStatus::Completed : i % 7 == 0 ? ItemStatus::NotCompleted
                                                                                : ItemStatus::Active;
            d.execute(QStringLiteral("INSERT INTO Events (Event, EventStyle, ParentId, ParentType, Status, "
                                     "ADatePreset, ADate, IsArchived, IsRecurrence) VALUES ('Item', ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {i % 2 ? int(ItemTypeCode::Task) : int(ItemTypeCode::Appointment), parent, type, status,
                       i % 10 == 0 ? int(DatePreset::None) : int(DatePreset::Custom), today + pick(-730, 730),
                       i % 20 == 0 ? -1 : 0});
        }
        for (int i = 0; i < recurring; ++i) {
            const auto [parent, type] = parentOf(i);
            const short style = i % 2 ? ItemTypeCode::Task : ItemTypeCode::Appointment;
            const int id = int(d.append(QStringLiteral("Events"),
                                        {QStringLiteral("Event"), QStringLiteral("EventStyle"),
                                         QStringLiteral("ParentId"), QStringLiteral("ParentType"),
                                         QStringLiteral("Status"), QStringLiteral("ADatePreset"),
                                         QStringLiteral("IsArchived"), QStringLiteral("IsRecurrence")},
                                        {QStringLiteral("Recurring"), int(style), parent, type,
                                         int(ItemStatus::Active), int(DatePreset::None), 0, -1}));
            cRecurrence r = CalendarPattern(random, i);
            r.EventId = id;
            r.EventStyle = style;
            cRecurrence::Columns().insert(d, r);
            int n = 0;
            PatternWalk::Walk(r.Pattern, r.Pattern.SDate, today, QStringLiteral("Last Day"), [&](DayNumber date) {
                ++n;
                d.execute(QStringLiteral("INSERT INTO Occurrences (EventId, OccStyle, OrigADate, ADate, Status, "
                                         "IsDeleted, IsException, IsNextTaskOccurrence) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                          {id, int(style), date, date, date == today ? int(ItemStatus::Active) : n % 3 ? 3 : 4,
                           n % 25 == 0 ? -1 : 0});
                return true;
            });
        }
        t.commit();
    }
    QFile::rename(building, path);
    return path;
}

} // namespace benchsupport
