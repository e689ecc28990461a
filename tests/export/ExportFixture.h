#pragma once
// Set-up shared by the export tests: a routine made once by the program's
// own creation code and copied for each test, opened as the program's
// routine, a pinned today, recorded beeps and boxes, the items' exports,
// and reads of rows.

#include "export/ItemExports.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/SuiteRoutineFixture.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <ostream>

// Texts in the failures of the export tests, as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace exporttest {

class ExportRoutine : public SuiteRoutineFixture {
protected:
    void SetUp() override
    {
        copyFresh();
        cRoutine::instance().OpenThisRoutine(file);
        ASSERT_EQ(cRoutine::instance().FileName, file);
        messages.clear();
        feedback.beeps = 0;
    }

    // A task or appointment stored on a date (no start preset), and a
    // stored occurrence of an event on a date.
    int event(short style, const QString& text, DayNumber date, const std::function<void(cEvent&)>& adjust = {})
    {
        return RoutineBuilder::AddEvent(file, {.style = style, .text = text, .due = date, .startPreset = 0}, adjust);
    }
    int occurrence(int eventId, short style, const QString& text, DayNumber date,
                   const std::function<void(cOccurrence&)>& adjust = {})
    {
        return RoutineBuilder::AddOccurrence(
            file, {.eventId = eventId, .style = style, .orig = date, .date = date, .sDate = date, .text = text},
            adjust);
    }

    static inline const DayNumber kToday = kWednesday;
    // The items' exports as the program installs them.
    ItemExports itemExports;
    ItemExportPort::Override itemExportsPort{itemExports};
};

} // namespace exporttest
