#include "engine/PredictionPatternReader.h"

#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"

#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The number columns, in the order they are selected, with the names the
// row maps report a failure under.
enum Number {
    EventStyle, ParentId, ParentType, PriorityId, ItemColor,
    STime, Duration, PerformanceTrack, RecStyle, RecSubStyle, Every,
    DoSun, DoMon, DoTue, DoWed, DoThu, DoFri, DoSat,
    MonthWOM, MonthDOW, YearWOM, YearDOW, YearMonth,
    SDate, ADateStyle, ADatePreset, ADate, NumOccurrences,
    NumberCount
};

struct NumberColumn {
    const char* column;  // as selected
    const char* name;    // as the row map names it
};

constexpr NumberColumn kNumbers[NumberCount] = {
    {"e.EventStyle", "EventStyle"}, {"e.ParentId", "ParentId"}, {"e.ParentType", "ParentType"},
    {"e.PriorityId", "PriorityId"}, {"e.ItemColor", "ItemColor"}, {"r.STime", "STime"},
    {"r.Duration", "Duration"}, {"r.PerformanceTrack", "PerformanceTrack"}, {"r.RecStyle", "RecStyle"},
    {"r.RecSubStyle", "RecSubStyle"}, {"r.Every", "Every"}, {"r.DoSun", "DoSun"},
    {"r.DoMon", "DoMon"}, {"r.DoTue", "DoTue"}, {"r.DoWed", "DoWed"},
    {"r.DoThu", "DoThu"}, {"r.DoFri", "DoFri"}, {"r.DoSat", "DoSat"},
    {"r.MonthWOM", "MonthWOM"}, {"r.MonthDOW", "MonthDOW"}, {"r.YearWOM", "YearWOM"},
    {"r.YearDOW", "YearDOW"}, {"r.YearMonth", "YearMonth"}, {"r.SDate", "SDate"},
    {"r.ADateStyle", "ADateStyle"}, {"r.ADatePreset", "ADatePreset"}, {"r.ADate", "ADate"},
    {"r.NumOccurrences", "NumOccurrences"},
};

// The other columns, before the numbers.
enum Column { EventId, RecurrenceId, MonthDOM, YearDOM, FirstNumber };

int columnOf(Number n) { return FirstNumber + int(n); }

// Each event with its Recurrences rows in the order of their Ids, the first
// of them the row a load by EventId takes; the join leaves out an event
// without one. Driven by the recurrences along their EventId index, so the
// cost follows the recurring events, not every task and appointment, and
// the rows come in the order of the events without a sort; for some events
// only, by their Ids given as one list, along the same index. The columns
// come as stored: what a Null keeps and how a text in a number column reads
// is decided per value as it is read, which costs less than asking the
// engine to test every column of every row. Always two styles, so that one
// text serves every run from the connection's statement cache.
const QString& Statement(bool someEvents)
{
    static const std::array<QString, 2> sql = [] {
        QStringList numbers;
        for (const NumberColumn& n : kNumbers)
            numbers << QLatin1String(n.column);
        const QString select = QStringLiteral("SELECT r.EventId, r.Id, r.MonthDOM, r.YearDOM, %1 ")
                                   .arg(numbers.join(QStringLiteral(", ")));
        const QString rows = QStringLiteral("JOIN Events e ON e.Id = r.EventId "
                                            "WHERE e.EventStyle IN (?, ?) AND e.Status = ? AND e.IsArchived = 0 "
                                            "AND e.IsRecurrence <> 0 ORDER BY r.EventId, r.Id");
        return std::array<QString, 2>{select + QStringLiteral("FROM Recurrences r ") + rows,
                                      select + QStringLiteral("FROM json_each(?) j JOIN Recurrences r "
                                                              "ON r.EventId = j.value ")
                                          + rows};
    }();
    return sql[someEvents ? 1 : 0];
}

// The texts of the events asked, by their Ids given as one list.
const QString& TextStatement()
{
    static const QString sql = QStringLiteral("SELECT Id, Event, Notes FROM Events "
                                              "WHERE Id IN (SELECT value FROM json_each(?)) ORDER BY Id");
    return sql;
}

// Reads columns of the current row by the row maps' rules: a Null keeps
// the member's value, a number is rounded to the member and refused when it
// cannot hold it (6), a text in a number column goes through the maps' own
// conversion (13 for what is not a number). Texts always take the
// conversion, and are read only where they are used.
class RowReader {
public:
    explicit RowReader(const db::Query& q) : m_q(q) {}

    template <class T>
    void whole(Number n, T& member) const
    {
        const int col = columnOf(n);
        switch (m_q.storedAt(col)) {
        case db::Query::Stored::Null: return;
        case db::Query::Stored::Whole: {
            const qint64 v = m_q.toInt64(col);
            if constexpr (std::is_same_v<T, bool>) {
                member = v != 0;
                return;
            } else if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) {
                member = T(v);
                return;
            }
            break;
        }
        case db::Query::Stored::Fraction: {
            // As the maps convert a number: through a double, rounded.
            const double v = m_q.toDouble(col);
            if constexpr (std::is_same_v<T, bool>) {
                member = v != 0;
                return;
            } else {
                const double whole = std::round(v);
                if (whole >= std::numeric_limits<T>::min() && whole <= std::numeric_limits<T>::max()) {
                    member = T(whole);
                    return;
                }
            }
            break;
        }
        default: break;
        }
        converted(col, kNumbers[n].name, member);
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

void ReadRow(const RowReader& row, const db::Query& q, PredictedEvent& e)
{
    e.Id = int(q.toInt64(EventId));
    e.RecurrenceId = int(q.toInt64(RecurrenceId));
    row.whole(EventStyle, e.EventStyle);
    row.whole(ParentId, e.ParentId);
    row.whole(ParentType, e.ParentType);
    row.whole(PriorityId, e.PriorityId);
    row.whole(ItemColor, e.ItemColor);
    row.whole(STime, e.STime);
    row.whole(Duration, e.Duration);
    row.whole(PerformanceTrack, e.PerformanceTrack);
    RecurrencePattern& p = e.Pattern;
    row.whole(RecStyle, p.RecStyle);
    row.whole(RecSubStyle, p.RecSubStyle);
    row.whole(Every, p.Every);
    for (int weekday = Days::Sunday; weekday <= Days::Saturday; ++weekday)
        row.whole(Number(DoSun + weekday - Days::Sunday), p.Weekdays.*WeekdaySet::Flag(weekday));
    // The schedule only where the walk reads it: a text column refuses no value.
    if (p.kind() == RecurrencePattern::Kind::MonthlyOnDays)
        row.text(MonthDOM, "MonthDOM", p.MonthDOM);
    row.whole(MonthWOM, p.MonthWOM);
    row.whole(MonthDOW, p.MonthDOW);
    row.digits(YearDOM, "YearDOM", p.YearDOM);
    row.whole(YearWOM, p.YearWOM);
    row.whole(YearDOW, p.YearDOW);
    row.whole(YearMonth, p.YearMonth);
    row.whole(SDate, p.SDate);
    row.whole(ADateStyle, p.ADateStyle);
    row.whole(ADatePreset, p.ADatePreset);
    row.whole(ADate, p.ADate);
    row.whole(NumOccurrences, p.NumOccurrences);
}

QVariantList Parameters(const std::vector<short>& eventStyles)
{
    return {int(eventStyles.front()), int(eventStyles.size() > 1 ? eventStyles[1] : eventStyles.front()),
            int(ItemStatus::Active)};
}

template <class Id>
QString IdList(const std::vector<Id>& ids)
{
    QString list;
    list.reserve(int(ids.size()) * 7 + 2);
    list += QLatin1Char('[');
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            list += QLatin1Char(',');
        list += QString::number(ids[i]);
    }
    list += QLatin1Char(']');
    return list;
}

} // namespace

struct PredictionPatternReader::Row {
    Row(db::Database& routine, const std::vector<short>& eventStyles)
        : defaults(Defaults())
        , q(routine, Statement(false), Parameters(eventStyles))
        , reader(q)
    {
    }
    Row(db::Database& routine, const std::vector<short>& eventStyles, const std::vector<qint64>& eventIds)
        : defaults(Defaults())
        , q(routine, Statement(true), QVariantList{IdList(eventIds)} + Parameters(eventStyles))
        , reader(q)
    {
    }

    PredictedEvent defaults;
    db::Query q;
    RowReader reader;
};

PredictionPatternReader::PredictionPatternReader(db::Database& routine, const std::vector<short>& eventStyles)
{
    Q_ASSERT(!eventStyles.empty() && eventStyles.size() <= 2);
    m_row = std::make_unique<Row>(routine, eventStyles);
}

PredictionPatternReader::PredictionPatternReader(db::Database& routine, const std::vector<short>& eventStyles,
                                                 const std::vector<qint64>& ascendingEventIds)
{
    Q_ASSERT(!eventStyles.empty() && eventStyles.size() <= 2);
    Q_ASSERT(std::is_sorted(ascendingEventIds.begin(), ascendingEventIds.end()));
    m_row = std::make_unique<Row>(routine, eventStyles, ascendingEventIds);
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
    event = m_row->defaults;
    ReadRow(m_row->reader, m_row->q, event);
    return true;
}

struct PredictionPatternReader::Texts::Rows {
    Rows(db::Database& routine, const std::vector<int>& ids)
        : q(routine, TextStatement(), {IdList(ids)})
        , reader(q)
    {
    }

    db::Query q;
    RowReader reader;
    bool onRow = false;
    bool atEnd = false;
};

PredictionPatternReader::Texts::Texts(db::Database& routine, const std::vector<int>& ascendingIds)
    : m_rows(std::make_unique<Rows>(routine, ascendingIds))
{
    Q_ASSERT(std::is_sorted(ascendingIds.begin(), ascendingIds.end()));
}

PredictionPatternReader::Texts::~Texts() = default;

void PredictionPatternReader::Texts::ReadInto(PredictedEvent& event)
{
    Rows& rows = *m_rows;
    // The rows come in the order of the Ids, as the events are asked.
    while (!rows.atEnd && (!rows.onRow || rows.q.toInt64(0) < event.Id)) {
        rows.onRow = rows.q.next();
        rows.atEnd = !rows.onRow;
    }
    // An event removed since its pattern was read keeps the texts it has.
    if (!rows.onRow || rows.q.toInt64(0) != event.Id)
        return;
    rows.reader.text(1, "Event", event.Contents);
    rows.reader.text(2, "Notes", event.Notes);
}
