#include "engine/PredictionPatterns.h"

#include "items/cEvent.h"
#include "items/cMonthly.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"

#include <QtGlobal>
#include <algorithm>
#include <limits>

namespace {

// The columns in the order the statement selects them.
enum Column {
    EventId, EventStyle, ParentId, ParentType, PriorityId, ItemColor, Contents, Notes,
    RecurrenceId, STime, Duration, PerformanceTrack, RecStyle, RecSubStyle, Every,
    DoSun, DoMon, DoTue, DoWed, DoThu, DoFri, DoSat,
    MonthDOM, MonthWOM, MonthDOW, YearDOM, YearWOM, YearDOW, YearMonth,
    SDate, ADateStyle, ADatePreset, ADate, NumOccurrences, Plain,
};

// Each event with the first Recurrences row of its Id, the row a load by
// EventId takes; the join leaves out an event without one. Always two
// styles, so that one text serves every run from the connection's
// statement cache.
const QString& Statement()
{
    static const QString sql = QStringLiteral(
        "SELECT e.Id, e.EventStyle, e.ParentId, e.ParentType, e.PriorityId, e.ItemColor, e.Event, e.Notes, "
        "r.Id, r.STime, r.Duration, r.PerformanceTrack, r.RecStyle, r.RecSubStyle, r.Every, "
        "r.DoSun, r.DoMon, r.DoTue, r.DoWed, r.DoThu, r.DoFri, r.DoSat, "
        "r.MonthDOM, r.MonthWOM, r.MonthDOW, r.YearDOM, r.YearWOM, r.YearDOW, r.YearMonth, "
        "r.SDate, r.ADateStyle, r.ADatePreset, r.ADate, r.NumOccurrences, "
        "(typeof(e.EventStyle) IN ('integer', 'null') AND typeof(e.ParentId) IN ('integer', 'null') "
        "AND typeof(e.ParentType) IN ('integer', 'null') AND typeof(e.PriorityId) IN ('integer', 'null') "
        "AND typeof(e.ItemColor) IN ('integer', 'null') AND typeof(e.Event) IN ('text', 'null') "
        "AND typeof(e.Notes) IN ('text', 'null') AND typeof(r.STime) IN ('integer', 'null') "
        "AND typeof(r.Duration) IN ('integer', 'null') AND typeof(r.PerformanceTrack) IN ('integer', 'null') "
        "AND typeof(r.RecStyle) IN ('integer', 'null') AND typeof(r.RecSubStyle) IN ('integer', 'null') "
        "AND typeof(r.Every) IN ('integer', 'null') AND typeof(r.DoSun) IN ('integer', 'null') "
        "AND typeof(r.DoMon) IN ('integer', 'null') AND typeof(r.DoTue) IN ('integer', 'null') "
        "AND typeof(r.DoWed) IN ('integer', 'null') AND typeof(r.DoThu) IN ('integer', 'null') "
        "AND typeof(r.DoFri) IN ('integer', 'null') AND typeof(r.DoSat) IN ('integer', 'null') "
        "AND typeof(r.MonthDOM) IN ('text', 'null') AND typeof(r.MonthWOM) IN ('integer', 'null') "
        "AND typeof(r.MonthDOW) IN ('integer', 'null') AND typeof(r.YearWOM) IN ('integer', 'null') "
        "AND typeof(r.YearDOW) IN ('integer', 'null') AND typeof(r.YearMonth) IN ('integer', 'null') "
        "AND typeof(r.SDate) IN ('integer', 'null') AND typeof(r.ADateStyle) IN ('integer', 'null') "
        "AND typeof(r.ADatePreset) IN ('integer', 'null') AND typeof(r.ADate) IN ('integer', 'null') "
        "AND typeof(r.NumOccurrences) IN ('integer', 'null')) "
        "FROM Events e JOIN Recurrences r ON r.Id = (SELECT MIN(Id) FROM Recurrences WHERE EventId = e.Id) "
        "WHERE e.EventStyle IN (?, ?) AND e.Status = ? AND e.IsArchived = 0 AND e.IsRecurrence <> 0 "
        "ORDER BY e.Id");
    return sql;
}

// Reads columns of the current row by the row maps' rules: a Null keeps
// the member's value, a whole number the member holds is taken as it
// stands, and anything else goes through the maps' own conversion (13 for
// what is not a number, 6 for what the member cannot hold). The statement
// says whether every number column of the row is whole or Null and every
// text column text or Null (the usual row); only a row where one is not
// takes the general conversion for every column.
class RowReader {
public:
    RowReader(const db::Query& q, int plainColumn) : m_q(q), m_plainColumn(plainColumn) {}

    void next() { m_plain = m_q.toInt(m_plainColumn) != 0; }

    template <class T>
    void whole(int col, const char* name, T& member) const
    {
        if (m_q.isNull(col))
            return;
        if (m_plain) {
            const qint64 v = m_q.toInt64(col);
            if constexpr (std::is_same_v<T, bool>) {
                member = v != 0;
                return;
            } else if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) {
                member = T(v);
                return;
            }
        }
        converted(col, name, member);
    }

    // A whole number held as its digits in a text column.
    template <class T>
    void digits(int col, const char* name, T& member) const
    {
        if (!m_q.isNull(col))
            converted(col, name, member);
    }

    void text(int col, const char* name, QString& member) const
    {
        if (m_q.isNull(col))
            return;
        if (m_plain)
            member = m_q.text(col);
        else
            member = db::detail::fromStored(db::MemberType::Text, false, m_q.value(col), QString::fromLatin1(name))
                         .toString();
    }

private:
    template <class T>
    void converted(int col, const char* name, T& member) const
    {
        constexpr db::MemberType type = std::is_same_v<T, bool>     ? db::MemberType::Bool
                                      : std::is_same_v<T, qint16> ? db::MemberType::Int16
                                                                  : db::MemberType::Int32;
        const QVariant value = db::detail::fromStored(type, false, m_q.value(col), QString::fromLatin1(name));
        if constexpr (std::is_same_v<T, bool>)
            member = value.toBool();
        else
            member = T(value.toInt());
    }

    const db::Query& m_q;
    int m_plainColumn;
    bool m_plain = false;
};

// What a Null leaves: the members of a new event and recurrence.
PredictedEvent Defaults()
{
    cEvent event;
    event.SetDefaults();
    cRecurrence recurrence;
    recurrence.SetDefaults();
    return PredictedEvent::Of(event, recurrence);
}

void ReadRow(RowReader& row, const db::Query& q, PredictedEvent& e)
{
    row.next();
    e.Id = int(q.toInt64(EventId));
    row.whole(EventStyle, "EventStyle", e.EventStyle);
    row.whole(ParentId, "ParentId", e.ParentId);
    row.whole(ParentType, "ParentType", e.ParentType);
    row.whole(PriorityId, "PriorityId", e.PriorityId);
    row.whole(ItemColor, "ItemColor", e.ItemColor);
    row.text(Contents, "Event", e.Contents);
    row.text(Notes, "Notes", e.Notes);
    e.RecurrenceId = int(q.toInt64(RecurrenceId));
    row.whole(STime, "STime", e.STime);
    row.whole(Duration, "Duration", e.Duration);
    row.whole(PerformanceTrack, "PerformanceTrack", e.PerformanceTrack);
    RecurrencePattern& p = e.Pattern;
    row.whole(RecStyle, "RecStyle", p.RecStyle);
    row.whole(RecSubStyle, "RecSubStyle", p.RecSubStyle);
    row.whole(Every, "Every", p.Every);
    static constexpr const char* dayNames[] = {"DoSun", "DoMon", "DoTue", "DoWed", "DoThu", "DoFri", "DoSat"};
    for (int weekday = Days::Sunday; weekday <= Days::Saturday; ++weekday) {
        const int offset = weekday - Days::Sunday;
        row.whole(DoSun + offset, dayNames[offset], p.Weekdays.*WeekdaySet::Flag(weekday));
    }
    row.text(MonthDOM, "MonthDOM", p.MonthDOM);
    row.whole(MonthWOM, "MonthWOM", p.MonthWOM);
    row.whole(MonthDOW, "MonthDOW", p.MonthDOW);
    row.digits(YearDOM, "YearDOM", p.YearDOM);
    row.whole(YearWOM, "YearWOM", p.YearWOM);
    row.whole(YearDOW, "YearDOW", p.YearDOW);
    row.whole(YearMonth, "YearMonth", p.YearMonth);
    row.whole(SDate, "SDate", p.SDate);
    row.whole(ADateStyle, "ADateStyle", p.ADateStyle);
    row.whole(ADatePreset, "ADatePreset", p.ADatePreset);
    row.whole(ADate, "ADate", p.ADate);
    row.whole(NumOccurrences, "NumOccurrences", p.NumOccurrences);
}

} // namespace

PredictionPatterns PredictionPatterns::Read(db::Database& routine, const QString& file,
                                            const std::vector<short>& eventStyles)
{
    Q_ASSERT(!eventStyles.empty() && eventStyles.size() <= 2);
    PredictionPatterns patterns;
    patterns.m_file = file;
    patterns.m_styles = eventStyles;
    const short second = eventStyles.size() > 1 ? eventStyles[1] : eventStyles[0];
    db::Query q(routine, Statement(), {int(eventStyles[0]), int(second), int(ItemStatus::Active)});
    const PredictedEvent defaults = Defaults();
    RowReader row(q, Plain);
    bool readsLastDay = false;
    try {
        while (q.next()) {
            PredictedEvent e = defaults;
            ReadRow(row, q, e);
            readsLastDay = readsLastDay || e.Pattern.kind() == RecurrencePattern::Kind::MonthlyOnDays;
            patterns.m_events.push_back(std::move(e));
        }
    } catch (...) {
        // The rows before the failing one are still walked.
        patterns.m_failure = std::current_exception();
    }
    if (readsLastDay)
        patterns.m_lastDayText = cMonthly::LastDayText();
    return patterns;
}

bool PredictionPatterns::StylesCover(const std::vector<short>& read, const std::vector<short>& asked)
{
    return std::all_of(asked.begin(), asked.end(),
                       [&](short style) { return std::find(read.begin(), read.end(), style) != read.end(); });
}

void PredictionPatterns::ThrowFailure() const
{
    if (m_failure)
        std::rethrow_exception(m_failure);
}
