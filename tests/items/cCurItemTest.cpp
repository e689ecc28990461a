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
#include "testsupport/StandInMainWindow.h"

#include <QLocale>
#include <functional>

namespace {

using eventtest::d;

class CountingRefresh : public StandInMainWindow {
public:
    void UpdateInterface() override { ++count; }
    int count = 0;

private:
    Override m_installed{*this};
};

// Editors that confirm (or cancel) and store what they were shown.
class ConfirmingEditors : public GoalEditorPort, public EventEditorPort, public EnhancementEditorPort {
public:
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
    bool ShowQuestionEditor(cEnhancement&, EditorMode, bool showAnswers) override
    {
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
        startedFrom.push_back(CurrentColor);
        if (answer)
            CurrentColor = chosen;
        return answer;
    }
    bool answer = true;
    qint32 chosen = 0x00336699;
    std::vector<qint32> startedFrom;

private:
    Override m_installed{*this};
};

class ReadOnlyFiles : public ReadOnlyFilePort {
public:
    bool IsReadOnly(const QString& path) const override { return path == readOnly; }
    QString readOnly;

private:
    Override m_installed{*this};
};

class SelectedItem : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        cRoutine& routine = cRoutine::instance();
        routine.ObjectiveTerm = QStringLiteral("Dream");
        routine.TaskTerm = QStringLiteral("Chore");
        routine.AppointmentTerm = QStringLiteral("Meeting");
        routine.CreedTerm = QStringLiteral("Belief");
        routine.QuestionTerm = QStringLiteral("Query");
        routine.StimulantTerm = QStringLiteral("Spark");
    }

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
        const int id = AddEvent(parentId, parentType, aDate, dated, status, archived, recurring);
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET PriorityId = 1 WHERE Id = ?"), {id});
        return id;
    }

    int AddEnhancement(short type, const QString& text = QStringLiteral("I can"))
    {
        cEnhancement e;
        e.SetDefaults();
        e.FileName = file;
        e.EnhancementType = type;
        e.Enhancement = text;
        e.AddToDatabase();
        return e.Id;
    }

    // The stored status, archive flag and priority of a row, or "gone".
    std::string State(const QString& table, int id)
    {
        const QVariant status = Column(table, id, QStringLiteral("Status"));
        if (!status.isValid())
            return "gone";
        return QStringLiteral("s%1 a%2 p%3")
            .arg(status.toInt())
            .arg(Column(table, id, QStringLiteral("IsArchived")).toInt() != 0)
            .arg(Column(table, id, QStringLiteral("PriorityId")).toInt())
            .toStdString();
    }

    cCurItem item;
    CountingRefresh refresh;
    ConfirmingEditors editors;
    ScriptedPriorities priorities;
    ScriptedColorPicker picker;
};

TEST_F(SelectedItem, CommandsBySelectedType)
{
    using Command = std::function<void(cCurItem&)>;
    struct Case {
        const char* name;
        Command command;
        qint32 type;
        int beeps;
        int refreshes;
        const char* after;  // the selected row afterwards; "" for no row
    };
    const Command edit = [](cCurItem& i) { i.Edit(); };
    const Command answers = [](cCurItem& i) { i.ViewAnswers(); };
    const Command remove = [](cCurItem& i) { i.Delete(); };
    const Command archive = [](cCurItem& i) { i.Archive(); };
    const Command unarchive = [](cCurItem& i) { i.Unarchive(); };
    const Command activate = [](cCurItem& i) { i.Activate(); };
    const Command complete = [](cCurItem& i) { i.MarkAsCompleted(); };
    const Command notComplete = [](cCurItem& i) { i.MarkAsNotCompleted(); };
    const Command branchDone = [](cCurItem& i) { i.BranchStatus(3); };
    const Command branchArchive = [](cCurItem& i) { i.BranchArchive(true); };
    const Command priority = [](cCurItem& i) { i.Priority(); };
    const Command branchPriority = [](cCurItem& i) { i.BranchPriority(); };
    const Command colour = [](cCurItem& i) { i.BranchColor(); };
    const Case cases[] = {
        // Nothing selected: the eight item commands beep, the rest do nothing.
        {"edit nothing", edit, 0, 1, 0, ""},
        {"answers of nothing", answers, 0, 0, 0, ""},
        {"delete nothing", remove, 0, 1, 0, ""},
        {"archive nothing still redraws", archive, 0, 1, 1, ""},
        {"unarchive nothing still redraws", unarchive, 0, 1, 1, ""},
        {"activate nothing", activate, 0, 1, 0, ""},
        {"complete nothing", complete, 0, 1, 0, ""},
        {"not complete nothing", notComplete, 0, 1, 0, ""},
        {"branch status of nothing", branchDone, 0, 0, 0, ""},
        {"branch archive of nothing", branchArchive, 0, 0, 0, ""},
        {"priority of nothing", priority, 0, 0, 0, ""},
        {"branch priority of nothing", branchPriority, 0, 0, 0, ""},
        {"colour of nothing", colour, 0, 0, 0, ""},
        // A goal.
        {"edit a goal", edit, 2, 0, 1, "s1 a0 p5"},
        {"priority of a goal", priority, 2, 0, 1, "s1 a0 p2"},
        {"delete a goal", remove, 2, 0, 1, "gone"},
        {"archive a goal", archive, 2, 0, 1, "s1 a1 p5"},
        {"activate a goal", activate, 2, 0, 1, "s1 a0 p5"},
        {"complete a goal", complete, 2, 0, 1, "s3 a0 p5"},
        {"not complete a goal", notComplete, 2, 0, 1, "s4 a0 p5"},
        {"branch status of a goal", branchDone, 2, 0, 1, "s3 a0 p5"},
        {"branch archive of a goal", branchArchive, 2, 0, 1, "s1 a1 p5"},
        {"branch priority of a goal", branchPriority, 2, 0, 1, "s1 a0 p2"},
        {"colour of a goal", colour, 2, 0, 1, "s1 a0 p5"},
        // A task.
        {"edit a task", edit, 3, 0, 1, "s1 a0 p1"},
        {"answers of a task", answers, 3, 0, 0, "s1 a0 p1"},
        {"delete a task", remove, 3, 0, 1, "gone"},
        {"archive a task", archive, 3, 0, 1, "s1 a1 p1"},
        {"activate a task", activate, 3, 0, 1, "s1 a0 p1"},
        {"complete a task", complete, 3, 0, 1, "s3 a0 p1"},
        {"not complete a task", notComplete, 3, 0, 1, "s4 a0 p1"},
        {"branch status of a task", branchDone, 3, 0, 1, "s3 a0 p1"},
        {"branch archive of a task", branchArchive, 3, 0, 1, "s1 a1 p1"},
        {"priority of a task", priority, 3, 0, 1, "s1 a0 p2"},
        {"branch priority of a task", branchPriority, 3, 0, 1, "s1 a0 p2"},
        {"colour of a task", colour, 3, 0, 1, "s1 a0 p1"},
        // A creed, and a question for its answers.
        {"edit a creed", edit, 5, 0, 1, "s1 a0 p5"},
        {"answers of a creed", answers, 5, 0, 0, "s1 a0 p5"},
        {"answers of a question", answers, 6, 0, 1, "s1 a0 p5"},
        {"delete a creed", remove, 5, 0, 1, "gone"},
        {"archive a creed", archive, 5, 0, 1, "s1 a1 p5"},
        {"activate a creed", activate, 5, 0, 1, "s1 a0 p5"},
        {"complete a creed does nothing", complete, 5, 0, 0, "s1 a0 p5"},
        {"not complete a creed does nothing", notComplete, 5, 0, 0, "s1 a0 p5"},
        {"branch status of a creed", branchDone, 5, 0, 0, "s1 a0 p5"},
        {"priority of a creed", priority, 5, 0, 1, "s1 a0 p2"},
        {"branch priority of a creed", branchPriority, 5, 0, 0, "s1 a0 p5"},
        {"colour of a creed", colour, 5, 0, 0, "s1 a0 p5"},
        // The routine, an import file and a journal entry.
        {"edit the routine", edit, 8, 0, 0, ""},
        {"delete the routine", remove, 8, 0, 0, ""},
        {"archive the routine redraws", archive, 8, 0, 1, ""},
        {"priority of the routine", priority, 8, 0, 0, ""},
        {"edit an import file", edit, 9, 0, 0, ""},
        {"activate a journal entry", activate, 10, 0, 0, ""},
        {"colour of a journal entry", colour, 10, 0, 0, ""},
    };
    priorities.answer = {false, 2};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int goal = AddGoal(0, d(2008, 3, 1));
        const int task = AddTask(goal, 2, d(2008, 3, 1));
        const int enhancement = AddEnhancement(short(c.type == 6 ? 6 : 5));
        const qint32 id = c.type == 2 ? goal : c.type == 3 ? task : (c.type == 5 || c.type == 6) ? enhancement : 0;
        const QString table = c.type == 2 ? QStringLiteral("Goals")
                              : c.type == 3 ? QStringLiteral("Events")
                                            : QStringLiteral("Enhancements");
        Select(c.type, id);
        feedback.beeps = 0;
        refresh.count = 0;
        c.command(item);
        EXPECT_EQ(feedback.beeps, c.beeps);
        EXPECT_EQ(refresh.count, c.refreshes);
        if (id != 0) {
            EXPECT_EQ(State(table, id), c.after);
        }
    }
    EXPECT_EQ(picker.startedFrom.size(), 2u) << "only the goal's and the task's colours were asked for";
}

TEST_F(SelectedItem, DeleteClearsTheSelectionOnlyWhenDeleted)
{
    const int task = AddTask(0, 0, d(2008, 3, 1));
    cRoutine::instance().FileName = file;
    Select(3, task);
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
    cRoutine::instance().FileName.clear();
}

TEST_F(SelectedItem, ArchiveInAnImportFileRedrawsToo)
{
    const int task = AddTask(0, 0, d(2008, 3, 1));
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
    EXPECT_EQ(feedback.beeps, int(std::size(commands)));
    EXPECT_EQ(State(QStringLiteral("Events"), task), "s1 a0 p1");
    EXPECT_TRUE(editors.shown.isEmpty());
    EXPECT_TRUE(priorities.shownWith.empty());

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
        db.execute(QStringLiteral("UPDATE Events SET PriorityId = 2, Event = 'x' WHERE Id = ?"), {task});
    }
    Select(3, task);
    priorities.answer = {true, 5};
    item.BranchPriority();
    EXPECT_EQ(priorities.shownWith, std::vector<qint32>({2}));
    EXPECT_EQ(State(QStringLiteral("Events"), below), "s1 a0 p1");
    EXPECT_EQ(refresh.count, 0);

    priorities.answer = {false, 2};
    item.Priority();
    EXPECT_EQ(State(QStringLiteral("Events"), task), "s1 a0 p2");
    EXPECT_EQ(refresh.count, 1) << "the same priority is saved and redrawn";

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
    picker.answer = false;
    item.BranchColor();
    EXPECT_EQ(Column(QStringLiteral("Events"), task, QStringLiteral("ItemColor")).toInt(), 0);
    EXPECT_EQ(refresh.count, 0);

    picker.answer = true;
    item.BranchColor();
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
        AddRecurrence(task, d(2008, 12, 31), 0);
        InsertOccurrence(task, d(2008, 2, 2), d(2008, 2, 2), {{QStringLiteral("Status"), 1}});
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
        EXPECT_EQ(refresh.count, 2);
        refresh.count = 0;
    }
}

TEST_F(SelectedItem, LoadCachesTheDetailsOfEachKind)
{
    const int objective = AddGoal(0, d(2008, 3, 1));
    const int goal = AddGoal(objective, d(2008, 2, 1), true, 3, true);
    const QString eighty = QString(80, QLatin1Char('t'));
    const int task = AddTask(goal, 2, d(2008, 3, 4), true, 4, false, true);
    AddRecurrence(task, d(2008, 12, 31), 0);
    const int meeting = AddTask(0, 0, d(2008, 3, 5));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET Event = ? WHERE Id = ?"), {eighty, task});
        db.execute(QStringLiteral("UPDATE Events SET EventStyle = 4 WHERE Id = ?"), {meeting});
        db.execute(QStringLiteral("UPDATE Recurrences SET PerformanceTrack = -1 WHERE EventId = ?"), {task});
        db.execute(QStringLiteral("UPDATE Goals SET Sound = 'bell.wav', Link = 'http://x' WHERE Id = ?"), {goal});
    }
    const int stimulant = AddEnhancement(7, QString(80, QLatin1Char('s')));
    const int entry = InsertRow(QStringLiteral("Journal"), {{QStringLiteral("EntryDate"), d(2008, 3, 5)}});

    Select(2, objective);
    item.Load();
    EXPECT_EQ(item.Terminology, QStringLiteral("Dream"));
    EXPECT_EQ(item.ParentId, 0);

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
    EXPECT_TRUE(item.Sound.isEmpty());
    EXPECT_EQ(item.ParentId, objective) << "a task leaves the goal's parent as it was";

    Select(4, meeting);
    item.Load();
    EXPECT_EQ(item.Terminology, QStringLiteral("Meeting"));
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
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    item.Load();
    EXPECT_EQ(item.Title, QStringLiteral("Mar. 05, 2008"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    item.Load();
    EXPECT_EQ(item.Title, QLocale().toString(QDate(2008, 3, 5), QStringLiteral("MMM")) + QStringLiteral(". 05, 2008"));
    EXPECT_NE(item.Title, QStringLiteral("Mar. 05, 2008"));
    QLocale::setDefault(previous);

    const QString before = item.Title;
    Select(8, 0);
    item.Load();
    EXPECT_EQ(item.Title, before) << "the routine's root reads nothing";
}

TEST_F(SelectedItem, ClearSelectsNothingInTheOpenRoutine)
{
    Select(3, 7, 2);
    item.Title = QStringLiteral("kept");
    item.StartDragFrom = 2;
    item.Clear();
    EXPECT_EQ(item.CurType(), 0);
    EXPECT_EQ(item.Id(), 0);
    EXPECT_EQ(item.FileName(), cRoutine::instance().FileName);
    EXPECT_EQ(item.Filetype(), 2);
    EXPECT_EQ(item.Title, QStringLiteral("kept"));
    EXPECT_EQ(item.StartDragFrom, 2);
}

} // namespace
