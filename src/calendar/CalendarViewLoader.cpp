// The day, column and week view loaders (CalendarViewLoader.h).

#include "calendar/CalendarViewLoader.h"

#include "calendar/CalendarPredictions.h"
#include "engine/CalendarColour.h"
#include "engine/CalendarFilter.h"
#include "items/CalendarItemKey.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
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

constexpr CalendarViewKind kAllViews[] = {CalendarViewKind::Day, CalendarViewKind::Column, CalendarViewKind::Week};
// The week view's bands on its Sunday and Saturday.
constexpr qint32 kWeekendBandColour = 0x00B9FAFF;

// The stored appointments and occurrences of a range of dates, by id: the
// appointments by priority, the occurrences as stored.
struct StoredIds {
    std::vector<int> Appointments;
    std::vector<int> Occurrences;
};

void CollectIds(db::Database& routine, DayNumber first, DayNumber last, StoredIds& ids)
{
    // Archived appointments and the rows of recurring ones are never shown;
    // the stored occurrences are, whatever their event's archive state.
    db::Query appointments(routine,
                           QStringLiteral("SELECT Id FROM Events WHERE EventStyle = ? AND IsArchived = 0 "
                                          "AND ADate >= ? AND ADate <= ? AND IsRecurrence = 0 ORDER BY PriorityId, Id"),
                           {int(ItemTypeCode::Appointment), first, last});
    while (appointments.next())
        ids.Appointments.push_back(appointments.toInt(0));
    db::Query occurrences(routine,
                          QStringLiteral("SELECT Id FROM Occurrences WHERE OccStyle = ? AND ADate >= ? "
                                         "AND ADate <= ? AND IsDeleted = 0 ORDER BY Id"),
                          {int(ItemTypeCode::Appointment), first, last});
    while (occurrences.next())
        ids.Occurrences.push_back(occurrences.toInt(0));
}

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
    ColumnPlacer(CalendarViewControls& views, QString file)
        : m_views(views)
        , m_items(views.Items(CalendarViewKind::Column))
        , m_file(std::move(file))
    {
    }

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
    void SetItemColumn(int index, qint32 columnKey) override
    {
        if (!m_keys.contains(columnKey))
            AddColumn(columnKey, ObjectiveTitle(columnKey));
        m_items.SetItemColumn(index, columnKey);
    }

private:
    QString ObjectiveTitle(qint32 key) const
    {
        cGoal objective;
        objective.SetDefaults();
        objective.FileName = m_file;
        objective.Id = key;
        objective.Load();
        return objective.Id > 0 ? objective.Title : QString::number(key);
    }

    CalendarViewControls& m_views;
    CalendarItemTarget& m_items;
    QString m_file;
    std::set<qint32> m_keys;
};

// What one loader does with the stored items of its dates.
struct StoredItemRun {
    CalendarItemTarget& Items;
    bool FilterTicked = false;
    bool InColumns = false;  // items go into the column of their objective
    bool& AppAdded;
};

// The event's objective when the filter or the column asks for it: the walk
// up to it costs a load a level, so it is made once and only then.
std::optional<int> ObjectiveOf(cEvent& event, const StoredItemRun& run)
{
    if (!run.FilterTicked && !run.InColumns)
        return std::nullopt;
    return event.GetObjId();
}

bool Shown(const std::optional<int>& objective, const CalendarFilter& filter, const QString& file)
{
    return !objective || filter.ShowsObjective(*objective, file);
}

void LoadStoredItems(const StoredIds& ids, const StoredItemRun& run)
{
    const QString file = OpenRoutinePort::current().FileName();
    const CalendarFilter filter = CalendarFilter::ForViews(run.FilterTicked);
    const CalendarColourSettings colours = CalendarColourSettings::OfOpenRoutine();

    for (const int id : ids.Appointments) {
        cEvent event;
        event.SetDefaults();
        event.FileName = file;
        event.Id = id;
        event.Load();
        if (event.Id > 0) {
            const std::optional<int> objective = ObjectiveOf(event, run);
            if (Shown(objective, filter, file)) {
                const int start = event.StartTimeMinutes();
                const int index = run.Items.AddItem(
                    start, start + event.Duration, event.ADate, event.Contents,
                    CalendarItemKey::Write(CalendarItemKey::Kind::Appointment, id, CalendarItemKey::Spacing::Blank));
                if (run.InColumns)
                    run.Items.SetItemColumn(index, *objective);
                run.Items.SetItemPicture(index, 1, StatusPicture(event.Status));
                run.Items.SetItemColor(index,
                                       CalendarColour({CalendarItemKind::StoredEvent, event.Status, event.ADate,
                                                       event.ADatePreset, event.ItemColor},
                                                      colours));
            }
        }
        run.AppAdded = false;
    }

    for (const int id : ids.Occurrences) {
        cOccurrence occurrence;
        occurrence.SetDefaults();
        occurrence.FileName = file;
        occurrence.Id = id;
        occurrence.Load();
        cEvent event;
        event.SetDefaults();
        event.FileName = file;
        event.Id = occurrence.EventId;
        event.Load();
        if (occurrence.Id > 0 && event.Id > 0) {
            const std::optional<int> objective = ObjectiveOf(event, run);
            if (Shown(objective, filter, file)) {
                const int start = occurrence.StartTimeMinutes();
                const int index = run.Items.AddItem(start, start + occurrence.Duration, occurrence.ADate,
                                                    occurrence.Contents,
                                                    CalendarItemKey::Write(CalendarItemKey::Kind::StoredOccurrence,
                                                                           id, CalendarItemKey::Spacing::Blank));
                if (run.InColumns)
                    run.Items.SetItemColumn(index, *objective);
                run.Items.SetItemPicture(index, 1, StatusPicture(occurrence.Status));
                run.Items.SetItemPicture(index, 2,
                                         occurrence.IsException ? CalendarPicture::Exception
                                                                : CalendarPicture::Occurrence);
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
    const char* Key;
    const char* Pattern;  // Qt's date pattern
};

TitleForm TitleFormOf(CalendarViewKind view)
{
    switch (view) {
    case CalendarViewKind::Column: return {"frmCal.ColumnView", "dddd, MMM dd, yyyy"};
    case CalendarViewKind::Week: return {"frmCal.WeekView", "dddd, MMM dd, yyyy"};
    case CalendarViewKind::Day: break;
    }
    return {"frmCal.DayView", "dddd, MMMM dd, yyyy"};
}

DayNumber CalendarDate() { return ProgramState::current().CalendarCurrentDate; }
DayNumber Today() { return ProgramState::current().TodayDate; }

} // namespace

int TopTime(int primeTimeStart)
{
    return primeTimeStart > 15 ? primeTimeStart - 15 : 0;
}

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

void SetUpViews(CalendarViewControls& views, CalendarViewKind titleOf)
{
    views.SetTitle(Title(titleOf, CalendarDate()));
    const RoutinePreferences& p = OpenRoutinePreferences();
    const int top = TopTime(p.CalendarPrimeTimeStart);
    for (const CalendarViewKind view : kAllViews) {
        views.RemoveAllItems(view);
        if (view == CalendarViewKind::Column)
            views.RemoveAllColumns();
        views.Set(view, CalendarViewSetting::FirstTime, p.CalendarTimeStart);
        views.Set(view, CalendarViewSetting::LastTime, p.CalendarTimeEnd);
        views.Set(view, CalendarViewSetting::PrimeTimeStart, p.CalendarPrimeTimeStart);
        views.Set(view, CalendarViewSetting::PrimeTimeEnd, p.CalendarPrimeTimeEnd);
        views.Set(view, CalendarViewSetting::RowInterval, p.CalendarTimeUnits);
        if (view == CalendarViewKind::Day)
            views.Set(view, CalendarViewSetting::BusyBar, p.CalendarShowBusyBar ? 1 : 0);
        views.Set(view, CalendarViewSetting::Hour24, p.Calendar24Hour ? 1 : 0);
        views.Set(view, CalendarViewSetting::TopTime, top);
    }
}

void LoadDayViewAppointments(CalendarViewControls& views, bool filterTicked, bool& appAdded)
{
    Trap("frmCalendar - LoadDayViewAppointments", [&] {
        SetUpViews(views, CalendarViewKind::Day);
        const DayNumber date = CalendarDate();
        views.SetFirstDate(CalendarViewKind::Day, date);
        StoredIds ids;
        {
            db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
            CollectIds(routine, date, date, ids);
        }
        CalendarItemTarget& items = views.Items(CalendarViewKind::Day);
        LoadStoredItems(ids, {items, filterTicked, false, appAdded});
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
        ColumnPlacer columns(views, file);
        StoredIds ids;
        {
            db::Database routine = db::Database::open(file);
            // Archive state and status play no part: a column stands for
            // every objective shown in the calendar. Null counts as not shown.
            db::Query objectives(routine,
                                 QStringLiteral("SELECT Id, Title FROM Goals WHERE ParentId = 0 "
                                                "AND ShowInCalendar <> 0 ORDER BY PriorityId, Title COLLATE NOCASE, Id"));
            while (objectives.next())
                columns.AddColumn(objectives.toInt(0), objectives.text(1));
            if (!filterTicked || OpenRoutinePreferences().CalendarShowRoutineCol)
                columns.AddColumn(RoutineObjId, basNBBackup::GetPathPart(file, basNBBackup::PathBaseName));
            CollectIds(routine, date, date, ids);
        }
        LoadStoredItems(ids, {columns, filterTicked, true, appAdded});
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
        const DayNumber saturday = sunday + 6;
        views.SetFirstDate(week, sunday);
        for (const DayNumber day : {sunday, saturday})
            views.AddBand(views.PrimeTimeStart(week), views.PrimeTimeEnd(week), day, 0, kWeekendBandColour);
        StoredIds ids;
        {
            db::Database routine = db::Database::open(OpenRoutinePort::current().FileName());
            CollectIds(routine, sunday, saturday, ids);
        }
        CalendarItemTarget& items = views.Items(week);
        LoadStoredItems(ids, {items, filterTicked, false, appAdded});
        if (Today() < saturday)
            CalendarPredictions::PredictWeekViewAppointmentRecurrences(items, views.FirstDate(week), filterTicked,
                                                                       appAdded);
    });
}

void LoadView(short view, CalendarViewControls& views, bool filterTicked, bool& appAdded)
{
    switch (view) {
    case 2: LoadColumnViewAppointments(views, filterTicked, appAdded); break;
    case 3: LoadWeekViewAppointments(views, filterTicked, appAdded); break;
    default: LoadDayViewAppointments(views, filterTicked, appAdded); break;
    }
}

} // namespace CalendarViewLoader
