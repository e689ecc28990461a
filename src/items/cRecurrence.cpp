#include "items/cRecurrence.h"

#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cKVError.h"

#include <cmath>
#include <limits>

namespace {

const QString kTable = QStringLiteral("Recurrences");

// A column value that does not fit its property is a failure of the load,
// as the engine's own conversions are.
template <typename Whole>
Whole toWhole(const QVariant& v, const char* column)
{
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok)
        throw AppError(13, QStringLiteral("Type mismatch (%1)").arg(QLatin1String(column)));
    const double whole = std::round(n);
    if (whole < std::numeric_limits<Whole>::min() || whole > std::numeric_limits<Whole>::max())
        throw AppError(6, QStringLiteral("Overflow (%1)").arg(QLatin1String(column)));
    return Whole(whole);
}

short toShort(const QVariant& v, const char* column)
{
    return toWhole<short>(v, column);
}

int toLong(const QVariant& v, const char* column)
{
    return toWhole<int>(v, column);
}

// The 42 stored columns other than Id, in the order the row is written and
// read. Each column binds to the property of the same name.
template <typename Visitor>
void forEachColumn(cRecurrence& r, Visitor&& v)
{
    v("EventId", r.EventId);
    v("RecStyle", r.RecStyle);
    v("RecSubStyle", r.RecSubStyle);
    v("ADateStyle", r.ADateStyle);
    v("SDatePreset", r.SDatePreset);
    v("ADatePreset", r.ADatePreset);
    v("CreateDate", r.CreateDate);
    v("SDate", r.SDate);
    v("ADate", r.ADate);
    v("STime", r.STime);
    v("Duration", r.Duration);
    v("NumOccurrences", r.NumOccurrences);
    v("Every", r.Every);
    v("DoSun", r.DoSun);
    v("DoMon", r.DoMon);
    v("DoTue", r.DoTue);
    v("DoWed", r.DoWed);
    v("DoThu", r.DoThu);
    v("DoFri", r.DoFri);
    v("DoSat", r.DoSat);
    v("MonthStyle", r.MonthStyle);
    v("MonthDOM", r.MonthDOM);
    v("MonthWOM", r.MonthWOM);
    v("MonthDOW", r.MonthDOW);
    v("YearStyle", r.YearStyle);
    v("YearDOM", r.YearDOM);
    v("YearWOM", r.YearWOM);
    v("YearDOW", r.YearDOW);
    v("YearMonth", r.YearMonth);
    v("PerformanceTrack", r.PerformanceTrack);
    v("ContributionQuestion", r.ContributionQuestion);
    v("ContributionGoal", r.ContributionGoal);
    v("ContributionStyle", r.ContributionStyle);
    v("IncreaseRate", r.IncreaseRate);
    v("IncreaseStyle", r.IncreaseStyle);
    v("IncreaseFrom", r.IncreaseFrom);
    v("DestinationGoal", r.DestinationGoal);
    v("NumberStyle", r.NumberStyle);
    v("MinContribution", r.MinContribution);
    v("MaxContribution", r.MaxContribution);
    v("LastDatePerformed", r.LastDatePerformed);
    v("LastResultUpdate", r.LastResultUpdate);
}

struct ColumnReader {
    const db::Recordset& rs;
    void operator()(const char* column, int& p) const { read(column, [&](const QVariant& v) { p = toLong(v, column); }); }
    void operator()(const char* column, short& p) const { read(column, [&](const QVariant& v) { p = toShort(v, column); }); }
    void operator()(const char* column, bool& p) const { read(column, [&](const QVariant& v) { p = toShort(v, column) != 0; }); }
    void operator()(const char* column, float& p) const { read(column, [&](const QVariant& v) { p = float(v.toDouble()); }); }
    void operator()(const char* column, QString& p) const { read(column, [&](const QVariant& v) { p = v.toString(); }); }

    template <typename Set>
    void read(const char* column, Set&& set) const
    {
        const QVariant v = rs.value(QLatin1String(column));
        if (!v.isNull())
            set(v);
    }
};

struct ColumnWriter {
    db::Recordset& rs;
    template <typename T>
    void operator()(const char* column, const T& p) const
    {
        rs.setValue(QLatin1String(column), QVariant::fromValue(p));
    }
    void operator()(const char* column, const short& p) const
    {
        // YearDOM is a text column that holds the day's digits.
        if (qstrcmp(column, "YearDOM") == 0)
            rs.setValue(QLatin1String(column), QString::number(p));
        else
            rs.setValue(QLatin1String(column), int(p));
    }
    void operator()(const char* column, const bool& p) const { rs.setValue(QLatin1String(column), p); }
    void operator()(const char* column, const float& p) const { rs.setValue(QLatin1String(column), double(p)); }
};

} // namespace

void cRecurrence::SetDefaults()
{
    const DayNumber today = Goal::TodayDate;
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
    SetStartTimeMinutes(short(cRoutine::instance().CalendarPrimeTimeStart));
    Duration = 15;
    Every = 1;
    NumOccurrences = 15;
    DoSun = DoMon = DoTue = DoWed = DoThu = DoFri = DoSat = false;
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
    STime = minutes < 1 ? 1 : int(minutes / 15.0 + 1);
}

void cRecurrence::Load() { LoadBy(QStringLiteral("Id"), Id); }

void cRecurrence::LoadFromEventId() { LoadBy(QStringLiteral("EventId"), EventId); }

void cRecurrence::LoadBy(const QString& keyColumn, int key)
{
    Trap("cRecurrence - Load", [&] {
        db::Database d = db::Database::open(FileName);
        db::Recordset rs = d.openRecordset(
            QStringLiteral("SELECT * FROM Recurrences WHERE %1 = ? ORDER BY Id").arg(keyColumn), {key});
        if (rs.isEmpty()) {
            FeedbackPort::current().beep();
            Id = -1;
            return;
        }
        rs.MoveFirst();
        // A load by event takes the row's Id; the key searched by already
        // holds the row's value.
        if (keyColumn == QLatin1String("EventId") && !rs.isNull(QStringLiteral("Id")))
            Id = toLong(rs.value(QStringLiteral("Id")), "Id");
        forEachColumn(*this, ColumnReader{rs});
    });
}

void cRecurrence::AddToDatabase()
{
    // The trace label is the one the error box has always shown here.
    Trap("cEvent - AddToDatabase", [&] {
        db::Database d = db::Database::open(FileName);
        db::Recordset rs = d.openRecordset(kTable);
        rs.AddNew();
        forEachColumn(*this, ColumnWriter{rs});
        rs.Update();
        if (rs.lastAddedId() > 0)
            Id = int(rs.lastAddedId());
        else
            FeedbackPort::current().beep();
    });
}

void cRecurrence::Update()
{
    Trap("cRecurrence - Update", [&] {
        db::Database d = db::Database::open(FileName);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Recurrences WHERE Id = ?"), {Id});
        if (rs.isEmpty()) {
            FeedbackPort::current().beep();
            return;
        }
        rs.MoveFirst();
        rs.Edit();
        forEachColumn(*this, ColumnWriter{rs});
        rs.Update();
    });
}
