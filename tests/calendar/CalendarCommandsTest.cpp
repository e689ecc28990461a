// The calendar window's command buttons and its new-task box: the year
// steps and Today through the month calendar, a date set by the window's own
// code reloading nothing, a typed task stored under the selected item as the
// parent rules answer, the contribution of the strip, the export window's
// and the options dialog's buttons, the prints of the three views and of the
// task list, and the box's prompt, keys and colours.

#include "items/CalendarItemFixture.h"

#include "calendar/CalendarCommands.h"
#include "calendar/frmCalendar.h"
#include "calendar/ui/DayView.h"
#include "ui/MonthCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TaskListView.h"
#include "mainwindow/MainCommands.h"
#include "items/TreeNodeKey.h"
#include "services/MainWindowPort.h"
#include "services/OpenRoutinePort.h"
#include "services/cWindow.h"
#include "testsupport/PdfText.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInMainWindow.h"
#include "ui/BgrColor.h"
#include "ui/PrintDialogSteps.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace calendartest;
using CalendarCommands::AddTaskOutcome;

// Offsets from t, the fixture's today, a Wednesday. The calendar itself stands on Fri in these
// tests unless one moves it.
const DayNumber Mon = t - 2;
const DayNumber Thu = t + 1;
const DayNumber Fri = t + 2;

// Runs chains of steps through YearStep, each from the result of the one before, because the
// buttons work that way too and a day lost on the way is not found again.
TEST(CalendarYearSteps, EachStepKeepsTheMonthAndDayWhereTheyExistAndStopsAtTheProgramsRange)
{
    struct Case {
        const char* name;
        DayNumber from;
        std::vector<int> steps;
        DayNumber expected;
    };
    // In the chain of four steps the first lands on 28 February 2009, and the later ones start
    // from the 28th. The chain therefore ends on 28 February 2012, although 2012 has a 29th.
    const DayNumber leap = d(2008, 2, 29);
    const Case cases[] = {
        {"29 February one year on", leap, {1}, d(2009, 2, 28)},
        {"29 February one year back", leap, {-1}, d(2007, 2, 28)},
        {"four single steps from the 28th the first left", leap, {1, 1, 1, 1}, d(2012, 2, 28)},
        {"five years on", leap, {5}, d(2013, 2, 28)},
        {"five years back", d(2010, 6, 15), {-5}, d(2005, 6, 15)},
        {"back and on again", d(2010, 6, 15), {-1, 5, -5, 1}, d(2010, 6, 15)},
        {"one year past the last date stops there", ProgramState::MaxDate - 100, {1}, ProgramState::MaxDate},
        {"five years past it too", ProgramState::MaxDate - 400, {5}, ProgramState::MaxDate},
        {"a step on from the last date stays", ProgramState::MaxDate, {1}, ProgramState::MaxDate},
        {"one year before the first date stops there", ProgramState::MinDate + 100, {-1}, ProgramState::MinDate},
        {"five years before it too", ProgramState::MinDate + 400, {-5}, ProgramState::MinDate},
        {"a date before the range is not moved further back", d(1950, 5, 1), {-1}, d(1950, 5, 1)},
        {"nor forward by a step back", d(1950, 5, 1), {-5}, d(1950, 5, 1)},
        {"and steps on as usual", d(1950, 5, 1), {1}, d(1951, 5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayNumber day = c.from;
        // The stop at the first date must not turn a step back into a step forward: 1 May 1950
        // lies before the range, and moving it up to MinDate would do just that. It stays where it
        // is, while a step on from it counts as usual.
        for (const int step : c.steps)
            day = CalendarCommands::YearStep(day, step);
        EXPECT_EQ(day, c.expected) << Days::ToDate(day).toString(Qt::ISODate).toStdString();
    }
}

// Fixture for the commands called without a window. Tests choose a selected item, run a command,
// then read the stored rows back as short texts and compare the log, which holds the refreshes,
// with what they expect.
class CalendarCommandsTest : public CalendarItemRoutine {
protected:
    // The task box's, as the calendar window keeps it.
    UnsureAction ticket;
    void TearDown() override
    {
        // The selection is one shared object, and an item left in it would become the parent of a
        // task typed in a later test.
        cCurItem::instance().Clear();
        CalendarItemRoutine::TearDown();
    }

    // Stores the goal with a fixed due date and registers its id in names, so that StoredTask can
    // write "goal" where the id would differ from run to run.
    int AddGoal(DayNumber due, short status = ItemStatus::Active)
    {
        const int id = RoutineBuilder::AddObjective(
            file, {.title = QStringLiteral("Fit"), .status = status, .due = due, .preset = DatePreset::Custom});
        names[id] = QStringLiteral("goal");
        return id;
    }
    // Reads the date from the file, because the question about due dates can end in moving the
    // goal rather than the task.
    DayNumber GoalDate(int id)
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT ADate FROM Goals WHERE Id = ?"), {id}).toInt();
    }

    // Sets the selection directly, with no window involved. The file name belongs to it: an item
    // of another file cannot be the parent of a task in the routine, even when its id exists
    // there.
    static void SelectItem(short type, int id, const QString& itemFile)
    {
        cCurItem& item = cCurItem::instance();
        item.SetCurType(type);
        item.SetId(id);
        item.SetFileName(itemFile);
    }

    // The stored task of the text, as "under <parent>/<type> preset <p> on
    // <day>", or "none".
    std::string StoredTask(const QString& text)
    {
        // Looks the task up by its exact text. Finding "Call Ann" after "  Call Ann " was typed
        // thus also shows that the blanks around it were cut.
        db::Database db = db::Database::open(file);
        db::Query q(db, QStringLiteral("SELECT ParentId, ParentType, ADatePreset, ADate, EventStyle, Status, "
                                       "PriorityId, Duration, IsRecurrence FROM Events WHERE Event = ?"),
                    {text});
        if (!q.next())
            return "none";
        // These values are the same for each typed task, whatever its parent or due date, so they
        // are checked here and left out of the returned text.
        EXPECT_EQ(q.toInt(4), ItemTypeCode::Task);
        EXPECT_EQ(q.toInt(5), ItemStatus::Active);
        EXPECT_EQ(q.toInt(6), 5);
        EXPECT_EQ(q.toInt(7), 15);
        EXPECT_FALSE(q.toBool(8));
        const int parent = q.toInt(0);
        // Parent id 0 is the routine itself. A parent that no test has named shows as its number,
        // which makes a wrong parent visible in the failure text.
        const QString name = parent == 0 ? QStringLiteral("routine") : names.value(parent, QString::number(parent));
        const std::string stored = QStringLiteral("under %1/%2 preset %3 on %4")
                                       .arg(name)
                                       .arg(q.toInt(1))
                                       .arg(q.toInt(2))
                                       .arg(Rel(q.toInt(3)))
                                       .toStdString();
        // A second row with the same text would mean that one command stored the task twice.
        EXPECT_FALSE(q.next()) << "stored once";
        return stored;
    }

    // From item id to the word used in the expected texts. The main table fills it anew for each
    // case, since the routine is rebuilt.
    QMap<int, QString> names;
};

// Takes one typed text through the possible parents. Each case checks five things together: the
// outcome, the stored task, the goal's date, the number of boxes and beeps, and the order of the
// log.
TEST_F(CalendarCommandsTest, ATypedTaskGoesUnderTheSelectedItemOfTheRoutineAsTheParentRulesAnswer)
{
    const QString prompt = CalendarCommands::TaskPrompt();
    ASSERT_FALSE(prompt.isEmpty());
    ASSERT_FALSE(prompt.contains(QStringLiteral("[*_"))) << "the routine's terms are put in";
    // Only a path; no file is made here. It is enough that it differs from the routine's file.
    const QString importFile = tmp.file(QStringLiteral("Import.vtr"));
    // task is the text of StoredTask, and goalAfter the goal's date after the command. The goal is
    // created in each case, also when something else is selected, so goalAfter shows as well that
    // an unrelated goal was left alone.
    struct Case {
        const char* name;
        QString typed;
        const char* selection;  // goal, early goal, done goal, swim, creed, import goal, nothing
        short endDateStyle;
        std::vector<MsgAnswer> answers;
        AddTaskOutcome outcome;
        const char* task;
        DayNumber goalAfter;  // the goal, due on t+90 or, early, on Thursday
        int messages = 0;
    };
    const QString typed = QStringLiteral("  Call Ann ");
    // The calendar stands on Friday; today is Wednesday.
    const Case cases[] = {
        {"nothing typed", QString(), "goal", 2, {}, AddTaskOutcome::Beeped, "none", t + 90},
        {"blanks only", QStringLiteral("    "), "goal", 2, {}, AddTaskOutcome::Beeped, "none", t + 90},
        {"the prompt, blanks around", QStringLiteral(" ") + prompt + QStringLiteral("  "), "goal", 2, {},
         AddTaskOutcome::Beeped, "none", t + 90},
        {"a goal of the routine, no due date", typed, "goal", 1, {}, AddTaskOutcome::Added,
         "under goal/2 preset 0 on t", t + 90},
        {"a goal of the routine, due on the calendar's date", typed, "goal", 2, {}, AddTaskOutcome::Added,
         "under goal/2 preset 17 on t+2", t + 90},
        {"a goal due earlier, Yes: the goal moves out (3)", typed, "early goal", 2, {MsgAnswer::Yes},
         AddTaskOutcome::Added, "under goal/2 preset 17 on t+2", Fri, 1},
        {"a goal due earlier, No: the task moves in (2)", typed, "early goal", 2, {MsgAnswer::No},
         AddTaskOutcome::Added, "under goal/2 preset 17 on t+1", Thu, 1},
        {"a goal due earlier, Cancel: refused", typed, "early goal", 2, {MsgAnswer::Cancel},
         AddTaskOutcome::Refused, "none", Thu, 1},
        {"an undated task asks nothing of a goal due earlier", typed, "early goal", 1, {}, AddTaskOutcome::Added,
         "under goal/2 preset 0 on t", Thu},
        {"a completed goal: refused with its message", typed, "done goal", 2, {}, AddTaskOutcome::Refused, "none",
         t + 90, 1},
        {"a task", typed, "swim", 2, {}, AddTaskOutcome::Added, "under swim/3 preset 17 on t+2", t + 90},
        {"a creed", typed, "creed", 2, {}, AddTaskOutcome::Added, "under routine/0 preset 17 on t+2", t + 90},
        {"a goal of an import file", typed, "import goal", 2, {}, AddTaskOutcome::Added,
         "under routine/0 preset 17 on t+2", t + 90},
        {"nothing selected", typed, "nothing", 1, {}, AddTaskOutcome::Added, "under routine/0 preset 0 on t",
         t + 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        names = {{swim, QStringLiteral("swim")}};
        const QByteArray selection(c.selection);
        // The calendar stands on Friday, so a goal due on Thursday ends before the new task would.
        // Yes moves the goal to Friday and keeps the task there; No leaves the goal and stores the
        // task on Thursday.
        const int goal = AddGoal(selection == "early goal" ? Thu : t + 90,
                                 selection == "done goal" ? ItemStatus::Completed : ItemStatus::Active);
        // endsWith covers the plain, the early and the done goal. The import goal uses the same id
        // with the other file, so a command that looked at the id alone would hang the task under
        // the routine's own goal.
        if (selection.endsWith("goal") && selection != "import goal")
            SelectItem(ItemTypeCode::Goal, goal, file);
        else if (selection == "import goal")
            SelectItem(ItemTypeCode::Goal, goal, importFile);
        else if (selection == "swim")
            SelectItem(ItemTypeCode::Task, swim, file);
        else if (selection == "creed")
            SelectItem(ItemTypeCode::Creed, 1, file);
        else
            SelectItem(ItemTypeCode::None, 0, file);
        // With style 1 the expected task has preset 0 and today's date; with style 2 it has preset
        // 17 and the calendar's date. That is why the undated task raises no question about the
        // goal that ends earlier.
        cRoutine::instance().NewTaskEndDateStyle = c.endDateStyle;
        // The answers must be lined up before the command runs, because the box is asked in the
        // middle of it.
        for (const MsgAnswer a : c.answers)
            messages.script({a});
        // Boxes and beeps are counted from before the command, so only the differences belong to
        // this case.
        const int asked = messages.count();
        const int beeps = feedback.beeps;
        int storedCalls = 0;
        log.clear();

        // The callback stands for the window putting its box back. Its entry in the log makes the
        // order visible: first the box, then the refresh of the windows.
        const AddTaskOutcome outcome = CalendarCommands::AddTask(ticket, c.typed, prompt, [&] {
            ++storedCalls;
            log << QStringLiteral("stored");
        });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(StoredTask(QStringLiteral("Call Ann")), c.task);
        EXPECT_EQ(GoalDate(goal), c.goalAfter);
        EXPECT_EQ(messages.count() - asked, c.messages);
        EXPECT_EQ(feedback.beeps - beeps, c.outcome == AddTaskOutcome::Beeped ? 1 : 0);
        // A beep or a refusal leaves the log empty: the callback is not called and nothing is
        // refreshed.
        const QStringList expectedLog = c.outcome == AddTaskOutcome::Added
                                            ? QStringList{QStringLiteral("stored"), QStringLiteral("refresh 0")}
                                            : QStringList{};
        EXPECT_EQ(log, expectedLog) << "the box is put back before every window is refreshed";
    }
}

TEST_F(CalendarCommandsTest, ThePromptInOtherLettersIsATask)
{
    const QString upper = CalendarCommands::TaskPrompt().toUpper();
    // Only the prompt exactly as written counts as nothing typed. The same words in capitals are
    // taken as the user's own text and stored unchanged.
    EXPECT_EQ(CalendarCommands::AddTask(ticket, upper, CalendarCommands::TaskPrompt()), AddTaskOutcome::Added);
    EXPECT_EQ(StoredTask(upper), "under routine/0 preset 17 on t+2");
}

// The main window as far as the success tree is asked to show a node.
class TreeShowingWindow : public StandInMainWindow {
public:
    // Notes the keys instead of showing anything, so a test can tell both whether the tree was
    // asked and for which node.
    void ShowInTree(const QString& treeKey) override { shown << treeKey; }
    QStringList shown;
};

// Runs the same command with the tree showing tasks and not showing them. In both runs the
// selected task stays selected although it became the parent of the new one; only the request to
// the tree differs.
TEST_F(CalendarCommandsTest, ATypedTaskLeavesTheSelectionAndIsShownInTheTreeWhereTheTreeShowsTasks)
{
    for (const bool treeShowsTasks : {true, false}) {
        SCOPED_TRACE(treeShowsTasks ? "the tree shows tasks" : "the tree shows no tasks");
        Rebuild();
        TreeShowingWindow window;
        // Declared after the window it points to, so it is taken down first and the port does not
        // refer to a destroyed window.
        MainWindowPort::Override installed(window);
        cRoutine::instance().ShowAppTasksInTree = treeShowsTasks;
        cRoutine::instance().NewTaskEndDateStyle = 2;
        SelectItem(ItemTypeCode::Task, swim, file);

        ASSERT_EQ(CalendarCommands::AddTask(ticket, QStringLiteral("Call Ann"), CalendarCommands::TaskPrompt()),
                  AddTaskOutcome::Added);
        db::Database db = db::Database::open(file);
        // The new id is needed for the tree key, and AddTask does not return it.
        const int added = db.scalar(QStringLiteral("SELECT Id FROM Events WHERE Event = 'Call Ann'")).toInt();
        ASSERT_GT(added, 0);
        const cCurItem& selected = cCurItem::instance();
        EXPECT_EQ(selected.CurType(), ItemTypeCode::Task);
        EXPECT_EQ(selected.Id(), swim) << "the selection stays the user's";
        EXPECT_EQ(window.shown, treeShowsTasks ? QStringList{TreeNodeKey::Of(TreeNodeLetter::Task, added)}
                                               : QStringList{});
    }
}

// A routine whose item terms are empty still names what the box adds.
TEST_F(CalendarCommandsTest, AnEmptyTaskTermGivesWayToTheDefaultWord)
{
    cRoutine& routine = cRoutine::instance();
    routine.TaskTerm = QStringLiteral("Errand");
    EXPECT_EQ(CalendarCommands::TaskTerm(), QStringLiteral("Errand"));
    EXPECT_TRUE(CalendarCommands::TaskPrompt().contains(QStringLiteral("Errand")));

    // A term of blanks has to count as empty too, or the prompt would name nothing.
    for (const QString& empty : {QString(), QStringLiteral("  ")}) {
        routine.TaskTerm = empty;
        EXPECT_EQ(CalendarCommands::TaskTerm(), QStringLiteral("Task"));
        const QString prompt = CalendarCommands::TaskPrompt();
        // The blanks around the word show that the default stands in the sentence on its own. The
        // next check rules out the double blank that an empty term would leave behind.
        EXPECT_TRUE(prompt.contains(QStringLiteral(" Task "))) << prompt.toStdString();
        EXPECT_FALSE(prompt.contains(QStringLiteral("  "))) << prompt.toStdString();
    }
}

TEST_F(CalendarCommandsTest, AContributionIsStoredForAStoredOccurrenceOnly)
{
    // rows is what Run reports as changed in the file, "" for no change at all.
    struct Case {
        const char* name;
        QString key;
        const char* amount;
        const char* rows;
    };
    // The letter in front of the id tells the kind of item, and only O, a stored occurrence, has a
    // row that can hold the amount. The ids are put into the keys before the loop rebuilds the
    // routine, so the table relies on Rebuild giving the items the same ids again.
    const Case cases[] = {
        {"a stored occurrence", QStringLiteral("O%1").arg(pend), " 12.5 ",
         "pend ActualContribution 0>12.5, ContributionMade 0>1"},
        {"the same, a text that is not a number", QStringLiteral("O%1").arg(pend), "twelve", ""},
        {"a predicted occurrence", QStringLiteral("R%1").arg(swim), "3", ""},
        {"a task", QStringLiteral("T%1").arg(task), "3", ""},
        {"an appointment", QStringLiteral("A%1").arg(app), "3", ""},
        {"nothing selected", QString(), "3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Select(c.key, Fri);
        EXPECT_EQ(Run([&](cCurOcc&) { CalendarCommands::MakeContribution(QString::fromLatin1(c.amount)); }), c.rows)
            << "and no window is refreshed";
    }
}

// Adds items one after another to the same week and asks for the printed minutes after each group.
// The hours may only widen, so each expected pair builds on the items already there.
TEST(CalendarPrintSetups, ThePrintedHoursReachEveryTimedItemOfThePrintedDays)
{
    const DayNumber sunday = d(2026, 12, 20);
    TimeGrid week(TimeGridMode::Days);
    week.SetFirstDate(sunday);
    week.SetDayCount(7);
    TimeGridPrintSetup setup;
    // Minutes from midnight: 480 is 8:00 and 1020 is 17:00.
    setup.FirstMinute = 480;
    setup.LastMinute = 1020;
    EXPECT_EQ(setup.PrintedMinutes(week), std::make_pair(480, 1020)) << "no items: the prime time";
    week.AddItem(600, 660, sunday, QStringLiteral("inside"), QStringLiteral("A 1"));
    EXPECT_EQ(setup.PrintedMinutes(week), std::make_pair(480, 1020));
    week.AddItem(1050, 1110, sunday + 4, QStringLiteral("5:30 PM"), QStringLiteral("A 2"));
    week.AddItem(1320, 1380, sunday + 6, QStringLiteral("10 PM"), QStringLiteral("A 3"));
    week.AddItem(420, 450, sunday + 1, QStringLiteral("7 AM"), QStringLiteral("A 4"));
    // The item at 7:00 pulls the start to 420 and the one ending at 23:00 pushes the end to 1380.
    // The item from 17:30 to 18:30 lies within that and adds nothing more.
    EXPECT_EQ(setup.PrintedMinutes(week), std::make_pair(420, 1380));
    // Outside the printed days, in the strip, or running past midnight.
    week.AddItem(60, 120, sunday + 7, QStringLiteral("next week"), QStringLiteral("A 5"));
    // Without a time of day the item belongs to the strip. Its marker value must not be taken for
    // a minute and stretch the range.
    week.AddItem(TimeGridItem::NoTimeOfDay, TimeGridItem::NoTimeOfDay, sunday, QStringLiteral("all day"),
                 QStringLiteral("A 6"));
    EXPECT_EQ(setup.PrintedMinutes(week), std::make_pair(420, 1380));
    // Ends at minute 1500, one hour into the next day. The printed day stops at midnight, so the
    // end is held at 1440.
    week.AddItem(1380, 1500, sunday + 2, QStringLiteral("late"), QStringLiteral("A 7"));
    EXPECT_EQ(setup.PrintedMinutes(week), std::make_pair(420, 1440));
    // A routine printing the whole day keeps it.
    setup.FirstMinute = setup.LastMinute = 0;
    EXPECT_EQ(setup.PrintedMinutes(week), std::make_pair(0, 0));
}

// Checks the setups without a window: the hours, time units and date are passed in, so the result
// depends on the arguments alone.
TEST_F(CalendarCommandsTest, EachViewPrintsItsDaysHeadedByTheCalendarDate)
{
    TimeGridSettings shown;
    // 7:30 and 18:30 in minutes, both expected to reach the setup unchanged.
    shown.PrimeTimeStart = 450;
    shown.PrimeTimeEnd = 1110;
    const DayNumber monday = d(2025, 3, 10);
    struct Case {
        short view;
        std::optional<int> days;
    };
    // Views 1 and 2 print one day and view 3 prints a week. The numbers on either side of them
    // have no appointments to print and must answer with no setup at all.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 7}, {0, std::nullopt}, {4, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const std::optional<TimeGridPrintSetup> setup =
            CalendarCommands::AppointmentsPrintSetup(c.view, shown, 3, monday);
        ASSERT_EQ(setup.has_value(), c.days.has_value());
        if (!setup)
            continue;
        EXPECT_EQ(setup->Days, *c.days);
        EXPECT_EQ(setup->FirstMinute, 450);
        EXPECT_EQ(setup->LastMinute, 1110);
        EXPECT_EQ(setup->TimeUnits, 3);
        EXPECT_EQ(setup->FontName, QStringLiteral("Arial"));
        // The week is named by the date handed in, here a Monday. In the window test further down
        // the printed week is headed by its Sunday, although the calendar stands on Monday.
        EXPECT_EQ(setup->Caption, c.view == 3 ? QStringLiteral("Week of Monday, Mar. 10, 2025")
                                              : QStringLiteral("Monday, Mar. 10, 2025"));
        EXPECT_EQ(setup->SecondCaption, QString());
    }
    const TaskListPrintSetup tasks = CalendarCommands::TasksPrintSetup(monday);
    EXPECT_EQ(tasks.Caption, QStringLiteral("Monday, Mar. 10, 2025"));
    EXPECT_EQ(tasks.SecondCaption, QString());
    EXPECT_EQ(tasks.FontName, QStringLiteral("Arial"));
}

// --- The window ---

class CalendarWindowCommands : public CalendarCommandsTest {
protected:
    void SetUp() override
    {
        CalendarCommandsTest::SetUp();
        // Keeps the sort file inside the test's temporary folder.
        ProgramState::current().SortDBPath = tmp.file(QStringLiteral("cache/Vantrel2008.srt"));
        cWindow::instance().reset();
        // The export window and the options dialog are replaced by functions that write their
        // arguments to the log. They have to be in place before Open, because the window decides
        // on its buttons when it is built.
        parts.ExportManager = [this](short mode, bool filter, DayNumber date) {
            log << QStringLiteral("export %1 %2 %3").arg(mode).arg(filter ? 1 : 0).arg(Rel(date));
        };
        parts.PreferencesOnPage = [this](short page) {
            log << QStringLiteral("options %1").arg(page);
            // Read at the moment of the call, so a test can choose between a confirmed and a
            // cancelled dialog after the window is open.
            return confirmOptions;
        };
        Open();
    }
    void TearDown() override
    {
        // The window goes first, while the shared objects it uses still exist.
        window.reset();
        cWindow::instance().reset();
        CalendarCommandsTest::TearDown();
    }

    void Open()
    {
        // Destroys the old window before the new one is built, so pointers to its buttons taken
        // before a second Open are no longer valid.
        window.reset();
        window = std::make_unique<frmCalendar>();
        window->resize(1000, 700);
        window->show();
        // Several tests check which control has the focus, and a control has it only in the active
        // window.
        window->activateWindow();
        QApplication::processEvents();
        // Whatever the opening itself logged must not count as the effect of a button. ShowView
        // clears the log for the same reason.
        log.clear();
    }

    void ShowView(short tab)
    {
        window->TabClick(tab);
        QApplication::processEvents();
        log.clear();
    }

    // A print button pressed, the print dialog answered with a PDF file.
    static void PrintToPdf(QToolButton& button, const QString& pdf)
    {
        uitest::ScriptedModal modal;
        // The answer has to be prepared before the click, because click does not return until the
        // print dialog has closed.
        modal.then(uitest::PrintIntoPdf(pdf));
        button.click();
        EXPECT_EQ(modal.shown.size(), 1u);
    }

    // The text colour is how the box tells its prompt from text being typed, so tests check it
    // together with the text.
    QColor TaskBoxColour() const { return window->txtTask->palette().color(QPalette::Text); }

    std::unique_ptr<frmCalendar> window;
    bool confirmOptions = false;
    MainWindowParts parts;
    // Refers to parts, so parts has to be declared before it. The test that empties parts later
    // counts on the next window seeing the change.
    MainWindowParts::Override m_parts{parts};
};

TEST_F(CalendarWindowCommands, TheYearButtonsAndTodayMoveTheMonthCalendarAndItsChangeReloads)
{
    ShowView(1);
    const DayNumber leap = d(2008, 2, 29);
    // Setting the day in the month calendar is enough: its change moves the program's date and
    // reloads the view.
    window->ctCurDate->SetDay(leap);
    EXPECT_EQ(ProgramState::current().CalendarCurrentDate, leap);
    EXPECT_EQ(window->ctDayView->Grid().FirstDate(), leap) << "the month calendar's change reloads the view";

    struct Step {
        QToolButton* button;
        DayNumber expected;
    };
    // The clicks build on each other, so the order of the rows matters. From 29 February 2008 the
    // first click gives the 28th, and the 28th then stays, also in the leap year 2012. Five years
    // on gives 2017, five back 2012 again and one more back 2011.
    const Step steps[] = {
        {window->btnYearNext, d(2009, 2, 28)},  {window->btnYearNext, d(2010, 2, 28)},
        {window->btnYearNext, d(2011, 2, 28)},  {window->btnYearNext, d(2012, 2, 28)},
        {window->btn5YearNext, d(2017, 2, 28)}, {window->btn5YearBack, d(2012, 2, 28)},
        {window->btnYearBack, d(2011, 2, 28)},  {window->btnToday, t},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString());
        s.button->click();
        EXPECT_EQ(window->ctCurDate->Day(), s.expected);
        // Three places have to agree after each click: the month calendar, the program's date and
        // the first day of the view.
        EXPECT_EQ(ProgramState::current().CalendarCurrentDate, s.expected);
        EXPECT_EQ(window->ctDayView->Grid().FirstDate(), s.expected);
    }
}

TEST_F(CalendarWindowCommands, ADateSetWhileStartingUpReloadsNothing)
{
    ShowView(1);
    const DayNumber shown = window->ctDayView->Grid().FirstDate();
    // While this flag is set, a change of the month calendar is ignored. The box shows the new
    // day, but the program's date stays on Friday and the view keeps its day.
    window->pubOnStartUp = true;
    window->ctCurDate->SetDay(t + 40);
    window->pubOnStartUp = false;
    EXPECT_EQ(window->ctCurDate->Day(), t + 40);
    EXPECT_EQ(ProgramState::current().CalendarCurrentDate, Fri);
    EXPECT_EQ(window->ctDayView->Grid().FirstDate(), shown);
}

TEST_F(CalendarWindowCommands, TheExportButtonGivesTheExportWindowTheViewTheFilterAndTheDate)
{
    for (const short view : {1, 2, 3}) {
        SCOPED_TRACE(view);
        ShowView(view);
        for (const bool filtered : {false, true}) {
            window->chkFilter->setChecked(filtered);
            // Cleared after the filter box is set, so that the log holds only what the export
            // button did.
            log.clear();
            window->btnExport->click();
            EXPECT_EQ(log, QStringList{QStringLiteral("export %1 %2 t+2").arg(view).arg(filtered ? 1 : 0)});
        }
    }
}

TEST_F(CalendarWindowCommands, TheOptionsButtonsOpenTheirPagesAndOnlyAConfirmedDialogRefreshes)
{
    struct Case {
        QToolButton* button;
        bool confirmed;
        QStringList log;
    };
    const Case cases[] = {
        {window->btnAppOptions, false, {QStringLiteral("options 9")}},
        {window->btnOptions, false, {QStringLiteral("options 10")}},
        {window->btnAppOptions, true, {QStringLiteral("options 9"), QStringLiteral("refresh 0")}},
        {window->btnOptions, true, {QStringLiteral("options 10"), QStringLiteral("refresh 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log.join(QStringLiteral(", ")).toStdString());
        confirmOptions = c.confirmed;
        const DayNumber shown = window->ctDayView->Grid().FirstDate();
        // The program's date is changed without telling the window. The view then shows Thursday
        // only if it was reloaded, which makes a refresh visible apart from the log.
        ProgramState::current().CalendarCurrentDate = Thu;
        log.clear();
        c.button->click();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(window->ctDayView->Grid().FirstDate(), c.confirmed ? Thu : shown);
        // Puts the view back on Friday. Otherwise the next case would start on Thursday and could
        // not tell a reload from none.
        ProgramState::current().CalendarCurrentDate = Fri;
        window->Redraw();
    }
}

TEST_F(CalendarWindowCommands, TheExportAndOptionsButtonsAreOffUntilTheirWindowsArePartOfTheProgram)
{
    EXPECT_TRUE(window->btnExport->isEnabled());
    EXPECT_TRUE(window->btnOptions->isEnabled());
    // An empty function means that the program has no such window. The buttons follow this only
    // when the window is built, hence the second Open.
    parts.ExportManager = {};
    parts.PreferencesOnPage = {};
    Open();
    EXPECT_FALSE(window->btnExport->isEnabled());
    EXPECT_FALSE(window->btnAppOptions->isEnabled());
    EXPECT_FALSE(window->btnOptions->isEnabled());
    // Called directly, past the disabled buttons. The methods must check for themselves, because
    // calling an empty std::function throws.
    window->Export();
    window->Options(CalendarCommands::TasksOptionsPage);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CalendarWindowCommands, TheFilterBoxRedrawsTheCalendar)
{
    ShowView(1);
    // The same device as for the options buttons: the view can only reach Thursday through a
    // redraw. click is used because setChecked does not send the clicked signal.
    ProgramState::current().CalendarCurrentDate = Thu;
    window->chkFilter->click();
    EXPECT_EQ(window->ctDayView->Grid().FirstDate(), Thu);
}

// Prints into PDF files and reads the text back, so the whole way from the button through the
// print dialog to the page is covered. The loop ends in the week view, and the task list part
// after it depends on that.
TEST_F(CalendarWindowCommands, TheViewsAndTheTaskListPrintHeadedByTheCalendarDate)
{
    QTemporaryDir folder;
    ProgramState::current().CalendarCurrentDate = Mon;
    // Gives the task typed below a due date, the calendar's Monday.
    cRoutine::instance().NewTaskEndDateStyle = 2;
    struct Case {
        short view;
        int days;
    };
    const Case cases[] = {{1, 1}, {2, 1}, {3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ShowView(c.view);
        const std::optional<TimeGridPrintSetup> setup = window->AppointmentsPrintSetup();
        ASSERT_TRUE(setup);
        EXPECT_EQ(setup->Days, c.days);
        const QString pdf = folder.filePath(QStringLiteral("view%1.pdf").arg(c.view));
        PrintToPdf(*window->btnPrintApps, pdf);
        // The page count is asserted before the text is read, so a print that failed ends the test
        // here.
        ASSERT_EQ(pdftext::PageCount(pdf), 1);
        const QString text = pdftext::PageText(pdf, 1);
        // The week is named by its first day.
        EXPECT_TRUE(text.contains(c.days == 7 ? QStringLiteral("Week of Sunday, Mar. 09, 2025")
                                              : QStringLiteral("Monday, Mar. 10, 2025")))
            << text.toStdString();
        // The week view's lanes run Sunday to Saturday.
        EXPECT_EQ(text.contains(QStringLiteral("Mar 15")), c.days == 7) << text.toStdString();
    }

    // The task list in the week view lists the whole week, headed by the
    // calendar's date.
    window->txtTask->setText(QStringLiteral("Pack on Monday"));
    window->AddTask();
    ASSERT_GE(window->ctTaskView->RowCount(), 1);
    const QString pdf = folder.filePath(QStringLiteral("tasks.pdf"));
    PrintToPdf(*window->btnPrintTQ, pdf);
    // A longer list may run over several pages, so only a first page is required. It must hold
    // both the heading and the task.
    ASSERT_GE(pdftext::PageCount(pdf), 1);
    const QString text = pdftext::PageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Monday, Mar. 10, 2025"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pack on Monday"))) << text.toStdString();
}

// Follows the box through its states: the prompt in its own colour, empty and black with the
// focus, and the prompt again after Escape. The steps share one window and each starts from the
// state the last one left.
TEST_F(CalendarWindowCommands, TheNewTaskBoxShowsItsPromptUntilTheUserTypes)
{
    const QString prompt = CalendarCommands::TaskPrompt();
    const QColor promptColour = ColorFromBgr(CalendarCommands::PromptColour);
    QLineEdit& box = *window->txtTask;
    EXPECT_EQ(box.text(), prompt);
    EXPECT_EQ(TaskBoxColour(), promptColour);

    box.setFocus();
    // Focus changes can arrive through the event loop, so it is run once before the focus is
    // checked.
    QApplication::processEvents();
    ASSERT_TRUE(box.hasFocus());
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(TaskBoxColour(), QColor(Qt::black));

    // Enter with nothing, with blanks or with the prompt typed beeps and
    // adds nothing; the box keeps the focus.
    for (const QString& typed : {QString(), QStringLiteral("   "), prompt}) {
        SCOPED_TRACE(typed.toStdString());
        // Also puts the prompt itself into the focused box, which must count as nothing typed just
        // as an empty box does.
        box.setText(typed);
        const int beeps = feedback.beeps;
        const auto before = Snapshot();
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(feedback.beeps - beeps, 1);
        // An empty difference between the two snapshots of the file shows that no row was added or
        // changed.
        EXPECT_EQ(Diff(before, Snapshot()), QString());
        EXPECT_TRUE(box.hasFocus());
    }

    // Escape empties the box for the task list; the prompt comes back in
    // its colour.
    box.setText(QStringLiteral("half typed"));
    QTest::keyClick(&box, Qt::Key_Escape);
    // The box loses the focus to the task list, and since it was emptied first, the prompt
    // returns.
    EXPECT_TRUE(window->ctTaskView->hasFocus());
    EXPECT_EQ(box.text(), prompt);
    EXPECT_EQ(TaskBoxColour(), promptColour);

    // Typed text keeps its own words when the box loses the focus, in the
    // prompt's colour.
    box.setFocus();
    box.setText(QStringLiteral("Later"));
    window->ctTaskView->setFocus();
    // Only an empty box gets its prompt back. Half-typed text survives, and the colour alone shows
    // that the box is not in use.
    EXPECT_EQ(box.text(), QStringLiteral("Later"));
    EXPECT_EQ(TaskBoxColour(), promptColour);
}

TEST_F(CalendarWindowCommands, EnterAddsTheTaskAndPutsThePromptBackWhileARefusedParentKeepsTheText)
{
    const QString prompt = CalendarCommands::TaskPrompt();
    QLineEdit& box = *window->txtTask;
    cRoutine::instance().NewTaskEndDateStyle = 2;
    ShowView(3);
    // Monday differs from today and from the Sunday on which the shown week begins, so the stored
    // date tells which of the three was used.
    ProgramState::current().CalendarCurrentDate = Mon;

    // Under a completed goal: refused; the text stays, in the focus.
    const int done = AddGoal(t + 90, ItemStatus::Completed);
    SelectItem(ItemTypeCode::Goal, done, file);
    box.setFocus();
    box.setText(QStringLiteral("Pack"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(StoredTask(QStringLiteral("Pack")), "none");
    EXPECT_EQ(box.text(), QStringLiteral("Pack"));
    EXPECT_TRUE(box.hasFocus());
    // A refusal refreshes no window.
    EXPECT_TRUE(log.isEmpty());

    // Nothing selected: due on the calendar's date in the week view too;
    // the prompt is back, the focus on the add button, every window redrawn.
    SelectItem(ItemTypeCode::None, 0, file);
    // The refused text is still in the box, so this Enter sends it again. With the completed goal
    // no longer selected it is accepted.
    QTest::keyClick(&box, Qt::Key_Return);
    // t-2 is the calendar's Monday, not the first day of the week shown.
    EXPECT_EQ(StoredTask(QStringLiteral("Pack")), "under routine/0 preset 17 on t-2");
    EXPECT_EQ(box.text(), prompt);
    EXPECT_EQ(TaskBoxColour(), ColorFromBgr(CalendarCommands::PromptColour));
    EXPECT_TRUE(window->btnAddTask->hasFocus());
    EXPECT_EQ(log, QStringList{QStringLiteral("refresh 0")});
    bool listed = false;
    // Row keys start with the letter of the item's kind, T for a task.
    for (int row = 0; row < window->ctTaskView->RowCount(); ++row)
        listed |= window->ctTaskView->RowKey(row).startsWith(QLatin1Char('T'));
    EXPECT_TRUE(listed) << "the task list shows the new task";

    // The add button does the same as Enter. The selection is still the
    // user's, nothing, so the next task hangs under the routine too, not
    // under the one typed before.
    box.setText(QStringLiteral("Unpack"));
    // Clicking the button with text in the box takes the same way as Enter. Had the first task
    // been selected after it was stored, this one would report it as its parent.
    window->btnAddTask->click();
    EXPECT_EQ(StoredTask(QStringLiteral("Unpack")), "under routine/0 preset 17 on t-2");
}

TEST_F(CalendarWindowCommands, TheContributeButtonRecordsTheStripsAmount)
{
    // Selected in a view, the tracked occurrence shows the strip.
    window->SelectCalendarItem(QStringLiteral("O%1").arg(pend));
    ASSERT_TRUE(window->btnContribute->isVisibleTo(window.get()));
    ASSERT_TRUE(window->btnContribute->isEnabled());
    window->txtActual->setText(QStringLiteral("7.5"));
    // Run compares the file before and after, so both changed columns of the one row must be there
    // and nothing else.
    EXPECT_EQ(Run([&](cCurOcc&) { window->btnContribute->click(); }),
              "pend ActualContribution 0>7.5, ContributionMade 0>1");
}

TEST_F(CalendarWindowCommands, EachButtonShowsTheTipOfItsKeyInTheRoutinesTerms)
{
    cRoutine& routine = cRoutine::instance();
    const RoutineTerms kept = routine.Terms();
    // The terms belong to the shared routine. The guard puts them back on every way out of the
    // test, also when a check ends it early.
    const auto restore = qScopeGuard([&] {
        routine.ObjectiveTerm = kept.Objective;
        routine.TaskTerm = kept.Task;
        routine.AppointmentTerm = kept.Appointment;
    });
    routine.ObjectiveTerm = QStringLiteral("Aim");
    routine.TaskTerm = QStringLiteral("Chore");
    routine.AppointmentTerm = QStringLiteral("Meeting");
    // The tips take in the terms when the window is built, so the window from SetUp would still
    // show the old ones. The table of controls below has to come after this, because it holds
    // pointers into the new window.
    Open();
    struct Tip {
        QWidget* control;
        const char* key;
    };
    const Tip tips[] = {
        {window->btnYearBack, "frmCalendar.btnYearBack.ToolTipText"},
        {window->btn5YearBack, "frmCalendar.btn5YearBack.ToolTipText"},
        {window->btnYearNext, "frmCalendar.btnYearNext.ToolTipText"},
        {window->btn5YearNext, "frmCalendar.btn5YearNext.ToolTipText"},
        {window->btnToday, "frmCalendar.btnToday.ToolTipText"},
        {window->btnAddTask, "frmCalendar.btnAddTask.ToolTipText"},
        {window->btnContribute, "frmCalendar.btnContribute.ToolTipText"},
        {window->btnExport, "frmCalendar.btnExport.ToolTipText"},
        {window->btnAppOptions, "frmCalendar.btnAppOptions.ToolTipText"},
        {window->btnOptions, "frmCalendar.btnOptions.ToolTipText"},
        {window->btnShowInCalendar, "frmCalendar.btnShowInCalendar.ToolTipText"},
        {window->chkFilter, "frmCalendar.chkFilter.ToolTipText"},
        {window->btnPrintApps, "frmCalendar.btnPrintApps.ToolTipText"},
        {window->btnPrintTQ, "frmCalendar.btnPrintTQ.ToolTipText"},
    };
    const RoutineTerms terms = OpenRoutinePort::current().Terms();
    for (const Tip& tip : tips) {
        SCOPED_TRACE(tip.key);
        // The expected tip is built from the same stored text the window uses, with the three
        // terms put in here. A marker that none of the replacements knows would remain, and the
        // check for "[*_" finds it.
        QString expected = uitest::text(tip.key);
        expected.replace(QStringLiteral("[*_TASK_*]"), terms.Task)
            .replace(QStringLiteral("[*_APPOINTMENT_*]"), terms.Appointment)
            .replace(QStringLiteral("[*_OBJECTIVE_*]"), terms.Objective);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_FALSE(expected.contains(QStringLiteral("[*_")));
        EXPECT_EQ(tip.control->toolTip(), expected);
    }
}

} // namespace
