// Pictures of the calendar window for a person to look at:
// CalendarWindowShots <folder>. It writes calendar.png, the window of a new
// routine as a new user first sees it, and filter.png, the dialog of the
// objectives the filtered calendar shows. Run it under Xvfb to see them as
// shown.

#include "calendar/frmCalendar.h"
#include "calendar/frmObjShowInCalendar.h"
#include "platform/db/Database.h"
#include "routine/OpenRoutine.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "testsupport/TempFolder.h"
#include "testsupport/ui/ShotFolder.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    ShotFolder shots;
    if (!shots.Open(argc, argv, "CalendarWindowShots"))
        return 2;
    TempFolder tmp;
    ProgramState& state = ProgramState::current();
    state.StringsDBPath = CopyBuiltStrings(tmp.file(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));
    const QString file = tmp.file(QStringLiteral("My Routine.vtr"));
    InstallOpenRoutine();
    CreateTemplateRoutine(file);
    state.TakeTodayFromClock();
    state.CalendarCurrentDate = state.TodayDate;
    cRoutine::instance().FileName = file;
    for (const char* title : {"Health", "Career", "Family"})
        RoutineBuilder::AddObjective(file, {.title = QString::fromLatin1(title)});

    frmCalendar window;
    window.resize(1100, 700);
    window.pubLoadEventsOnStartUp = true;
    window.show();
    QApplication::processEvents();
    shots.Save(window.grab(), QStringLiteral("calendar"));

    frmObjShowInCalendar dialog;
    dialog.show();
    QApplication::processEvents();
    shots.Save(dialog.grab(), QStringLiteral("filter"));
    return shots.ExitCode();
}
