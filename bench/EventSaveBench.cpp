// The event editor's stores of a task, each one commit of a routine: an
// add, which reads the new row back for a later store of the same window,
// and an edit, which takes the columns the program keeps for itself (the
// export flags, the import stamp) from the file before it writes the row.
#include "editors/EventEditorRules.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "routine/cRoutine.h"
#include "services/DayNumber.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const StandInPorts g_ports;

struct Routine {
    Routine()
    {
        ProgramState::current().TodayDate = Days::Make(2008, 1, 31);
        ProgramState::current().CalendarCurrentDate = ProgramState::current().TodayDate;
        ProgramState::current().StringsDBPath = CopyBuiltStrings(dir.filePath(QStringLiteral("strings.vtt")));
        CreateTemplateRoutine(path);
        cRoutine::instance().FileName = path;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plan.vtr"));
};

cEvent newTask(const QString& path)
{
    cEvent event;
    event.SetDefaults();
    event.FileName = path;
    event.EventStyle = ItemTypeCode::Task;
    event.Contents = QStringLiteral("Water the plants");
    return event;
}

void BM_TaskAdd(benchmark::State& state)
{
    Routine routine;
    for (auto _ : state) {
        cEvent event = newTask(routine.path);
        cRecurrence recurrence;
        recurrence.SetDefaults();
        EventEditorRules::UnsureSave unsure;
        if (EventEditorRules::Save(event, recurrence, EditorMode::Add, &unsure) != EventEditorRules::SaveOutcome::Stored)
            state.SkipWithError("the add was not stored");
    }
}
BENCHMARK(BM_TaskAdd)->Unit(benchmark::kMicrosecond);

void BM_TaskEdit(benchmark::State& state)
{
    Routine routine;
    cEvent event = newTask(routine.path);
    cRecurrence recurrence;
    recurrence.SetDefaults();
    EventEditorRules::UnsureSave unsure;
    EventEditorRules::Save(event, recurrence, EditorMode::Add, &unsure);
    int n = 0;
    for (auto _ : state) {
        event.Contents = QStringLiteral("Water the plants %1").arg(++n);
        if (EventEditorRules::Save(event, recurrence, EditorMode::Edit, &unsure)
            != EventEditorRules::SaveOutcome::Stored)
            state.SkipWithError("the edit was not stored");
    }
}
BENCHMARK(BM_TaskEdit)->Unit(benchmark::kMicrosecond);

} // namespace
