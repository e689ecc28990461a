#pragma once
// What a time-grid view of the calendar holds, without a screen: its
// settings (the hours shown, prime time, the row interval, the clock style),
// its items (start and end minutes, date, text, key, three pictures, a
// colour and an objective column), its columns, its first date and its
// bands. The day view, the column view and the week view are this one grid
// in three modes; it lays each item into a lane: the one day, the column of
// its objective, or its day of the week.
//
// Item indexes count from 1 in the order added; 0 names no item. Values are
// kept as given: 1440 starts an item without a time of day, an end past 1440
// runs past midnight, and neither is clipped here. Reading an index that
// names no item gives empty values, and writing one changes nothing.

#include "services/DayNumber.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

enum class TimeGridMode {
    OneDay,   // one lane: the day view
    Columns,  // one lane per column, all on one day: the column view
    Days,     // one lane per day from the first date: the week view
};

struct TimeGridSettings {
    int FirstTime = 0;         // first time of day shown, minutes
    int LastTime = 0;          // last time of day shown; not after FirstTime shows the whole day
    int PrimeTimeStart = 480;
    int PrimeTimeEnd = 1020;
    short RowIntervalCode = 2; // the routine's CalendarTimeUnits: 3 is 30 minutes, anything else 15
    bool Hours24 = false;
    bool BusyBar = false;      // the day view's strip of booked time
    int TopTime = 0;           // the time of day scrolled to the top

    // The minutes the grid's rows cover.
    int ShownStart() const;
    int ShownEnd() const;
    int RowMinutes() const { return RowMinutesOf(RowIntervalCode); }
    static int RowMinutesOf(short code) { return code == 3 ? 30 : 15; }
    // The shown range of a first and last time: the whole day when the last
    // is not after the first, else the first rounded down and the last
    // rounded up to whole rows, within the day.
    static std::pair<int, int> ShownRange(int first, int last, int rowMinutes);
};

struct TimeGridItem {
    int Start = 0;
    int End = 0;
    DayNumber Date = 0;
    QString Text;
    QString Key;
    std::array<short, 3> Pictures{};   // 0 for none in a slot
    std::optional<qint32> Colour;      // 0x00BBGGRR
    std::optional<qint32> ColumnKey;   // the objective column, in the column view

    // An item without a time of day stands in the strip over its day.
    bool HasTimeOfDay() const { return Start < NoTimeOfDay; }
    static constexpr int NoTimeOfDay = 1440;
};

struct TimeGridColumn {
    qint32 Key = 0;
    QString Caption;
};

struct TimeGridBand {
    int Start = 0;
    int End = 0;
    DayNumber Date = 0;
    qint32 Colour = 0;
};

// A lane as it is drawn: its date, and its column in the column view.
struct TimeGridLane {
    DayNumber Date = 0;
    std::optional<qint32> ColumnKey;
    QString Caption;
};

class TimeGrid {
public:
    explicit TimeGrid(TimeGridMode mode);

    TimeGridMode Mode() const { return m_mode; }
    TimeGridSettings Settings;

    // Items.
    int AddItem(int start, int end, DayNumber date, const QString& text, const QString& key);
    void RemoveAllItems();
    // Takes the item added last away; no other item's index changes.
    void RemoveLastItem();
    int ItemCount() const { return int(m_items.size()); }
    const TimeGridItem* Item(int index) const;
    TimeGridItem* Item(int index);
    const std::vector<TimeGridItem>& Items() const { return m_items; }

    // Columns, counted from 1; the column view's.
    void RemoveAllColumns() { m_columns.clear(); }
    void AddColumn(qint32 key, const QString& caption);
    int ColumnCount() const { return int(m_columns.size()); }
    // The column holding the key, 0 when none does.
    int ColumnOfKey(qint32 key) const;
    const TimeGridColumn* Column(int column) const;
    // Puts the item into the key's column; a key without a column is kept on
    // the item all the same, and the answer says whether a column holds it.
    bool PutItemInColumn(int index, qint32 key);

    // The first date shown, and the days shown from it; the column view shows
    // its items on the first date.
    DayNumber FirstDate() const { return m_firstDate; }
    void SetFirstDate(DayNumber date) { m_firstDate = date; }
    int DayCount() const { return m_dayCount; }
    void SetDayCount(int days) { m_dayCount = days < 1 ? 1 : days; }

    // Bands shaded on a day, under the items.
    void AddBand(const TimeGridBand& band) { m_bands.push_back(band); }
    void RemoveAllBands() { m_bands.clear(); }
    const std::vector<TimeGridBand>& Bands() const { return m_bands; }

    // The lanes in order, and the lane an item stands in (-1 when it stands
    // in none: a week item dated outside the week). In the column view an
    // item without a column stands in the first lane; with no column at all
    // the grid still has one lane, so no item is lost from view.
    std::vector<TimeGridLane> Lanes() const;
    int LaneOf(const TimeGridItem& item) const;

private:
    TimeGridMode m_mode;
    std::vector<TimeGridItem> m_items;
    std::vector<TimeGridColumn> m_columns;
    std::vector<TimeGridBand> m_bands;
    DayNumber m_firstDate = 0;
    int m_dayCount = 7;
};
