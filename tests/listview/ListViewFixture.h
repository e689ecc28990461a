#pragma once
// Set-up shared by the list view's tests: a routine made by the program's
// own creation code with today pinned (EngineRoutine), a sort database of
// the test's own, the routine's preferences put back after each test, and
// small builders for goals, events, recurrences and enhancements with the
// rows of SortList2 read back in the order they were appended.

#include "items/EngineFixture.h"

#include "platform/db/RowMap.h"
#include "routine/SortDatabase.h"

#include <vector>

namespace listviewtest {

using namespace enginetest;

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
        ProgramState::current().SortDBPath = tmp.file(QStringLiteral("cache/Vantrel2008.srt"));
        SortDatabase::Prepare(true);
    }
    void TearDown() override
    {
        static_cast<RoutinePreferences&>(cRoutine::instance()) = m_preferences;
        ProgramState::current().SortDBPath = m_sortPath;
        EngineRoutine::TearDown();
    }

    static int yes(bool b) { return b ? -1 : 0; }

    int Goal(const GoalSpec& g)
    {
        db::Database db = db::Database::open(file);
        return int(db.append(QStringLiteral("Goals"),
                             {QStringLiteral("Title"), QStringLiteral("ParentId"), QStringLiteral("Status"),
                              QStringLiteral("IsArchived"), QStringLiteral("ADatePreset"), QStringLiteral("ADate"),
                              QStringLiteral("PriorityId"), QStringLiteral("ItemColor")},
                             {g.title, g.parentId, int(g.status), yes(g.archived), int(g.preset), g.adate, g.priority,
                              g.color}));
    }

    int Event(const EventSpec& e)
    {
        db::Database db = db::Database::open(file);
        return int(db.append(QStringLiteral("Events"),
                             {QStringLiteral("EventStyle"), QStringLiteral("Event"), QStringLiteral("Status"),
                              QStringLiteral("IsArchived"), QStringLiteral("ParentId"), QStringLiteral("ParentType"),
                              QStringLiteral("IsRecurrence"), QStringLiteral("ADatePreset"), QStringLiteral("ADate"),
                              QStringLiteral("PriorityId"), QStringLiteral("ItemColor")},
                             {int(e.style), e.text, int(e.status), yes(e.archived), e.parentId, int(e.parentType),
                              yes(e.recurring), int(e.preset), e.adate, e.priority, e.color}));
    }

    void Recurrence(int eventId, bool tracked)
    {
        db::Database db = db::Database::open(file);
        db.append(QStringLiteral("Recurrences"), {QStringLiteral("EventId"), QStringLiteral("PerformanceTrack")},
                  {eventId, yes(tracked)});
    }

    int Enhancement(const EnhancementSpec& n)
    {
        db::Database db = db::Database::open(file);
        return int(db.append(QStringLiteral("Enhancements"),
                             {QStringLiteral("EnhancementType"), QStringLiteral("Enhancement"), QStringLiteral("Status"),
                              QStringLiteral("IsArchived"), QStringLiteral("ParentId"), QStringLiteral("ParentType"),
                              QStringLiteral("PriorityId"), QStringLiteral("ItemColor")},
                             {int(n.type), n.text, int(n.status), yes(n.archived), n.parentId, int(n.parentType),
                              n.priority, n.color}));
    }

    // The rows of SortList2 in the order they were appended.
    static std::vector<SortListRow> Rows()
    {
        std::vector<SortListRow> rows;
        db::Database d = db::Database::open(ProgramState::current().SortDBPath);
        const auto& map = SortListRow::ListViewColumns();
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
