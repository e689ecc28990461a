#pragma once
// The one walk down the parent links: what hangs under an item, level by
// level (Descendants), which the reports, the success tree and the branch
// operations of goals, tasks and appointments all take; and the branch
// operations' own sources of it, a whole branch (WalkBranch) or one level
// (WalkDown), which read the ids under one item first, end the query, then
// load each into its own object. A Trail
// keeps the rows one walk has reached, so a loop in the parent links ends
// with one report instead of recursing without end. The walk up the links
// is ItemHierarchy's.

#include "items/ItemRef.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

class cEnhancement;
class cEvent;
class cGoal;

namespace EventWalks {

// How a walk meets its failures. Reported: the failure is shown under the
// walk's trace label and the level that failed is left, so the level above
// goes on with its next item. RetriedOnce: nothing is shown; the first
// failure of a level switches its trapping off and repeats that step, and
// any later failure passes to the caller. PassedOn: nothing is trapped;
// the first failure leaves the walk and goes to the caller, whose own trap
// reports it.
enum class Failures { Reported, RetriedOnce, PassedOn };

enum class RowKind { Goal, Event };

// The rows one walk has reached, over all its levels, and the walk's trace
// label. The trail also holds the walk's file from its first level to its
// end: every load and save below shares that one opening, so the whole
// walk is one batch, written when the trail goes.
class Trail {
public:
    explicit Trail(const char* traceLabel, Failures failures = Failures::Reported);

    const char* Label() const { return m_label; }
    Failures FailureRule() const { return m_failures; }

    // Marks a row as reached. A row reached before means the parent links
    // run in a circle: the loop is reported once under the label (a trail
    // without one only counts it), and the answer false tells the walk to
    // pass the row over.
    bool Enter(RowKind kind, int id);

    // For a step that is tried once more: what was reached before the step,
    // so the repeat does not take its own first run for a loop.
    std::size_t Mark() const { return m_order.size(); }
    void Rewind(std::size_t mark);

    // How many loops the walk met: an upward question that met one answers
    // as if the chain reached what it looked for.
    int LoopsReported() const { return int(m_loopsReported.size()); }

    // Opens the file for the rest of the walk, once; a failure is the
    // calling level's.
    void Hold(const QString& fileName);

private:
    db::Database m_held;
    const char* m_label;
    Failures m_failures;
    std::unordered_set<qint64> m_reached;
    std::vector<qint64> m_order;
    std::unordered_set<qint64> m_loopsReported;
};

enum class Order { QuestionsFirst, EventsFirst };
// Only success questions hang under an event; the removal takes whatever
// Enhancements row names the parent; the date rules take none.
enum class SuccessItems { Questions, All, None };

// One level of a downward walk: the items whose link is (ParentId,
// ParentType), and what is done to each.
struct Downward {
    QString FileName;
    int ParentId = 0;
    short ParentType = 0;  // the parent's EventStyle under an event, 2 under a goal
    // The date rules take the events under an event whichever kind their
    // link names (ParentType 3 or 4), in place of ParentType alone.
    bool EitherEventType = false;
    Order ItemOrder = Order::QuestionsFirst;
    SuccessItems Items = SuccessItems::Questions;
    // A further condition on the supporting events, built by the caller
    // from column names only; its values go in as bound parameters. Empty
    // takes every supporting event.
    QString EventCondition;
    QVariantList EventValues;
    // The change and save of one loaded item; for an event also whatever is
    // to happen below it, usually the caller's own walk one level down. Not
    // called for an item whose load failed or found no row, nor for an
    // event that the walk has reached before.
    std::function<void(cEnhancement&)> Question;
    std::function<void(cEvent&)> Event;
    // Under a goal (ParentType 2): the change and save of each child goal,
    // with the walk below it. Child goals are read and visited only when
    // this is set, after the questions and the events (before them with
    // GoalsFirst); a goal whose load failed or that the walk has reached
    // before is passed over.
    std::function<void(cGoal&)> Goal;
    bool GoalsFirst = false;
    // WalkBranch only: whether the walk goes on below each event it hands
    // to Event. False leaves an event's branch to the callback, which walks
    // it in a walk of its own.
    bool BelowEvents = true;
};

// The ids under one item, read ORDER BY Id.
struct ItemsBelow {
    std::vector<int> Questions;
    std::vector<int> Events;
    std::vector<int> Goals;
};
ItemsBelow ReadItemsBelow(const Downward& level);

// Walks one level under the trail's failure rule.
void WalkDown(const Downward& level, Trail& trail);

// Walks the whole branch below the level's item in one downward walk,
// depth first: each goal and event handed to Goal or Event is then walked
// below with the same settings, its own Id as the parent (under an event,
// its EventStyle as the link type). The callbacks change and save one item
// and never walk below it themselves. Each level reads its ids in one go,
// then loads each row once; failures follow the trail's rule level by
// level, as WalkDown's do.
void WalkBranch(const Downward& top, Trail& trail);

// The lists of one level of a downward walk, and the order they come in.
enum class Branch { Goals, Events, Questions };
using BranchOrder = std::array<Branch, 3>;
// The reports' and the tree's order: child goals, then tasks and
// appointments, then success questions.
inline constexpr BranchOrder ReportOrder{Branch::Goals, Branch::Events, Branch::Questions};

// What a downward walk reads and does at each level, for Descendants:
// - Order(): the order of the lists of a level;
// - Level(parent, body): runs one level, body() doing its rows; the place
//   to trap a level's failures, so that the level above goes on with its
//   next item;
// - Rows(parent, branch): the rows of one list under `parent`, in order;
// - RefOf(row, branch): the item a row names, whose level comes next;
// - Step(fn): runs what the walk does with one row (a retry goes here);
// - Takes(row, branch, parent): whether the walk takes the row at all;
// - Visit(row, branch, parent, depth): what is done with a row taken, and
//   whether the walk goes on below it.
template <class Source>
concept DownwardSource = requires(Source& s, const ItemRef& parent, Branch branch, int depth) {
    { s.Order() } -> std::convertible_to<BranchOrder>;
    s.Level(parent, [] {});
    s.Rows(parent, branch);
    s.Step([] {});
};

// The one downward walk, depth first: at each level the lists in the
// source's order, and each goal or event taken followed at once by its own
// level, one deeper, when Visit says so. A goal or event the trail reached
// before is passed over (the trail reports the loop); questions have
// nothing below them and are not entered in the trail. `depth` is the
// depth of the rows directly under `from`.
template <DownwardSource Source>
void Descendants(const ItemRef& from, Source& source, Trail& trail, int depth = 1)
{
    source.Level(from, [&] {
        for (const Branch branch : BranchOrder(source.Order())) {
            for (const auto& row : source.Rows(from, branch)) {
                source.Step([&] {
                    if (!source.Takes(row, branch, from))
                        return;
                    const ItemRef item = source.RefOf(row, branch);
                    if (branch != Branch::Questions &&
                        !trail.Enter(branch == Branch::Goals ? RowKind::Goal : RowKind::Event, item.Id))
                        return;
                    if (source.Visit(row, branch, from, depth) && branch != Branch::Questions)
                        Descendants(item, source, trail, depth + 1);
                });
            }
        }
    });
}

} // namespace EventWalks
