// The busy days of the month calendar (BusyDays.h).

#include "calendar/BusyDays.h"

#include "engine/CalendarFilter.h"
#include "engine/PredictionFrame.h"
#include "engine/PredictionWindows.h"
#include "engine/StoredOccurrences.h"
#include "items/cEvent.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

#include <QHash>

namespace BusyDays {

namespace {

// The filter's verdict on the items under one parent link, asked once per
// link within an answer: the objective above a link is the same for every
// item under it.
class ShownByLink {
public:
    ShownByLink(bool filterTicked, QString file)
        : m_filter(CalendarFilter::ForBusyDays(filterTicked))
        , m_file(std::move(file))
    {
    }

    bool Shows(int eventId, int parentId, short parentType)
    {
        if (!m_filter.BoxTicked)
            return true;
        const qint64 key = (qint64(parentId) << 16) ^ quint16(parentType);
        const auto found = m_verdicts.constFind(key);
        if (found != m_verdicts.cend())
            return *found;
        cEvent event;
        event.SetDefaults();
        event.FileName = m_file;
        event.Id = eventId;
        event.ParentId = parentId;
        event.ParentType = parentType;
        const bool shown = m_filter.Shows(event);
        m_verdicts.insert(key, shown);
        return shown;
    }

private:
    CalendarFilter m_filter;
    QString m_file;
    QHash<qint64, bool> m_verdicts;
};

// Sets a day's colour where it differs: a busy month holds many items a
// day, and each colour set redraws the month.
void Colour(DayColorTarget& days, int day, qint32 colour)
{
    if (days.DayColor(day) != colour)
        days.SetDayColor(day, colour);
}

// One stored item's day: past due before today while active, else busy;
// a past-due day stays past due.
void ColourStored(DayColorTarget& days, DayNumber date, short status, DayNumber today, const Colours& colours)
{
    const int day = Days::DayOfMonth(date);
    if (days.DayColor(day) == colours.PastDue)
        return;
    Colour(days, day, status == ItemStatus::Active && date < today ? colours.PastDue : colours.EventExists);
}

void Reset(DayColorTarget& days, DayNumber first, DayNumber last)
{
    const qint32 normal = days.NormalDayColor();
    for (DayNumber date = first; date <= last; ++date) {
        const int weekday = Days::Weekday(date);
        const bool weekend = weekday == Days::Sunday || weekday == Days::Saturday;
        days.SetDayColor(Days::DayOfMonth(date), weekend ? kWeekendColour : normal);
    }
}

} // namespace

bool LoadDayInfo(DayColorTarget& days, int month, int year, bool filterTicked, const Colours& colours)
{
    bool predictionsRan = true;
    const bool ran = Trap(kTraceLabel, [&] {
        if (!OpenRoutinePreferences().ShowBusyDays)
            return;
        const DayNumber today = ProgramState::current().TodayDate;
        const DayNumber first = Days::Make(year, month, 1);
        const DayNumber last = Days::LastOfMonth(first);
        const QString file = OpenRoutinePort::current().FileName();
        const QVariantList styles{int(ItemTypeCode::Task), int(ItemTypeCode::Appointment)};

        // The routine stays open over the answer: the filter's loads and the
        // prediction frame nest on its connection.
        db::Database routine = db::Database::open(file);
        db::Query events(routine,
                         QStringLiteral("SELECT Id, ADate, Status, ParentId, ParentType FROM Events "
                                        "WHERE EventStyle IN (?, ?) AND IsArchived = 0 AND ADate >= ? AND ADate <= ? "
                                        "AND ADatePreset <> ? AND IsRecurrence = 0 ORDER BY ADate, Id"),
                         styles + QVariantList{first, last, int(DatePreset::None)});
        // An occurrence is shown by the verdict on its event; one whose event
        // is gone has no objective, and shows only while the box is clear.
        // Asked before any day is set, so a routine that cannot answer leaves
        // the month as it was.
        Occurrences::StoredCursor occurrences = Occurrences::StoredIn(
            routine, first, last, Occurrences::StoredKind::Both, Occurrences::StoredDetail::DatesAndLinks);

        Reset(days, first, last);

        ShownByLink shown(filterTicked, file);
        while (events.next()) {
            if (shown.Shows(events.toInt(0), events.toInt(3), short(events.toInt(4))))
                ColourStored(days, events.toInt(1), short(events.toInt(2)), today, colours);
        }
        while (occurrences.Next()) {
            const Occurrences::StoredOccurrence& stored = occurrences.Row();
            if (filterTicked && !stored.EventFound)
                continue;
            const cEvent& event = stored.Event;
            if (!stored.EventFound || shown.Shows(event.Id, event.ParentId, event.ParentType))
                ColourStored(days, stored.Occurrence.ADate, stored.Occurrence.Status, today, colours);
        }

        // The predicted occurrences from today on; the frame reports its own
        // failure under the same label.
        const PredictionWindow window = PredictionWindows::BusyDays(year, month, today);
        if (!window.Runs)
            return;
        PredictionRun run;
        run.TraceLabel = kTraceLabel;
        run.EventStyles = {ItemTypeCode::Task, ItemTypeCode::Appointment};
        run.First = window.First;
        run.Last = window.Last;
        run.Filter = CalendarFilter::ForBusyDays(filterTicked);
        run.WithTexts = false;
        predictionsRan = PredictionFrame::Run(run, [&](const PredictedEvent&, DayNumber date) {
            Colour(days, Days::DayOfMonth(date), colours.EventExists);
        });
    });
    return ran && predictionsRan;
}

} // namespace BusyDays
