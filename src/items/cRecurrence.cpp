/*
 * Moves a recurrence between the object and its Recurrences row, with one column map pairing
 * fields and columns and reaching into the nested Pattern where the row is flat. The object's
 * operations each open FileName anew, so it must be set beforehand, along with the Id or EventId
 * that serves as the key. Adding, updating and deleting change the row first and then run the
 * caller's follow-up inside the same trapped step, so an error in the row's change keeps the
 * follow-up from running.
 */
#include "items/cRecurrence.h"

#include "items/RecurrenceDescription.h"
#include "items/TimeSlot.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "schema/RoutinePreferences.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/Goal.h"
#include "services/OpenRoutinePort.h"
#include "services/RecordSteps.h"

namespace {

// The column of a field of the pattern, named after the field.
#define PATTERN_COLUMN(Field, ...)                                                     \
    ::db::NestedColumnOf<cRecurrence, &cRecurrence::Pattern, &RecurrencePattern::Field>( \
        #Field __VA_OPT__(, ) __VA_ARGS__)

// The column of a day of the pattern's weekly days, one level further in.
template <bool WeekdaySet::*Day>
db::MappedColumn<cRecurrence> weekdayColumn(const char* name)
{
    // The day is a template argument, so the two lambdas capture nothing and each day gets its own
    // pair.
    db::MappedColumn<cRecurrence> c;
    c.column = QString::fromLatin1(name);
    c.member = db::detail::memberName<Day>();
    c.type = db::MemberType::Bool;
    c.get = [](const cRecurrence& r) { return QVariant(r.Pattern.Weekdays.*Day); };
    c.set = [](cRecurrence& r, const QVariant& v) { r.Pattern.Weekdays.*Day = v.value<bool>(); };
    return c;
}

// The seven entries stand Sunday first at one place in the map's list; moving one changes the
// order in which a row is read.
#define PATTERN_WEEKDAY_COLUMNS \
    weekdayColumn<&WeekdaySet::DoSun>("DoSun"), weekdayColumn<&WeekdaySet::DoMon>("DoMon"), \
    weekdayColumn<&WeekdaySet::DoTue>("DoTue"), weekdayColumn<&WeekdaySet::DoWed>("DoWed"), \
    weekdayColumn<&WeekdaySet::DoThu>("DoThu"), weekdayColumn<&WeekdaySet::DoFri>("DoFri"), \
    weekdayColumn<&WeekdaySet::DoSat>("DoSat")

} // namespace

const db::RowMap<cRecurrence>& cRecurrence::Columns()
{
    using namespace db::col;
    // Built on the first call and shared by all recurrences afterwards; it describes members and
    // columns and holds no object's values.
    static const db::RowMap<cRecurrence> map(RoutineSchema::Recurrences().def, {
        VANTREL_COLUMN(cRecurrence, EventId),
        PATTERN_COLUMN(RecStyle),
        PATTERN_COLUMN(RecSubStyle),
        PATTERN_COLUMN(ADateStyle),
        VANTREL_COLUMN(cRecurrence, SDatePreset),
        PATTERN_COLUMN(ADatePreset),
        VANTREL_COLUMN(cRecurrence, CreateDate),
        PATTERN_COLUMN(SDate),
        PATTERN_COLUMN(ADate),
        VANTREL_COLUMN(cRecurrence, STime),
        VANTREL_COLUMN(cRecurrence, Duration),
        PATTERN_COLUMN(NumOccurrences),
        PATTERN_COLUMN(Every),
        PATTERN_WEEKDAY_COLUMNS,
        VANTREL_COLUMN(cRecurrence, MonthStyle),
        PATTERN_COLUMN(MonthDOM),
        PATTERN_COLUMN(MonthWOM),
        PATTERN_COLUMN(MonthDOW),
        VANTREL_COLUMN(cRecurrence, YearStyle),
        PATTERN_COLUMN(YearDOM, DigitsAsText{}),
        PATTERN_COLUMN(YearWOM),
        PATTERN_COLUMN(YearDOW),
        PATTERN_COLUMN(YearMonth),
        VANTREL_COLUMN(cRecurrence, PerformanceTrack),
        VANTREL_COLUMN(cRecurrence, ContributionQuestion),
        VANTREL_COLUMN(cRecurrence, ContributionGoal),
        VANTREL_COLUMN(cRecurrence, ContributionStyle),
        VANTREL_COLUMN(cRecurrence, IncreaseRate),
        VANTREL_COLUMN(cRecurrence, IncreaseStyle),
        VANTREL_COLUMN(cRecurrence, IncreaseFrom),
        VANTREL_COLUMN(cRecurrence, DestinationGoal),
        VANTREL_COLUMN(cRecurrence, NumberStyle),
        VANTREL_COLUMN(cRecurrence, MinContribution),
        VANTREL_COLUMN(cRecurrence, MaxContribution),
        VANTREL_COLUMN(cRecurrence, LastDatePerformed),
        VANTREL_COLUMN(cRecurrence, LastResultUpdate, Named{"LastResultUpDate"}),
    });
    return map;
}

#undef PATTERN_COLUMN
#undef PATTERN_WEEKDAY_COLUMNS

// Leaves FileName, EventStyle and the other unstored values alone, so a caller may set them before
// or after this call.
void cRecurrence::SetDefaults()
{
    const DayNumber today = ProgramState::current().TodayDate;
    Id = -1;
    EventId = -1;
    Pattern.RecStyle = 1;
    Pattern.RecSubStyle = 1;
    // For style 3 CalcDateRangeInfo keeps ADate and counts the occurrences up to it, which
    // replaces the 15 set below.
    Pattern.ADateStyle = 3;
    SDatePreset = 1;
    Pattern.ADatePreset = 1;
    CreateDate = today;
    Pattern.SDate = today;
    Pattern.ADate = today;
    SetStartTimeMinutes(short(OpenRoutinePreferences().CalendarPrimeTimeStart));
    Duration = 15;
    Pattern.Every = 1;
    Pattern.NumOccurrences = 15;
    Pattern.Weekdays = WeekdaySet();
    Pattern.MonthDOM.clear();
    Pattern.MonthDOW = 2;
    Pattern.MonthWOM = 1;
    Pattern.YearDOM = 1;
    Pattern.YearDOW = 2;
    Pattern.YearMonth = 1;
    Pattern.YearWOM = 1;
    PerformanceTrack = false;
    ContributionGoal = 0;
    ContributionQuestion.clear();
    ContributionStyle = 2;
    DestinationGoal = 0;
    NumberStyle = 1;
    IncreaseRate = 0;
    IncreaseStyle = 0;
    IncreaseFrom = 2;
    LastDatePerformed = today;
    LastResultUpdate = today;
    MinContribution = 0;
    MaxContribution = 0;
}

// Slots are 15 minutes long and midnight is slot 1, so 480 minutes (8:00) belongs to slot 480 / 15
// + 1 = 33.
void cRecurrence::SetStartTimeMinutes(short minutes)
{
    STime = TimeSlot::FromMinutes(minutes);
}

short cRecurrence::StartTimeMinutes() const
{
    return TimeSlot::ToMinutes(STime);
}

void cRecurrence::Load()
{
    RecordSteps::Load("cRecurrence - Load", *this);
}

void cRecurrence::LoadFromEventId()
{
    // Kept outside the trapped step so that an Id read before a later column failed is still there
    // afterwards. It stays 0 when no row matched, which preserves the -1 set below.
    qint64 found = 0;
    Trap("cRecurrence - Load", [&] {
        db::Database d = db::Database::open(FileName);
        if (!Columns().loadFirst(d, *this, QStringLiteral("EventId"), EventId, found)) {
            FeedbackPort::current().beep();
            Id = -1;
        }
    });
    // The row's Id is read first, in place of EventId, which already holds
    // the row's value; a column that fails later leaves it taken.
    if (found > 0)
        Id = int(found);
}

qint32 cRecurrence::StoredIdFor(const QString& fileName, qint32 eventId)
{
    // Opened without Trap, unlike in the member operations, which is what lets an error reach the
    // caller.
    db::Database d = db::Database::open(fileName);
    const std::optional<qint64> key = Columns().firstKeyWhere(d, {{QStringLiteral("EventId"), eventId}});
    return key ? qint32(*key) : 0;
}

void cRecurrence::AddToDatabase(const FollowUp& then)
{
    // The trace label is the one the error box has always shown here.
    Trap("cEvent - AddToDatabase", [&] {
        db::Database d = db::Database::open(FileName);
        // Id is filled in here, so the follow-up already sees the new row's key.
        RecordSteps::InsertInto(d, *this, Id);
        // Inside the operation, while its handle still holds the file.
        if (then)
            then(*this);
        // What the opening wrote is committed here, where a failure is
        // still this operation's to report.
        d.close();
    });
}

void cRecurrence::Update(const FollowUp& then)
{
    Trap("cRecurrence - Update", [&] {
        db::Database d = db::Database::open(FileName);
        try {
            Columns().update(d, *this, Id);
        } catch (const db::RowVanished&) {
            FeedbackPort::current().beep();
            // Leaves only the lambda, but skips the follow-up with it: nothing is rebuilt for a
            // row that is gone.
            return;
        }
        if (then)
            then(*this);
        d.close();
    });
}

void cRecurrence::Delete(const FollowUp& then)
{
    Trap("cRecurrences - Delete", [&] {
        db::Database d = db::Database::open(FileName);
        // The key is EventId, not Id, so the object need not have been loaded. Finding no matching
        // row is no error, and the follow-up still runs.
        d.execute(QStringLiteral("DELETE FROM Recurrences WHERE EventId = ?"), {EventId});
        if (then)
            then(*this);
    });
}

// Only an appointment (EventStyle 4) has its time and duration described. EventStyle is not read
// from the row, so it must be set first, and the text must be built again after the pattern
// changes, as CopyTo does once the dates are derived.
void cRecurrence::BuildRecurrenceString()
{
    RecurrenceString = DescribeRecurrence(
        Pattern, EventStyle == 4 ? std::optional<AppointmentTime>(AppointmentTime{STime, Duration}) : std::nullopt);
}
