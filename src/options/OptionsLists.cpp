/*
 * Keeps the choices of the preferences lists as fixed tables and turns their entries into display
 * text. Each table is a function's own static, built at the first call and handed out by
 * reference, so the reference stays good while the program runs. A start-up window's code selects
 * its contents through StartUpContents, while scratch pad pages are read from the routine file by
 * ScratchPadPages. TextOf gives the text of an entry from any of the tables.
 */
#include "options/OptionsLists.h"

#include "items/TimeSlot.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cTranslator.h"

namespace OptionsLists {

// The codes here are the ones StartUpContents switches on, so a new window needs an enum value, an
// entry here and, if its contents are fixed, a case there.
const std::vector<OptionsListEntry>& StartUpWindows()
{
    static const std::vector<OptionsListEntry> entries = {
        {"frmOptions.StartUpWindowCalendar", Calendar, false},
        {"frmOptions.StartUpWindowReport", Report, false},
        {"frmOptions.StartUpWindowJournal", Journal, false},
        {"frmOptions.StartUpWindowListView", ListView, false},
        {"frmOptions.StartUpWindowScratchPad", ScratchPad, false},
    };
    return entries;
}

// Separators take up places in these lists, so a row's position is not its code:
// SuccessCreedReport has code 8 but stands at index 9, and frmListView.ComboCreed has code 6 at
// index 7. A selection has to be matched by Code, and separators left out of the search, as they
// all share -1.
const std::vector<OptionsListEntry>& StartUpContents(qint32 startUpWindow)
{
    static const std::vector<OptionsListEntry> calendar = {
        {"frmOptions.StartUpWindowCalendarDayView", 1, false},
        {"frmOptions.StartUpWindowCalendarColumnView", 2, false},
        {"frmOptions.StartUpWindowCalendarWeekView", 3, false},
    };
    // The daily-review session (15) and one item's report (17) need an
    // item or a session to start from, so they are never a start-up choice.
    static const std::vector<OptionsListEntry> reports = {
        {"ObjectiveReport", 1, true},
        {"ObjectiveSupportReport", 2, true},
        {"RoutineOutlineReport", 3, true},
        {"____", -1, false},
        {"GoalTimeLineReport", 4, true},
        {"GoalNoticesReport", 5, true},
        {"InsufficientSupportReport", 6, true},
        {"AchievementReport", 7, true},
        {"____", -1, false},
        {"SuccessCreedReport", 8, true},
        {"SuccessQuestionReport", 9, true},
        {"SuccessStimulantReport", 10, true},
        {"____", -1, false},
        {"PerformanceReport", 11, true},
        {"LoginHistoryReport", 12, true},
        {"____", -1, false},
        {"SuccessIndicatorsGraph", 13, true},
        {"SuccessIndicatorsHistoryGraph", 14, true},
        {"____", -1, false},
        {"MotivatingImageReport", 16, true},
    };
    static const std::vector<OptionsListEntry> journal = {
        {"frmOptions.StartUpWindowJournalDefault", 1, false},
    };
    // The upcoming items (10) are not a kind the list view starts on.
    static const std::vector<OptionsListEntry> listView = {
        {"frmListView.ComboAll", 1, false},
        {"----", -1, false},
        {"frmListView.ComboObjective", 2, true},
        {"frmListView.ComboGoal", 3, true},
        {"frmListView.ComboTask", 4, true},
        {"frmListView.ComboAppointment", 5, true},
        {"----", -1, false},
        {"frmListView.ComboCreed", 6, true},
        {"frmListView.ComboQuestion", 7, true},
        {"frmListView.ComboStimulant", 8, true},
        {"----", -1, false},
        {"frmListView.ComboPastDue", 9, true},
    };
    // An empty list that outlives the call, so the default case can return a reference like the
    // others.
    static const std::vector<OptionsListEntry> none;
    // ScratchPad (5) has no case and takes the default, as does an unset code of 0.
    switch (startUpWindow) {
    case Calendar: return calendar;
    case Report: return reports;
    case Journal: return journal;
    case ListView: return listView;
    default: return none;
    }
}

// An entry inserted in the middle would break the match between position and code; a new time
// frame goes at the end, with the next code, 16.
const std::vector<OptionsListEntry>& TimeFrames()
{
    static const std::vector<OptionsListEntry> entries = {
        {"frmReport.ReportTimeFrameNone", 0, false},
        {"frmReport.ReportTimeFrameAll", 1, false},
        {"frmReport.ReportTimeFrameToday", 2, false},
        {"frmReport.ReportTimeFrameYesterday", 3, false},
        {"frmReport.ReportTimeFrameThisWeek", 4, false},
        {"frmReport.ReportTimeFrameLastWeek", 5, false},
        {"frmReport.ReportTimeFrameThisMonth", 6, false},
        {"frmReport.ReportTimeFrameLastMonth", 7, false},
        {"frmReport.ReportTimeFrameThisYear", 8, false},
        {"frmReport.ReportTimeFrameLastYear", 9, false},
        {"frmReport.ReportTimeFramePast7Days", 10, false},
        {"frmReport.ReportTimeFramePast30Days", 11, false},
        {"frmReport.ReportTimeFramePast90Days", 12, false},
        {"frmReport.ReportTimeFramePast180Days", 13, false},
        {"frmReport.ReportTimeFramePast365Days", 14, false},
        {"frmReport.ReportTimeFrameCustom", 15, false},
    };
    return entries;
}

// Positions and codes differ here: index 0 holds code 2 and index 1 holds code 3.
const std::vector<OptionsListEntry>& TimeUnits()
{
    static const std::vector<OptionsListEntry> entries = {
        {"frmReport.CalendarTimeUnits15", 2, false},
        {"frmReport.CalendarTimeUnits30", 3, false},
    };
    return entries;
}

// No fixed offset leads from position to code: index 0 holds code 1, index 4 holds code 8 and
// index 5 holds code 5. Look entries up by Code.
const std::vector<OptionsListEntry>& DateFormats()
{
    static const std::vector<OptionsListEntry> entries = {
        {"DateFormat.Mdyy", 1, false},       {"DateFormat.Mdyyyy", 2, false},
        {"DateFormat.MMddyy", 3, false},     {"DateFormat.MMddyyyy", 4, false},
        {"DateFormat.ddMMyyyy", 8, false},   {"DateFormat.yyMMdd", 5, false},
        {"DateFormat.yyyy_MM_dd", 6, false}, {"DateFormat.dd_MMM_yy", 7, false},
    };
    return entries;
}

// The entries stand two to a line and are read left to right, so code 3 is the second on the
// second line. Keep that order when adding one.
const std::vector<OptionsListEntry>& ReportAreas()
{
    static const std::vector<OptionsListEntry> entries = {
        {"frmReport.ReportAreaNone", 0, false},      {"frmReport.ReportAreaTitle", 1, false},
        {"frmReport.ReportAreaHeader", 2, false},    {"frmReport.ReportAreaHeaderData", 3, false},
        {"frmReport.ReportAreaGoal", 4, false},      {"frmReport.ReportAreaDate", 5, false},
        {"frmReport.ReportAreaDateData", 6, false},  {"frmReport.ReportAreaMisc", 7, false},
        {"frmReport.ReportAreaMiscData", 8, false},  {"frmReport.ReportAreaMemo", 9, false},
        {"frmReport.ReportAreaMemoData", 10, false},
    };
    return entries;
}

// The fine styles carry the code of their plain counterpart plus 10: Dash is 2 and FineDash 12.
// BorderStyleNone has no fine form, so the codes jump from 5 to 11, and index 6 holds code 11.
const std::vector<OptionsListEntry>& BorderStyles()
{
    static const std::vector<OptionsListEntry> entries = {
        {"frmReport.BorderStyleNone", 0, false},
        {"frmReport.BorderStyleSolid", 1, false},
        {"frmReport.BorderStyleDash", 2, false},
        {"frmReport.BorderStyleDot", 3, false},
        {"frmReport.BorderStyleDashDot", 4, false},
        {"frmReport.BorderStyleDashDotDot", 5, false},
        {"frmReport.BorderStyleFineSolid", 11, false},
        {"frmReport.BorderStyleFineDash", 12, false},
        {"frmReport.BorderStyleFineDot", 13, false},
        {"frmReport.BorderStyleFineDashDot", 14, false},
        {"frmReport.BorderStyleFineDashDotDot", 15, false},
    };
    return entries;
}

// Separators are answered before any lookup, because their Key is the text itself and not a key
// the translator is asked for. Key is read as Latin-1, so it should hold no characters outside
// that set.
QString TextOf(const OptionsListEntry& entry, cTranslator& translator)
{
    const QString key = QString::fromLatin1(entry.Key);
    if (entry.IsSeparator())
        return key;
    return entry.Translated ? translator.GetTranslatedContents(key) : translator.GetContents(key);
}

std::vector<ScratchPage> ScratchPadPages(const QString& routineFile)
{
    std::vector<ScratchPage> pages;
    db::Database d = db::Database::open(routineFile);
    db::Query q(d, QStringLiteral("SELECT Id, Title FROM ScratchPad ORDER BY Id"));
    const int id = q.column(QStringLiteral("Id"));
    const int title = q.column(QStringLiteral("Title"));
    // Rows with a null Title are skipped, so a page's position in the result may differ from its
    // place in the table; Id is what identifies it.
    while (q.next())
        if (!q.isNull(title))
            pages.push_back({q.toInt(id), q.text(title)});
    return pages;
}

// Times that fall in the same slot give the same index, so passing the result to GetTimeMinutes
// gives the start of the slot and not necessarily the time that went in.
short GetTimeIndex(short minutes)
{
    return short(TimeSlot::FromMinutes(minutes));
}

short GetTimeMinutes(short slot)
{
    return TimeSlot::ToMinutes(slot);
}

} // namespace OptionsLists
