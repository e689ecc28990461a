#pragma once
// The print-journal dialog's rules without the screen: the ranges it offers,
// the controls each range enables, the count's step, the start of a range of
// previous days, weeks, months, quarters or years, and the rows of its list
// of all entries.

#include "services/DayNumber.h"

#include <QString>
#include <vector>

namespace db {
class Database;
}

namespace JournalPrintRules {

// JournalPrintRange: what a print takes.
enum JournalPrintRange : int { JournalDate = 0, DateRange = 1, TickedEntries = 2, PreviousPeriod = 3 };

// The interval list's entries: code, text key and unit of date arithmetic.
struct Interval {
    int Code;
    const char* Key;
    const char* Unit;
};
// Day, month, year, week, quarter, in the order the list is filled.
const std::vector<Interval>& Intervals();

// The controls a range option enables. The topic box and list stay enabled
// for every range but the ticked entries, whose topic choice still applies.
struct RangeControls {
    bool Dates = false;
    bool Entries = false;
    bool Count = false;
    bool Separate = false;
    bool Topics = false;
};
RangeControls ControlsFor(int range);

// The count box's step for a count: 1 up to 29, 5 up to 59, 15 up to 119
// and 30 otherwise (0 and below included).
int CountStep(int count);

// The first day of the previous `count` units before today: "d" days,
// "ww" weeks, "m" months, "q" quarters, "yyyy" years. Months keep the day
// of the month and fall back to a shorter month's last day; a negative
// count moves forward. An unknown unit gives today.
DayNumber PeriodStart(DayNumber today, int count, const QString& unit);

// A row of the list of all entries: the entry's Id and its text,
// "mmm. dd, yyyy - " with "Topic:" and the topic's name.
struct EntryRow {
    qint32 Id = 0;
    QString Text;
};
// Every entry of the file in date order, topics named from one read
// joined to it; topicText is the strings database's "Topic:", defaultTopic
// the user's own journal's name.
std::vector<EntryRow> LoadEntryRows(db::Database& routine, const QString& topicText, const QString& defaultTopic);

// The topic list: the user's own journal (0) first, then the topics in Id
// order; the list sorts them by name on screen.
struct TopicRow {
    qint32 Id = 0;
    QString Name;
};
std::vector<TopicRow> LoadTopicRows(db::Database& routine, const QString& defaultTopic);

} // namespace JournalPrintRules
