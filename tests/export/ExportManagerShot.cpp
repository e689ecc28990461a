// Pictures of the export manager for a person to look at, on a routine made
// as a new user makes it, exporting to the handheld:
//   ExportManagerShot <appointments.png> <tasks.png> <after.png>
// The third is the window opened again after its rows were exported. A daily
// appointment and a task every other day add their predicted rows.
// Run it under Xvfb; it makes its routine in a temporary folder.

#include "export/ItemExports.h"
#include "export/frmExporter.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Slot is handed on as the start time, and the exported flag is set on the event through the
// callback. The flag written is the one for target 1, which main selects.
void AddEvent(const QString& file, short kind, const char* text, DayNumber date, int slot, bool exported)
{
    RoutineBuilder::AddEvent(
        file, {.style = kind, .text = QString::fromUtf8(text), .due = date, .sTime = slot, .duration = 60},
        [&](cEvent& e) { e.ExportedToPalm = exported; });
}

bool Save(QWidget& window, const char* path)
{
    // Lets pending layout and paint events run first, so the picture shows the finished window.
    // The image format follows from the file name's ending.
    QApplication::processEvents();
    const bool saved = window.grab().save(QString::fromLocal8Bit(path));
    std::printf("%s %s\n", saved ? "saved" : "FAILED", path);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    // Declared before the override that refers to it, so it is destroyed after the override has
    // ended.
    ItemExports itemExports;
    ItemExportPort::Override itemExportsPort(itemExports);
    // The program name counts as the first argument, so three paths make four. Wrong usage returns
    // 2, apart from the 1 for a picture that could not be saved.
    if (argc < 4) {
        std::fprintf(stderr, "usage: ExportManagerShot <appointments.png> <tasks.png> <after.png>\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString routine = OpenNewUsersRoutine(folder.path());
    cRoutine::instance().ExportOptions = 1;
    const DayNumber today = ProgramState::current().TodayDate;
    const short A = ItemTypeCode::Appointment;
    const short T = ItemTypeCode::Task;
    // The window lists the week from Sunday to Saturday, so the pictures depend on the weekday. If
    // today is a Saturday, the entries for later days fall into the next week and are missing.
    AddEvent(routine, A, "Dentist appointment with Dr. Rivera", today, 41, false);
    AddEvent(routine, A, "Lunch with the marketing team", today + 1, 49, true);
    AddEvent(routine, A, "Piano lesson", today + 3, 69, false);
    AddEvent(routine, T, "Renew the car insurance before the end of the month", today, 97, false);
    AddEvent(routine, T, "Call Ann about the garden", today + 2, 97, true);
    const auto recurring = [&](short kind, const char* text, short every) {
        // The pattern starts 14 days back, a multiple of both intervals used below, so counting
        // from the start lands on today for the run and for the plants.
        RoutineBuilder::RecurrenceSpec pattern{.recStyle = 1, .recSubStyle = 1, .every = every, .endStyle = 4,
                                               .start = today - 14, .end = today - 14, .endPreset = 0};
        pattern.more = {{QStringLiteral("STime"), 33}, {QStringLiteral("Duration"), 30}};
        RoutineBuilder::EventSpec event{.style = kind, .text = QString::fromUtf8(text), .parentId = 0,
                                        .parentType = 0, .status = ItemStatus::Active, .recurring = true,
                                        .through = RoutineBuilder::Through::ItemClass};
        // The event is stored first because the recurrence row must carry its id.
        const int id = RoutineBuilder::AddEvent(routine, event);
        pattern.eventId = id;
        RoutineBuilder::AddRecurrence(routine, pattern);
    };
    recurring(A, "Morning run", 1);
    recurring(T, "Water the plants", 2);

    bool saved = true;
    {
        frmExporter window;
        window.pubMode = 3;
        window.pubCurDate = today;
        window.LoadWindow();
        window.show();
        // Save stands on the left of &&, so each picture is still attempted after an earlier one
        // has failed, and one failure is enough to make the result false.
        saved = Save(window, argv[1]) && saved;
        window.tabExport->setCurrentIndex(1);
        saved = Save(window, argv[2]) && saved;
        // Exporting comes after both pictures, since it changes the marks that the third one is
        // meant to show.
        window.ExportRows();
    }
    {
        // A new window, made after the first has been destroyed, has to load its rows and marks
        // again instead of showing what the first one held.
        frmExporter again;
        again.pubMode = 3;
        again.pubCurDate = today;
        again.LoadWindow();
        again.show();
        saved = Save(again, argv[3]) && saved;
    }
    // The shared routine object outlives the temporary folder, so its file name is cleared before
    // the folder is removed at the end of main.
    cRoutine::instance().FileName.clear();
    return saved ? 0 : 1;
}
