#include "engine/PredictionPatternReader.h"

#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"

#include <QtGlobal>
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

// Each event with its Recurrences rows in the order of their Ids, the first
// of them the row a load by EventId takes; the join leaves out an event
// without one. Driven by the recurrences along their EventId index, so the
// cost follows the recurring events, not every task and appointment, and
// the rows come in the order of the events without a sort. Always two
// styles, so that one text serves every run from the connection's
// statement cache.
const QString& Statement()
{
    static const QString sql = QStringLiteral(
        "SELECT r.EventId, e.EventStyle, e.ParentId, e.ParentType, e.PriorityId, e.ItemColor, e.Event, e.Notes, "
        "r.Id, r.STime, r.Duration, r.PerformanceTrack, r.RecStyle, r.RecSubStyle, r.Every, "
        "r.DoSun, r.DoMon, r.DoTue, r.DoWed, r.DoThu, r.DoFri, r.DoSat, "
        "r.MonthDOM, r.MonthWOM, r.MonthDOW, r.YearDOM, r.YearWOM, r.YearDOW, r.YearMonth, "
        "r.SDate, r.ADateStyle, r.ADatePreset, r.ADate, r.NumOccurrences, "
        "(e.EventStyle IS CAST(e.EventStyle AS INTEGER) AND e.ParentId IS CAST(e.ParentId AS INTEGER) AND "
        "e.ParentType IS CAST(e.ParentType AS INTEGER) AND e.PriorityId IS CAST(e.PriorityId AS INTEGER) AND "
        "e.ItemColor IS CAST(e.ItemColor AS INTEGER) AND r.STime IS CAST(r.STime AS INTEGER) AND "
        "r.Duration IS CAST(r.Duration AS INTEGER) AND "
        "r.PerformanceTrack IS CAST(r.PerformanceTrack AS INTEGER) AND "
        "r.RecStyle IS CAST(r.RecStyle AS INTEGER) AND r.RecSubStyle IS CAST(r.RecSubStyle AS INTEGER) AND "
        "r.Every IS CAST(r.Every AS INTEGER) AND r.DoSun IS CAST(r.DoSun AS INTEGER) AND "
        "r.DoMon IS CAST(r.DoMon AS INTEGER) AND r.DoTue IS CAST(r.DoTue AS INTEGER) AND "
        "r.DoWed IS CAST(r.DoWed AS INTEGER) AND r.DoThu IS CAST(r.DoThu AS INTEGER) AND "
        "r.DoFri IS CAST(r.DoFri AS INTEGER) AND r.DoSat IS CAST(r.DoSat AS INTEGER) AND "
        "r.MonthWOM IS CAST(r.MonthWOM AS INTEGER) AND r.MonthDOW IS CAST(r.MonthDOW AS INTEGER) AND "
        "r.YearWOM IS CAST(r.YearWOM AS INTEGER) AND r.YearDOW IS CAST(r.YearDOW AS INTEGER) AND "
        "r.YearMonth IS CAST(r.YearMonth AS INTEGER) AND r.SDate IS CAST(r.SDate AS INTEGER) AND "
        "r.ADateStyle IS CAST(r.ADateStyle AS INTEGER) AND r.ADatePreset IS CAST(r.ADatePreset AS INTEGER) AND "
        "r.ADate IS CAST(r.ADate AS INTEGER) AND r.NumOccurrences IS CAST(r.NumOccurrences AS INTEGER)) "
        "FROM Recurrences r JOIN Events e ON e.Id = r.EventId "
        "WHERE e.EventStyle IN (?, ?) AND e.Status = ? AND e.IsArchived = 0 AND e.IsRecurrence <> 0 "
        "ORDER BY r.EventId, r.Id");
    return sql;
}

// Reads columns of the current row by the row maps' rules: a Null keeps
// the member's value, a whole number the member holds is taken as it
// stands, and anything else goes through the maps' own conversion (13 for
// what is not a number, 6 for what the member cannot hold). The statement
// says whether every number column of the row holds a whole number or Null
// (the usual row: a column equals its own value cast to an integer, which a
// fraction or a text does not); only a row where one does not takes the
// general conversion for its number columns. Texts always take it, and are
// read only where they are used.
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

    // A whole number held as its digits in a text column: up to four
    // plain digits (as the engine gives the text of what it holds) are the
    // number, anything else takes the conversion.
    template <class T>
    void digits(int col, const char* name, T& member) const
    {
        if (m_q.isNull(col))
            return;
        const QString text = m_q.text(col);
        if (!text.isEmpty() && text.size() <= 4) {
            int value = 0;
            bool plainDigits = true;
            for (const QChar c : text) {
                plainDigits = plainDigits && c.unicode() >= u'0' && c.unicode() <= u'9';
                value = value * 10 + (c.unicode() - u'0');
            }
            if (plainDigits) {
                member = T(value);
                return;
            }
        }
        converted(col, name, member);
    }

    void text(int col, const char* name, QString& member) const
    {
        if (m_q.isNull(col))
            return;
        member =
            db::detail::fromStored(db::MemberType::Text, false, m_q.value(col), QString::fromLatin1(name)).toString();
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
    e.Id = int(q.toInt64(EventId));
    row.whole(EventStyle, "EventStyle", e.EventStyle);
    row.whole(ParentId, "ParentId", e.ParentId);
    row.whole(ParentType, "ParentType", e.ParentType);
    row.whole(PriorityId, "PriorityId", e.PriorityId);
    row.whole(ItemColor, "ItemColor", e.ItemColor);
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
    // The schedule only where the walk reads it: a text column refuses no value.
    if (p.kind() == RecurrencePattern::Kind::MonthlyOnDays)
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

struct PredictionPatternReader::Row {
    Row(db::Database& routine, const std::vector<short>& eventStyles)
        : q(routine, Statement(),
            {int(eventStyles.front()), int(eventStyles.size() > 1 ? eventStyles[1] : eventStyles.front()),
             int(ItemStatus::Active)})
        , reader(q, Plain)
        , defaults(Defaults())
    {
    }

    db::Query q;
    RowReader reader;
    PredictedEvent defaults;
};

PredictionPatternReader::PredictionPatternReader(db::Database& routine, const std::vector<short>& eventStyles)
{
    Q_ASSERT(!eventStyles.empty() && eventStyles.size() <= 2);
    m_row = std::make_unique<Row>(routine, eventStyles);
}

PredictionPatternReader::~PredictionPatternReader() = default;

bool PredictionPatternReader::Next(PredictedEvent& event)
{
    // An event's later recurrences are not its pattern, and are not read.
    do {
        if (!m_row->q.next())
            return false;
    } while (m_row->q.toInt64(EventId) == m_lastEventId);
    m_lastEventId = m_row->q.toInt64(EventId);
    m_row->reader.next();
    event = m_row->defaults;
    ReadRow(m_row->reader, m_row->q, event);
    return true;
}

void PredictionPatternReader::ReadTexts(PredictedEvent& event)
{
    m_row->reader.text(Contents, "Event", event.Contents);
    m_row->reader.text(Notes, "Notes", event.Notes);
}
