/*
 * Holds the choices behind the print-journal dialog: fixed tables for intervals and enabled
 * controls, date arithmetic for the previous period, and the loading of its lists. LoadEntryRows
 * builds on LoadTopicRows, so the entry list and the topic list name topics alike.
 */
#include "journal/JournalPrintRules.h"

#include "journal/cJournal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/modFuncs.h"

#include <QHash>

namespace JournalPrintRules {

const std::vector<Interval>& Intervals()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Interval> intervals = {
        {1, "frmJournalPrint.DayPeriod", "d"},   {2, "frmJournalPrint.MonthPeriod", "m"},
        {3, "frmJournalPrint.YearPeriod", "yyyy"}, {4, "frmJournalPrint.WeekPeriod", "ww"},
        {5, "frmJournalPrint.QuarterPeriod", "q"},
    };
    return intervals;
}

RangeControls ControlsFor(int range)
{
    switch (range) {
    case JournalDate: return {false, false, false, false, true};
    case DateRange: return {true, false, false, true, true};
    case TickedEntries: return {false, true, false, true, false};
    case PreviousPeriod: return {false, false, true, true, true};
    default: return {};
    }
}

// The steps land on the next band's start: 29 goes to 30 by 1, then 30, 35 and so on to 60, then
// 60, 75, 90, 105, 120.
int CountStep(int count)
{
    if (count >= 1 && count <= 29)
        return 1;
    if (count >= 30 && count <= 59)
        return 5;
    if (count >= 60 && count <= 119)
        return 15;
    return 30;
}

// The unit must be one of the Unit texts in Intervals(). A count of 2 goes back 14 days for "ww"
// and 6 months for "q".
DayNumber PeriodStart(DayNumber today, int count, const QString& unit)
{
    if (unit == QLatin1String("d"))
        return today - count;
    if (unit == QLatin1String("ww"))
        return today - 7 * count;
    if (unit == QLatin1String("m"))
        return Days::AddMonths(today, -count);
    if (unit == QLatin1String("q"))
        return Days::AddMonths(today, -3 * count);
    if (unit == QLatin1String("yyyy"))
        return Days::AddYears(today, -count);
    // Stops a build with assertions on; otherwise the range starts today.
    Q_ASSERT_X(false, "PeriodStart", "an interval unit the list does not hold");
    return today;
}

std::vector<EntryRow> LoadEntryRows(db::Database& routine, const QString& topicText, const QString& defaultTopic)
{
    // A topic whose row has gone is named by the empty text.
    QHash<qint32, QString> names;
    for (const TopicRow& topic : LoadTopicRows(routine, defaultTopic))
        names.insert(topic.Id, topic.Name);
    // Trimming and then adding one space gives the same label whether or not the stored text ends
    // in a space.
    const QString label = topicText.trimmed() + QLatin1Char(' ');
    std::vector<EntryRow> rows;
    // The names are already in the hash, so labelling an entry needs no query of its own.
    cJournal::ReadRange(routine, JournalRange::Everything(), cJournal::Texts::Without, [&](const cJournal& entry) {
        rows.push_back({entry.Id, modFuncs::FormatShortDate(entry.EntryDate) + QStringLiteral(" - ") + label
                                      + names.value(entry.JournalTopicId)});
    });
    return rows;
}

std::vector<TopicRow> LoadTopicRows(db::Database& routine, const QString& defaultTopic)
{
    // The user's own journal has no row in the table, so it is put in by hand, ahead of the rows
    // read.
    std::vector<TopicRow> rows{{0, defaultTopic}};
    db::Query q(routine, QStringLiteral("SELECT Id, Topic FROM JournalTopics ORDER BY Id"));
    const int id = q.column(QStringLiteral("Id")), topic = q.column(QStringLiteral("Topic"));
    while (q.next())
        rows.push_back({q.toInt(id), q.text(topic)});
    return rows;
}

} // namespace JournalPrintRules
