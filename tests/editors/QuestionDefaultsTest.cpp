// Every question of the editors, the calendar and the tree whose answers
// change stored data, each put by the command the user runs: answered by
// its default (Enter), each changes nothing the routine held. The key
// guard of the Qt boxes that keeps a stray letter from answering is tested
// with the message port itself (tests/ui/QtMessagePortTest.cpp).

#include "EventEditorFixture.h"

#include "calendar/CalendarCommands.h"
#include "calendar/CalendarViewHandlers.h"
#include "editors/frmGoal.h"
#include "editors/ui/NumericEdit.h"
#include "items/GoalEditorPort.h"
#include "items/cEnhancement.h"
#include "platform/db/Query.h"
#include "routine/EventBranch.h"
#include "routine/GoalBranch.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "services/ProgramState.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <utility>

namespace {

using editortest::d;

QTreeWidgetItem* parentNode(QTreeWidget* tree, const QString& key)
{
    return editortest::EditorRoutine::Node(tree, key);
}

// One typed appointment in the calendar's rows.
class TypedItem : public CalendarViewItems {
public:
    explicit TypedItem(QString text)
        : m_text(std::move(text))
    {
    }
    QString ItemText(int) const override { return m_text; }
    // The times and the date are the same 540, 600 and 1 March 2008 that the test passes to
    // ItemAdded, so the row and the call describe one appointment.
    int ItemStart(int) const override { return 540; }
    int ItemEnd(int) const override { return 600; }
    DayNumber ItemDate(int) const override { return d(2008, 3, 1); }
    // The key is empty until SetItemKey gives the row one, and is then read back as set.
    QString ItemKey(int) const override { return m_key; }
    void SetItemKey(int, const QString& key) override { m_key = key; }
    // Pictures and selection only concern the display, so they are dropped here.
    void SetItemPicture(int, int, short) override {}
    qint32 ItemColumnKey(int) const override { return 0; }
    void SelectItem(int) override {}

private:
    QString m_text;
    QString m_key;
};

// Builds items in the routine file, runs the editors on them and reads the tables back through a
// new connection. What is compared is thus the stored data, not the state of an item object that
// an editor may have changed.
class QuestionDefaults : public editortest::EditorRoutine {
protected:
    void SetUp() override
    {
        EditorRoutine::SetUp();
        InstallGoalEditor();
    }
    void TearDown() override
    {
        // The installed goal editor and the current item are shared by the whole program and would
        // reach the next test, so both are reset here. The base class goes last, the reverse of
        // SetUp.
        GoalEditorPort::install(nullptr);
        cCurItem::instance().Clear();
        EditorRoutine::TearDown();
    }

    // A goal whose text is written, so that the editor's own checks pass.
    int WrittenGoal(int parentId, DayNumber due, bool dated = true)
    {
        const int id = AddGoal(parentId, due, dated);
        db::Database db = db::Database::open(file);
        // Written straight into the row, past the item class. The support targets must not be 0:
        // that raises a question of its own, as the "no support targets" case shows, and it would
        // come beside or instead of the one a case is about.
        db.execute(QStringLiteral("UPDATE Goals SET Goal = 'Written', GoalSupport = 1, EventSupport = 1 WHERE Id = ?"),
                   {id});
        return id;
    }
    int Task(int parentId, short parentType, DayNumber due, bool dated = true)
    {
        // The dated argument only chooses the preset. The due date is passed either way, so an
        // undated task is one with the preset None.
        return RoutineBuilder::AddEvent(file, {.style = ItemTypeCode::Task, .text = QStringLiteral("Written"),
                                               .parentId = parentId, .parentType = parentType, .due = due,
                                               .preset = dated ? DatePreset::Custom : DatePreset::None,
                                               .through = RoutineBuilder::Through::ItemClass});
    }

    // Every row the routine holds of its items, but those of the text given.
    QString Rows(const QString& except = QString())
    {
        // The snapshot is plain text, one line for each row, so two of them can be compared as
        // strings. SELECT * takes in columns added later, and the order by Id keeps equal contents
        // equal. A row of Goals with the values 7, a and b becomes "Goals:7|a|b".
        QString all;
        db::Database db = db::Database::open(file);
        for (const char* table : {"Goals", "Events", "Enhancements", "Recurrences", "Occurrences"}) {
            db::Query q(db, QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(QLatin1String(table)));
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.columnCount(); ++i)
                    row << q.value(i).toString();
                // The list's contains matches a whole column value, not a part of one. A row is
                // left out only if one of its columns is exactly the given text.
                if (!except.isEmpty() && row.contains(except))
                    continue;
                all += QLatin1String(table) + QLatin1Char(':') + row.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
        return all;
    }

    // The editor on the item, confirmed with OK; it must stay open.
    template <class Editor, class Item>
    void ConfirmEditor(Item& item, EditorMode mode, const QString& parentKey,
                       const std::function<void(Editor&)>& entries = {})
    {
        Editor w(item, mode);
        // The editor has to be shown for the check after OK to mean anything, since isVisible is
        // false for a window that never was.
        w.show();
        if (entries)
            entries(w);
        // The parent is chosen after the other entries and just before OK. A missing node ends
        // this helper, so OK is never clicked with the wrong parent.
        QTreeWidgetItem* parent = parentNode(w.tvwParents, parentKey);
        ASSERT_NE(parent, nullptr) << parentKey.toStdString();
        w.tvwParents->setCurrentItem(parent);
        w.btnOK->click();
        // An accepted OK would close the window, so one still visible shows that the answer held
        // the editor back.
        EXPECT_TRUE(w.isVisible()) << "the editor stays open with what the user entered";
    }
    void EditTask(int id, const QString& parentKey)
    {
        // The item is loaded afresh from the file, so the editor starts from what is stored. It is
        // a local that the editor works on by reference, and it outlives the editor, which is gone
        // when ConfirmEditor returns.
        cEvent e = LoadedEvent(id);
        ConfirmEditor<frmEvent>(e, EditorMode::Edit, parentKey);
    }
    void EditGoal(int id, const QString& parentKey)
    {
        cGoal g = LoadItem<cGoal>(file, id);
        ConfirmEditor<frmGoal>(g, EditorMode::Edit, parentKey);
    }
};

TEST_F(QuestionDefaults, EveryQuestionThatChangesStoredDataChangesNothingByDefault)
{
    const DayNumber feb15 = d(2008, 2, 15);
    const DayNumber mar1 = d(2008, 3, 1);
    const DayNumber apr1 = d(2008, 4, 1);
    const auto goalKey = [](int id) { return QStringLiteral("G%1").arg(id); };
    const QString dates = QStringLiteral("Dates Do Not Fit");
    // The goals' date questions are titled by their keys in this routine.
    const auto goalDates = [](const char* rule) { return goaltest::titleOf(rule); };

    // A case has two stages because the snapshot is taken between them: arrange stores the items,
    // and the command it returns puts the question. Rows made while arranging are therefore part
    // of the "before" state and do not count as changes.
    struct Case {
        const char* name;
        QString title;
        // Builds the items; gives the command that asks.
        std::function<std::function<void()>()> arrange;
        QString newRow = QString();  // the one row a refused parent still stores
    };
    // The outer functions may capture by reference, as they run while this test's locals live. The
    // commands they return capture by value, because the ids are locals of arrange and are gone
    // when the command runs.
    const Case cases[] = {
        {"task editor: the task due after its goal allows", dates,
         [&] {
             // The task is due on 1 March and the goal on 15 February, so moving the task under
             // the goal puts it 15 days past its parent.
             const int task = Task(0, 0, mar1), goal = WrittenGoal(0, feb15);
             return [=, this] { EditTask(task, goalKey(goal)); };
         }},
        {"task editor: its supporting items due after the task", dates,
         [&] {
             // The chosen parent is "H0", used for items made with parent 0, so no goal's date
             // takes part. Only the supporting task, due on 1 April against 1 March, can raise the
             // question.
             const int task = Task(0, 0, mar1);
             Task(task, ItemTypeCode::Task, apr1);
             return [=, this] { EditTask(task, QStringLiteral("H0")); };
         }},
        {"task editor: undated, its supporting items after what the goal allows", dates,
         [&] {
             // With no date of its own the task cannot clash with the goal. Its supporting task of
             // 1 April is what falls after the goal's 15 February.
             const int task = Task(0, 0, mar1, false), goal = WrittenGoal(0, feb15);
             Task(task, ItemTypeCode::Task, apr1);
             return [=, this] { EditTask(task, goalKey(goal)); };
         }},
        {"goal editor: the goal due after its parent allows", goalDates("InvalidDateSequence"),
         [&] {
             const int goal = WrittenGoal(0, mar1), parent = WrittenGoal(0, feb15);
             return [=, this] { EditGoal(goal, goalKey(parent)); };
         }},
        {"goal editor: its supporting items due after the goal", goalDates("ChildsLongestADateTooLong"),
         [&] {
             const int goal = WrittenGoal(0, mar1);
             WrittenGoal(goal, apr1);
             // Stored before its child's date could be checked.
             db::Database db = db::Database::open(file);
             // The update goes past the item class and leaves the goal at 15 February with a child
             // at 1 April. The connection closes when arrange returns, before the snapshot opens
             // its own.
             db.execute(QStringLiteral("UPDATE Goals SET ADate = ? WHERE Id = ?"), {feb15, goal});
             return [=, this] { EditGoal(goal, QStringLiteral("H0")); };
         }},
        {"goal editor: undated, its supporting items after what the parent allows",
         goalDates("ChildsLongestADateTooLongForParent"),
         [&] {
             // The counterpart of the undated task: the goal has no date to compare, so its child
             // of 1 April is measured against the parent's 15 February.
             const int goal = WrittenGoal(0, mar1, false), parent = WrittenGoal(0, feb15);
             WrittenGoal(goal, apr1);
             return [=, this] { EditGoal(goal, goalKey(parent)); };
         }},
        {"goal editor: no support targets", Words("frmGoal.VerifyNoSupportTitle"),
         [&] {
             const int goal = WrittenGoal(0, mar1);
             return [=, this] {
                 cGoal g = LoadItem<cGoal>(file, goal);
                 // The zeros are entered in the editor only, while the file holds 1 for both
                 // targets. Had the goal been stored, the snapshot would show the difference.
                 ConfirmEditor<frmGoal>(g, EditorMode::Edit, QStringLiteral("H0"), [](frmGoal& w) {
                     w.txtGoalSupport->setValue(QStringLiteral("0"));
                     w.txtEventSupport->setValue(QStringLiteral("0"));
                 });
             };
         }},
        {"calendar task box: a task due after the selected goal allows", dates,
         [&] {
             // AddTask is given a text but no date, so the case sets the state around it: a
             // selected goal due on 15 February and a calendar standing on 1 March. The loop
             // clears only the selection between cases, so the other two settings stay in force
             // for those that follow.
             cCurItem::instance().Select({file, ItemTypeCode::Goal, WrittenGoal(0, feb15)});
             cRoutine::instance().NewTaskEndDateStyle = 2;
             ProgramState::current().CalendarCurrentDate = mar1;
             return [] {
                 UnsureAction ticket;
                 EXPECT_EQ(CalendarCommands::AddTask(ticket, QStringLiteral("Typed"), CalendarCommands::TaskPrompt()),
                           CalendarCommands::AddTaskOutcome::Refused);
             };
         }},
        {"calendar rows: an appointment due after the selected goal allows", dates,
         [&] {
             cCurItem::instance().Select({file, ItemTypeCode::Goal, WrittenGoal(0, feb15)});
             return [=] {
                 // The handlers get pointers to these flags and indexes and write through them, so
                 // the variables must outlive the handlers object declared below.
                 bool loading = false, added = false, changed = false;
                 qint32 index = 0, drag = 0;
                 CalendarViewHandlers handlers({&loading, &added, &index, &changed, &drag}, {});
                 // This text must equal the newRow of the case, which is how the stored
                 // appointment is left out of both snapshots.
                 TypedItem typed(QStringLiteral("Typed in the rows"));
                 handlers.ItemAdded(CalendarViewHandlers::View::Week, typed, 1, 540, 600, mar1);
                 // Unlike the task box, which refuses the whole task, the rows keep the typed
                 // appointment. The default answer only turns down its goal.
                 EXPECT_TRUE(added);
             };
         },
         QStringLiteral("Typed in the rows")},
        {"tree: a task dropped on a goal due before it", dates,
         [&] {
             const int task = Task(0, 0, mar1), goal = WrittenGoal(0, feb15);
             return [=, this] {
                 cEvent moved = LoadedEvent(task);
                 // MoveTo reports the refusal by returning false, and the snapshot confirms that
                 // the stored task did not change either.
                 EXPECT_FALSE(EventBranch(moved).MoveTo(goalKey(goal)));
             };
         }},
        {"tree: a goal dropped on a goal due before it", goalDates("InvalidDateSequence"),
         [&] {
             const int goal = WrittenGoal(0, mar1), parent = WrittenGoal(0, feb15);
             return [=, this] {
                 cGoal moved = LoadItem<cGoal>(file, goal);
                 EXPECT_FALSE(GoalBranch(moved).MoveTo(goalKey(parent)));
             };
         }},
        {"tree and calendar: a task deleted", Words("cEvent.Delete_confirmTitle"),
         [&] {
             // The question here is about the deletion itself, so one task without a parent is
             // enough and its date plays no part.
             const int task = Task(0, 0, mar1);
             return [=, this] {
                 cEvent deleted = LoadedEvent(task);
                 EXPECT_FALSE(EventBranch(deleted).Delete());
             };
         }},
        {"tree: a goal deleted", Words("cGoal.Delete_confirmTitle"),
         [&] {
             const int goal = WrittenGoal(0, mar1);
             return [=, this] {
                 cGoal deleted = LoadItem<cGoal>(file, goal);
                 EXPECT_FALSE(GoalBranch(deleted).Delete());
             };
         }},
        {"tree: a creed deleted", Words("cEnhancement.Delete_confirmTitle"),
         [&] {
             const int creed = RoutineBuilder::AddCreed(
                 file, {.text = QStringLiteral("Creed"), .through = RoutineBuilder::Through::ItemClass});
             // The creed is deleted through the item itself, where the task and goal cases go
             // through their branch classes.
             return [=, this] {
                 cEnhancement deleted = LoadItem<cEnhancement>(file, creed);
                 EXPECT_FALSE(deleted.Delete());
             };
         }},
    };
    // All cases share one routine, and the items of earlier ones stay in it. That does no harm, as
    // each case compares with a snapshot taken after its own items were added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calendar cases leave a goal selected, which could become the parent of something a
        // later case adds.
        cCurItem::instance().Clear();
        const std::function<void()> act = c.arrange();
        const QString before = Rows(c.newRow);
        // Cleared after arranging, so that only messages raised by the command are counted.
        messages.clear();
        act();

        int questions = 0;
        // Boxes that merely inform are passed over, since they have no answer that could change
        // data.
        for (const RecordedMessage& m : messages.messages) {
            if (!m.question)
                continue;
            ++questions;
            EXPECT_EQ(m.title, c.title);
            // Either answer will do, because the questions do not all offer the same buttons.
            EXPECT_TRUE(m.defaultAnswer == MsgAnswer::Cancel || m.defaultAnswer == MsgAnswer::No)
                << "the default is the answer that changes nothing";
        }
        // With no question the unchanged rows would prove nothing, as the command may have stopped
        // earlier. With two, the first default would not have ended the command.
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(Rows(c.newRow), before) << "the default answer changed nothing stored";
    }
}

} // namespace
