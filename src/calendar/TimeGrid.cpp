// The time grid's store and its lanes (TimeGrid.h).

#include "calendar/TimeGrid.h"

#include <QtGlobal>

#include <algorithm>

int TimeGridSettings::ShownStart() const
{
    return ShownRange(FirstTime, LastTime, RowMinutes()).first;
}

int TimeGridSettings::ShownEnd() const
{
    return ShownRange(FirstTime, LastTime, RowMinutes()).second;
}

// Widens the range to whole rows, the start down and the end up. With 30-minute rows, 485 to 1025
// becomes 480 to 1050: 485 / 30 is 16, and (1025 + 29) / 30 is 35. Times are minutes of the day.
std::pair<int, int> TimeGridSettings::ShownRange(int first, int last, int rowMinutes)
{
    constexpr int day = 1440;
    first = std::clamp(first, 0, day);
    // Clamping comes before the comparison, so a range wholly past the day, such as 1500 to 1600,
    // becomes 1440 to 1440 and shows the whole day.
    last = std::clamp(last, 0, day);
    // A new routine stores 0 and 0: the whole day.
    if (last <= first)
        return {0, day};
    Q_ASSERT(rowMinutes > 0);
    const int start = first / rowMinutes * rowMinutes;
    // The limit matters where the row length does not divide the day: with 50-minute rows an end
    // of 1440 would round up to 1450.
    const int end = std::min(day, (last + rowMinutes - 1) / rowMinutes * rowMinutes);
    return {start, end};
}

TimeGrid::TimeGrid(TimeGridMode mode)
    : m_mode(mode)
    , m_dayCount(mode == TimeGridMode::Days ? 7 : 1)
{
}

// Answers the new item's index, counted from 1, which Item and PutItemInColumn take.
int TimeGrid::AddItem(int start, int end, DayNumber date, const QString& text, const QString& key)
{
    TimeGridItem item;
    item.Start = start;
    item.End = end;
    item.Date = date;
    item.Text = text;
    item.Key = key;
    m_items.push_back(std::move(item));
    return int(m_items.size());
}

void TimeGrid::RemoveAllItems()
{
    m_items.clear();
}

void TimeGrid::RemoveLastItem()
{
    if (!m_items.empty())
        m_items.pop_back();
}

// Index 0 and any index past the end give null. The pointer leads into the store itself and must
// not be used once the item is removed.
const TimeGridItem* TimeGrid::Item(int index) const
{
    if (index < 1 || index > int(m_items.size()))
        return nullptr;
    return &m_items[size_t(index - 1)];
}

TimeGridItem* TimeGrid::Item(int index)
{
    // as_const picks the const overload; without it this method would call itself forever. Casting
    // const away is allowed because the grid is not const here.
    return const_cast<TimeGridItem*>(std::as_const(*this).Item(index));
}

void TimeGrid::AddColumn(qint32 key, const QString& caption)
{
    m_columns.push_back({key, caption});
}

// Answers a number from 1, or 0 for no such column. AddColumn does not refuse a repeated key, and
// the first column with it wins.
int TimeGrid::ColumnOfKey(qint32 key) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].Key == key)
            return int(i) + 1;
    }
    return 0;
}

const TimeGridColumn* TimeGrid::Column(int column) const
{
    if (column < 1 || column > int(m_columns.size()))
        return nullptr;
    return &m_columns[size_t(column - 1)];
}

bool TimeGrid::PutItemInColumn(int index, qint32 key)
{
    TimeGridItem* item = Item(index);
    if (!item)
        return false;
    // Stored even when no column has the key yet, so a column added later still takes the item.
    // False can therefore mean no item or no column.
    item->ColumnKey = key;
    return ColumnOfKey(key) != 0;
}

std::vector<TimeGridLane> TimeGrid::Lanes() const
{
    std::vector<TimeGridLane> lanes;
    switch (m_mode) {
    case TimeGridMode::OneDay:
        lanes.push_back({m_firstDate, std::nullopt, QString()});
        break;
    case TimeGridMode::Columns:
        for (const TimeGridColumn& column : m_columns)
            lanes.push_back({m_firstDate, column.Key, column.Caption});
        // Keeps at least one lane in this mode, so the lane 0 that LaneOf falls back to exists.
        if (lanes.empty())
            lanes.push_back({m_firstDate, std::nullopt, QString()});
        break;
    case TimeGridMode::Days:
        for (int i = 0; i < m_dayCount; ++i)
            lanes.push_back({m_firstDate + i, std::nullopt, QString()});
        break;
    }
    return lanes;
}

// Answers an index into Lanes(), from 0, so both must keep the same order. An item without a known
// column goes to the first lane.
int TimeGrid::LaneOf(const TimeGridItem& item) const
{
    switch (m_mode) {
    case TimeGridMode::OneDay:
        return 0;
    case TimeGridMode::Columns:
        if (item.ColumnKey) {
            const int column = ColumnOfKey(*item.ColumnKey);
            Q_ASSERT(column >= 0 && column <= ColumnCount());
            if (column != 0)
                return column - 1;
        }
        return 0;
    case TimeGridMode::Days: {
        const int day = item.Date - m_firstDate;
        // With a first date of 100 and 7 days, date 106 gives lane 6, while 99 and 107 give -1, no
        // lane.
        return day >= 0 && day < m_dayCount ? day : -1;
    }
    }
    return -1;
}
