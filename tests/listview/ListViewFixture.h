/*
 * Gives each test a routine to fill and a sort file to build into. A test describes an item by a
 * spec, stores it through Goal, Event or Enhancement, and uses the returned id as a parent or for
 * Recurrence. It then runs the builders and reads their output with Rows or Keys. The preferences
 * and the sort path are process-wide, so SetUp saves both before the test changes them and
 * TearDown puts them back.
 */
#pragma once
// Set-up shared by the list view's tests: a routine made by the program's
// own creation code with today pinned (EngineRoutine), a sort database of
// the test's own, the routine's preferences put back after each test, and
// small builders for goals, events, recurrences and enhancements with the
// rows of SortList2 read back in the order they were appended.

#include "items/EngineFixture.h"

#include "platform/db/RowMap.h"
#include "routine/SortDatabase.h"
#include "testsupport/RoutineBuilder.h"

#include <vector>

namespace listviewtest {

using namespace enginetest;

// Tests name only the fields that matter to them. Designated initialisers must follow the order of
// declaration, so reordering fields here breaks the tests that use them.
struct GoalSpec {
    QString title = QStringLiteral("Goal");
    int parentId = 0;
    short status = ItemStatus::Active;
    bool archived = false;
    short preset = 0;
    DayNumber adate = 0;
    int priority = 1;
    int color = 0x00112233;
};

struct EventSpec {
    short style = ItemTypeCode::Task;
    QString text = QStringLiteral("Swim");
    short status = ItemStatus::Active;
    bool archived = false;
    int parentId = 0;
    short parentType = 0;
    // Only marks the event. Its recurrence row is stored separately by Recurrence, which lets a
    // test leave it out or add a stray one.
    bool recurring = false;
    short preset = 0;
    DayNumber adate = 0;
    int priority = 1;
    int color = 0x00445566;
};

struct EnhancementSpec {
    short type = ItemTypeCode::Creed;
    QString text = QStringLiteral("I can");
    short status = ItemStatus::Active;
    bool archived = false;
    int parentId = 0;
    short parentType = 0;
    int priority = 1;
    int color = 0x00778899;
};

class ListViewRoutine : public EngineRoutine {
protected:
    void SetUp() override
    {
        EngineRoutine::SetUp();
        m_preferences = cRoutine::instance();
        m_sortPath = ProgramState::current().SortDBPath;
        // The path is switched before Prepare, so that the sort file is made in the test's own
        // folder.
        ProgramState::current().SortDBPath = tmp.file(QStringLiteral("cache/Vantrel2008.srt"));
        SortDatabase::Prepare(true);
    }
    void TearDown() override
    {
        // The cast limits the assignment to the preferences part of the routine object; the rest
        // of it is left as it is.
        static_cast<RoutinePreferences&>(cRoutine::instance()) = m_preferences;
        ProgramState::current().SortDBPath = m_sortPath;
        EngineRoutine::TearDown();
    }

    static int yes(bool b) { return b ? -1 : 0; }

    int Goal(const GoalSpec& g)
    {
        return RoutineBuilder::AddGoal(file, {.title = g.title, .parentId = g.parentId, .status = g.status,
                                              .due = g.adate, .preset = g.preset, .archived = g.archived,
                                              .priority = g.priority, .colour = g.color});
    }

    int Event(const EventSpec& e)
    {
        return RoutineBuilder::AddEvent(file, {.style = e.style, .text = e.text, .parentId = e.parentId,
                                               .parentType = e.parentType, .due = e.adate, .preset = e.preset,
                                               .status = e.status, .archived = e.archived, .recurring = e.recurring,
                                               .priority = e.priority, .colour = e.color});
    }

    void Recurrence(int eventId, bool tracked)
    {
        RoutineBuilder::AddRecurrence(file, {.eventId = eventId, .tracked = tracked});
    }

    int Enhancement(const EnhancementSpec& n)
    {
        return RoutineBuilder::AddEnhancement(file, n.type, {.text = n.text, .parentId = n.parentId,
                                                             .parentType = n.parentType, .status = n.status,
                                                             .archived = n.archived, .priority = n.priority,
                                                             .colour = n.color});
    }

    // The rows of SortList2 in the order they were appended.
    static std::vector<SortListRow> Rows()
    {
        std::vector<SortListRow> rows;
        db::Database d = db::Database::open(ProgramState::current().SortDBPath);
        const auto& map = SortListRow::ListViewColumns();
        // One column map both writes the select list and reads the row from column 0, so the two
        // stay in step. Ordering by Id gives the order of appending. Each call opens the sort file
        // anew, which tests that count openings must allow for.
        db::Query q(d, QStringLiteral("SELECT %1 FROM SortList2 ORDER BY Id").arg(map.selectList(QStringLiteral("SortList2"))));
        while (q.next()) {
            SortListRow row;
            qint64 key = 0;
            map.read(q, 0, row, key);
            rows.push_back(row);
        }
        return rows;
    }

    static QStringList Keys()
    {
        QStringList keys;
        for (const SortListRow& row : Rows())
            keys << row.ItemIdStr;
        return keys;
    }

private:
    RoutinePreferences m_preferences;
    QString m_sortPath;
};

} // namespace listviewtest
