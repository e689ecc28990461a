// Pictures of the creed and stimulant editor and of the question editor,
// every tab at the dialogs' least size, for a person to look at:
// EnhancementEditorShots <folder>, best under Xvfb. The routine is made in
// a temporary folder, with its creed term changed to "Mantra".

#include "editors/frmEnhancement.h"
#include "editors/frmQuestion.h"
#include "items/cEnhancement.h"
#include "items/cGoal.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "testsupport/ui/ShotFolder.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// One folder serves the whole run: main opens it before the first picture, pictureTabs saves into
// it, and its exit code becomes the program's.
ShotFolder g_shots;

// Saves one picture for each tab, named by prefix and index, so "creed" gives creed-tab0,
// creed-tab1 and on. The window is left by reject, so nothing it holds goes through OK.
void pictureTabs(EnhancementDialog& window, const QString& prefix)
{
    window.show();
    ShotFolder::Settle();
    for (int tab = 0; tab < window.tabs->count(); ++tab) {
        window.tabs->setCurrentIndex(tab);
        ShotFolder::Settle();
        g_shots.Save(window.grab(), QStringLiteral("%1-tab%2").arg(prefix).arg(tab));
    }
    window.reject();
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before any widget is made. Being declared first, it is also destroyed after the
    // editor windows below.
    QApplication app(argc, argv);
    StandInPorts ports;
    if (!g_shots.Open(argc, argv, "EnhancementEditorShots"))
        return 2;
    QTemporaryDir folder;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    // The fresh temporary folder holds no such file, so the captions do not depend on what the
    // person running this has on the machine.
    cTranslator::SetUserCopyPath(folder.filePath(QStringLiteral("no-user-copy.vtt")));
    const QString routine = folder.filePath(QStringLiteral("My Plan.vtr"));
    cGlobalSettings::instance().LoadData();
    cGlobalSettings::instance().AttachmentsFolder = folder.path() + QLatin1Char('/');
    // The file has to exist before the routine loads it. The creed term is changed only after
    // Load, in memory.
    CreateTemplateRoutine(routine);
    cRoutine::instance().FileName = routine;
    cRoutine::instance().Load();
    cRoutine::instance().CreedTerm = QStringLiteral("Mantra");
    ProgramState::current().TodayDate = Days::Make(2008, 1, 31);

    cGoal goal;
    goal.SetDefaults();
    goal.FileName = routine;
    goal.Title = QStringLiteral("Run a marathon");
    // Stored before the question is built, because the question takes this goal's Id as its
    // parent.
    goal.AddToDatabase();

    cEnhancement creed;
    creed.SetDefaults();
    creed.FileName = routine;
    creed.Enhancement = QStringLiteral("I keep the promises I make to myself.");
    creed.Image = QStringLiteral("/home/me/Pictures/summit.jpg");
    frmEnhancement creedWindow(creed, EditorMode::Add);
    pictureTabs(creedWindow, QStringLiteral("creed"));

    cEnhancement stimulant;
    stimulant.SetDefaults();
    stimulant.FileName = routine;
    stimulant.EnhancementType = ItemTypeCode::Stimulant;
    stimulant.Enhancement = QStringLiteral("The best time to plant a tree was twenty years ago. The second best time is now.");
    // Type 3 is the monthly schedule, so the review tab is pictured with the list of days below.
    stimulant.ScheduleType = 3;
    stimulant.Schedule = QStringLiteral("01, 15, Last Day");
    // The stimulant has no row in the file although the mode is Edit. That does no harm here,
    // since pictureTabs never clicks OK.
    frmEnhancement stimulantWindow(stimulant, EditorMode::Edit);
    pictureTabs(stimulantWindow, QStringLiteral("stimulant"));

    cEnhancement question;
    question.SetDefaults();
    question.FileName = routine;
    question.EnhancementType = ItemTypeCode::Question;
    question.Enhancement = QStringLiteral("What one thing can I do today to run further?");
    question.ParentId = goal.Id;
    question.ParentType = ItemTypeCode::Goal;
    question.Answers = QStringLiteral("Run to the park and back.\nSleep eight hours.");
    frmQuestion questionWindow(question, EditorMode::Edit, false);
    pictureTabs(questionWindow, QStringLiteral("question"));

    // The temporary folder is removed when main returns, so the shared routine must not go on
    // naming a file in it.
    cRoutine::instance().FileName.clear();
    return g_shots.ExitCode();
}
