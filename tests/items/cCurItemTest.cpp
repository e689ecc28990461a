// The selected item: what Load caches for each kind of item, and what each
// command does for each selected type (beep, nothing or the item's own
// operation) with the redraw it asks for, through scripted editors,
// questions and pickers.

#include "EventTestSupport.h"

#include "items/cEnhancement.h"
#include "items/cRecurrence.h"
#include "items/EnhancementEditorPort.h"
#include "items/EventEditorPort.h"
#include "items/GoalEditorPort.h"
#include "platform/ColorPickerPort.h"
#include "selection/cCurItem.h"
#include "services/PriorityDialogPort.h"
#include "services/ReadOnlyFilePort.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInMainWindow.h"
#include "routine/cVTClipboard.h"
#include "testsupport/TriggersRun.h"

#include <QLocale>
#include <functional>
#include <ostream>
#include <set>

namespace {

using eventtest::d;

// Counts the redraws the commands ask for. The tests check exact numbers, so a command that
// redraws once per row of a branch would fail as surely as one that never redraws.
class CountingRefresh : public StandInMainWindow {
public:
    void UpdateInterface() override { ++count; }
    int count = 0;

private:
    // Declared last, so it is built after `count` and destroyed before it: no redraw can reach the
    // counter outside its lifetime. The other scripted ports below keep the same order.
    Override m_installed{*this};
};

// Editors that confirm (or cancel) and store what they were shown.
class ConfirmingEditors : public GoalEditorPort, public EventEditorPort, public EnhancementEditorPort {
public:
    // The outcome goes back through WasCancelled on the item itself, and a confirmed editor saves
    // with Update. The event editor below works the same way.
    void Show(cGoal& goal, EditorMode) override
    {
        shown.push_back(QStringLiteral("goal"));
        goal.WasCancelled = cancel;
        if (!cancel)
            goal.Update();
    }
    void Show(cEvent& event, EditorMode) override
    {
        shown.push_back(QStringLiteral("event"));
        event.WasCancelled = cancel;
        if (!cancel)
            event.Update();
    }
    // Here the outcome is the return value, true for cancelled, and nothing is written. The
    // enhancement editor below does the same, so an enhancement's row stays as it was after Edit.
    bool ShowQuestionEditor(cEnhancement&, EditorMode, bool showAnswers) override
    {
        // The flag is the one thing that tells ViewAnswers from Edit on a question, so it is
        // recorded under a name of its own.
        shown.push_back(showAnswers ? QStringLiteral("answers") : QStringLiteral("question"));
        return cancel;
    }
    bool ShowEnhancementEditor(cEnhancement&, EditorMode) override
    {
        shown.push_back(QStringLiteral("enhancement"));
        return cancel;
    }
    bool cancel = false;
    QStringList shown;

private:
    GoalEditorPort::Override m_goal{*this};
    EventEditorPort::Override m_event{*this};
    EnhancementEditorPort::Override m_enhancement{*this};
};

// Gives the same answer each time until a test changes it: first whether the dialog was cancelled,
// then the chosen id. `shownWith` keeps the priority each dialog opened with.
class ScriptedPriorities : public PriorityDialogPort {
public:
    PriorityChoice Choose(const QString&, qint32 priorityId) override
    {
        shownWith.push_back(priorityId);
        return answer;
    }
    PriorityChoice answer;
    std::vector<qint32> shownWith;

private:
    Override m_installed{*this};
};

class ScriptedColorPicker : public ColorPickerPort {
public:
    bool Show() override
    {
        // Recorded before CurrentColor is overwritten, so the list holds what the command offered
        // and not what was picked. A cancelled picker leaves CurrentColor alone, and the next call
        // starts from it again.
        startedFrom.push_back(CurrentColor);
        if (answer)
            CurrentColor = chosen;
        return answer;
    }
    bool answer = true;
    // The same number as kPicked, which the command table expects in the row after BranchColor.
    // Change the two together.
    qint32 chosen = 0x00336699;
    std::vector<qint32> startedFrom;

private:
    Override m_installed{*this};
};

// Matches one exact path. While `readOnly` is empty no real path matches, so a test must name its
// file before the refusals start.
class ReadOnlyFiles : public ReadOnlyFilePort {
public:
    bool IsReadOnly(const QString& path) const override { return path == readOnly; }
    QString readOnly;

private:
    Override m_installed{*this};
};

// The stored state the commands change.
struct RowState {
    bool gone = false;
    int status = 0;
    bool archived = false;
    int priority = 0;
    int colour = 0;
    bool operator==(const RowState&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages, for example
// "s3 a0 p1 c0" for a completed row of priority 1, in place of raw bytes.
void PrintTo(const RowState& s, std::ostream* os)
{
    if (s.gone)
        *os << "gone";
    else
        *os << "s" << s.status << " a" << s.archived << " p" << s.priority << " c" << s.colour;
}

class SelectedItem : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        UseOwnTerms();
    }

    // Sets the four fields without calling Load, so the cached details stay as they were and a
    // command has to work from the file, type and id. Tests that look at the details call Load
    // themselves.
    void Select(qint32 type, qint32 id, short fileType = 1)
    {
        item.SetCurType(type);
        item.SetId(id);
        item.SetFileName(file);
        item.SetFiletype(fileType);
    }

    // A task as AddEvent stores it, with priority 1 (the raw row has none).
    int AddTask(int parentId, short parentType, DayNumber aDate, bool dated = true, short status = 1,
                bool archived = false, bool recurring = false)
    {
        // An undated task gets the None preset, though `due` is still passed. Priority 1 gives the
        // tests a known value to see changed, for example to 2.
        return RoutineBuilder::AddTask(file, {.parentId = parentId, .parentType = parentType, .due = aDate,
                                              .preset = dated ? DatePreset::Custom : DatePreset::None, .status = status,
                                              .archived = archived, .recurring = recurring, .priority = 1});
    }

    // Goes through the item class and not a raw insert, so the row has what that class stores for
    // a new enhancement.
    int AddEnhancement(short type, const QString& text = QStringLiteral("I can"))
    {
        return RoutineBuilder::AddEnhancement(file, type,
                                              {.text = text, .through = RoutineBuilder::Through::ItemClass});
    }

    // The stored status, archive flag and priority of a row, or "gone".
    std::string State(const QString& table, int id)
    {
        // An invalid QVariant is taken to mean that the row doesn't exist. Testing it first keeps
        // a deleted row apart from one with status 0.
        const QVariant status = Column(table, id, QStringLiteral("Status"));
        if (!status.isValid())
            return "gone";
        // The flag is compared with 0 and not with 1 because true is stored as -1. A fresh task
        // from AddTask reads "s1 a0 p1".
        return QStringLiteral("s%1 a%2 p%3")
            .arg(status.toInt())
            .arg(Column(table, id, QStringLiteral("IsArchived")).toInt() != 0)
            .arg(Column(table, id, QStringLiteral("PriorityId")).toInt())
            .toStdString();
    }

    RowState ReadState(const QString& table, int id)
    {
        RowState s;
        const QVariant status = Column(table, id, QStringLiteral("Status"));
        // Returns with the other fields at their defaults, so the result equals the RowState{.gone
        // = true} that the Delete rule expects.
        if (!status.isValid()) {
            s.gone = true;
            return s;
        }
        s.status = status.toInt();
        s.archived = Column(table, id, QStringLiteral("IsArchived")).toInt() != 0;
        s.priority = Column(table, id, QStringLiteral("PriorityId")).toInt();
        s.colour = Column(table, id, QStringLiteral("ItemColor")).toInt();
        return s;
    }

    // Writes status and archive flag only. A rule whose `start` changed the priority or colour
    // would expect a row that was never stored.
    void WriteState(const QString& table, int id, const RowState& s)
    {
        db::Database db = db::Database::open(file);
        // A table name can't be bound as a parameter, so it is put into the text, while the values
        // are bound.
        db.execute(QStringLiteral("UPDATE %1 SET Status = ?, IsArchived = ? WHERE Id = ?").arg(table),
                   {s.status, s.archived ? -1 : 0, id});
    }

    cCurItem item;
    CountingRefresh refresh;
    ConfirmingEditors editors;
    ScriptedPriorities priorities;
    ScriptedColorPicker picker;
};

// Every kind a selection can name, each with a row of its own where it has
// one.
struct SelectedKind {
    const char* name;
    qint32 type;
};
// Twelve kinds, including four without a table: the routine, an import file, the unknown type 11
// and nothing at all. A command has to leave them alone without failing.
const SelectedKind kKinds[] = {
    {"nothing", ItemTypeCode::None},       {"an objective", ItemTypeCode::Objective},
    {"a goal", ItemTypeCode::Goal},        {"a task", ItemTypeCode::Task},
    {"an appointment", ItemTypeCode::Appointment}, {"a creed", ItemTypeCode::Creed},
    {"a question", ItemTypeCode::Question}, {"a stimulant", ItemTypeCode::Stimulant},
    {"the routine", ItemTypeCode::Routine}, {"an import file", ItemTypeCode::ImportFile},
    {"a journal entry", ItemTypeCode::JournalEntry}, {"a type no table knows", 11},
};

// Kinds that share a table share a case: an objective is a row of Goals and an appointment a row
// of Events. The empty result tells the caller that there is no row to prepare or compare.
QString tableOf(qint32 type)
{
    switch (type) {
    case ItemTypeCode::Objective:
    case ItemTypeCode::Goal:
        return QStringLiteral("Goals");
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment:
        return QStringLiteral("Events");
    case ItemTypeCode::Creed:
    case ItemTypeCode::Question:
    case ItemTypeCode::Stimulant:
        return QStringLiteral("Enhancements");
    default:
        return {};
    }
}

// One item command with its rule: the kinds it acts on, whether it beeps
// with nothing selected, when it redraws, how the row starts and what it
// does to the row of a kind it takes.
struct CommandRule {
    const char* name;
    std::function<void(cCurItem&)> run;
    std::set<qint32> takes;
    bool beepsOnNothing = false;
    // Makes one redraw expected even for a kind the command doesn't take, such as the routine or
    // nothing at all.
    bool redrawsWhatever = false;  // Archive and Unarchive in a routine
    std::function<void(RowState&)> start;
    std::function<void(RowState&, qint32 type)> effect;
    const char* editor = nullptr;  // the editor it shows for a kind it takes
    bool asks = false;             // asks first, with No as the default
};

// Numbers as the selection holds them: 2 a goal, 3 a task, 4 an appointment, 6 a question, 7 a
// stimulant. The objective is not among them; it is normally selected as a goal, as the Select
// test shows.
const std::set<qint32> kItems = {2, 3, 4, 5, 6, 7};
const std::set<qint32> kBranchItems = {2, 3, 4};
constexpr int kPicked = 0x00336699;

// The entries are filled in by position, so a field added to CommandRule anywhere but at the end
// shifts the values in each entry.
std::vector<CommandRule> commandRules()
{
    const auto nothing = [](RowState&) {};
    // Commands that undo something need a row where there is something to undo: Unarchive starts
    // from an archived row and Activate from status 4, otherwise doing nothing would pass.
    // BranchUpcomingStatus on a goal expects no change in the row and still one redraw.
    return {
        {"Edit", [](cCurItem& i) { i.Edit(); }, kItems, true, false, nothing, [](RowState&, qint32) {}, "editor"},
        {"ViewAnswers", [](cCurItem& i) { i.ViewAnswers(); }, {6}, false, false, nothing,
         [](RowState&, qint32) {}, "answers"},
        {"Delete", [](cCurItem& i) { i.Delete(); }, kItems, true, false, nothing,
         [](RowState& s, qint32) { s = RowState{.gone = true}; }, nullptr, true},
        {"Archive", [](cCurItem& i) { i.Archive(); }, kItems, true, true, nothing,
         [](RowState& s, qint32) { s.archived = true; }},
        {"Unarchive", [](cCurItem& i) { i.Unarchive(); }, kItems, true, true,
         [](RowState& s) { s.archived = true; }, [](RowState& s, qint32) { s.archived = false; }},
        {"Activate", [](cCurItem& i) { i.Activate(); }, kItems, true, false, [](RowState& s) { s.status = 4; },
         [](RowState& s, qint32) { s.status = 1; }},
        {"MarkAsCompleted", [](cCurItem& i) { i.MarkAsCompleted(); }, kBranchItems, true, false, nothing,
         [](RowState& s, qint32) { s.status = 3; }},
        {"MarkAsNotCompleted", [](cCurItem& i) { i.MarkAsNotCompleted(); }, {1, 2, 3, 4}, true, false, nothing,
         [](RowState& s, qint32) { s.status = 4; }},
        {"BranchStatus", [](cCurItem& i) { i.BranchStatus(3); }, kBranchItems, false, false, nothing,
         [](RowState& s, qint32) { s.status = 3; }},
        // A goal keeps its own status; its walk changes nothing.
        {"BranchUpcomingStatus", [](cCurItem& i) { i.BranchUpcomingStatus(3); }, kBranchItems, false, false,
         nothing, [](RowState& s, qint32 type) { s.status = type == ItemTypeCode::Goal ? s.status : 3; }},
        {"BranchArchive", [](cCurItem& i) { i.BranchArchive(true); }, kBranchItems, false, false, nothing,
         [](RowState& s, qint32) { s.archived = true; }},
        {"BranchUnarchive", [](cCurItem& i) { i.BranchArchive(false); }, kBranchItems, false, false,
         [](RowState& s) { s.archived = true; }, [](RowState& s, qint32) { s.archived = false; }},
        {"Priority", [](cCurItem& i) { i.Priority(); }, kItems, false, false, nothing,
         [](RowState& s, qint32) { s.priority = 2; }},
        {"BranchPriority", [](cCurItem& i) { i.BranchPriority(); }, kBranchItems, false, false, nothing,
         [](RowState& s, qint32) { s.priority = 2; }},
        {"BranchColor", [](cCurItem& i) { i.BranchColor(); }, kBranchItems, false, false, nothing,
         [](RowState& s, qint32) { s.colour = kPicked; }},
    };
}

// Runs 15 commands over 12 kinds, 180 rounds. Each round adds rows of its own, so what an earlier
// command did to a row can't affect a later one.
TEST_F(SelectedItem, EveryCommandOverEveryKind)
{
    // Not cancelled, priority 2. The Priority and BranchPriority rules expect exactly this 2 in
    // the row.
    priorities.answer = {false, 2};
    for (const CommandRule& command : commandRules()) {
        for (const SelectedKind& kind : kKinds) {
            SCOPED_TRACE(std::string(command.name) + " of " + kind.name);
            // A goal with parent 0 is an objective. Both are added in each round, whatever the
            // kind, so a goal has a real parent and a task a real goal above it.
            const int objective = AddGoal(0, d(2008, 3, 1));
            const int goal = AddGoal(objective, d(2008, 3, 1));
            int id = 0;
            switch (kind.type) {
            case ItemTypeCode::Objective:
                id = objective;
                break;
            case ItemTypeCode::Goal:
                id = goal;
                break;
            case ItemTypeCode::Task:
            case ItemTypeCode::Appointment:
                id = AddTask(goal, ItemTypeCode::Goal, d(2008, 3, 1));
                // An appointment is an event row told apart by its EventStyle, so the task just
                // added is turned into one.
                if (kind.type == ItemTypeCode::Appointment) {
                    db::Database db = db::Database::open(file);
                    db.execute(QStringLiteral("UPDATE Events SET EventStyle = 4 WHERE Id = ?"), {id});
                }
                break;
            case ItemTypeCode::Creed:
            case ItemTypeCode::Question:
            case ItemTypeCode::Stimulant:
                id = AddEnhancement(short(kind.type));
                break;
            case ItemTypeCode::JournalEntry:
                id = InsertRow(QStringLiteral("Journal"), {{QStringLiteral("EntryDate"), d(2008, 3, 5)}});
                break;
            // The remaining kinds have no row and keep id 0.
            default:
                break;
            }
            const QString table = tableOf(kind.type);
            RowState start;
            if (!table.isEmpty()) {
                // The row is read back and not assumed, because the different ways of adding rows
                // need not store the same priority or colour. `start` then changes the copy, and
                // WriteState brings the row in line with it.
                start = ReadState(table, id);
                command.start(start);
                WriteState(table, id, start);
            }

            Select(kind.type, id);
            // Reset after the setup, just before the command, so only what the command itself does
            // is counted.
            feedback.beeps = 0;
            refresh.count = 0;
            editors.shown.clear();
            // The rows answer Yes to the question before a removal.
            if (command.asks && command.takes.contains(kind.type))
                messages.script({MsgAnswer::Yes});
            command.run(item);

            const bool taken = command.takes.contains(kind.type);
            const bool nothing = kind.type == ItemTypeCode::None;
            // The one kind that may beep is "nothing", and only for commands that say so. A
            // command that doesn't fit the selected kind stays silent: ViewAnswers on a task gives
            // no beep and no redraw.
            EXPECT_EQ(feedback.beeps, nothing && command.beepsOnNothing ? 1 : 0);
            EXPECT_EQ(refresh.count, taken || command.redrawsWhatever ? 1 : 0);
            if (!table.isEmpty()) {
                // Starts from the stored state, so a kind the command doesn't take must keep its
                // row exactly. BranchStatus(3) turns a task's status 1 into 3 but leaves a creed
                // as it was.
                RowState expected = start;
                if (taken)
                    command.effect(expected, kind.type);
                EXPECT_EQ(ReadState(table, id), expected);
            }
            QStringList shown;
            // The rule says only whether an editor opens. Which one follows from the row's table,
            // with the question split off from the other enhancements; "answers" is the one name
            // that counts by itself.
            if (taken && command.editor) {
                const bool answers = QLatin1String(command.editor) == QLatin1String("answers");
                shown << (answers                                     ? QStringLiteral("answers")
                          : table == QStringLiteral("Goals")          ? QStringLiteral("goal")
                          : table == QStringLiteral("Events")         ? QStringLiteral("event")
                          : kind.type == ItemTypeCode::Question       ? QStringLiteral("question")
                                                                      : QStringLiteral("enhancement"));
            }
            // Comparing the whole list also shows that no editor opened for the other commands and
            // kinds, and that none opened twice.
            EXPECT_EQ(editors.shown, shown);
        }
    }
}

TEST_F(SelectedItem, TheClipboardCommandsOverEveryKindAndClipboard)
{
    struct ClipboardRule {
        const char* name;
        std::function<void(cCurItem&)> run;
        qint16 action;
        // Both ends count. Copy reaches up to 9 and so also takes the routine's root, type 8,
        // while Cut stops at 7 and leaves it.
        qint32 lowest, highest;  // the types handed to the clipboard
    };
    const ClipboardRule rules[] = {
        {"Cut", [](cCurItem& i) { i.Cut(); }, cVTClipboard::Cut, 2, 7},
        {"Copy", [](cCurItem& i) { i.Copy(); }, cVTClipboard::Copy, 2, 9},
        {"CopyItem", [](cCurItem& i) { i.CopyItem(); }, cVTClipboard::CopyItem, 2, 7},
        {"CopyBranch", [](cCurItem& i) { i.CopyBranch(); }, cVTClipboard::CopyBranch, 2, 7},
    };
    // One clipboard serves the whole program, so each round clears it first and the test clears it
    // again at the end.
    cVTClipboard& clipboard = cVTClipboard::instance();
    for (const ClipboardRule& rule : rules) {
        for (const SelectedKind& kind : kKinds) {
            // What the clipboard held before: nothing, or a task copied earlier.
            for (const bool held : {false, true}) {
                SCOPED_TRACE(std::string(rule.name) + " of " + kind.name + (held ? ", a task held" : ", empty"));
                clipboard.Clear();
                if (held)
                    clipboard.ActionTaken(7, ItemTypeCode::Task, file, cVTClipboard::Copy);
                // No row 41 is added: these commands only note which item is meant. The id differs
                // from the held 7, so the checks can tell the two apart.
                Select(kind.type, 41);
                feedback.beeps = 0;
                rule.run(item);
                // Cut on the routine, type 8, while a task is held: 8 is above 7, so the clipboard
                // still holds the task with id 7 and action Copy, without a beep. Copy on the same
                // selection replaces it with type 8 and id 41.
                const bool handed = kind.type >= rule.lowest && kind.type <= rule.highest;
                EXPECT_EQ(feedback.beeps, kind.type == ItemTypeCode::None ? 1 : 0);
                EXPECT_EQ(clipboard.ItemType, handed ? kind.type : held ? ItemTypeCode::Task : 0);
                EXPECT_EQ(clipboard.ItemId, handed ? 41 : held ? 7 : 0);
                EXPECT_EQ(clipboard.ClipboardAction, handed ? rule.action : held ? cVTClipboard::Copy : 0);
            }
        }
    }

    // Paste with an empty clipboard changes nothing onto any kind; with
    // nothing selected it beeps.
    for (const SelectedKind& kind : kKinds) {
        SCOPED_TRACE(std::string("Paste onto ") + kind.name);
        clipboard.Clear();
        // Counted just before each paste, so the check is that this paste added and removed no
        // goals or events, whatever the file already held.
        const int goals = Count(QStringLiteral("Goals"));
        const int events = Count(QStringLiteral("Events"));
        Select(kind.type, 0);
        feedback.beeps = 0;
        item.Paste();
        EXPECT_EQ(feedback.beeps, kind.type == ItemTypeCode::None ? 1 : 0);
        EXPECT_EQ(Count(QStringLiteral("Goals")), goals);
        EXPECT_EQ(Count(QStringLiteral("Events")), events);
        EXPECT_EQ(clipboard.ItemType, 0);
    }
    clipboard.Clear();
}

// A goal passes its stored colour to the picker. The picker's own last colour is set to another
// value, so starting from the wrong one shows. An event behaves differently, as
// AnEventsColourStartsFromThePickersLastUse shows.
TEST_F(SelectedItem, AGoalsColourStartsFromItsOwn)
{
    const int goal = AddGoal(0, d(2008, 3, 1));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET ItemColor = ? WHERE Id = ?"), {0x00445566, goal});
    }
    Select(ItemTypeCode::Goal, goal);
    picker.CurrentColor = 0x00112233;
    item.BranchColor();
    EXPECT_EQ(picker.startedFrom, std::vector<qint32>({0x00445566}));
}

TEST_F(SelectedItem, DeleteClearsTheSelectionOnlyWhenDeleted)
{
    const int task = AddTask(0, 0, d(2008, 3, 1));
    cRoutine::instance().FileName = file;
    Select(3, task);
    // A No must leave everything in place: the selection, the row and the screen. The same item is
    // then deleted with a Yes, so the answer alone makes the difference.
    messages.script({MsgAnswer::No});
    item.Delete();
    EXPECT_EQ(item.CurType(), 3);
    EXPECT_EQ(refresh.count, 0);
    EXPECT_EQ(State(QStringLiteral("Events"), task), "s1 a0 p1");

    messages.script({MsgAnswer::Yes});
    item.Delete();
    EXPECT_EQ(item.CurType(), 0);
    EXPECT_EQ(item.Id(), 0);
    EXPECT_EQ(item.Filetype(), 1) << "the kind of file stays";
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(State(QStringLiteral("Events"), task), "gone");
    // Undone by hand because this fixture, unlike the one in the Select test, doesn't clear the
    // name in TearDown.
    cRoutine::instance().FileName.clear();
}

// Deleting removes the item's whole branch in one action: a row the file
// refuses at the bottom keeps every row of the branch, with one message.
TEST_F(SelectedItem, ADeleteRefusedHalfwayKeepsTheWholeBranch)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    cRoutine::instance().FileName = file;
    // The branch runs four levels deep: objective, goal, task, lowest. The refusing row is at the
    // bottom, so the delete has to reach beyond both tables' upper rows before it fails.
    const int objective = AddGoal(0, d(2008, 3, 1));
    const int goal = AddGoal(objective, d(2008, 3, 1));
    const int task = AddTask(goal, short(ItemTypeCode::Goal), d(2008, 3, 1));
    const int lowest = AddTask(task, 3, d(2008, 3, 1));
    {
        db::Database db = db::Database::open(file);
        // In SQLite, ABORT undoes only the statement that failed, not earlier ones of the same
        // transaction. The upper rows therefore survive only if the command itself rolls the rest
        // back. The id is put into the text because a trigger can't hold bound parameters.
        db.execute(QStringLiteral("CREATE TRIGGER RefuseLowest BEFORE DELETE ON Events WHEN OLD.Id = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(lowest));
    }
    struct Case {
        const char* name;
        qint32 type;
        int id;
    };
    // The second case starts in the middle of the branch. Both can use the same rows because a
    // refused delete must leave them all in place.
    for (const Case& c : {Case{"objective", ItemTypeCode::Goal, objective}, Case{"task", 3, task}}) {
        SCOPED_TRACE(c.name);
        // Earlier messages stay in the list, so the check counts from here: one question and one
        // failure message make two.
        const size_t shown = messages.messages.size();
        messages.script({MsgAnswer::Yes});
        Select(c.type, c.id);
        item.Delete();
        EXPECT_NE(State(QStringLiteral("Goals"), objective), "gone");
        EXPECT_NE(State(QStringLiteral("Goals"), goal), "gone");
        EXPECT_NE(State(QStringLiteral("Events"), task), "gone");
        EXPECT_NE(State(QStringLiteral("Events"), lowest), "gone");
        // The question, then the one message.
        ASSERT_EQ(messages.messages.size(), shown + 2);
        EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle")));
    }
    cRoutine::instance().FileName.clear();
}

TEST_F(SelectedItem, ArchiveInAnImportFileRedrawsToo)
{
    const int task = AddTask(0, 0, d(2008, 3, 1));
    // Kind 2 marks the file as an import file, though it is the same path. The row is written
    // there and the redraw asked for just as in the routine.
    Select(3, task, 2);
    item.Archive();
    EXPECT_EQ(State(QStringLiteral("Events"), task), "s1 a1 p1");
    EXPECT_EQ(refresh.count, 1);
    item.Unarchive();
    EXPECT_EQ(State(QStringLiteral("Events"), task), "s1 a0 p1");
    EXPECT_EQ(refresh.count, 2);
}

TEST_F(SelectedItem, AReadOnlyFileRefusesEveryChangeWithABeep)
{
    ReadOnlyFiles readOnly;
    readOnly.readOnly = file;
    const int task = AddTask(0, 0, d(2008, 3, 1));
    const int question = AddEnhancement(6);
    // The dialog would confirm a change from priority 1 to 2 if it were shown, so a check that
    // came too late would leave a trace in the row.
    priorities.answer = {false, 2};
    const std::function<void(cCurItem&)> commands[] = {
        [](cCurItem& i) { i.Edit(); },          [](cCurItem& i) { i.Delete(); },
        [](cCurItem& i) { i.Archive(); },       [](cCurItem& i) { i.Activate(); },
        [](cCurItem& i) { i.MarkAsCompleted(); }, [](cCurItem& i) { i.BranchStatus(3); },
        [](cCurItem& i) { i.BranchArchive(true); }, [](cCurItem& i) { i.Priority(); },
        [](cCurItem& i) { i.BranchPriority(); }, [](cCurItem& i) { i.BranchColor(); },
    };
    Select(3, task, 2);
    for (const auto& command : commands)
        command(item);
    // One beep for each of the ten commands, no more. The cast keeps the comparison between two
    // ints.
    EXPECT_EQ(feedback.beeps, int(std::size(commands)));
    EXPECT_EQ(State(QStringLiteral("Events"), task), "s1 a0 p1");
    // The refusal comes before a dialog opens, so the user doesn't fill in an editor whose result
    // can't be saved.
    EXPECT_TRUE(editors.shown.isEmpty());
    EXPECT_TRUE(priorities.shownWith.empty());

    // ViewAnswers stands apart from the list because it acts on questions only; on the task above
    // it would do nothing, with no refusal to see.
    Select(6, question, 2);
    item.ViewAnswers();
    EXPECT_TRUE(editors.shown.isEmpty());
    item.Load();
    EXPECT_EQ(item.Terminology, QStringLiteral("Query")) << "looking at it stays";
}

TEST_F(SelectedItem, PriorityCancelledChangesNothingAndTheSamePriorityStillSaves)
{
    const int task = AddTask(0, 0, d(2008, 3, 1));
    const int below = AddTask(task, 3, d(2008, 3, 1));
    {
        db::Database db = db::Database::open(file);
        // The task now has priority 2 and the one below keeps 1, so the dialog's starting value
        // and the later spread to the branch can each be told from what was there before.
        db.execute(QStringLiteral("UPDATE Events SET PriorityId = 2, Event = 'x' WHERE Id = ?"), {task});
    }
    Select(3, task);
    // Cancelled, but with a 5 in the answer: a command that used the number without looking at the
    // flag would store it.
    priorities.answer = {true, 5};
    item.BranchPriority();
    EXPECT_EQ(priorities.shownWith, std::vector<qint32>({2}));
    EXPECT_EQ(State(QStringLiteral("Events"), below), "s1 a0 p1");
    EXPECT_EQ(refresh.count, 0);

    priorities.answer = {false, 2};
    item.Priority();
    EXPECT_EQ(State(QStringLiteral("Events"), task), "s1 a0 p2");
    EXPECT_EQ(refresh.count, 1) << "the same priority is saved and redrawn";

    // The branch form carries the 2 down to the row below, which Priority had left at 1. The
    // redraw count runs on from the earlier command, so one more makes 2.
    item.BranchPriority();
    EXPECT_EQ(State(QStringLiteral("Events"), below), "s1 a0 p2");
    EXPECT_EQ(refresh.count, 2);
}

TEST_F(SelectedItem, AnEventsColourStartsFromThePickersLastUse)
{
    const int task = AddTask(0, 0, d(2008, 3, 1));
    const int below = AddTask(task, 3, d(2008, 3, 1));
    Select(3, task);
    picker.CurrentColor = 0x00112233;
    // First a cancelled pick: the stored colour stays 0 and nothing is redrawn.
    picker.answer = false;
    item.BranchColor();
    EXPECT_EQ(Column(QStringLiteral("Events"), task, QStringLiteral("ItemColor")).toInt(), 0);
    EXPECT_EQ(refresh.count, 0);

    picker.answer = true;
    item.BranchColor();
    // Both pickers opened with the same colour: the cancelled one didn't change CurrentColor, and
    // the task's own stored 0 was not offered in its place.
    EXPECT_EQ(picker.startedFrom, std::vector<qint32>({0x00112233, 0x00112233}));
    EXPECT_EQ(Column(QStringLiteral("Events"), task, QStringLiteral("ItemColor")).toInt(), 0x00336699);
    EXPECT_EQ(Column(QStringLiteral("Events"), below, QStringLiteral("ItemColor")).toInt(), 0x00336699);
    EXPECT_EQ(refresh.count, 1);
}

TEST_F(SelectedItem, BranchArchiveTakesAndGivesBackTheOccurrencesOfAnActiveRecurringTaskOnly)
{
    // A pending occurrence ahead of today: archiving an active recurring
    // task removes it, unarchiving stores the task's next one again. A
    // completed task's occurrences are left alone both ways.
    struct Case { const char* name; short status; int afterArchive; int afterUnarchive; };
    const Case cases[] = {
        {"active", 1, 0, 1},
        {"completed", 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int task = AddTask(0, 0, d(2008, 3, 1), true, c.status, false, true);
        // Unarchiving works out the next occurrence from the recurrence, so without this row there
        // would be nothing to store again.
        AddRecurrence(task, d(2008, 12, 31), 0);
        InsertOccurrence(task, d(2008, 2, 2), d(2008, 2, 2), {{QStringLiteral("Status"), 1}});
        // Opens the file anew at each call, so it counts what is stored at that moment. For the
        // active task the counts run 1, 0, 1; for the completed one they stay at 1.
        const auto occurrences = [&] {
            db::Database db = db::Database::open(file);
            return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences WHERE EventId = ?"), {task}).toInt();
        };
        Select(3, task);
        item.BranchArchive(true);
        EXPECT_EQ(Column(QStringLiteral("Events"), task, QStringLiteral("IsArchived")).toInt() != 0, true);
        EXPECT_EQ(occurrences(), c.afterArchive);
        item.BranchArchive(false);
        EXPECT_EQ(Column(QStringLiteral("Events"), task, QStringLiteral("IsArchived")).toInt(), 0);
        EXPECT_EQ(occurrences(), c.afterUnarchive);
        // One redraw for archiving and one for unarchiving. The count is set back to 0 because
        // both cases share the fixture.
        EXPECT_EQ(refresh.count, 2);
        refresh.count = 0;
    }
}

// A branch command writes the item and every row below it in one action:
// a row the file refuses halfway leaves the whole branch as it was, and one
// message says what was not saved.
TEST_F(SelectedItem, ABranchCommandRefusedHalfwayLeavesTheWholeBranchAsItWas)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    struct Case {
        const char* name;
        std::function<void(cCurItem&)> command;
        const char* column;
    };
    // `column` names the one column each command changes, so the comparison before and after looks
    // where a partly written branch would show.
    const Case cases[] = {
        {"status", [](cCurItem& i) { i.BranchStatus(3); }, "Status"},
        {"archive", [](cCurItem& i) { i.BranchArchive(true); }, "IsArchived"},
        {"colour", [](cCurItem& i) { i.BranchColor(); }, "ItemColor"},
        {"priority", [](cCurItem& i) { i.BranchPriority(); }, "PriorityId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int task = AddTask(0, 0, d(2008, 3, 1));
        const int below = AddTask(task, 3, d(2008, 3, 1));
        const int lowest = AddTask(below, 3, d(2008, 3, 1));
        {
            db::Database db = db::Database::open(file);
            // Fires only for the lowest of three tasks. The two rows above it may already have
            // been written by then, and they have to be put back.
            db.execute(QStringLiteral("CREATE TRIGGER RefuseLowest BEFORE UPDATE ON Events WHEN NEW.Id = %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(lowest));
        }
        // Reads the three rows again at each call, from the top down, so the lists before and
        // after the command compare row by row.
        const auto values = [&] {
            std::vector<QVariant> v;
            for (const int id : {task, below, lowest})
                v.push_back(Column(QStringLiteral("Events"), id, QString::fromLatin1(c.column)));
            return v;
        };
        const std::vector<QVariant> before = values();
        const size_t shown = messages.messages.size();
        picker.answer = true;
        // A new value for all four commands: 5 against priority 1, status 3 against 1, archived
        // against not, and a picked colour. A row left half done can't look like the old one.
        priorities.answer = {false, 5};
        Select(3, task);
        c.command(item);
        EXPECT_EQ(values(), before);
        // These commands ask no question, so the failure message is the only one, where a refused
        // delete shows two.
        ASSERT_EQ(messages.messages.size(), shown + 1);
        EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle")));
        db::Database db = db::Database::open(file);
        // The next case creates a trigger of the same name for its own lowest row, which would
        // fail while this one exists.
        db.execute(QStringLiteral("DROP TRIGGER RefuseLowest"));
    }
}

TEST_F(SelectedItem, LoadCachesTheDetailsOfEachKind)
{
    const int objective = AddGoal(0, d(2008, 3, 1));
    const int goal = AddGoal(objective, d(2008, 2, 1), true, 3, true);
    // Longer than the 50 characters that Load keeps of a text, so the cut shows. The stimulant
    // gets 80 characters too.
    const QString eighty = QString(80, QLatin1Char('t'));
    const int task = AddTask(goal, 2, d(2008, 3, 4), true, 4, false, true);
    AddRecurrence(task, d(2008, 12, 31), 0);
    const int meeting = AddTask(0, 0, d(2008, 3, 5));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET Event = ? WHERE Id = ?"), {eighty, task});
        db.execute(QStringLiteral("UPDATE Events SET EventStyle = 4 WHERE Id = ?"), {meeting});
        // Stored directly as -1, the form in which these files keep true.
        db.execute(QStringLiteral("UPDATE Recurrences SET PerformanceTrack = -1 WHERE EventId = ?"), {task});
        db.execute(QStringLiteral("UPDATE Goals SET Sound = 'bell.wav', Link = 'http://x' WHERE Id = ?"), {goal});
    }
    const int stimulant = AddEnhancement(7, QString(80, QLatin1Char('s')));
    const int entry = InsertRow(QStringLiteral("Journal"), {{QStringLiteral("EntryDate"), d(2008, 3, 5)}});

    // One selection object is loaded again and again, so each step also shows which details the
    // next kind replaces and which it leaves from the one before. The order of the steps matters
    // for these checks.
    Select(2, objective);
    item.Load();
    EXPECT_EQ(item.Terminology, QStringLiteral("Dream"));
    EXPECT_EQ(item.ParentId, 0);

    // Selected with the same type 2 as the objective. The term still changes from "Dream" to
    // "Aim", because the goal has a parent.
    Select(2, goal);
    item.Load();
    EXPECT_EQ(item.Terminology, QStringLiteral("Aim"));
    EXPECT_EQ(item.ParentId, objective);
    EXPECT_EQ(item.ADate, d(2008, 2, 1));
    EXPECT_EQ(item.Status, 3);
    EXPECT_TRUE(item.IsArchived);
    EXPECT_EQ(item.Sound, QStringLiteral("bell.wav"));
    EXPECT_EQ(item.Link, QStringLiteral("http://x"));

    Select(3, task);
    item.Load();
    EXPECT_EQ(item.Title, eighty.left(50));
    EXPECT_EQ(item.Terminology, QStringLiteral("Chore"));
    EXPECT_EQ(item.Status, 4);
    EXPECT_FALSE(item.IsArchived);
    EXPECT_TRUE(item.IsPerformanceTrack);
    // The goal loaded before had 'bell.wav'. The task has no sound, and Load must empty the field
    // and not keep the goal's.
    EXPECT_TRUE(item.Sound.isEmpty());
    EXPECT_EQ(item.ParentId, objective) << "a task leaves the goal's parent as it was";

    Select(4, meeting);
    item.Load();
    EXPECT_EQ(item.Terminology, QStringLiteral("Meeting"));
    // The tracked task before it left this true, so Load has to set it back for an event without a
    // tracked recurrence.
    EXPECT_FALSE(item.IsPerformanceTrack);
    EXPECT_EQ(item.ADate, d(2008, 3, 5));

    Select(7, stimulant);
    item.Load();
    EXPECT_EQ(item.Title, QString(50, QLatin1Char('s')));
    EXPECT_EQ(item.Terminology, QStringLiteral("Spark"));
    EXPECT_EQ(item.ADate, d(2008, 3, 5)) << "an enhancement has no date to give";

    Select(10, entry);
    item.Load();
    EXPECT_EQ(item.ADate, d(2008, 3, 5));
    EXPECT_EQ(item.Status, 1);
    EXPECT_EQ(item.Terminology, QStringLiteral("Journal Entry"));
    // A default-built QLocale holds the current default, kept here to be put back. A journal
    // entry's title is its date in words, which depends on that default.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    item.Load();
    EXPECT_EQ(item.Title, QStringLiteral("Mar. 05, 2008"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    item.Load();
    // The expected month name is asked from QLocale and not written out, because its spelling
    // comes from the locale data Qt uses. The next check makes sure it is not the English title.
    EXPECT_EQ(item.Title, QLocale().toString(QDate(2008, 3, 5), QStringLiteral("MMM")) + QStringLiteral(". 05, 2008"));
    EXPECT_NE(item.Title, QStringLiteral("Mar. 05, 2008"));
    QLocale::setDefault(previous);

    const QString before = item.Title;
    // Nothing is read for the root, so the journal entry's title from the step before has to stay.
    Select(8, 0);
    item.Load();
    EXPECT_EQ(item.Title, before) << "the routine's root reads nothing";
}

TEST_F(SelectedItem, ClearSelectsNothingInTheOpenRoutine)
{
    // All of these differ from a cleared selection, and the kind 2 differs from the routine's 1,
    // so what Clear resets can be told from what it leaves.
    Select(3, 7, 2);
    item.Title = QStringLiteral("kept");
    item.StartDragFrom = 2;
    item.Clear();
    EXPECT_EQ(item.CurType(), 0);
    EXPECT_EQ(item.Id(), 0);
    EXPECT_EQ(item.FileName(), cRoutine::instance().FileName);
    // Clear empties type and id and takes over the open routine's file name. The kind of file, the
    // title and the drag state stay, so a caller can't take the kind as matching the file name
    // after a Clear.
    EXPECT_EQ(item.Filetype(), 2);
    EXPECT_EQ(item.Title, QStringLiteral("kept"));
    EXPECT_EQ(item.StartDragFrom, 2);
}

} // namespace
