// The main window's commands that decide before a window or editor runs:
// where a new item goes, when a View command opens its window, which
// preferences a selection gets, and the viewers' item type.

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/EnhancementEditorPort.h"
#include "items/EventEditorPort.h"
#include "items/GoalEditorPort.h"
#include "items/ItemKinds.h"
#include "mainwindow/MainCommands.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/cRoutine.h"
#include "routine/PasswordPromptPort.h"
#include "schema/ItemTypes.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/Goal.h"
#include "services/PasswordHash.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInMainWindow.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <gtest/gtest.h>

using MainCommands::AddCommand;
using MainCommands::NewItemPlace;

namespace {

// Counts the refreshes that reach the main window (type 0 updates its
// commands).
class RecordingMainWindow : public StandInMainWindow {
public:
    void UpdateInterface() override { ++commandUpdates; }
    // This only grows during a test, so the tests take its value before a command and compare the
    // difference.
    int commandUpdates = 0;
};

// The three editors: each records the item it was given and confirms or
// cancels as told, storing the item when it confirms.
class ScriptedEditors : public GoalEditorPort, public EventEditorPort, public EnhancementEditorPort {
public:
    // The goal and event editors return nothing, so the answer travels back in WasCancelled, set
    // on both paths so that no earlier value stays in the item.
    void Show(cGoal& goal, EditorMode) override
    {
        // A goal's place carries no parent type and no kind, so both are recorded as 0 to match
        // what PlaceFor gives, for example {routine, 7, 0, 0}.
        seen = {goal.FileName, goal.ParentId, 0, 0};
        goal.WasCancelled = !confirm;
        if (confirm)
            goal.AddToDatabase();
    }
    void Show(cEvent& event, EditorMode) override
    {
        // The fourth field is the event's style, the one value that tells a task (3) from an
        // appointment (4) here, since both come through this editor.
        seen = {event.FileName, event.ParentId, event.ParentType, event.EventStyle};
        event.WasCancelled = !confirm;
        if (confirm)
            event.AddToDatabase();
    }
    bool ShowQuestionEditor(cEnhancement& item, EditorMode, bool) override { return enhancement(item); }
    bool ShowEnhancementEditor(cEnhancement& item, EditorMode) override { return enhancement(item); }

    bool confirm = true;
    NewItemPlace seen;

private:
    // Shared by the question editor and the enhancement editor. The place is recorded before
    // anything is stored, so a cancelled editor still shows what it was given.
    bool enhancement(cEnhancement& item)
    {
        seen = {item.FileName, item.ParentId, item.ParentType, item.EnhancementType};
        if (confirm)
            item.AddToDatabase();
        // The result means "cancelled", the reverse of confirm: confirm true stores the item and
        // answers false.
        return !confirm;
    }
};

// The table name is pasted into the statement because SQL cannot bind an identifier, so pass fixed
// names only. COUNT(*) without grouping yields exactly one row, even for an empty table, so the
// result of next() needs no check.
int rowCount(const QString& file, const char* table)
{
    db::Database d = db::Database::open(file);
    db::Query q(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    q.next();
    return q.toInt(0);
}

// Members are destroyed in reverse order of declaration, and the order here relies on it:
// mainWindowInstalled goes before the mainWindow it refers to, and stateGuard, declared first,
// goes last.
class MainCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString strings = tmp.file(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        ProgramState::current().StringsDBPath = strings;
        cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("user-strings.vtt")));
        routine = tmp.file(QStringLiteral("Plans.vtr"));
        CreateTemplateRoutine(routine);
        // A fatal failure here makes the test framework skip the test's body, so no command runs
        // against a routine that was never created. TearDown still runs.
        ASSERT_TRUE(QFile::exists(routine));
        cRoutine::instance().FileName = routine;
        // The window registry is a single instance shared by the whole process. It is emptied
        // before and after each test so that windows registered by one test are not counted by the
        // next.
        cWindow::instance().reset();
    }
    void TearDown() override
    {
        cRoutine::instance().FileName.clear();
        cWindow::instance().reset();
    }

    ProgramStateGuard stateGuard;
    PinnedToday today{Days::Make(2008, 1, 16)};
    TempFolder tmp;
    QString routine;
    RecordingMainWindow mainWindow;
    MainWindowPort::Override mainWindowInstalled{mainWindow};
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

} // namespace

// PlaceFor gets the selection and the open routine as arguments, so this test needs no fixture and
// the paths need not exist. A selection is file, file kind, item id, item type; a place is file,
// parent id, parent type, kind of the new item. With goal 7 selected, a new task gives {routine,
// 7, 2, 3}: parent 7, parent type 2 (goal), style 3 (task).
TEST(MainCommandsPlace, TheSelectionGivesTheNewItemsFileParentAndKind)
{
    const QString routine = QStringLiteral("/r/Plans.vtr");
    const QString import = QStringLiteral("/r/Samples.vti");
    const ItemSelection nothing{routine, 1, 0, 0};
    const ItemSelection goal{routine, 1, 7, ItemTypeCode::Goal};
    const ItemSelection objective{routine, 1, 5, ItemTypeCode::Objective};
    const ItemSelection task{routine, 1, 4, ItemTypeCode::Task};
    const ItemSelection appointment{routine, 1, 9, ItemTypeCode::Appointment};
    const ItemSelection creed{routine, 1, 3, ItemTypeCode::Creed};
    const ItemSelection root{routine, 1, 0, ItemTypeCode::Routine};
    // The open routine is still passed as the third argument for this selection, so its row shows
    // that the selection's own file wins over it.
    const ItemSelection importGoal{import, 2, 11, ItemTypeCode::Goal};
    // With an empty file name the place falls back to the routine passed in. This differs from
    // "nothing", which names its file but has no item.
    const ItemSelection noFile{QString(), 0, 0, 0};
    struct Case {
        const char* name;
        AddCommand command;
        ItemSelection selection;
        NewItemPlace expected;
    };
    // A selected item that cannot be the parent does not stop the command: the parent id and type
    // become 0 and the item is still added. Whether it can depends on the command, so the same
    // objective 5 is a parent for a task ({routine, 5, 1, 3}) but not for a question ({routine, 0,
    // 0, 6}).
    const Case cases[] = {
        {"objective under a selected goal is still an objective", AddCommand::Objective, goal, {routine, 0, 0, 0}},
        {"goal under the selected goal", AddCommand::Goal, goal, {routine, 7, 0, 0}},
        {"goal under the selected objective", AddCommand::Goal, objective, {routine, 5, 0, 0}},
        {"goal with a task selected becomes an objective", AddCommand::Goal, task, {routine, 0, 0, 0}},
        {"task under a goal", AddCommand::Task, goal, {routine, 7, 2, 3}},
        {"task under an objective", AddCommand::Task, objective, {routine, 5, 1, 3}},
        {"task with a creed selected has no parent", AddCommand::Task, creed, {routine, 0, 0, 3}},
        {"task with the root selected has no parent", AddCommand::Task, root, {routine, 0, 0, 3}},
        {"appointment under a task", AddCommand::Appointment, task, {routine, 4, 3, 4}},
        {"appointment under an appointment", AddCommand::Appointment, appointment, {routine, 9, 4, 4}},
        {"question under a task", AddCommand::Question, task, {routine, 4, 3, 6}},
        {"question under a goal", AddCommand::Question, goal, {routine, 7, 2, 6}},
        {"question with an objective selected has no parent", AddCommand::Question, objective, {routine, 0, 0, 6}},
        {"question with nothing selected has no parent", AddCommand::Question, nothing, {routine, 0, 0, 6}},
        {"creed never takes a parent", AddCommand::Creed, goal, {routine, 0, 0, 5}},
        {"stimulant never takes a parent", AddCommand::Stimulant, task, {routine, 0, 0, 7}},
        {"an item of the import file goes into the import file", AddCommand::Task, importGoal, {import, 11, 2, 3}},
        {"a selection without a file: the open routine", AddCommand::Goal, noFile, {routine, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MainCommands::PlaceFor(c.command, c.selection, routine), c.expected);
    }
}

TEST_F(MainCommandsTest, AConfirmedEditorStoresTheItemAndRefreshesOnceACancelledOneNeither)
{
    // One object stands behind all three ports, so "seen" and "confirm" serve whichever editor the
    // command picks.
    ScriptedEditors editors;
    GoalEditorPort::Override goals(editors);
    EventEditorPort::Override events(editors);
    EnhancementEditorPort::Override enhancements(editors);

    cGoal parent;
    parent.SetDefaults();
    parent.FileName = routine;
    parent.Title = QStringLiteral("Run a marathon");
    // The parent must be stored before it is selected, because its Id is used for the selection
    // and for the expected places. It is also a row in Goals, which is one reason the row counts
    // below are compared as differences.
    parent.AddToDatabase();
    ProgramState::current().SelectedItem = {routine, 1, parent.Id, ItemTypeCode::Goal};

    struct Case {
        const char* name;
        AddCommand command;
        const char* table;
        NewItemPlace seen;
    };
    const Case cases[] = {
        {"goal", AddCommand::Goal, "Goals", {routine, parent.Id, 0, 0}},
        {"task", AddCommand::Task, "Events", {routine, parent.Id, 2, 3}},
        {"question", AddCommand::Question, "Enhancements", {routine, parent.Id, 2, 6}},
    };
    // Each command runs confirmed first and then cancelled against the same routine, so the
    // cancelled round starts from the rows and refreshes that the confirmed round left.
    for (const bool confirm : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (confirm ? " confirmed" : " cancelled"));
            editors.confirm = confirm;
            const int rowsBefore = rowCount(routine, c.table);
            const int refreshesBefore = mainWindow.commandUpdates;
            EXPECT_EQ(MainCommands::AddNewItem(c.command), confirm);
            // Neighbouring cases expect different places, so a value left over from the previous
            // case cannot pass: the cancelled goal expects {routine, parent, 0, 0} right after the
            // question left {routine, parent, 2, 6}.
            EXPECT_EQ(editors.seen, c.seen);
            EXPECT_EQ(rowCount(routine, c.table), rowsBefore + (confirm ? 1 : 0));
            EXPECT_EQ(mainWindow.commandUpdates, refreshesBefore + (confirm ? 1 : 0));
        }
    }
}

namespace {

// A child window as the registry sees it: it registers under its key when
// it opens and leaves the registry when it is unloaded.
class FakeChildWindow : public QObject, public cWindowClient {
public:
    // The window, its key and its type are handed to the registry first and AddWindow comes last,
    // so the registration has all three to work with.
    FakeChildWindow(const QString& key, short type, std::vector<QString>& closed)
        : m_key(key)
        , m_closed(closed)
    {
        cWindow& windows = cWindow::instance();
        windows.SetCurrentWindow(this);
        windows.SetCurrentKey(key);
        windows.SetWindowType(type);
        windows.AddWindow();
    }
    void Unload() override
    {
        m_closed.push_back(m_key);
        cWindow::instance().CloseWindow(pubId);
        // Deletion is deferred because the caller may still be using this object when Unload
        // returns. It goes away once the deferred delete events are delivered.
        deleteLater();
    }

private:
    QString m_key;
    // Refers to the test's own list, which must outlive the window, since Unload writes to it.
    std::vector<QString>& m_closed;
};

} // namespace

TEST_F(MainCommandsTest, AViewCommandOpensItsWindowAloneUnlessItIsAlreadyCurrentWithoutAnImportFile)
{
    std::vector<QString> opened;
    std::vector<QString> closed;
    MainWindowParts parts;
    for (const char* key : {"Calendar", "Report", "Journal"}) {
        const QString k = QString::fromLatin1(key);
        // The key is captured by value because k ends with each turn of the loop, while the lists
        // are captured by reference so that the test sees what is added. The new window is held by
        // no variable here; it deletes itself when unloaded.
        parts.ChildWindows[k] = [&, k](std::optional<short> contents) {
            EXPECT_FALSE(contents.has_value()) << "the View menu runs the window's own preparation";
            opened.push_back(k);
            new FakeChildWindow(k, cWindow::DataWindow, closed);
        };
    }
    cWindow& windows = cWindow::instance();
    // The first case needs a current window to close, and one of another type than the View
    // windows, so that closing is shown not to depend on the type.
    new FakeChildWindow(QStringLiteral("RtnManager"), cWindow::SetupWindow, closed);

    struct Case {
        const char* name;
        const char* key;
        bool importFileOpen;
        bool opens;
        std::vector<QString> closedNow;
    };
    // The rows form a chain and their order matters: each starts with the window the previous one
    // left. The first leaves the calendar current, so the second opens nothing; the third differs
    // only in the open import file, and that alone makes the calendar close and open again.
    // "ScratchPad" has no entry in the parts, so the command answers false and leaves the reports
    // window open.
    const Case cases[] = {
        {"the calendar: the routine manager closes", "Calendar", false, true, {"RtnManager"}},
        {"the calendar again: it is the current window", "Calendar", false, false, {}},
        {"the calendar again with an import file open: closed and opened", "Calendar", true, true, {"Calendar"}},
        {"the reports: the calendar closes", "Report", false, true, {"Calendar"}},
        {"a window the program does not have: nothing closes", "ScratchPad", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState::current().ImportFileName = c.importFileOpen ? QStringLiteral("/r/Samples.vti") : QString();
        opened.clear();
        closed.clear();
        EXPECT_EQ(MainCommands::OpenChildWindow(QString::fromLatin1(c.key), parts), c.opens);
        EXPECT_EQ(closed, c.closedNow);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        // No event loop runs in the test, so the deletes deferred by Unload are delivered by hand
        // before the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.opens) {
            EXPECT_EQ(windows.CurrentKey(), QString::fromLatin1(c.key));
            EXPECT_EQ(windows.CountWindows(), 1);
        }
    }
}

namespace {

// Typed passwords, one per question; an empty script cancels.
class ScriptedPasswords : public PasswordPromptPort {
public:
    bool Ask(const QString& stored, const QString& file) override
    {
        // Recorded before the answer is chosen, so a cancelled question counts as asked.
        asked.push_back(file);
        if (typed.empty())
            return false;
        const QString text = typed.front();
        typed.erase(typed.begin());
        return PasswordHash::Check(text, stored);
    }
    std::vector<QString> typed;
    std::vector<QString> asked;
};

} // namespace

TEST_F(MainCommandsTest, PreferencesFollowTheSelectionsFileAndAskForAnImportFilesSettingsPasswordFirst)
{
    ScriptedPasswords passwords;
    PasswordPromptPort::Override prompt(passwords);
    const QString import = tmp.file(QStringLiteral("Samples.vti"));
    const QString secret = PasswordHash::Store(QStringLiteral("Secret"));

    std::vector<QString> shown;
    bool confirm = true;
    // Captured by reference below, as are "confirm" and "shown", so each case can change the
    // answers after the parts are built.
    QString stored;
    MainWindowParts parts;
    parts.Preferences = [&] { shown.push_back(QStringLiteral("frmOptions")); return confirm; };
    parts.ImportPreferences = [&] { shown.push_back(QStringLiteral("frmImportOptions")); return confirm; };
    parts.ImportSettingsPassword = [&] { return stored; };
    // An import file stays open for every case, so the routine rows show that the choice follows
    // the selection and not merely the presence of an import file.
    ProgramState::current().ImportFileName = import;

    struct Case {
        const char* name;
        short fileKind;
        QString storedPassword;
        std::vector<QString> typed;
        bool confirmDialog;
        std::vector<QString> expectShown;
        int expectQuestions;
    };
    const std::vector<QString> options{QStringLiteral("frmOptions")};
    const std::vector<QString> importOptions{QStringLiteral("frmImportOptions")};
    // Three import rows show nothing, and the number of questions tells them apart: a wrong
    // password and a cancelled question each ask once, while the unreadable stored value is
    // refused with 0 questions.
    const Case cases[] = {
        {"routine, confirmed", 1, QString(), {}, true, options, 0},
        {"routine, cancelled", 1, QString(), {}, false, options, 0},
        {"import file without a settings password: at once", 2, QString(), {}, true, importOptions, 0},
        {"import file, the right password (any case)", 2, secret, {QStringLiteral("sECRET")}, true, importOptions, 1},
        {"import file, a wrong password: nothing shown", 2, secret, {QStringLiteral("Secrets")}, true, {}, 1},
        {"import file, the question cancelled: nothing shown", 2, secret, {}, true, {}, 1},
        {"import file, a stored value that cannot be read: refused unasked", 2, QStringLiteral("$garbled"), {}, true,
         {}, 0},
        {"no file: nothing", 0, QString(), {}, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only kind 2 gets the import file's path. The "no file" row still carries the routine's
        // path, so its kind 0 alone is what makes the command do nothing.
        ProgramState::current().SelectedItem = {c.fileKind == 2 ? import : routine, c.fileKind, 0, 0};
        stored = c.storedPassword;
        passwords.typed = c.typed;
        passwords.asked.clear();
        confirm = c.confirmDialog;
        shown.clear();
        const int refreshesBefore = mainWindow.commandUpdates;
        // Success needs both a dialog that was shown and its confirmation. The wrong password row
        // has confirmDialog true but expects no dialog, so the command must answer false and
        // refresh nothing.
        const bool confirmed = !c.expectShown.empty() && c.confirmDialog;
        EXPECT_EQ(MainCommands::OpenPreferences(parts), confirmed);
        EXPECT_EQ(shown, c.expectShown);
        EXPECT_EQ(int(passwords.asked.size()), c.expectQuestions);
        // front() may not be called on an empty list, so the file is compared only where a
        // question is expected.
        if (c.expectQuestions > 0) {
            EXPECT_EQ(passwords.asked.front(), import);
        }
        EXPECT_EQ(mainWindow.commandUpdates, refreshesBefore + (confirmed ? 1 : 0));
    }
}

// For goals and objectives the parent id alone decides, whichever of the two types is passed in:
// parent 0 gives an objective, parent 12 a goal. The task and the question keep their type, with
// or without a parent.
TEST(MainCommandsViewer, AGoalIsShownAsAnObjectiveWithoutAParent)
{
    EXPECT_EQ(ItemKinds::ViewerItemType(ItemTypeCode::Goal, 0), ItemTypeCode::Objective);
    EXPECT_EQ(ItemKinds::ViewerItemType(ItemTypeCode::Goal, 12), ItemTypeCode::Goal);
    EXPECT_EQ(ItemKinds::ViewerItemType(ItemTypeCode::Objective, 12), ItemTypeCode::Goal);
    EXPECT_EQ(ItemKinds::ViewerItemType(ItemTypeCode::Task, 0), ItemTypeCode::Task);
    EXPECT_EQ(ItemKinds::ViewerItemType(ItemTypeCode::Question, 3), ItemTypeCode::Question);
}
