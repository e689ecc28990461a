// The rows of the calendar's task list: a task's text made one line, the
// parent and notes lines under it with the goal's title whole for the
// predictions and cut for the stored rows, and the predicted row of a date.

#include "items/EngineFixture.h"

#include "calendar/TaskListRows.h"
#include "engine/PredictedEvent.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "testsupport/RoutineBuilder.h"

#include <QLocale>

namespace {

using namespace enginetest;

// Stores events in a test routine, loads them back and checks the texts and rows that TaskListRows
// makes of them. Task writes and reloads an event, TextsOf turns it into Contents and SubString,
// and Predicted or Row joins these with a key and a date in a SortListRow. The first test looks at
// the texts alone, the second at whole rows. The two line switches and the date format live in the
// shared cRoutine, so a test sets them before it asks for texts or rows.
class TaskListRowsTest : public EngineRoutine {
protected:
    // A task loaded as the predictions hand it over.
    cEvent Task(const QString& text, const QString& notes, int parentId, short parentType)
    {
        // The event goes through the routine file rather than being filled in memory, so the texts
        // are made from what storage gives back, with its leading blanks and line breaks.
        RoutineBuilder::EventSpec spec = RecurringEvent(ItemTypeCode::Task, text);
        spec.parentId = parentId;
        spec.parentType = parentType;
        spec.notes = notes;
        return LoadItem<cEvent>(file, RoutineBuilder::AddEvent(file, spec));
    }

    // Every field of a row, as one text.
    static QString Fields(const SortListRow& r)
    {
        // The separator keeps neighbouring numbers apart, so 1 and 23 cannot read like 12 and 3. A
        // field added to SortListRow must be added here too, or a difference in it passes unseen.
        return QStringList{r.ItemIdStr, QString::number(r.ItemType), r.Contents, r.ADateStr, r.UserADateStr,
                           QString::number(r.Status), QString::number(r.PriorityId), QString::number(r.IsRecurring),
                           QString::number(r.IsException), QString::number(r.IsPerformance), r.SubString,
                           QString::number(r.ItemColor), QString::number(r.IsArchived), QString::number(r.IconId)}
            .join(QLatin1Char('|'));
    }

    // Takes both switches at once so that a case cannot inherit one from the case before it.
    static void Switches(bool parent, bool notes)
    {
        cRoutine::instance().ShowParentInTaskList = parent;
        cRoutine::instance().ShowNotesInTaskList = notes;
    }
};

// Each case stores its own event and compares both texts whole, so blanks and line ends count.
// Parent and notes are varied apart from the switches, because a line needs both its switch and
// something to show.
TEST_F(TaskListRowsTest, TheTextIsOneLineAndTheParentAndNotesLinesStandUnderIt)
{
    // 14 characters and 290 more make 304, enough to pass the limit of 255 even before the three
    // blanks of longBody are added.
    const QString body = QStringLiteral("Plan;week\r\nnow") + QString(290, QLatin1Char('x'));
    const QString longBody = QStringLiteral("   ") + body;  // 300 characters and more after the blanks
    // Two blanks and 78 letters: the first 50 characters are the two blanks and 48 letters, which
    // shows that the parent's text is cut without being trimmed.
    const QString parentText = QStringLiteral("  ") + QString(78, QLatin1Char('p'));  // 80 characters
    const int goal = RoutineBuilder::AddObjective(
        file, {.title = QStringLiteral("  Run a marathon  "), .status = ItemStatus::Active});
    const int parentTask = AddEvent(ItemTypeCode::Task, parentText);

    // Names the parent once, so that a case cannot pair the id of a goal with the type of a task.
    enum Parent { None, UnderGoal, UnderTask };
    struct Case {
        const char* name;
        QString text;
        QString notes;
        Parent parent;
        bool showParent, showNotes;
        TaskListRows::GoalTitle goalTitle;
        QString contents;
        QString subString;
    };
    const auto predicted = TaskListRows::GoalTitle::WholeTrimmed;
    const auto stored = TaskListRows::GoalTitle::First50;
    // The cut is taken from body, not longBody: leading blanks go before the text is shortened.
    // Shortening first would leave 252 characters, not 255. Each replacement swaps one character
    // for one blank, so the length stays 255 and "\r\n" becomes two blanks.
    QString cut = body.left(255);
    cut.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const Case cases[] = {
        {"300 characters after leading blanks, with line breaks and ';'", longBody, {}, None, true, true, predicted,
         cut, {}},
        {"a text that begins with a line break keeps a blank for it", QStringLiteral("\r\nCall Ann  "), {}, None,
         false, false, predicted, QStringLiteral("  Call Ann"), {}},
        {"both switches off: no lines though parent and notes exist", QStringLiteral("Swim"),
         QStringLiteral("Take water"), UnderGoal, false, false, predicted, QStringLiteral("Swim"), {}},
        {"a goal above: its whole title without the blanks around it", QStringLiteral("Swim"), {}, UnderGoal, true,
         false, predicted, QStringLiteral("Swim"), QStringLiteral("Parent: Run a marathon")},
        {"a goal above a stored row: its first 50 characters as they stand", QStringLiteral("Swim"), {}, UnderGoal,
         true, false, stored, QStringLiteral("Swim"), QStringLiteral("Parent:   Run a marathon  ")},
        {"a task of 80 characters above: its first 50, blanks kept", QStringLiteral("Swim"), {}, UnderTask, true,
         false, predicted, QStringLiteral("Swim"), QStringLiteral("Parent: ") + parentText.left(50)},
        {"the parent switch on and nothing above: the notes line alone", QStringLiteral("Swim"),
         QStringLiteral("  Take water "), None, true, true, predicted, QStringLiteral("Swim"),
         QStringLiteral("Notes: Take water")},
        {"notes of blanks give no notes line", QStringLiteral("Swim"), QStringLiteral("    "), None, true, true,
         predicted, QStringLiteral("Swim"), {}},
        {"both lines, joined by a carriage return and line feed", QStringLiteral("Swim"),
         QStringLiteral("Lane 3\nat six"), UnderGoal, true, true, predicted, QStringLiteral("Swim"),
         QStringLiteral("Parent: Run a marathon\r\nNotes: Lane 3\nat six")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Switches(c.showParent, c.showNotes);
        // Id and type follow from the same enumerator and must change together, since the id alone
        // does not tell a goal from a task. Without a parent they are 0 and None.
        const int parentId = c.parent == UnderGoal ? goal : c.parent == UnderTask ? parentTask : 0;
        const short parentType = c.parent == UnderGoal ? ItemTypeCode::Goal
                               : c.parent == UnderTask ? ItemTypeCode::Task
                                                       : ItemTypeCode::None;
        // How a goal's title is shown is fixed when the object is built, so each case needs its
        // own. The switches are already set by then.
        const TaskListRows rows(c.goalTitle);
        const TaskRowTexts texts = rows.TextsOf(Task(c.text, c.notes, parentId, parentType));
        EXPECT_EQ(texts.Contents, c.contents);
        EXPECT_LE(texts.Contents.size(), 255);
        EXPECT_EQ(texts.SubString, c.subString);
    }
}

// The texts and the PredictedEvent are made once and used for both dates, so a row must take
// nothing but its two date strings from the date.
TEST_F(TaskListRowsTest, TwoDatesOfOneTaskGiveRowsThatDifferOnlyInTheirDates)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    cRoutine::instance().DateFormat = 4;  // mm/dd/yyyy
    Switches(false, true);
    const cEvent task = Task(QStringLiteral("Swim"), QStringLiteral("Lane 3"), 0, ItemTypeCode::None);
    // This recurrence is never stored. Its tracking flag reaches the row through PredictedEvent
    // and is checked there as IsPerformance.
    cRecurrence tracked;
    tracked.PerformanceTrack = true;
    const TaskListRows rows(TaskListRows::GoalTitle::WholeTrimmed);
    const TaskRowTexts texts = rows.TextsOf(task);

    const PredictedEvent predicted = PredictedEvent::Of(task, tracked);
    // March checks the leading zero of the month, the first of December below that of the day:
    // 03/13/2025 and 12/01/2025.
    const SortListRow first = rows.Predicted(texts, predicted, d(2025, 3, 13), 0x00ABCDEF);
    SortListRow second = rows.Predicted(texts, predicted, d(2025, 12, 1), 0x00ABCDEF);
    EXPECT_EQ(first.ItemIdStr, QStringLiteral("R%1").arg(task.Id));
    EXPECT_EQ(first.ItemType, ItemTypeCode::Task);
    EXPECT_EQ(first.Contents, QStringLiteral("Swim"));
    EXPECT_EQ(first.SubString, QStringLiteral("Notes: Lane 3"));
    EXPECT_EQ(first.ADateStr, QStringLiteral("2025-03-13"));
    EXPECT_EQ(first.UserADateStr, QStringLiteral("03/13/2025"));
    EXPECT_EQ(first.Status, ItemStatus::Active);
    EXPECT_EQ(first.PriorityId, 7);
    EXPECT_TRUE(first.IsRecurring);
    EXPECT_FALSE(first.IsException);
    EXPECT_TRUE(first.IsPerformance);
    EXPECT_EQ(first.ItemColor, 0x00ABCDEF);

    EXPECT_EQ(second.ADateStr, QStringLiteral("2025-12-01"));
    EXPECT_EQ(second.UserADateStr, QStringLiteral("12/01/2025"));
    // With the two date strings made equal, any difference left in the joined fields is one the
    // date should not have caused.
    second.ADateStr = first.ADateStr;
    second.UserADateStr = first.UserADateStr;
    EXPECT_EQ(Fields(second), Fields(first));

    // A row without a date (a stored task without a due date) names none.
    const SortListRow undated = rows.Row(QStringLiteral("T5"), texts, std::nullopt);
    EXPECT_EQ(undated.ADateStr, QStringLiteral("None"));
    EXPECT_EQ(undated.UserADateStr, QStringLiteral("None"));
    // The default locale belongs to the whole process, so it is set to C for the tests that
    // follow. An ASSERT added above would return on failure and skip this line.
    QLocale::setDefault(QLocale::c());
}

} // namespace
