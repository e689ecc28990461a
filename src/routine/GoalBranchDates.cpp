// The date rules below a goal: a goal is due no earlier than the latest
// date in its own branch, and shortening it pulls in everything below that
// is later or undated. Each walks the goal's branch once, depth first: the
// child goals with their own branches, then the events under the goal,
// each of which walks its own branch.

#include "routine/GoalBranch.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/EventBranch.h"
#include "services/cKVError.h"

#include <algorithm>
#include <vector>

namespace {

using EventWalks::Branch;

// The goals of a branch and the events hung under them, as a source of the
// downward walk: one query for each list of a level, each row loaded once
// and handed to the rule. A goal for which the rule answers true is walked
// below; an event never is (its own walk goes on below it). A row whose
// load finds nothing is passed over. Each level traps its own failures
// under the label, and one that failed drops what it found (Failed).
template <class Rule>
class GoalDates {
public:
    GoalDates(const char* label, const QString& file, Rule& rule)
        : m_label(label)
        , m_file(file)
        , m_rule(rule)
    {
    }

    EventWalks::BranchOrder Order() const { return EventWalks::ReportOrder; }

    template <typename Body>
    void Level(const ItemRef& parent, Body&& body)
    {
        const auto mark = m_rule.Mark();
        if (!Trap(m_label, body))
            m_rule.Failed(mark, parent);
    }

    std::vector<int> Rows(const ItemRef& parent, Branch branch) const
    {
        std::vector<int> ids;
        if (branch == Branch::Questions)
            return ids;
        db::Database d = db::Database::open(m_file);
        db::Query q =
            branch == Branch::Goals
                ? db::Query(d, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = ? ORDER BY Id"), {parent.Id})
                : db::Query(d, QStringLiteral("SELECT Id FROM Events WHERE ParentId = ? AND ParentType = ? ORDER BY Id"),
                            {parent.Id, int(ItemTypeCode::Goal)});
        while (q.next())
            ids.push_back(q.toInt(0));
        return ids;
    }

    ItemRef RefOf(int id, Branch branch) const
    {
        return ItemRef{m_file, branch == Branch::Goals ? ItemTypeCode::Goal : ItemTypeCode::None, id};
    }

    template <typename Fn>
    void Step(Fn&& fn)
    {
        fn();
    }

    bool Takes(int, Branch, const ItemRef&) const { return true; }

    bool Visit(int id, Branch branch, const ItemRef&, int)
    {
        if (branch == Branch::Goals) {
            cGoal goal = LoadItem<cGoal>(m_file, id);
            return goal.Id >= 0 && m_rule.Goal(goal);
        }
        cEvent event = LoadItem<cEvent>(m_file, id);
        if (event.Id >= 0)
            m_rule.Event(event);
        return false;
    }

private:
    const char* m_label;
    QString m_file;
    Rule& m_rule;
};

// The latest date of a branch: an undated goal's own ADate counts and its
// branch is looked through; a dated one stands for its whole branch.
struct Longest {
    DayNumber Date = 0;
    int TopId = 0;
    bool TopFailed = false;

    DayNumber Mark() const { return Date; }
    void Failed(DayNumber before, const ItemRef& parent)
    {
        // A level that failed counts for nothing; the goal walked from
        // answers 0 when its own level failed.
        Date = before;
        TopFailed = TopFailed || parent.Id == TopId;
    }
    bool Goal(cGoal& goal)
    {
        Date = std::max(Date, goal.ADate);
        return !goal.IsDated();
    }
    void Event(cEvent& event) { Date = std::max(Date, EventBranch(event).DateForItemAbove()); }
};

// Every goal below that is later or undated takes the date, and its branch
// is walked; an event that is later or undated moves with its own branch.
struct Shortened {
    DayNumber Date = 0;

    int Mark() const { return 0; }
    void Failed(int, const ItemRef&) {}
    bool Goal(cGoal& goal)
    {
        if (goal.IsDated() && goal.ADate <= Date)
            return false;
        goal.ADate = Date;
        goal.Update();
        return true;
    }
    void Event(cEvent& event)
    {
        // A recurring event is judged by its own date, not its recurrence's.
        if (event.Id > 0 && (!event.IsDated() || event.ADate > Date))
            EventBranch(event).ShortenADate(Date);
    }
};

} // namespace

DayNumber GoalBranch::ChildsLongestAdate()
{
    EventWalks::Trail trail("cGoal - ChildsLongestADate");
    // An undated goal still stores an ADate, and it counts here.
    Longest longest{m_goal.ADate, m_goal.Id};
    GoalDates<Longest> branch(trail.Label(), m_goal.FileName, longest);
    const bool whole = Trap(trail.Label(), [&] {
        if (!trail.Enter(EventWalks::RowKind::Goal, m_goal.Id))
            return;
        EventWalks::Descendants(ItemRef{m_goal.FileName, ItemTypeCode::Goal, m_goal.Id}, branch, trail);
    });
    return whole && !longest.TopFailed ? longest.Date : 0;
}

void GoalBranch::ExtendADate(DayNumber theExtendedADate)
{
    EventWalks::Trail trail("cGoal - ExtendADate");
    Trap(trail.Label(), [&] {
        m_goal.ADate = theExtendedADate;
        m_goal.Update();
        // The goal itself is not entered: the walk ends at the first item
        // that is not earlier, and the goal no longer is.
        ItemHierarchy::RaiseAbove(m_goal.FileName, {m_goal.ParentId, ItemTypeCode::Goal}, theExtendedADate, trail, {});
    });
}

void GoalBranch::ShortenADate(DayNumber theShortenedADate)
{
    EventWalks::Trail trail("cGoal - ShortenADate");
    Shortened shortened{theShortenedADate};
    GoalDates<Shortened> branch(trail.Label(), m_goal.FileName, shortened);
    Trap(trail.Label(), [&] {
        if (!trail.Enter(EventWalks::RowKind::Goal, m_goal.Id))
            return;
        m_goal.ADate = theShortenedADate;
        m_goal.Update();
        // Depth first: each child goal's branch before the next, then the events.
        EventWalks::Descendants(ItemRef{m_goal.FileName, ItemTypeCode::Goal, m_goal.Id}, branch, trail);
    });
}
