// The import window and the create-import-file dialog, headless: the node
// click with its pop-up menus, the expansion kept in the file, the drops
// (their decisions and what they do to the files), and the dialog's checks
// and creation.

#include "ImportTestSupport.h"

#include "import/frmImpSetup.h"
#include "import/frmImport.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "tree/TreeDrop.h"
#include "ui/PaneTreeView.h"
#include "ui/TreeWidgetSink.h"
#include "ui/HelpKey.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace importtest;
using namespace RoutineBuilder;

namespace {

// Calls the handlers behind the import tree (MouseDown, NodeClick, StoreExpansion and Drop) and
// reads their effect from the shared selection, the recorded pop-ups and messages, and the file on
// disk. makeItems builds a file with known ids, on which node keys such as G2 or A2 depend, and
// openWindow opens it before the window is built. The choice of what a drop does is a plain
// function, tested as a table without files; a further test then carries out real drops. The
// create dialog is tested first through its Validate function, then through OK.
class ImportWindowTest : public ImportFixture {
protected:
    // An import file with one item of each kind: objective 1 with goal 2,
    // task 1 under the goal with appointment 2 under the task, creed 1,
    // question 2 under the goal, stimulant 3.
    QString makeItems(const QString& name)
    {
        const QString path = make(name);
        const short active = ItemStatus::Active;
        // The ids follow from the order of these calls within each table: Goals gives 1 and 2,
        // Events 1 for the task and 2 for the appointment, Enhancements 1 to 3. A call added in
        // between would shift the keys used by the tests.
        AddObjective(path, {.title = QStringLiteral("Health"), .status = active});
        AddGoal(path, {.title = QStringLiteral("Run"), .parentId = 1, .status = active});
        AddTask(path, {.text = QStringLiteral("Stretch"), .parentId = 2, .parentType = 2, .status = active});
        // Parent type 3 makes this task 1; the same parent id with type 2 would mean objective 1.
        AddAppointment(path, {.text = QStringLiteral("Coach"), .parentId = 1, .parentType = 3, .status = active});
        AddCreed(path, {.text = QStringLiteral("I keep going"), .status = active});
        AddQuestion(path, {.text = QStringLiteral("Did I run?"), .parentId = 2, .parentType = 2, .status = active});
        AddStimulant(path, {.text = QStringLiteral("Go"), .status = active});
        return path;
    }
    std::unique_ptr<frmImport> openWindow(const QString& path)
    {
        // The window takes no path: it works on the file held by the shared cImportFile, so the
        // opening must come first.
        EXPECT_TRUE(cImportFile::instance().OpenThisFile(path, false));
        auto window = std::make_unique<frmImport>();
        return window;
    }
    QTreeWidgetItem* node(const frmImport& window, const char* key) const
    {
        return window.Sink().ItemByKey(QString::fromLatin1(key));
    }
};

TEST_F(ImportWindowTest, ANodeClickSelectsItsItemAndARightPressOpensTheMenuOfTheFilesKind)
{
    const QString path = makeItems(QStringLiteral("Items.vti"));
    auto window = openWindow(path);
    // A click reached without a press in this tree opens no menu.
    window->NodeClick(node(*window, "G2"), {});
    EXPECT_TRUE(mainWindow.popups.isEmpty());

    struct Node {
        const char* key;
        qint32 type;
        qint32 id;
        const char* menu;          // writable file
        const char* readOnlyMenu;  // read-only file
    };
    // The root keeps mnuRoutine even in a read-only file, while the items under it change to
    // mnuReadOnly. A group header such as HC0 selects id 0 of type 0 and has no menu in either
    // case.
    const Node nodes[] = {
        {"z0", 9, 0, "mnuRoutine", "mnuRoutine"},
        {"G1", 2, 1, "mnuGoals", "mnuReadOnly"},
        {"G2", 2, 2, "mnuGoals", "mnuReadOnly"},
        {"T1", 3, 1, "mnuGoals", "mnuReadOnly"},
        {"A2", 4, 2, "mnuGoals", "mnuReadOnly"},
        {"C1", 5, 1, "mnuEnhancements", "mnuReadOnly"},
        {"S3", 7, 3, "mnuEnhancements", "mnuReadOnly"},
        {"HC0", 0, 0, "", ""},
    };
    cImportFile& file = cImportFile::instance();
    for (const bool readOnly : {false, true}) {
        // Only the object's flag is changed, not the file. The menu is chosen at each click, so
        // the open window follows without being rebuilt.
        file.IsReadOnly = readOnly;
        for (const Node& n : nodes) {
            for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(n.key)).arg(readOnly).arg(int(button)).toStdString());
                QTreeWidgetItem* item = node(*window, n.key);
                ASSERT_NE(item, nullptr);
                mainWindow.popups.clear();
                // The press must come before the click, as in the real tree: it notes the button,
                // which NodeClick then uses to decide on a menu, and the tree a drag would start
                // from.
                window->MouseDown(button, item);
                EXPECT_EQ(cCurItem::instance().StartDragFrom, TreeDrop::ImportTree);
                window->NodeClick(item, {});
                EXPECT_EQ(ProgramState::current().SelectedItem, (ItemSelection{path, 2, n.id, n.type}));
                // For G1, a right press gives mnuGoals, or mnuReadOnly when the flag is set; a
                // left press gives an empty name and so an empty list.
                const QString expected = QLatin1String(button == Qt::RightButton ? (readOnly ? n.readOnlyMenu : n.menu) : "");
                EXPECT_EQ(mainWindow.popups, expected.isEmpty() ? QStringList{} : QStringList{expected});
                // Back to 1 after a right press too, so that a later click without a press of its
                // own opens no menu.
                EXPECT_EQ(window->LastButton(), 1);
            }
        }
    }
}

TEST_F(ImportWindowTest, ExpansionIsKeptForGoalsTasksAndAppointmentsOfAWritableFileOnly)
{
    const QString path = makeItems(QStringLiteral("Items.vti"));
    auto window = openWindow(path);
    // Reads the column from the file itself, so the test sees what was kept on disk and not what
    // the tree shows.
    const auto stored = [&](const char* table, int id) {
        return scalar(path, QStringLiteral("SELECT ExpandInGoalTree FROM %1 WHERE Id = %2").arg(QLatin1String(table)).arg(id))
            .toInt();
    };
    // Tasks and appointments share the Events table, so T1 and A2 are its rows 1 and 2.
    const struct {
        const char* key;
        const char* table;
        int id;
    } kept[] = {{"G1", "Goals", 1}, {"T1", "Events", 1}, {"A2", "Events", 2}};
    for (const auto& k : kept) {
        SCOPED_TRACE(k.key);
        window->StoreExpansion(node(*window, k.key), true);
        EXPECT_NE(stored(k.table, k.id), 0);
        window->StoreExpansion(node(*window, k.key), false);
        EXPECT_EQ(stored(k.table, k.id), 0);
    }
    // Other nodes keep nothing; nor does a read-only file.
    const QByteArray before = checksum(path);
    for (const char* key : {"z0", "HQ0", "C1", "S3"})
        window->StoreExpansion(node(*window, key), true);
    // An unchanged checksum shows that nothing at all was written, not merely that one column kept
    // its value.
    EXPECT_EQ(checksum(path), before);
    // The window is destroyed before the file is marked and opened again, so none is left over
    // from the earlier opening.
    window.reset();

    markInFile(path, true);
    // Taken after the marking, which itself changes the file.
    const QByteArray marked = checksum(path);
    window = openWindow(path);
    window->StoreExpansion(node(*window, "G1"), true);
    EXPECT_EQ(checksum(path), marked);
    EXPECT_EQ(messages.count(), 0);
}

// The import tree's rows of the one drop decision: a drag from the import
// tree moves inside the import file, any other copies from the routine.
TEST(ImportTreeDrop, MovesFromItsOwnTreeAndCopiesFromTheSuccessTree)
{
    using TreeDrop::Action;
    using TreeDrop::Decision;
    // Fills only the fields a move uses and leaves the others at their defaults, so the comparison
    // also fails if Decide sets one that does not belong. The ancestor test is expected for a goal
    // on a goal and an event on an event.
    const auto moves = [](Action what, const char* key, bool ancestor = false) {
        Decision d;
        d.What = what;
        d.TargetKey = QString::fromLatin1(key);
        d.AncestorTest = ancestor;
        return d;
    };
    // For an event dropped on an event the parent type is not fixed here: it stays 0 and
    // ParentTypeFromTarget is set, as in the row A3 onto T4.
    const auto copies = [](Action what, qint32 id, qint16 type, bool redraw, bool fromTarget = false) {
        Decision d;
        d.What = what;
        d.ParentId = id;
        d.ParentType = type;
        d.RedrawAfterCopy = redraw;
        d.ParentTypeFromTarget = fromTarget;
        return d;
    };
    Decision beep;
    beep.What = Action::Beep;
    const short I = TreeDrop::ImportTree, M = TreeDrop::SuccessTree;
    // A move treats a group header as the top level: Q7 onto HS0 has target z0. A copy keeps them
    // apart: Q7 onto HQ0 gives parent type 8, onto z0 type 0. A small q decides like a capital Q.
    // Creeds and stimulants are copied without a parent, wherever in these rows they land, and
    // never moved.
    const struct {
        short origin;
        const char* source;
        const char* target;
        Decision expected;
    } cases[] = {
        {I, "G5", "z0", moves(Action::MoveGoal, "z0")},
        {I, "G5", "G9", moves(Action::MoveGoal, "G9", true)},
        {I, "G5", "HQ0", beep},
        {I, "T3", "G1", moves(Action::MoveEvent, "G1")},
        {I, "A3", "T8", moves(Action::MoveEvent, "T8", true)},
        {I, "T3", "C2", beep},
        {I, "Q7", "HS0", moves(Action::MoveQuestion, "z0")},
        {I, "q7", "A2", moves(Action::MoveQuestion, "A2")},
        {I, "C4", "z0", beep},
        {I, "S4", "G1", beep},
        {I, "z0", "G1", beep},
        {M, "z0", "G1", copies(Action::CopyFile, 0, 0, false)},
        {M, "G5", "z0", copies(Action::CopyGoal, 0, 0, true)},
        {M, "G5", "G9", copies(Action::CopyGoal, 9, 0, true)},
        {M, "G5", "T2", beep},
        {M, "T3", "z0", copies(Action::CopyEvent, 0, 0, true)},
        {M, "T3", "G4", copies(Action::CopyEvent, 4, 2, true)},
        {M, "A3", "T4", copies(Action::CopyEvent, 4, 0, true, true)},
        {M, "Q7", "z0", copies(Action::CopyEnhancement, 0, 0, true)},
        {M, "Q7", "HQ0", copies(Action::CopyEnhancement, 0, 8, true)},
        {M, "q7", "A6", copies(Action::CopyEnhancement, 6, 4, true)},
        {M, "Q7", "C1", beep},
        {M, "C4", "G1", copies(Action::CopyEnhancement, 0, 0, false)},
        {M, "S4", "HQ0", copies(Action::CopyEnhancement, 0, 0, false)},
        {M, "HC0", "z0", beep},
        {0, "G5", "z0", copies(Action::CopyGoal, 0, 0, true)},  // an unknown origin copies
        {M, "G5", "", beep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 onto %3").arg(c.origin).arg(QLatin1String(c.source), QLatin1String(c.target)).toStdString());
        // The first argument is the tree dropped on, here always the import tree; the origin
        // varies with the row.
        EXPECT_EQ(TreeDrop::Decide(I, c.origin, QString::fromLatin1(c.source), QString::fromLatin1(c.target)), c.expected);
    }
}

TEST_F(ImportWindowTest, DropsCopyABranchFromTheRoutineMoveAQuestionAndAreRefusedByAMarkedFile)
{
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    lifecycle::makeRoutine(routine);
    // The branch to copy has three levels, an objective, its goal and a recurring task, so the
    // test can follow how each child is tied to its parent's copy.
    const int objective = AddObjective(routine, {.title = QStringLiteral("Fitness")});
    const int goal = AddGoal(routine, {.title = QStringLiteral("Run 10k"), .parentId = objective});
    const int task = AddTask(routine, {.text = QStringLiteral("Run"), .parentId = goal, .parentType = 2,
                                       .recurring = true});
    AddRecurrence(routine, {.eventId = task, .recStyle = 1, .recSubStyle = 1, .every = 7,
                            .start = Days::Make(2028, 2, 1), .end = ProgramState::MaxDate});
    // Present in the routine to show that the copy leaves it behind: the import file has no such
    // table.
    AddOccurrence(routine, {.eventId = task, .date = Days::Make(2028, 2, 8)});
    cRoutine::instance().OpenThisRoutine(routine);
    // A drop from the success tree copies out of the open routine, so without it the rest of the
    // test would mean nothing.
    ASSERT_EQ(cRoutine::instance().FileName, routine);

    const QString path = makeItems(QStringLiteral("Items.vti"));
    auto window = openWindow(path);
    window->Drop(TreeDrop::SuccessTree, QStringLiteral("G%1").arg(objective), node(*window, "z0"));
    db::Database d = db::Database::open(path, db::Access::ReadOnly);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Goals WHERE Title = 'Fitness' AND ParentId = 0")).toInt(), 1);
    // The copies get new ids, since goals 1 and 2 already exist in the import file, so the rows
    // are looked up by title.
    const int newObjective = d.scalar(QStringLiteral("SELECT Id FROM Goals WHERE Title = 'Fitness'")).toInt();
    const int newGoal = d.scalar(QStringLiteral("SELECT Id FROM Goals WHERE Title = 'Run 10k'")).toInt();
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT ParentId FROM Goals WHERE Id = ?"), {newGoal}).toInt(), newObjective);
    const int newTask = d.scalar(QStringLiteral("SELECT Id FROM Events WHERE Event = 'Run'")).toInt();
    // Parent, parent type and recurrence mark in one string. A new goal with id 4 would give
    // 4/2/-1: under that goal, type 2 for a goal, -1 for true.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT ParentId || '/' || ParentType || '/' || IsRecurrence FROM Events WHERE Id = ?"),
                       {newTask}).toString(),
              QStringLiteral("%1/2/-1").arg(newGoal));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Every FROM Recurrences WHERE EventId = ?"), {newTask}).toInt(), 7);
    EXPECT_FALSE(d.hasTable(QStringLiteral("Occurrences")));
    // The tree shows the copy at once.
    EXPECT_NE(window->Sink().ItemByKey(QStringLiteral("G%1").arg(newObjective)), nullptr);
    // This second connection is closed before the next drop has to write to the same file.
    d.close();

    // The question under goal 2 moved onto a group header: top level.
    window->Drop(TreeDrop::ImportTree, QStringLiteral("q2"), node(*window, "HC0"));
    // It was 2/2, under goal 2. At the top level a question has parent 0 and parent type 8.
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT ParentId || '/' || ParentType FROM Enhancements WHERE Id = 2")),
              QStringLiteral("0/8"));
    window.reset();

    markInFile(path, true);
    const QByteArray before = checksum(path);
    window = openWindow(path);
    messages.clear();
    // One copy and one move, because each must be refused; the count of two shows that both told
    // the user.
    window->Drop(TreeDrop::SuccessTree, QStringLiteral("G%1").arg(objective), node(*window, "z0"));
    window->Drop(TreeDrop::ImportTree, QStringLiteral("G2"), node(*window, "z0"));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().title, QStringLiteral("Read-Only Import File"));
    EXPECT_EQ(checksum(path), before);
    window.reset();
    cRoutine::instance().CloseRoutine();
}

TEST_F(ImportWindowTest, TheCreateDialogRefusesWhatItMustAndCreatesAndOpensAGoodEntry)
{
    // Ends in a slash because folder and file name are simply joined.
    const QString folder = tmp.path() + QLatin1Char('/');
    make(QStringLiteral("Taken.vti"));
    using C = frmImpSetup::Check;
    // The rows with a bad name leave the passwords empty, so only the name can be the reason. The
    // password rows use a free name, so that check is reached. Blanks around a password do not
    // count, but letter case does.
    const struct {
        const char* name;
        QString file, password, verify;
        C check;
    } cases[] = {
        {"a blank name", QStringLiteral("   "), {}, {}, C::NoFilename},
        {"a name that is taken", QStringLiteral("Taken"), {}, {}, C::NameAlreadyExists},
        {"a slash", QStringLiteral("../Away"), {}, {}, C::InvalidFilename},
        {"a leading point", QStringLiteral(".Hidden"), {}, {}, C::InvalidFilename},
        {"the verification in another case", QStringLiteral("New"), QStringLiteral("Secret"), QStringLiteral("secret"),
         C::VerifyPassword},
        {"two empty passwords", QStringLiteral("New"), {}, {}, C::Passed},
        {"blanks around the name", QStringLiteral("  New  "), QStringLiteral(" pw "), QStringLiteral("pw"), C::Passed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Validate creates nothing: New appears in three rows and the last one still passes, where
        // a file left by an earlier row would make the name taken.
        const frmImpSetup::Outcome outcome = frmImpSetup::Validate(c.file, c.password, c.verify, folder);
        EXPECT_EQ(outcome.check, c.check);
        // The name is trimmed and completed: \"  New  \" becomes New.vti in the folder.
        if (c.check == C::Passed)
            EXPECT_EQ(outcome.filename, folder + QStringLiteral("New.vti"));
    }

    // OK takes its folder from the settings, so this must be set before it is called.
    cGlobalSettings::instance().ImportFilesFolder = folder;
    auto* dialog = new frmImpSetup;
    dialog->txtFilename->setText(QStringLiteral("Taken"));
    // Refused, and the same dialog then takes a second entry, as it would for a user who corrects
    // the name.
    dialog->OK();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Name Already Exists"));
    EXPECT_TRUE(dialog->txtFilename->hasFocus() || !dialog->isVisible());
    dialog->txtFilename->setText(QStringLiteral(" Shared "));
    dialog->txtFirstName->setText(QStringLiteral("Ann"));
    dialog->txtCompany->setText(QStringLiteral("  Kestova Works "));
    dialog->txtPassword->setText(QStringLiteral("pw"));
    dialog->txtVerify->setText(QStringLiteral("pw"));
    dialog->txtNotes->setPlainText(QStringLiteral("For the team"));
    dialog->OK();
    const QString created = folder + QStringLiteral("Shared.vti");
    EXPECT_EQ(cImportFile::instance().FileName(), created);
    // In SQL a NULL joined with || makes the whole string NULL, so this also shows that none of
    // the three columns was left NULL.
    EXPECT_EQ(scalar(created, QStringLiteral("SELECT First || '|' || Company || '|' || Filenotes FROM Preferences")),
              QStringLiteral("Ann|Kestova Works|For the team"));
    // The new file has a password, yet opening it straight after its creation asks for none.
    EXPECT_EQ(passwords.asked, 0);
}

TEST_F(ImportWindowTest, FOneInEitherWindowOpensTheImportFilesTopic)
{
    ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/");
    const QString path = makeItems(QStringLiteral("Items.vti"));
    auto window = openWindow(path);
    RecordingShellPort shell;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &f1);
    EXPECT_EQ(shell.fileNames(), QStringList{QStringLiteral("What_is_an_Import_File_.htm")});
    // Asked of the tree and not of the window, since F1 is pressed with a child in focus and must
    // still find the topic.
    EXPECT_EQ(HelpKey::TopicAt(window->tvwImport), QLatin1String(frmImport::kHelpTopic));
    // The create dialog names the same topic for the program's F1.
    frmImpSetup dialog;
    EXPECT_EQ(HelpKey::TopicAt(dialog.txtFilename), QLatin1String(frmImpSetup::kHelpTopic));
    // Wrapped in QLatin1String so that the texts are compared; two bare character pointers would
    // compare by address.
    EXPECT_EQ(QLatin1String(frmImpSetup::kHelpTopic), QLatin1String(frmImport::kHelpTopic));
}

} // namespace
