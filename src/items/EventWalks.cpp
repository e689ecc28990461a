#include "items/EventWalks.h"

#include "items/ItemRef.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"
#include "services/Goal.h"

#include <deque>
#include <type_traits>

namespace EventWalks {

namespace {

qint64 keyOf(RowKind kind, int id)
{
    return (qint64(kind) << 32) | quint32(id);
}

QString tableOf(RowKind kind)
{
    return kind == RowKind::Goal ? QStringLiteral("Goals") : QStringLiteral("Events");
}

std::vector<int> idsOf(db::Query q)
{
    std::vector<int> ids;
    while (q.next())
        ids.push_back(q.toInt(0));
    return ids;
}

// Loads row `id` of `fileName` and hands it to `action`; answers whether it
// did. A load that failed or found no row leaves a mix of read and default
// values: never handed on, so never written back.
template <class Item>
bool visit(const std::function<void(Item&)>& action, const QString& fileName, int id, short* style = nullptr)
{
    Item item = LoadItem<Item>(fileName, id);
    if (item.Id < 0)
        return false;
    if constexpr (std::is_same_v<Item, cEvent>) {
        if (style)
            *style = item.EventStyle;
    }
    if (action)
        action(item);
    return true;
}

// A branch operation's walk as a source of the downward walk: at each level
// the ids under the item are read first, through a step of the trail's
// failure rule, then each row is loaded and handed to the operation. With
// `whole` the walk goes on below each goal and event itself, level after
// level with the top level's settings; without it, only the top level is
// walked and the operation walks on below an item as it chooses.
class BranchRows {
public:
    BranchRows(const Downward& top, Trail& trail, bool whole)
        : m_top(top)
        , m_trail(trail)
        , m_whole(whole)
    {
    }

    BranchOrder Order() const
    {
        const bool questionsFirst = m_top.ItemOrder == EventWalks::Order::QuestionsFirst;
        const Branch first = questionsFirst ? Branch::Questions : Branch::Events;
        const Branch second = questionsFirst ? Branch::Events : Branch::Questions;
        if (m_top.GoalsFirst)
            return {Branch::Goals, first, second};
        return {first, second, Branch::Goals};
    }

    template <typename Body>
    void Level(const ItemRef& parent, Body&& body)
    {
        Downward level = m_top;
        if (!m_levels.empty()) {
            // A level below the top: under a goal, or under the event just
            // visited, by its style.
            level.ParentId = parent.Id;
            level.ParentType = parent.Kind == ItemTypeCode::Goal ? short(ItemTypeCode::Goal) : m_visitedStyle;
        }
        // The lists of the levels being walked; a deque keeps the outer
        // levels' lists in place while an inner one is added.
        m_levels.emplace_back();
        struct Pop {
            std::deque<LevelState>& levels;
            ~Pop() { levels.pop_back(); }
        } pop{m_levels};
        const auto run = [&] {
            m_levels.back().Below = step([&] {
                m_trail.Hold(level.FileName);
                return ReadItemsBelow(level);
            });
            body();
        };
        if (m_trail.FailureRule() == Failures::Reported)
            Trap(m_trail.Label(), run);
        else
            run();
    }

    const std::vector<int>& Rows(const ItemRef&, Branch branch) const
    {
        const ItemsBelow& below = m_levels.back().Below;
        switch (branch) {
        case Branch::Goals: return below.Goals;
        case Branch::Events: return below.Events;
        case Branch::Questions: break;
        }
        return below.Questions;
    }

    ItemRef RefOf(int id, Branch branch) const
    {
        return ItemRef{m_top.FileName, branch == Branch::Goals ? ItemTypeCode::Goal : ItemTypeCode::None, id};
    }

    // A repeat starts from the rows reached before the row.
    template <typename Fn>
    void Step(Fn&& fn)
    {
        const std::size_t mark = m_trail.Mark();
        step([&] {
            m_trail.Rewind(mark);
            fn();
        });
    }

    bool Takes(int, Branch, const ItemRef&) const { return true; }

    bool Visit(int id, Branch branch, const ItemRef&, int)
    {
        switch (branch) {
        case Branch::Goals: return visit(m_top.Goal, m_top.FileName, id) && m_whole;
        case Branch::Events:
            return visit(m_top.Event, m_top.FileName, id, &m_visitedStyle) && m_whole && m_top.BelowEvents;
        case Branch::Questions: visit(m_top.Question, m_top.FileName, id); break;
        }
        return false;
    }

private:
    struct LevelState {
        ItemsBelow Below;
        // The steps of one level that fail are tried once more under that
        // level's own retry.
        RetryOnce Retry;
    };

    // Runs one step of the innermost level under the trail's failure rule.
    template <typename Fn>
    decltype(auto) step(Fn&& fn)
    {
        if (m_trail.FailureRule() == Failures::RetriedOnce)
            return m_levels.back().Retry(fn);
        return fn();
    }

    const Downward& m_top;
    Trail& m_trail;
    bool m_whole;
    std::deque<LevelState> m_levels;
    short m_visitedStyle = ItemTypeCode::None;
};

void walk(const Downward& top, Trail& trail, bool whole)
{
    BranchRows rows(top, trail, whole);
    Descendants(ItemRef{top.FileName, top.ParentType, top.ParentId}, rows, trail);
}

} // namespace

Trail::Trail(const char* traceLabel, Failures failures)
    : m_label(traceLabel)
    , m_failures(failures)
{
}

bool Trail::Enter(RowKind kind, int id)
{
    // Every row reached is in the order of reaching, once.
    Q_ASSERT(m_reached.size() == m_order.size());
    const qint64 key = keyOf(kind, id);
    if (m_reached.insert(key).second) {
        m_order.push_back(key);
        return true;
    }
    // A trail without a label counts its loops and shows nothing.
    if (m_loopsReported.insert(key).second && m_label) {
        try {
            ::ProgramState::current().LastErrorAction = cKVError::instance().ErrorFile(
                QString::fromUtf8(m_label), db::ErrGeneric,
                QStringLiteral("The parent links of %1 form a loop at Id %2.").arg(tableOf(kind)).arg(id));
        } catch (...) {
            // A failing box must not end the walk in a way it cannot.
        }
    }
    return false;
}

void Trail::Hold(const QString& fileName)
{
    if (!m_held.isOpen())
        m_held = db::Database::open(fileName);
}

void Trail::Rewind(std::size_t mark)
{
    Q_ASSERT(mark <= m_order.size());
    while (m_order.size() > mark) {
        m_reached.erase(m_order.back());
        m_order.pop_back();
    }
}

ItemsBelow ReadItemsBelow(const Downward& level)
{
    ItemsBelow below;
    db::Database d = db::Database::open(level.FileName);

    // The Goals table has no parent type: a goal's children name it alone.
    if (level.Goal && level.ParentType == ItemTypeCode::Goal)
        below.Goals = idsOf(db::Query(d, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = ? ORDER BY Id"),
                                      {level.ParentId}));

    QString events = QStringLiteral("SELECT Id FROM Events WHERE ParentId = ? AND ParentType = ?");
    QVariantList eventValues{level.ParentId, int(level.ParentType)};
    if (level.EitherEventType) {
        events = QStringLiteral("SELECT Id FROM Events WHERE ParentId = ? AND (ParentType = ? OR ParentType = ?)");
        eventValues = {level.ParentId, int(ItemTypeCode::Task), int(ItemTypeCode::Appointment)};
    }
    if (!level.EventCondition.isEmpty()) {
        events += QStringLiteral(" AND (") + level.EventCondition + QLatin1Char(')');
        eventValues += level.EventValues;
    }
    below.Events = idsOf(db::Query(d, events + QStringLiteral(" ORDER BY Id"), eventValues));

    if (level.Items == SuccessItems::None)
        return below;
    QString questions = QStringLiteral("SELECT Id FROM Enhancements WHERE ParentId = ? AND ParentType = ?");
    QVariantList questionValues{level.ParentId, int(level.ParentType)};
    if (level.Items == SuccessItems::Questions) {
        questions += QStringLiteral(" AND EnhancementType = ?");
        questionValues << int(ItemTypeCode::Question);
    }
    below.Questions = idsOf(db::Query(d, questions + QStringLiteral(" ORDER BY Id"), questionValues));
    return below;
}

void WalkDown(const Downward& level, Trail& trail)
{
    walk(level, trail, false);
}

void WalkBranch(const Downward& top, Trail& trail)
{
    walk(top, trail, true);
}

} // namespace EventWalks
