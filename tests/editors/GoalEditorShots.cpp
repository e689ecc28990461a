// Pictures of the goal editor's lists, attachments and spell check, for a
// person to look at: GoalEditorShots <folder>. Run it under Xvfb to see the
// windows as shown (the spell-check picture is of the whole screen, the
// dialog over the goal's text); it makes its routine in a temporary folder.
// Every dialog a button opens is pictured and then cancelled: frmROR from
// each list's Add and Edit, the spell-check dialog from each spell-check
// button, the file dialog from each "...".

#include "editors/frmGoal.h"
#include "editors/ui/AttachmentsFrame.h"
#include "items/cGoal.h"
#include "items/GoalListRow.h"
#include "platform/db/Database.h"
#include "ui/QtFileDialogPort.h"
#include "ui/frmSpellCheck.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"
#include "testsupport/ui/PicturingModal.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QLineEdit>

namespace {

// Shared by main, which saves the window's own pictures through it, and by the modal built over
// it, which saves the dialogs' pictures. Its exit code is the program's result.
ShotFolder g_shots;

} // namespace

// Works in three stages whose order matters: the routine file and the global state, then a stored
// goal with list rows, then the window driven through its buttons. The modal has to be installed
// before the first click, because a click does not return until the dialog it opens has been dealt
// with.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInPorts ports;
    if (!g_shots.Open(argc, argv, "GoalEditorShots"))
        return 2;
    QTemporaryDir folder;
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    // Nothing here creates this file in the fresh temporary folder.
    cTranslator::SetUserCopyPath(folder.filePath(QStringLiteral("no-user-copy.vtt")));
    const QString routine = folder.filePath(QStringLiteral("My Plan.vtr"));
    cGlobalSettings::instance().LoadData();
    cGlobalSettings::instance().AttachmentsFolder = folder.path() + QLatin1Char('/');
    CreateTemplateRoutine(routine);
    // Load takes no path, so the routine's name has to be set first, and the file must already
    // have been made from the template.
    cRoutine::instance().FileName = routine;
    cRoutine::instance().Load();
    ProgramState::current().TodayDate = Days::Make(2008, 1, 31);

    cGoal goal;
    goal.SetDefaults();
    goal.FileName = routine;
    goal.Title = QStringLiteral("Run a marathon");
    // The misspelt words here, "teh" and "evry", are what the spell check stops on, so leave them
    // uncorrected.
    goal.Goal = QStringLiteral("Finish teh city marathon in under four hours, and enjoy evry mile of it.");
    goal.GoalSupport = 2;
    goal.Image = QStringLiteral("/home/me/Pictures/finish line.jpg");
    goal.Sound = QStringLiteral("/home/me/Music/cheer.wav");
    goal.Link = QStringLiteral("/home/me/Documents/training plan.pdf");
    // Storing the goal gives it the Id that the list rows below carry, so it comes before them.
    goal.AddToDatabase();
    {
        // The block closes this connection before the editor opens the same file.
        db::Database db = db::Database::open(routine);
        const auto& resources = GoalListRow::Columns(GoalList::Resources);
        for (const char* text : {"The running club's Sunday long runs", "A heart-rate watch",
                                 "Mary's \"best\" advice on pacing", "Eight free hours a week"})
            resources.insert(db, GoalListRow{goal.Id, QString::fromUtf8(text)});
        GoalListRow::Columns(GoalList::Challenges).insert(db, GoalListRow{goal.Id, QStringLiteral("Winter darkness")});
        GoalListRow::Columns(GoalList::Requirements).insert(db, GoalListRow{goal.Id, QStringLiteral("A doctor's check")});
    }

    PicturingModal modal(g_shots);
    // Declared before the window, so it is destroyed after it and covers the window's whole life.
    ModalDialogPort::Override modalInstalled(modal);
    InstallFileDialog();
    InstallSpellDialog();

    frmGoal window(goal, EditorMode::Edit);
    window.resize(900, 640);
    window.show();
    ShotFolder::Settle();

    window.tabGoal->setCurrentIndex(frmGoal::TabResources);
    window.lvwResources->setCurrentItem(window.lvwResources->topLevelItem(2));
    ShotFolder::Settle();
    g_shots.Save(window.grab(), QStringLiteral("list-tab"));
    window.tabGoal->setCurrentIndex(frmGoal::TabAttachments);
    ShotFolder::Settle();
    g_shots.Save(window.grab(), QStringLiteral("attachments-tab"));

    const std::pair<GoalList, const char*> lists[] = {
        {GoalList::Resources, "resources"}, {GoalList::Challenges, "challenges"}, {GoalList::Requirements, "requirements"}};
    for (const auto& [list, name] : lists) {
        // Adds the list's enumerator value to the first list tab's index, so the three tabs must
        // stay side by side in the enumerators' order, with Resources at 0.
        window.tabGoal->setCurrentIndex(frmGoal::TabResources + int(list));
        frmGoal::ListTab& tab = window.listTab(list);
        // Names the picture of the next dialog, so it is set before each click.
        modal.next = QStringLiteral("ror-add-%1").arg(QLatin1String(name));
        tab.add->click();
        // Edit needs a highlighted item. The cancelled Add has left the list as stored, so item 0
        // exists only because each list got a row above.
        tab.view->setCurrentItem(tab.view->topLevelItem(0));
        modal.next = QStringLiteral("ror-edit-%1").arg(QLatin1String(name));
        tab.edit->click();
    }

    const std::tuple<QPushButton*, int, const char*> spellChecks[] = {
        {window.btnSpellCheckGoal, frmGoal::TabProperties, "spell-goal"},
        {window.btnSpellCheckNotes, frmGoal::TabNotes, "spell-notes"},
        {window.btnSpellCheckBenefits, frmGoal::TabBenefits, "spell-benefits"},
        {window.btnSpellCheckReasons, frmGoal::TabReasons, "spell-reasons"},
    };
    // These three texts live only in the window, each with one misspelt word, and the reject at
    // the end discards them.
    window.txtNotes->setPlainText(QStringLiteral("Ask the clubb about pacing."));
    window.txtBenefits->setPlainText(QStringLiteral("More enrgy every day."));
    window.txtReasons->setPlainText(QStringLiteral("My helth matters."));
    for (const auto& [button, tab, name] : spellChecks) {
        window.tabGoal->setCurrentIndex(tab);
        ShotFolder::Settle();
        modal.next = QString::fromLatin1(name);
        button->click();
    }

    const std::tuple<QPushButton*, const char*> pickers[] = {
        {window.fraAttachments->row(AttachmentKind::Image).choose, "file-image"}, {window.fraAttachments->row(AttachmentKind::Sound).choose, "file-sound"},
        {window.fraAttachments->row(AttachmentKind::Video).choose, "file-video"}, {window.fraAttachments->row(AttachmentKind::Link).choose, "file-link"}};
    window.tabGoal->setCurrentIndex(frmGoal::TabAttachments);
    for (const auto& [button, name] : pickers) {
        modal.next = QString::fromLatin1(name);
        button->click();
    }

    window.reject();
    // The routine singleton outlives main's locals, so its name is cleared before the temporary
    // folder and the file in it are deleted.
    cRoutine::instance().FileName.clear();
    return g_shots.ExitCode();
}
