// The support wizard: which objectives and goals it lists and in what
// order, the one support comparison the coach and the statistics share,
// its two pages with scripted editors, and the wizard reached from the
// coach in the running program.

#include "ReviewFixture.h"

#include "items/EventEditorPort.h"
#include "items/GoalEditorPort.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/SidePanel.h"
#include "mainwindow/ui/CoachPane.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"
#include "review/SupportWizardList.h"
#include "review/frmSupportWizard.h"
#include "items/GoalSupportComparison.h"
#include "routine/DailyChecklist.h"
#include "routine/RoutineStatistics.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/ui/ShownRows.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <functional>

using namespace reviewtest;

namespace {

// Checks the support wizard at three levels, each with its own fixture. SupportRoutine fills the
// goal and event tables and calls the list loader and the comparison directly, with no window.
// SupportWizardPages adds one open wizard and scripted editors, and follows clicks through to the
// four numbers on the page and back to the list. SupportWizardInTheProgram starts the main window
// and reaches the wizard through the coach.
const QString kTopic = QStringLiteral("Vantrel6/Using_the_Support_Wizard.htm");

// Sends the key to the named widget itself, whatever has the focus. A key that the widget ignores
// passes on to its parent, which is how a press on the list can reach the wizard.
void press(QWidget& target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &down);
}

QStringList titles(const std::vector<SupportWizard::ListedGoal>& list)
{
    QStringList out;
    for (const auto& g : list)
        out << g.Title;
    return out;
}

// A goal row; a desired number below 0 is stored as Null.
struct GoalRow {
    int id;
    const char* title;
    // 0 makes the row an objective; another value is the Id of the goal above it.
    int parent = 0;
    int goalSupport = 0;
    int eventSupport = 0;
    int priority = 5;
    // Days from the fixture's fixed today, so the order by date does not depend on the day the
    // tests run.
    int dueOffset = 0;
    int status = ItemStatus::Active;
    bool archived = false;
};

struct EventRow {
    int parent;
    int status = ItemStatus::Active;
    // 3 is a task and 4 an appointment, the same styles the wizard's two event buttons ask for.
    int style = 3;
};

class SupportRoutine : public ReviewRoutine {
protected:
    // A new routine may bring goals and events of its own. They are removed so that the counts
    // come from fill alone.
    void SetUp() override
    {
        ReviewRoutine::SetUp();
        exec(QStringLiteral("DELETE FROM Goals"));
        exec(QStringLiteral("DELETE FROM Events"));
    }

    // Adds to what is already stored and clears nothing. One test relies on this to slip in a
    // single event, while tests with several cases empty both tables themselves.
    void fill(const std::vector<GoalRow>& goals, const std::vector<EventRow>& events = {})
    {
        // A support of -1 stands for Null, which no spec field holds.
        const auto support = [](int n) { return n < 0 ? QVariant() : QVariant(n); };
        // The Id is given explicitly, so that other rows can name it as their parent. The two
        // support numbers go in as raw columns because they may have to be Null.
        for (const GoalRow& g : goals) {
            const QString title = QString::fromUtf8(g.title);
            RoutineBuilder::AddGoal(file, {.title = title, .text = QStringLiteral("The whole of %1").arg(title),
                                           .parentId = g.parent, .status = g.status, .due = kToday + g.dueOffset,
                                           .archived = g.archived, .priority = g.priority,
                                           .more = {{QStringLiteral("Id"), g.id},
                                                    {QStringLiteral("GoalSupport"), support(g.goalSupport)},
                                                    {QStringLiteral("EventSupport"), support(g.eventSupport)}}});
        }
        for (const EventRow& e : events) {
            RoutineBuilder::AddEvent(file, {.style = e.style, .text = QStringLiteral("support"), .parentId = e.parent,
                                            .parentType = ItemTypeCode::Goal, .status = e.status, .archived = false});
        }
    }

    // The list, checked against the coach's mark and the statistics'
    // count of sufficiently supported goals on the same file. The coach
    // passes over a goal whose GoalSupport is Null, which the wizard and the
    // statistics read as 2.
    QStringList listAgreeingWithTheStatistics(bool coachReadsIt = true)
    {
        const auto list = SupportWizard::LoadInsufficientList(file);
        const RoutineStatistics::PerformanceCounts counts = RoutineStatistics::CountPerformance(file, kToday, 0);
        // Every active goal that is not sufficiently supported must be in the list. With one
        // objective wanting two goals and having one child that wants nothing, two goals are
        // active and one is supported, which leaves one listed.
        EXPECT_EQ(counts.NumActiveGoals - counts.NumActiveGoalsSufficientlySupported, qint32(list.size()));
        if (coachReadsIt) {
            EXPECT_EQ(DailyChecklist::IsSupportStructureMaintained(file), list.empty());
        }
        return titles(list);
    }
};

// A goal is short when its active children or its active events are fewer than it asks for. In the
// ordering case Omega, due in one day, comes before Beta and Zeta, due in three, and these two go
// by title. Alpha is due first of all but comes last, because priority 6 ranks behind 5.
TEST_F(SupportRoutine, ListsTheShortObjectivesThenGoalsInPriorityDateTitleOrder)
{
    // Children that need nothing themselves: desired 0 and 0.
    const auto child = [](int id, int parent, int status = ItemStatus::Active) {
        return GoalRow{id, "child", parent, 0, 0, 5, 0, status};
    };
    struct Case {
        const char* name;
        std::vector<GoalRow> goals;
        std::vector<EventRow> events;
        QStringList listed;
    } cases[] = {
        {"2 and 0 with one child", {{1, "Health", 0, 2, 0}, child(2, 1)}, {}, {"Health"}},
        {"2 and 0 with two", {{1, "Health", 0, 2, 0}, child(2, 1), child(3, 1)}, {}, {}},
        {"2 and 0 with three", {{1, "Health", 0, 2, 0}, child(2, 1), child(3, 1), child(4, 1)}, {}, {}},
        {"completed and not-completed children count for nothing",
         {{1, "Health", 0, 2, 0}, child(2, 1), child(3, 1, ItemStatus::Completed),
          child(4, 1, ItemStatus::NotCompleted)},
         {},
         {"Health"}},
        {"event support 1 with only a completed task below",
         {{1, "Health", 0, 1, 0}, {2, "Run", 1, 2, 1}, child(3, 2), child(4, 2)},
         {{2, ItemStatus::Completed}},
         {"Run"}},
        {"an appointment supports as a task does",
         {{1, "Health", 0, 1, 0}, {2, "Run", 1, 0, 1}},
         {{2, ItemStatus::Active, 4}},
         {}},
        {"the objective first whatever the priorities",
         {{1, "Low objective", 0, 3, 0, 9}, {2, "Urgent goal", 1, 1, 0, 1}, child(3, 1)},
         {},
         {"Low objective", "Urgent goal"}},
        {"equal priorities: date, then title",
         {{1, "Top", 0, 0, 0}, {2, "Zeta", 1, 1, 0, 5, 3}, {3, "Beta", 1, 1, 0, 5, 3}, {4, "Omega", 1, 1, 0, 5, 1},
          {5, "Alpha", 1, 1, 0, 6, 0}},
         {},
         {"Omega", "Beta", "Zeta", "Alpha"}},
        {"an archived goal still active", {{1, "Top", 0, 0, 0}, {2, "Old", 1, 1, 0, 5, 0, ItemStatus::Active, true}},
         {},
         {"Old"}},
        {"a completed goal never", {{1, "Top", 0, 0, 0}, {2, "Done", 1, 1, 1, 5, 0, ItemStatus::Completed}}, {}, {}},
        {"0 and 0 never", {{1, "Bare", 0, 0, 0}, {2, "Leaf", 1, 0, 0}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases use the same Ids again, so the rows of the one before have to go first.
        exec(QStringLiteral("DELETE FROM Goals"));
        exec(QStringLiteral("DELETE FROM Events"));
        fill(c.goals, c.events);
        EXPECT_EQ(listAgreeingWithTheStatistics(), c.listed);
    }
}

// Both numbers must be met, and one cannot make up for the other: with 3 and 0 wanted, two
// children and five tasks still leave the goal listed. With Null and 1 wanted, two children
// satisfy the 2 that Null stands for, but the missing task keeps it listed.
TEST_F(SupportRoutine, TheComparisonReadsNullDesiredNumbersAsANewGoalsAndMissingCountsAsNone)
{
    // Desired numbers without a value read as 2 and 0; a goal without any
    // active child has no count and reads as 0.
    struct Case {
        int goalSupport;  // -1: Null
        int eventSupport;
        int children;
        int tasks;
        bool listed;
    } cases[] = {
        {-1, -1, 0, 0, true},  {-1, -1, 1, 0, true}, {-1, -1, 2, 0, false}, {-1, 1, 2, 0, true},
        {-1, 1, 2, 1, false},  {0, -1, 0, 0, false}, {0, 2, 0, 1, true},    {0, 2, 0, 2, false},
        {3, 0, 2, 5, true},    {0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goalSupport << "/" << c.eventSupport << " against " << c.children << "/"
                                        << c.tasks);
        exec(QStringLiteral("DELETE FROM Goals"));
        exec(QStringLiteral("DELETE FROM Events"));
        std::vector<GoalRow> goals{{1, "Measured", 0, c.goalSupport, c.eventSupport}};
        // The children's Ids start at 10 to stay clear of the measured goal. They want nothing
        // themselves, so they cannot appear in the list.
        for (int i = 0; i < c.children; ++i)
            goals.push_back({10 + i, "child", 1, 0, 0});
        fill(goals, std::vector<EventRow>(size_t(c.tasks), EventRow{1}));
        // The coach is left out of the comparison when the desired number of goals is Null, since
        // it passes over such a goal.
        EXPECT_EQ(listAgreeingWithTheStatistics(c.goalSupport >= 0), c.listed ? QStringList{"Measured"} : QStringList{});

        // The comparison itself, on counts with and without an entry.
        GoalSupportComparison::ActualSupport actual;
        // No entry is made for a count of zero, so the comparison has to read a missing one as
        // none.
        if (c.children)
            actual.goals.insert(1, c.children);
        if (c.tasks)
            actual.events.insert(1, c.tasks);
        // The comparison takes plain numbers, so 2 and 0 are put in here for Null. How Null itself
        // is read is tested by the list above, which comes from the file.
        EXPECT_EQ(!GoalSupportComparison::IsSupported(actual, 1, short(c.goalSupport < 0 ? 2 : c.goalSupport),
                                                short(c.eventSupport < 0 ? 0 : c.eventSupport)),
                  c.listed);
    }
}

// Editors that store what they are given, or cancel; a cancelled one may
// add a row behind the wizard's back to show it draws nothing.
class ScriptedEditors : public GoalEditorPort, public EventEditorPort {
public:
    // Records the opening first, then acts by mode: adding stores a new child, and any other mode
    // changes the desired number of goals on the goal it was given.
    void Show(cGoal& goal, EditorMode mode) override
    {
        shown.push_back(QStringLiteral("goal %1 under %2").arg(int(mode)).arg(goal.ParentId));
        goal.WasCancelled = !confirm;
        if (!confirm)
            return;
        if (mode == EditorMode::Add) {
            goal.Title = QStringLiteral("Added");
            // The added goal asks for no goals of its own. Otherwise it would be short itself and
            // turn up in the wizard's list.
            goal.GoalSupport = 0;
            goal.AddToDatabase();
        } else {
            goal.GoalSupport = newGoalSupport;
            goal.Update();
        }
    }
    // The recorded line shows the style and parent the wizard filled in before opening the editor.
    // The hook runs on a cancelled editor alone, and only if a test has set one.
    void Show(cEvent& event, EditorMode mode) override
    {
        shown.push_back(QStringLiteral("event %1 style %2 under %3/%4")
                            .arg(int(mode))
                            .arg(event.EventStyle)
                            .arg(event.ParentId)
                            .arg(event.ParentType));
        event.WasCancelled = !confirm;
        if (confirm)
            event.AddToDatabase();
        else if (behindTheBack)
            behindTheBack();
    }
    bool confirm = true;
    short newGoalSupport = 0;
    std::function<void()> behindTheBack;
    QStringList shown;
};

// Fixture for the wizard's two pages. The wizard is declared last, so it is destroyed before the
// overrides and the editors it works with.
class SupportWizardPages : public SupportRoutine {
protected:
    void SetUp() override
    {
        SupportRoutine::SetUp();
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");
        // Objective 1 short of two goals, goal 5 under it short of a task.
        fill({{1, "Health", 0, 2, 0}, {5, "Run a marathon", 1, 0, 2}});
    }

    // Desired and actual goals, then desired and actual events. The expected lists below follow
    // this order: "2", "1", "0", "0" is one goal of two, with no events wanted.
    QStringList numbers() const
    {
        return {w.lblDesiredGoalNumber->text(), w.lblActualGoalNumber->text(), w.lblDesiredEventNumber->text(),
                w.lblActualEventNumber->text()};
    }

    // An Id of -1 opens the list page and any other Id the support page for that goal. It has to
    // be set before Start, which chooses the page by it.
    void open(qint32 id)
    {
        w.pubId = id;
        w.Start();
        w.show();
    }

    ScriptedEditors editors;
    GoalEditorPort::Override goalsInstalled{editors};
    EventEditorPort::Override eventsInstalled{editors};
    RecordingShellPort shell;
    frmSupportWizard w;
};

TEST_F(SupportWizardPages, TheListPageAndDevelopSupport)
{
    open(-1);
    EXPECT_EQ(w.pubCurStep, 1);
    EXPECT_EQ(w.windowTitle(), uitest::text("frmSupportWizard.Caption"));
    EXPECT_TRUE(w.picList->isVisible());
    EXPECT_FALSE(w.picSupport->isVisible());
    EXPECT_FALSE(w.btnReturnToList->isVisible());
    EXPECT_EQ(ShownRows(*w.ctList), (QStringList{"Health", "Run a marathon"}));
    // The routine's terms stand in the texts.
    EXPECT_FALSE(w.btnAddGoal->text().contains(QStringLiteral("[*_")));

    // Nothing highlighted: nothing happens.
    w.btnDevelopSupport->click();
    EXPECT_EQ(w.pubCurStep, 1);
    EXPECT_EQ(w.pubId, -1);
    EXPECT_TRUE(w.isVisible());

    // The second row is goal 5. Its Id and not its row number must end up in pubId.
    w.ctList->setCurrentItem(w.ctList->topLevelItem(1));
    w.btnDevelopSupport->click();
    EXPECT_EQ(w.pubCurStep, 2);
    EXPECT_EQ(w.pubId, 5);
    EXPECT_TRUE(w.picSupport->isVisible());
    EXPECT_TRUE(w.btnReturnToList->isVisible());
    EXPECT_EQ(w.lblGoalTitle->text(), QStringLiteral("Run a marathon")) << "the goal is named by its title";
    EXPECT_EQ(w.txtGoal->toPlainText(), QStringLiteral("The whole of Run a marathon"));

    // F1 opens the wizard's help page.
    press(w, Qt::Key_F1);
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].toLocalFile().endsWith(kTopic));

    // Esc works on every page: back to the list, then out of the wizard,
    // also from the list the keyboard is in.
    press(w, Qt::Key_Escape);
    EXPECT_EQ(w.pubCurStep, 1);
    EXPECT_TRUE(w.isVisible());
    // Pressed on the list itself, because a list that kept Escape to itself would leave the wizard
    // open.
    press(*w.ctList, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// Goal 5 wants two events. The task brings the actual number to 1 and the appointment to 2, since
// both kinds count alike, and each shows without leaving the page.
TEST_F(SupportWizardPages, AConfirmedTaskCountsAtOnceACancelledEditorRedrawsNothing)
{
    open(5);
    EXPECT_EQ(w.pubCurStep, 2);
    EXPECT_TRUE(w.txtGoal->isReadOnly());
    EXPECT_EQ(numbers(), (QStringList{"0", "0", "2", "0"}));

    w.btnAddTask->click();
    EXPECT_EQ(numbers(), (QStringList{"0", "0", "2", "1"}));
    w.btnAddAppointment->click();
    EXPECT_EQ(numbers(), (QStringList{"0", "0", "2", "2"}));

    // Cancelled: the page keeps what it showed, though a row came in.
    editors.confirm = false;
    // Stores a third event while the editor is being cancelled. A page that redrew after a cancel
    // would show 3.
    editors.behindTheBack = [this] { fill({}, {EventRow{5}}); };
    w.btnAddTask->click();
    EXPECT_EQ(numbers(), (QStringList{"0", "0", "2", "2"}));
    EXPECT_EQ(editors.shown, (QStringList{"event 1 style 3 under 5/2", "event 1 style 4 under 5/2",
                                          "event 1 style 3 under 5/2"}));

    // Goal 5 is sufficient now: back to the list, it is gone; Esc goes back.
    press(w, Qt::Key_Escape);
    EXPECT_EQ(w.pubCurStep, 1);
    EXPECT_EQ(w.pubId, -1);
    EXPECT_FALSE(w.btnReturnToList->isVisible());
    // The list is read afresh on the way back. Goal 5 now has three events for the two it wants
    // and drops out, while Health still has one goal of two.
    EXPECT_EQ(ShownRows(*w.ctList), QStringList{"Health"});
}

// Goal 5 already counts as a child of Health, so the page opens at 1 of 2. Adding a goal makes it
// 2 of 2, and raising the wanted number makes it 2 of 4.
TEST_F(SupportWizardPages, AddGoalAndModifySupportRedrawTheSamePage)
{
    open(1);
    EXPECT_EQ(numbers(), (QStringList{"2", "1", "0", "0"}));
    editors.confirm = true;
    w.btnAddGoal->click();
    EXPECT_EQ(numbers(), (QStringList{"2", "2", "0", "0"}));
    editors.newGoalSupport = 4;
    w.btnModifySupport->click();
    EXPECT_EQ(numbers(), (QStringList{"4", "2", "0", "0"}));
    // The first line is an addition below Health, the second an edit of Health itself, whose own
    // parent is 0.
    EXPECT_EQ(editors.shown, (QStringList{"goal 1 under 1", "goal 2 under 0"}));
    w.btnReturnToList->click();
    // Health is short again after the change to 4, and goal 5 still has neither of its events. The
    // added goal is absent because it wants nothing.
    EXPECT_EQ(ShownRows(*w.ctList), (QStringList{"Health", "Run a marathon"}));
}

// An Id that matches no goal still leads to the support page. The text is empty and the desired
// numbers are the 2 and 0 that a goal without values is read with.
TEST_F(SupportWizardPages, AnIdWithoutARowBeepsAndShowsANewGoalsNumbers)
{
    const int beeps = feedback.beeps;
    open(77);
    EXPECT_EQ(w.pubCurStep, 2);
    // Compared with the count taken before opening, and without fixing how many beeps there are.
    EXPECT_GT(feedback.beeps, beeps);
    EXPECT_EQ(w.txtGoal->toPlainText(), QString());
    EXPECT_EQ(numbers(), (QStringList{"2", "0", "0", "0"}));
}

class SupportWizardInTheProgram : public MainWindowFixture {
};

// The button must be enabled before the click, because Qt ignores a click on a disabled one and
// the wizard would not open.
TEST_F(SupportWizardInTheProgram, TheCoachsSupportStepIsEnabledAndOpensTheWizardOnItsList)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    CoachPane& coach = window.Panel().Coach();
    ASSERT_TRUE(coach.btnCoachDC[2]->isEnabled());

    uitest::ScriptedModal modal;
    short step = 0;
    bool listShown = false;
    // Registered before the click, which blocks while the wizard is open. The page is noted inside
    // the callback, as the wizard may be gone once the click returns, and the click on Exit is
    // what lets it return.
    modal.then([&](QDialog& d) {
        auto& wizard = dynamic_cast<frmSupportWizard&>(d);
        step = wizard.pubCurStep;
        listShown = wizard.picList->isVisible();
        wizard.btnExit->click();
    });
    coach.btnCoachDC[2]->click();
    EXPECT_EQ(modal.shown, std::vector<QString>{uitest::text("frmSupportWizard.Caption")});
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(listShown);
}

} // namespace
