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

// One level of a branch operation as a source of the downward walk: the
// ids under the item read first, through the step of the level's failure
// rule, then each row loaded and handed to the operation, which walks on
// below it itself.
template <typename Failures>
class LevelRows {
public:
    LevelRows(const Downward& level, Trail& trail, Failures& step)
        : m_level(level)
        , m_trail(trail)
        , m_step(step)
    {
    }

    BranchOrder Order() const
    {
        const bool questionsFirst = m_level.ItemOrder == EventWalks::Order::QuestionsFirst;
        const Branch first = questionsFirst ? Branch::Questions : Branch::Events;
        const Branch second = questionsFirst ? Branch::Events : Branch::Questions;
        if (m_level.GoalsFirst)
            return {Branch::Goals, first, second};
        return {first, second, Branch::Goals};
    }

    template <typename Body>
    void Level(const ItemRef&, Body&& body)
    {
        m_below = m_step([&] {
            m_trail.Hold(m_level.FileName);
            return ReadItemsBelow(m_level);
        });
        body();
    }

    const std::vector<int>& Rows(const ItemRef&, Branch branch) const
    {
        switch (branch) {
        case Branch::Goals: return m_below.Goals;
        case Branch::Events: return m_below.Events;
        case Branch::Questions: break;
        }
        return m_below.Questions;
    }

    ItemRef RefOf(int id, Branch) const { return ItemRef{m_level.FileName, ItemTypeCode::None, id}; }

    // A repeat starts from the rows reached before the row.
    template <typename Fn>
    void Step(Fn&& fn)
    {
        const std::size_t mark = m_trail.Mark();
        m_step([&] {
            m_trail.Rewind(mark);
            fn();
        });
    }

    bool Takes(int, Branch, const ItemRef&) const { return true; }

    bool Visit(int id, Branch branch, const ItemRef&, int)
    {
        switch (branch) {
        case Branch::Goals: visit(m_level.Goal, m_level.FileName, id); break;
        case Branch::Events: visit(m_level.Event, m_level.FileName, id); break;
        case Branch::Questions: visit(m_level.Question, m_level.FileName, id); break;
        }
        return false;
    }

private:
    const Downward& m_level;
    Trail& m_trail;
    Failures& m_step;
    ItemsBelow m_below;
};

// The steps of one level, each run through `step`, which applies the
// failure rule.
template <typename Step>
void runLevel(const Downward& level, Trail& trail, Step&& step)
{
    LevelRows<std::remove_reference_t<Step>> rows(level, trail, step);
    Descendants(ItemRef{level.FileName, level.ParentType, level.ParentId}, rows, trail);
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

} // namespace EventWalks
