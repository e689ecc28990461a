#include "items/EventWalks.h"

#include "items/ItemHierarchy.h"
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

// Loads row `id` of `fileName` and hands it to `action`. A load that failed
// or found no row leaves a mix of read and default values: never handed on,
// so never written back.
template <class Item>
void visit(const std::function<void(Item&)>& action, const QString& fileName, int id)
{
    Item item = LoadItem<Item>(fileName, id);
    if (item.Id < 0)
        return;
    if (action)
        action(item);
}

void visitQuestion(const Downward& level, int id)
{
    visit(level.Question, level.FileName, id);
}

void visitEvent(const Downward& level, int id, Trail& trail)
{
    if (trail.Enter(RowKind::Event, id))
        visit(level.Event, level.FileName, id);
}

void visitGoal(const Downward& level, int id, Trail& trail)
{
    if (trail.Enter(RowKind::Goal, id))
        visit(level.Goal, level.FileName, id);
}

// The steps of one level, each run through `step`, which applies the
// failure rule.
template <typename Step>
void runLevel(const Downward& level, Trail& trail, Step&& step)
{
    const ItemsBelow below = step([&] {
        trail.Hold(level.FileName);
        return ReadItemsBelow(level);
    });
    const auto questions = [&] {
        for (int id : below.Questions)
            step([&] { visitQuestion(level, id); });
    };
    const auto events = [&] {
        for (int id : below.Events) {
            // A repeat starts from the rows reached before this event.
            const std::size_t mark = trail.Mark();
            step([&] {
                trail.Rewind(mark);
                visitEvent(level, id, trail);
            });
        }
    };
    const auto goals = [&] {
        for (int id : below.Goals) {
            const std::size_t mark = trail.Mark();
            step([&] {
                trail.Rewind(mark);
                visitGoal(level, id, trail);
            });
        }
    };
    if (level.GoalsFirst)
        goals();
    if (level.ItemOrder == Order::QuestionsFirst) {
        questions();
        events();
    } else {
        events();
        questions();
    }
    if (!level.GoalsFirst)
        goals();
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
    const auto once = [](auto&& f) -> decltype(auto) { return f(); };
    switch (trail.FailureRule()) {
    case Failures::Reported:
        Trap(trail.Label(), [&] { runLevel(level, trail, once); });
        break;
    case Failures::RetriedOnce: {
        RetryOnce retry;
        runLevel(level, trail, [&](auto&& f) -> decltype(auto) { return retry(f); });
        break;
    }
    case Failures::PassedOn:
        runLevel(level, trail, once);
        break;
    }
}

void WalkUp(const Upward& walk, Trail& trail)
{
    Trap(trail.Label(), [&] {
        if (walk.ParentId > 0)
            trail.Hold(walk.FileName);
        const auto stop = [&](const ItemRef& at) { return walk.Stop && walk.Stop(at.Id, at.Kind); };
        ItemHierarchy::Climb(walk.FileName, {walk.ParentId, walk.ParentType}, trail, stop,
                             [&](const ItemRef& at) -> ItemHierarchy::Step {
                                 if (ItemHierarchy::RowKindOf(at.Kind) == RowKind::Goal) {
                                     cGoal goal;
                                     if (!LoadItem(at, goal))
                                         return {ItemHierarchy::Step::Missing, {}};
                                     if (walk.Goal)
                                         walk.Goal(goal);
                                     return {ItemHierarchy::Step::Next, {goal.ParentId, ItemTypeCode::Goal}};
                                 }
                                 cEvent event;
                                 if (!LoadItem(at, event))
                                     return {ItemHierarchy::Step::Missing, {}};
                                 if (walk.Event)
                                     walk.Event(event);
                                 return {ItemHierarchy::Step::Next, {event.ParentId, event.ParentType}};
                             });
    });
}

} // namespace EventWalks
