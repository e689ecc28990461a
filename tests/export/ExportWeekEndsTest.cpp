// The ends of the export manager's week lists: a week runs Sunday to
// Saturday, so the stored rows of its Saturday are listed and those of the
// next Sunday (and of the Saturday before) are not; a day list holds its
// own day only.

#include "ExportFixture.h"

#include "export/ExportManager.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "schema/ItemTypes.h"

#include <functional>

using namespace exporttest;

namespace {

// A manager whose predictors add nothing: only the stored rows are listed.
class StoredOnly : public ExportManager {
public:
    void PredictDayAppointmentRecurrences() override {}
    void PredictDayTaskRecurrences() override {}
    void PredictWeekAppointmentRecurrences() override {}
    void PredictWeekTaskRecurrences() override {}
};

class ExportWeekEnds : public ExportRoutine {
protected:
    static inline const DayNumber Sunday = Days::Make(2025, 3, 9);  // the week of today, Wednesday the 12th
    static inline const DayNumber Saturday = Sunday + 6;
    static inline const DayNumber NextSunday = Sunday + 7;

    // The texts of both lists of the manager loaded for the date in the mode.
    static QStringList Listed(short mode, DayNumber date)
    {
        StoredOnly m;
        m.pubMode = mode;
        m.pubCurDate = date;
        m.Load();
        QStringList texts;
        for (const ExportGrid* grid : {&m.ssAppointments, &m.ssTasks})
            for (const ExportGridRow& row : grid->Rows())
                texts << row.Text;
        texts.sort();
        return texts;
    }
};

TEST_F(ExportWeekEnds, TheWeekHoldsItsSaturdayAndNotTheNextSunday)
{
    const short A = ItemTypeCode::Appointment;
    const short T = ItemTypeCode::Task;
    // Each text names the day it stands on and the kind of row.
    const struct {
        DayNumber day;
        const char* name;
    } days[] = {{Sunday - 1, "before"}, {Sunday, "sunday"}, {Saturday, "saturday"}, {NextSunday, "next"}};
    for (const auto& on : days) {
        const DayNumber day = on.day;
        const QString at = QString::fromLatin1(on.name);
        event(A, at + QStringLiteral(" appointment"), day);
        const int recurring = event(A, at + QStringLiteral(" series"), day, [](cEvent& e) { e.IsRecurrence = true; });
        occurrence(recurring, A, at + QStringLiteral(" occurrence"), day);
        // Done and settled on the day.
        event(T, at + QStringLiteral(" done task"), day, [&](cEvent& e) {
            e.Status = ItemStatus::Completed;
            e.ArchiveDate = day;
        });
        // An active task due later, started on the day (its start counts).
        event(T, at + QStringLiteral(" started task"), NextSunday + 30, [&](cEvent& e) {
            e.SDate = day;
            e.SDatePreset = 17;
        });
        const int task = event(T, at + QStringLiteral(" task series"), day, [](cEvent& e) { e.IsRecurrence = true; });
        occurrence(task, T, at + QStringLiteral(" task occurrence"), day, [&](cOccurrence& o) {
            o.IsNextTaskOccurrence = false;
            o.ArchiveDate = day;
        });
    }
    const QStringList perDay{QStringLiteral("appointment"), QStringLiteral("done task"), QStringLiteral("occurrence"),
                             QStringLiteral("started task"), QStringLiteral("task occurrence")};
    const auto on = [&](std::initializer_list<const char*> days) {
        QStringList texts;
        for (const char* day : days)
            for (const QString& what : perDay)
                texts << QString::fromLatin1(day) + QLatin1Char(' ') + what;
        texts.sort();
        return texts;
    };
    // A started task stands on every week and day from its start on, so the
    // earlier ones show in the later lists too.
    QStringList week = on({"sunday", "saturday"});
    week << QStringLiteral("before started task");
    week.sort();
    for (const DayNumber date : {Sunday, kToday, Saturday}) {
        SCOPED_TRACE(date - Sunday);
        EXPECT_EQ(Listed(3, date), week);
    }
    QStringList saturday = on({"saturday"});
    saturday << QStringLiteral("before started task") << QStringLiteral("sunday started task");
    saturday.sort();
    EXPECT_EQ(Listed(1, Saturday), saturday) << "a day list holds its own day";
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
