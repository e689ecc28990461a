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

const db::RowMap<cRecurrence>& cRecurrence::Columns()
{
    using namespace db::col;
    static const db::RowMap<cRecurrence> map(RoutineSchema::Recurrences().def, {
        VANTREL_COLUMN(cRecurrence, EventId),
        VANTREL_COLUMN(cRecurrence, RecStyle),
        VANTREL_COLUMN(cRecurrence, RecSubStyle),
        VANTREL_COLUMN(cRecurrence, ADateStyle),
        VANTREL_COLUMN(cRecurrence, SDatePreset),
        VANTREL_COLUMN(cRecurrence, ADatePreset),
        VANTREL_COLUMN(cRecurrence, CreateDate),
        VANTREL_COLUMN(cRecurrence, SDate),
        VANTREL_COLUMN(cRecurrence, ADate),
        VANTREL_COLUMN(cRecurrence, STime),
        VANTREL_COLUMN(cRecurrence, Duration),
        VANTREL_COLUMN(cRecurrence, NumOccurrences),
        VANTREL_COLUMN(cRecurrence, Every),
        VANTREL_WEEKDAY_COLUMNS(cRecurrence, Weekdays),
        VANTREL_COLUMN(cRecurrence, MonthStyle),
        VANTREL_COLUMN(cRecurrence, MonthDOM),
        VANTREL_COLUMN(cRecurrence, MonthWOM),
        VANTREL_COLUMN(cRecurrence, MonthDOW),
        VANTREL_COLUMN(cRecurrence, YearStyle),
        VANTREL_COLUMN(cRecurrence, YearDOM, DigitsAsText{}),
        VANTREL_COLUMN(cRecurrence, YearWOM),
        VANTREL_COLUMN(cRecurrence, YearDOW),
        VANTREL_COLUMN(cRecurrence, YearMonth),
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

void cRecurrence::SetDefaults()
{
    const DayNumber today = ProgramState::current().TodayDate;
    Id = -1;
    EventId = -1;
    RecStyle = 1;
    RecSubStyle = 1;
    ADateStyle = 3;
    SDatePreset = 1;
    ADatePreset = 1;
    CreateDate = today;
    SDate = today;
    ADate = today;
    SetStartTimeMinutes(short(OpenRoutinePreferences().CalendarPrimeTimeStart));
    Duration = 15;
    Every = 1;
    NumOccurrences = 15;
    Weekdays = WeekdaySet();
    MonthDOM.clear();
    MonthDOW = 2;
    MonthWOM = 1;
    YearDOM = 1;
    YearDOW = 2;
    YearMonth = 1;
    YearWOM = 1;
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

void cRecurrence::AddToDatabase()
{
    // The trace label is the one the error box has always shown here.
    Trap("cEvent - AddToDatabase", [&] {
        db::Database d = db::Database::open(FileName);
        const qint64 id = Columns().insert(d, *this);
        if (id > 0)
            Id = int(id);
        else
            FeedbackPort::current().beep();
        // Inside the operation, while its handle still holds the file.
        InitializeOccurrences();
        // What the opening wrote is committed here, where a failure is
        // still this operation's to report.
        d.close();
    });
}

void cRecurrence::Update()
{
    Trap("cRecurrence - Update", [&] {
        db::Database d = db::Database::open(FileName);
        try {
            Columns().update(d, *this, Id);
        } catch (const db::RowVanished&) {
            FeedbackPort::current().beep();
            return;
        }
        RebuildOccurrencesAfterChange();
        d.close();
    });
}

void cRecurrence::BuildRecurrenceString()
{
    RecurrenceString = DescribeRecurrence(
        *this, EventStyle == 4 ? std::optional<AppointmentTime>(AppointmentTime{STime, Duration}) : std::nullopt);
}
