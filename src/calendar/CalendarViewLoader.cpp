// The day, column and week view loaders (CalendarViewLoader.h).

#include "calendar/CalendarViewLoader.h"

#include "calendar/CalendarPredictions.h"
#include "engine/CalendarColour.h"
#include "engine/CalendarFilter.h"
#include "engine/StoredOccurrences.h"
#include "items/CalendarItemKey.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/ItemRows.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/basNBBackup.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <optional>
#include <set>
#include <vector>

namespace CalendarViewLoader {

namespace {

// SetUpViews walks this list, so a view kind missing from it would keep its old items and settings
// through a refresh.
constexpr CalendarViewKind kAllViews[] = {CalendarViewKind::Day, CalendarViewKind::Column, CalendarViewKind::Week};
// The week view's bands on its Sunday and Saturday.
constexpr qint32 kWeekendBandColour = 0x00B9FAFF;

// The stored appointments and occurrences of a range of dates, each read
// with its row: the appointments by priority, the occurrences as stored,
// with their events.
struct StoredItems {
    // Held in query order, which is the order LoadStoredItems adds them in.
    std::vector<cEvent> Appointments;
    std::vector<Occurrences::StoredOccurrence> Occurrences;
};

// Both dates are inclusive: the day and column loaders pass one date twice, the week loader passes
// a Sunday and that Sunday + 6.
StoredItems ReadStored(db::Database& routine, DayNumber first, DayNumber last)
{
    StoredItems stored;
    // Archived appointments and the rows of recurring ones are never shown;
    // the stored occurrences are, whatever their event's archive state.
    stored.Appointments = ReadItemRows<cEvent>(
        routine, QStringLiteral("e"),
        QStringLiteral("SELECT %1 FROM Events e WHERE e.EventStyle = ? AND e.IsArchived = 0 AND e.ADate >= ? "
                       "AND e.ADate <= ? AND e.IsRecurrence = 0 ORDER BY e.PriorityId, e.Id"),
        {int(ItemTypeCode::Appointment), first, last});
    // Of an occurrence's event, the views need only where it stands.
    stored.Occurrences = Occurrences::StoredIn(routine, first, last, Occurrences::StoredKind::Appointments,
                                               Occurrences::StoredDetail::Shown)
                             .ReadAll();
    return stored;
}

// A status other than the two named, an unknown number included, gets the active picture, so slot
// 1 is filled for each item added.
short StatusPicture(short status)
{
    switch (status) {
    case ItemStatus::Completed: return CalendarPicture::Completed;
    case ItemStatus::NotCompleted: return CalendarPicture::NotCompleted;
    default: return CalendarPicture::Active;
    }
}

// The column view's columns: the items go through it into the column of
// their key, and a key without a column gets one, captioned with its
// objective's title, before the item goes in. The predictions add their
// items through it too.
class ColumnPlacer : public CalendarItemTarget {
public:
    // The placer keeps references to the controls and to the column view's items, so the controls
    // must outlive it.
    ColumnPlacer(CalendarViewControls& views, QString file)
        : m_views(views)
        , m_items(views.Items(CalendarViewKind::Column))
        , m_file(std::move(file))
    {
    }

    // The key is noted beside the column itself, because SetItemColumn looks only in m_keys. A
    // column added straight through the controls would be unknown here and would be added a second
    // time for its first item.
    void AddColumn(qint32 key, const QString& caption)
    {
        m_views.AddColumn(key, caption);
        m_keys.insert(key);
    }

    int AddItem(int startMinutes, int endMinutes, DayNumber date, const QString& text, const QString& key) override
    {
        return m_items.AddItem(startMinutes, endMinutes, date, text, key);
    }
    void SetItemPicture(int index, int slot, short picture) override { m_items.SetItemPicture(index, slot, picture); }
    void SetItemColor(int index, qint32 colour) override { m_items.SetItemColor(index, colour); }
    // The column must exist before the item is put in it. For key 12 without a column, the title
    // is loaded, the column added and then the item placed; the next item with key 12 finds the
    // key in the set and costs no load.
    void SetItemColumn(int index, qint32 columnKey) override
    {
        if (!m_keys.contains(columnKey))
            AddColumn(columnKey, ObjectiveTitle(columnKey));
        m_items.SetItemColumn(index, columnKey);
    }

private:
    QString ObjectiveTitle(qint32 key) const
    {
        // An Id of 0 or less after the load means that no goal was read. The key's digits then
        // serve as the caption, so key 12 reads "12".
        const cGoal objective = LoadItem<cGoal>(ItemRef{m_file, ItemTypeCode::Objective, key});
        return objective.Id > 0 ? objective.Title : QString::number(key);
    }

    CalendarViewControls& m_views;
    CalendarItemTarget& m_items;
    QString m_file;
    // The keys that have a column, from the loader's first list as well as those added on demand.
    std::set<qint32> m_keys;
};

// What one loader does with the stored items of its dates.
struct StoredItemRun {
    CalendarItemTarget& Items;
    bool FilterTicked = false;
    bool InColumns = false;  // items go into the column of their objective
    // A reference, so that clearing it reaches the caller's flag even though the run itself is
    // passed as const.
    bool& AppAdded;
};

// The event's objective when the filter or the column asks for it: the walk
// up to it costs a load a level, so it is made once and only then.
std::optional<int> ObjectiveOf(cEvent& event, const StoredItemRun& run)
{
    // The empty answer means that nobody asked, not that the event has no objective. Shown relies
    // on this.
    if (!run.FilterTicked && !run.InColumns)
        return std::nullopt;
    return ItemHierarchy::GetObjId(event);
}

// An empty objective arises only with the filter off outside the column view, and such an item
// passes at once. In the column view an objective is present even with the filter off, and the
// filter built from the unticked flag answers for it.
bool Shown(const std::optional<int>& objective, const CalendarFilter& filter, const QString& file)
{
    return !objective || filter.ShowsObjective(*objective, file);
}

// The filter and the colour settings are built once and serve both loops. The lists are not const
// because ObjectiveOf takes the event by a plain reference.
void LoadStoredItems(StoredItems& stored, const StoredItemRun& run)
{
    const QString file = OpenRoutinePort::current().FileName();
    const CalendarFilter filter = CalendarFilter::ForViews(run.FilterTicked);
    const CalendarColourSettings colours = CalendarColourSettings::OfOpenRoutine();

    for (cEvent& event : stored.Appointments) {
        const std::optional<int> objective = ObjectiveOf(event, run);
        if (Shown(objective, filter, file)) {
            const int start = event.StartTimeMinutes();
            // The end is the start plus the duration in minutes: 540 and 30 give 540 to 570. The
            // item has to be added first, since the calls below reach it by the index AddItem
            // answers.
            const int index = run.Items.AddItem(
                start, start + event.Duration, event.ADate, event.Contents,
                CalendarItemKey::Write(CalendarItemKey::Kind::Appointment, event.Id, CalendarItemKey::Spacing::Blank));
            // ObjectiveOf answers empty only when both flags are off, so InColumns guarantees a
            // value to dereference here.
            if (run.InColumns)
                run.Items.SetItemColumn(index, *objective);
            // Slot 1 carries the status. An appointment sets no other slot; the occurrences below
            // use 2 and 3 as well.
            run.Items.SetItemPicture(index, 1, StatusPicture(event.Status));
            run.Items.SetItemColor(index, CalendarColour({CalendarItemKind::StoredEvent, event.Status, event.ADate,
                                                          event.ADatePreset, event.ItemColor},
                                                         colours));
        }
        run.AppAdded = false;
    }

    for (Occurrences::StoredOccurrence& row : stored.Occurrences) {
        const cOccurrence& occurrence = row.Occurrence;
        // An occurrence whose event is gone is passed over with the beep of
        // the event's load that finds no row.
        if (!row.EventFound)
            FeedbackPort::current().beep();
        else {
            // The event serves only to find the objective. The text, times, status and colour all
            // come from the occurrence's own row.
            const std::optional<int> objective = ObjectiveOf(row.Event, run);
            if (Shown(objective, filter, file)) {
                const int start = occurrence.StartTimeMinutes();
                const int index = run.Items.AddItem(start, start + occurrence.Duration, occurrence.ADate,
                                                    occurrence.Contents,
                                                    CalendarItemKey::Write(CalendarItemKey::Kind::StoredOccurrence,
                                                                           occurrence.Id,
                                                                           CalendarItemKey::Spacing::Blank));
                if (run.InColumns)
                    run.Items.SetItemColumn(index, *objective);
                run.Items.SetItemPicture(index, 1, StatusPicture(occurrence.Status));
                // Slot 2 is set for each stored occurrence shown and tells one marked as an
                // exception from the others.
                run.Items.SetItemPicture(index, 2,
                                         occurrence.IsException ? CalendarPicture::Exception
                                                                : CalendarPicture::Occurrence);
                // Slot 3 is touched only for a tracked occurrence; otherwise it stays as AddItem
                // left it.
                if (occurrence.PerformanceTrack)
                    run.Items.SetItemPicture(index, 3, CalendarPicture::PerformanceTracked);
                run.Items.SetItemColor(index, CalendarColour({CalendarItemKind::StoredOccurrence, occurrence.Status,
                                                              occurrence.ADate, 0, occurrence.ItemColor},
                                                             colours));
            }
        }
        run.AppAdded = false;
    }
}

struct TitleForm {
    // The translator's key for the view's name.
    const char* Key;
    const char* Pattern;  // Qt's date pattern
};

// Day leaves the switch for the final return, which also catches a value outside the enumeration.
// The day title spells the month in full and the others shorten it: "September 03" against "Sep
// 03" in English.
TitleForm TitleFormOf(CalendarViewKind view)
{
    switch (view) {
    case CalendarViewKind::Column: return {"frmCal.ColumnView", "dddd, MMM dd, yyyy"};
    case CalendarViewKind::Week: return {"frmCal.WeekView", "dddd, MMM dd, yyyy"};
    case CalendarViewKind::Day: break;
    }
    return {"frmCal.DayView", "dddd, MMMM dd, yyyy"};
}

// Read from the program state at each call, with nothing cached here. The day and column loaders
// therefore take the date into a local for their later steps.
DayNumber CalendarDate() { return ProgramState::current().CalendarCurrentDate; }
DayNumber Today() { return ProgramState::current().TodayDate; }

} // namespace

// A start of 480 gives 465; starts of 15 and 10 both give 0, so the result does not go negative
// for an early start.
int TopTime(int primeTimeStart)
{
    return primeTimeStart > 15 ? primeTimeStart - 15 : 0;
}

// The bracket is the number of days since Sunday: 3 for a Wednesday, so the date goes back by 3,
// and 0 for a Sunday, which is its own week start.
DayNumber WeekStart(DayNumber date)
{
    return date - (Days::Weekday(date) - Days::Sunday);
}

QString Title(CalendarViewKind view, DayNumber date)
{
    const TitleForm form = TitleFormOf(view);
    cTranslator t;
    return t.GetContents(QLatin1String(form.Key)) + QStringLiteral(" - ")
        + modFuncs::FormatShortDate(date, QLatin1String(form.Pattern));
}

// This must run before a loader adds columns, bands or items, as it would take items and columns
// away again. After one loader has run, the other two views stay empty until their own loaders
// fill them.
void SetUpViews(CalendarViewControls& views, CalendarViewKind titleOf)
{
    views.SetTitle(Title(titleOf, CalendarDate()));
    const RoutinePreferences& p = OpenRoutinePreferences();
    // Worked out once, so the three views open at the same time of day.
    const int top = TopTime(p.CalendarPrimeTimeStart);
    for (const CalendarViewKind view : kAllViews) {
        views.RemoveAllItems(view);
        if (view == CalendarViewKind::Column)
            views.RemoveAllColumns();
        TimeGridSettings settings;
        settings.FirstTime = p.CalendarTimeStart;
        settings.LastTime = p.CalendarTimeEnd;
        settings.PrimeTimeStart = p.CalendarPrimeTimeStart;
        settings.PrimeTimeEnd = p.CalendarPrimeTimeEnd;
        settings.RowIntervalCode = short(p.CalendarTimeUnits);
        // The busy bar needs both the day view and the preference; the column and week views get
        // false whatever the preference says.
        settings.BusyBar = view == CalendarViewKind::Day && p.CalendarShowBusyBar;
        settings.Hours24 = p.Calendar24Hour;
        settings.TopTime = top;
        views.SetSettings(view, settings);
    }
}

void LoadDayViewAppointments(CalendarViewControls& views, bool filterTicked, bool& appAdded)
{
    Trap("frmCalendar - LoadDayViewAppointments", [&] {
        SetUpViews(views, CalendarViewKind::Day);
        // One local date sets the view's first day, the range read and the prediction test, so the
        // three agree.
        const DayNumber date = CalendarDate();
        views.SetFirstDate(CalendarViewKind::Day, date);
        db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
        StoredItems stored = ReadStored(routine, date, date);
        CalendarItemTarget& items = views.Items(CalendarViewKind::Day);
        LoadStoredItems(stored, {items, filterTicked, false, appAdded});
        // The test is strict: with today at 100, date 100 shows stored items only, and date 101
        // gets the predictions as well.
        if (Today() < date)
            CalendarPredictions::PredictDayViewAppointmentRecurrences(items, filterTicked, appAdded);
    });
}

void LoadColumnViewAppointments(CalendarViewControls& views, bool filterTicked, bool& appAdded)
{
    Trap("cCalendar - LoadColumnViewAppointments", [&] {
        SetUpViews(views, CalendarViewKind::Column);
        const DayNumber date = CalendarDate();
        views.SetFirstDate(CalendarViewKind::Column, date);
        const QString file = OpenRoutinePort::current().FileName();
        // Items go through the placer instead of views.Items, because only the placer adds a
        // missing column.
        ColumnPlacer columns(views, file);
        db::Database routine = db::Database::open(file);
        {
            // Archive state and status play no part: a column stands for
            // every objective shown in the calendar. Null counts as not shown.
            db::Query objectives(routine,
                                 QStringLiteral("SELECT Id, Title FROM Goals WHERE ParentId = 0 "
                                                "AND ShowInCalendar <> 0 ORDER BY PriorityId, Title COLLATE NOCASE, Id"));
            // The listed columns are made before any item is placed, so they stand in the query's
            // order and those added on demand come after them.
            while (objectives.next())
                columns.AddColumn(objectives.toInt(0), objectives.text(1));
            // With the filter off the routine's column is added whatever the preference says; with
            // it on, the preference decides. It follows the objectives and takes its caption from
            // the file's base name.
            if (!filterTicked || OpenRoutinePreferences().CalendarShowRoutineCol)
                columns.AddColumn(RoutineObjId, basNBBackup::GetPathPart(file, basNBBackup::PathBaseName));
        }
        StoredItems stored = ReadStored(routine, date, date);
        // The true asks for columns, which makes ObjectiveOf find the objective even when the
        // filter is off.
        LoadStoredItems(stored, {columns, filterTicked, true, appAdded});
        if (Today() < date)
            CalendarPredictions::PredictColumnViewAppointmentRecurrences(columns, filterTicked, appAdded);
    });
}

void LoadWeekViewAppointments(CalendarViewControls& views, bool filterTicked, bool& appAdded)
{
    Trap("cEvent - Load", [&] {
        SetUpViews(views, CalendarViewKind::Week);
        constexpr CalendarViewKind week = CalendarViewKind::Week;
        const DayNumber sunday = WeekStart(CalendarDate());
        // Both ends count, so Sunday + 6 makes seven days.
        const DayNumber saturday = sunday + 6;
        // The grid starts on the Sunday, while the calendar date, which may be any day of that
        // week, is handed over separately as the current date.
        views.SetFirstDate(week, sunday);
        views.SetCurrentDate(week, CalendarDate());
        // Read back from the view, so this has to follow SetUpViews, which puts the prime time
        // there.
        const TimeGridSettings shown = views.Settings(week);
        for (const DayNumber day : {sunday, saturday})
            views.AddBand(shown.PrimeTimeStart, shown.PrimeTimeEnd, day, 0, kWeekendBandColour);
        db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
        StoredItems stored = ReadStored(routine, sunday, saturday);
        CalendarItemTarget& items = views.Items(week);
        LoadStoredItems(stored, {items, filterTicked, false, appAdded});
        // Compared with the Saturday, not the calendar date: on a Wednesday the current week still
        // gets its predictions, and from its Saturday on it gets none.
        if (Today() < saturday)
            CalendarPredictions::PredictWeekViewAppointmentRecurrences(items, views.FirstDate(week), filterTicked,
                                                                       appAdded);
    });
}

// The controls and the flag are passed on as they came; an unexpected number such as 0 still ends
// in a load.
void LoadView(short view, CalendarViewControls& views, bool filterTicked, bool& appAdded)
{
    switch (view) {
    case 2: LoadColumnViewAppointments(views, filterTicked, appAdded); break;
    case 3: LoadWeekViewAppointments(views, filterTicked, appAdded); break;
    default: LoadDayViewAppointments(views, filterTicked, appAdded); break;
    }
}

} // namespace CalendarViewLoader
