// The task and appointment editor headless: what it shows of a task or an
// appointment, the presets, the date linking and the hours field, the
// checks of OK and the parent rules, the storing of the event with its
// recurrence in both modes, a refused store, help, and View Selected Parent.

#include "EventEditorFixture.h"

#include "ui/ColorButton.h"
#include "ui/DayDateEdit.h"
#include "editors/ui/MessagePanel.h"
#include "editors/ui/NumericEdit.h"
#include "items/GoalEditorPort.h"
#include "items/cGoal.h"
#include "services/ProgramState.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "testsupport/ui/TypedDate.h"
#include "testsupport/TriggersRun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace editortest;

// Picks by the code stored with the item, not by its place in the list. Qt emits `activated` only
// when a user chooses, not for `setCurrentIndex`, so the signal is sent by hand; otherwise a
// handler that listens to it would not run.
void pick(QComboBox* combo, int code)
{
    const int index = combo->findData(code);
    // A failed ASSERT leaves this helper only; the calling test goes on with the combo as it was.
    ASSERT_GE(index, 0) << code;
    combo->setCurrentIndex(index);
    emit combo->activated(index);  // as the user's choice
}

// A date set as the user sets it in the field.
void typeDate(DayDateEdit* field, DayNumber day)
{
    field->setDate(Days::ToDate(day));
}

// Keys are a letter and an Id: "G5" is the goal 5, "T" stands before a task, "A" before an
// appointment, and "H0" is the root. If the key is not in the tree the test fails here but runs on
// with the earlier selection.
void selectNode(frmEvent& w, const QString& key)
{
    QTreeWidgetItem* item = EditorRoutine::Node(w.tvwParents, key);
    ASSERT_NE(item, nullptr) << key.toStdString();
    w.tvwParents->setCurrentItem(item);
}

// Gives the row of a widget in the date and time grid. A widget that is not in the grid has index
// -1, for which Qt leaves the variables alone, so the result is then -1. The cast relies on the
// frame being laid out by a QGridLayout.
int gridRow(frmEvent& w, QWidget* widget)
{
    auto* grid = static_cast<QGridLayout*>(w.fraDateTime->layout());
    int row = -1, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
    return row;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class EventEditor : public EditorRoutine {};

TEST_F(EventEditor, TheRowsFollowTheStyleAndTheRecurrence)
{
    // One flag can stand for several widgets: `date` covers the date and its preset,
    // `timeAndLength` the time, the hours and the minutes. `priorityRow` is the grid row of the
    // priority, which lies one lower for an appointment than for a task, recurring or not.
    struct Case {
        const char* name;
        short style;
        bool recurring;
        bool date, startDate, timeAndLength, description;
        int priorityRow;
        const char* caption;
        const char* frame;
    };
    const Case cases[] = {
        {"a task", ItemTypeCode::Task, false, true, true, false, false, 2, "Step", "Step"},
        {"a recurring task", ItemTypeCode::Task, true, false, false, false, true, 2, "Step", "Step"},
        {"an appointment", ItemTypeCode::Appointment, false, true, false, true, false, 3, "Meeting", "Meeting"},
        {"a recurring appointment", ItemTypeCode::Appointment, true, false, false, false, true, 3, "Meeting",
         "Meeting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEvent e = NewEvent(c.style);
        // Only the flag and the text are set; no recurrence is stored. The rows of the editor must
        // follow from these two alone.
        e.IsRecurrence = c.recurring;
        e.RecurrenceString = QStringLiteral("Every Monday");
        frmEvent w(e, EditorMode::Add);
        // `isVisible` is false for every child of a window that has not been shown, so without
        // this line the checks for a visible widget would fail.
        w.show();
        EXPECT_EQ(w.dtpADate->isVisible(), c.date);
        EXPECT_EQ(w.cboADatePreset->isVisible(), c.date);
        EXPECT_EQ(w.dtpSDate->isVisible(), c.startDate);
        EXPECT_EQ(w.cboTimes->isVisible(), c.timeAndLength);
        EXPECT_EQ(w.txtDurationHours->isVisible(), c.timeAndLength);
        EXPECT_EQ(w.cboDuration->isVisible(), c.timeAndLength);
        EXPECT_EQ(w.lblRecurrenceString->isVisible(), c.description);
        if (c.description) {
            EXPECT_EQ(w.lblRecurrenceString->text(), QStringLiteral("Every Monday"));
        }
        EXPECT_TRUE(w.cboPriority->isVisible());
        EXPECT_EQ(gridRow(w, w.cboPriority), c.priorityRow);
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(w.fraEvent->title(), QString::fromLatin1(c.frame));
        EXPECT_EQ(w.tabEvent->currentIndex(), int(frmEvent::TabProperties));
        EXPECT_TRUE(e.WasCancelled) << "the close box counts as Cancel from the start";
    }
}

TEST_F(EventEditor, ANewTaskAndANewAppointmentShowTheirDefaults)
{
    cEvent task = NewEvent(ItemTypeCode::Task);
    frmEvent t(task, EditorMode::Add);
    // A new task has a due date of its own but no start preset. The start date field still carries
    // a day, the same 31 January 2008, although the preset is None.
    EXPECT_EQ(t.cboADatePreset->currentData().toInt(), DatePreset::Custom);
    EXPECT_EQ(t.cboSDatePreset->currentData().toInt(), DatePreset::None);
    EXPECT_EQ(t.dtpADate->day(), d(2008, 1, 31));
    EXPECT_EQ(t.dtpSDate->day(), d(2008, 1, 31));
    EXPECT_EQ(t.selectedParentKey(), QStringLiteral("H0"));
    // The minimum is kept in twips and the window measures in pixels, so it has to be converted
    // before the two are compared.
    EXPECT_GE(t.width(), DialogSupport::TwipsToPixels(frmEvent::MinimumWidthTwips));
    EXPECT_GE(t.height(), DialogSupport::TwipsToPixels(frmEvent::MinimumHeightTwips));

    cEvent appointment = NewEvent(ItemTypeCode::Appointment);
    frmEvent a(appointment, EditorMode::Add);
    // The data of each time entry is the slot number that `STime` holds, so the two can be
    // compared without parsing the text shown.
    EXPECT_EQ(a.cboTimes->currentData().toInt(), appointment.STime) << "the routine's prime-time start";
    EXPECT_GT(a.cboTimes->currentIndex(), 0);
    // A length is hours plus a place in the list of quarters: 0 hours and place 1 make 15 minutes.
    EXPECT_EQ(a.txtDurationHours->value(), QStringLiteral("0"));
    EXPECT_EQ(a.cboDuration->currentIndex(), 1);
    EXPECT_EQ(a.cboDuration->currentText(), QStringLiteral("15 minutes"));
    EXPECT_EQ(a.cboADatePreset->findData(int(DatePreset::None)), -1) << "an appointment always has a date";

    // None is not in an appointment's list, so an event that carries it finds no entry and the
    // combo stands at -1, with nothing chosen, not at the first preset.
    appointment.ADatePreset = DatePreset::None;
    frmEvent none(appointment, EditorMode::Add);
    EXPECT_EQ(none.cboADatePreset->currentIndex(), -1);
}

TEST_F(EventEditor, LengthsShowAsHoursAndQuartersAndOneThatIsNoQuarterIsKept)
{
    // `place` is the index in the list of quarters: 135 minutes are 2 hours and 15, so "2" and
    // place 1. A length between quarters shows rounded down, 70 as "1" and place 0, but OK must
    // write back 70 and not the 60 on show.
    struct Case {
        int stored;
        const char* hours;
        int place;
        int storedOnOk;  // OK without touching the length
    };
    const Case cases[] = {
        {135, "2", 1, 135}, {60, "1", 0, 60}, {75, "1", 1, 75},
        {45, "0", 3, 45},   {20, "0", 0, 20}, {70, "1", 0, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const int id = AddWrittenEvent(ItemTypeCode::Appointment);
        {
            // The length is written straight to the row, since the editor's own controls cannot
            // give 20 or 70. The block closes this handle before the editor opens the same file.
            db::Database db = db::Database::open(file);
            db.execute(QStringLiteral("UPDATE Events SET Duration = ? WHERE Id = ?"), {c.stored, id});
        }
        cEvent e = LoadedEvent(id);
        frmEvent w(e, EditorMode::Edit);
        EXPECT_EQ(w.txtDurationHours->value(), QString::fromLatin1(c.hours));
        EXPECT_EQ(w.cboDuration->currentIndex(), c.place);
        w.btnOK->click();
        EXPECT_FALSE(e.WasCancelled);
        EXPECT_EQ(Stored(QStringLiteral("Events"), id, QStringLiteral("Duration")).toInt(), c.storedOnOk);
    }

    // Once the user touches the length, the controls give it.
    const int id = AddWrittenEvent(ItemTypeCode::Appointment);
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET Duration = 70 WHERE Id = ?"), {id});
    }
    cEvent e = LoadedEvent(id);
    frmEvent w(e, EditorMode::Edit);
    // Now the controls count: 1 hour from the 70 minutes and place 2 make 60 + 30 = 90. The odd 10
    // minutes are dropped.
    w.cboDuration->setCurrentIndex(2);
    w.btnOK->click();
    EXPECT_EQ(Stored(QStringLiteral("Events"), id, QStringLiteral("Duration")).toInt(), 90);
}

TEST_F(EventEditor, PresetsCountFromTheCreationDayAndTheDatesStayInOrderWhileBothAreSet)
{
    const int id = AddWrittenEvent(ItemTypeCode::Task);
    {
        // The creation day is put well before today, 10 December 2007 against 31 January 2008, so
        // that a preset counted from the wrong one of the two gives a visibly different date.
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET CreateDate = ?, ADatePreset = 17, SDatePreset = 17, "
                                  "ADate = ?, SDate = ? WHERE Id = ?"),
                   {d(2007, 12, 10), d(2008, 3, 1), d(2008, 2, 1), id});
    }
    struct Case {
        const char* name;
        short preset;
        DayNumber shown;
    };
    // Only Today counts from the current day. The others start at 10 December 2007: Tomorrow is
    // the 11th, 1 month is 10 January 2008, and both End of Month and End of Year fall on 31
    // December 2007.
    const Case cases[] = {
        {"Today from today", DatePreset::Today, d(2008, 1, 31)},
        {"Tomorrow from the creation day", DatePreset::Tomorrow, d(2007, 12, 11)},
        {"End of Month of the creation month", DatePreset::EndOfMonth, d(2007, 12, 31)},
        {"1 month", DatePreset::OneMonth, d(2008, 1, 10)},
        {"End of Year", DatePreset::EndOfYear, d(2007, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEvent e = LoadedEvent(id);
        frmEvent w(e, EditorMode::Edit);
        // Opening the editor shows the date as stored; a preset is worked out only when it is
        // picked.
        EXPECT_EQ(w.dtpADate->day(), d(2008, 3, 1));
        pick(w.cboADatePreset, c.preset);
        EXPECT_EQ(w.dtpADate->day(), c.shown);
        pick(w.cboSDatePreset, c.preset);
        EXPECT_EQ(w.dtpSDate->day(), c.shown);
    }

    // Linking: with both presets set, the start date never lies after the due date.
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET ADate = ?, SDate = ? WHERE Id = ?"),
                   {d(2008, 3, 1), d(2008, 2, 10), id});
    }
    {
        cEvent e = LoadedEvent(id);
        frmEvent w(e, EditorMode::Edit);
        // The start is 10 February. A due date of 5 February lies before it and pulls it back to
        // the 5th; a start of 15 February then pushes the due date on to the 15th. The field moved
        // last wins, and OK stores both days as 15 February.
        typeDate(w.dtpADate, d(2008, 2, 5));
        EXPECT_EQ(w.dtpSDate->day(), d(2008, 2, 5)) << "the start date follows a due date moved before it";
        typeDate(w.dtpSDate, d(2008, 2, 15));
        EXPECT_EQ(w.dtpADate->day(), d(2008, 2, 15)) << "the due date follows a start date moved after it";
        w.btnOK->click();
        const cEvent stored = LoadedEvent(id);
        EXPECT_EQ(stored.ADate, d(2008, 2, 15));
        EXPECT_EQ(stored.SDate, d(2008, 2, 15));
    }
    {
        db::Database db = db::Database::open(file);
        // The same dates, but with no start preset. The due date may now go to 5 February while
        // the start stays on the 10th, so the order of the two is not forced in this state.
        db.execute(QStringLiteral("UPDATE Events SET ADate = ?, SDate = ?, SDatePreset = 0 WHERE Id = ?"),
                   {d(2008, 3, 1), d(2008, 2, 10), id});
    }
    {
        cEvent e = LoadedEvent(id);
        frmEvent w(e, EditorMode::Edit);
        typeDate(w.dtpADate, d(2008, 2, 5));
        EXPECT_EQ(w.cboADatePreset->currentData().toInt(), DatePreset::Custom) << "a date set by hand";
        EXPECT_EQ(w.dtpSDate->day(), d(2008, 2, 10)) << "with the start date's preset None, nothing follows";
    }
}

// The range is applied when the field spins, not when it is filled: "150" can be set, and one step
// up then gives 99, not 151.
TEST_F(EventEditor, TheHoursSpinBetweenZeroAndNinetyNine)
{
    cEvent e = NewEvent(ItemTypeCode::Appointment);
    frmEvent w(e, EditorMode::Add);
    struct Case {
        const char* typed;
        NumberFieldRules::SpinDirection direction;
        const char* after;
    };
    const Case cases[] = {
        {"99", NumberFieldRules::SpinDirection::Up, "99"},
        {"150", NumberFieldRules::SpinDirection::Up, "99"},
        {"0", NumberFieldRules::SpinDirection::Down, "0"},
        {"3", NumberFieldRules::SpinDirection::Up, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.txtDurationHours->setValue(QString::fromLatin1(c.typed));
        w.txtDurationHours->Spin(c.direction);
        EXPECT_EQ(w.txtDurationHours->value(), QString::fromLatin1(c.after));
    }
}

TEST_F(EventEditor, OkChecksInOrderAndWritesTheLength)
{
    using Setup = std::function<void(frmEvent&)>;
    // A case with a `messageKey` expects a refusal and uses `tab` and `focus`; one with nullptr
    // expects a store and uses `duration`. The fields of the other kind are fillers.
    struct Case {
        const char* name;
        short style;
        Setup entries;
        const char* messageKey;  // nullptr: stored
        int tab;                 // after a failed check
        const char* focus;
        int duration;            // stored
    };
    const auto text = [](const char* t) { return [t](frmEvent& w) { w.txtEvent->setPlainText(QString::fromLatin1(t)); }; };
    // Builds an entry step that sets hours and quarter and then runs `more`, if given. It captures
    // by value because the step runs long after this call has returned. An empty std::function
    // throws when called, hence the test before it.
    const auto length = [](const char* hours, int place, Setup more = {}) {
        return [=](frmEvent& w) {
            w.txtDurationHours->setValue(QString::fromLatin1(hours));
            w.cboDuration->setCurrentIndex(place);
            if (more)
                more(w);
        };
    };
    const auto noParent = [](frmEvent& w) { w.tvwParents->clearSelection(); };
    // Cases with two faults fix the order: text before parent, parent before length. The length is
    // 60 times the hours plus 15 times the place: "1.5" and place 1 give 90 + 15 = 105. An empty
    // hours field counts as 0. A text of spaces is refused as blank, while one of line breaks
    // alone is accepted.
    const Case cases[] = {
        {"a blank task", ItemTypeCode::Task, text("   "), "frmEvent.VerifyNoTaskMsg", 1, "txtEvent", 0},
        {"a blank appointment", ItemTypeCode::Appointment, text("  "), "frmEvent.VerifyNoAppointmentMsg", 1,
         "txtEvent", 0},
        {"text and parent missing", ItemTypeCode::Task,
         [&](frmEvent& w) { text("")(w); noParent(w); }, "frmEvent.VerifyNoTaskMsg", 1, "txtEvent", 0},
        {"parent and length missing", ItemTypeCode::Appointment, length("0", 0, noParent),
         "frmEvent.VerifyNoParentMsg", 0, "tvwParents", 0},
        {"0 hours 0 minutes", ItemTypeCode::Appointment, length("0", 0), "frmEvent.VerifyNoAppointmentDurationMsg",
         1, "cboDuration", 0},
        {"no number 0 minutes", ItemTypeCode::Appointment, length("", 0), "frmEvent.VerifyNoAppointmentDurationMsg",
         1, "cboDuration", 0},
        {"0 hours 15 minutes", ItemTypeCode::Appointment, length("0", 1), nullptr, 0, nullptr, 15},
        {"1.5 hours 15 minutes", ItemTypeCode::Appointment, length("1.5", 1), nullptr, 0, nullptr, 105},
        {"2 hours 45 minutes", ItemTypeCode::Appointment, length("2", 3), nullptr, 0, nullptr, 165},
        {"line breaks pass", ItemTypeCode::Task, text("\n\n"), nullptr, 0, nullptr, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const int before = Rows(QStringLiteral("Events"));
        cEvent e = NewEvent(c.style);
        frmEvent w(e, EditorMode::Add);
        w.show();
        // The editor starts out valid, so that a refusal comes from what the case changes and from
        // nothing else.
        w.txtEvent->setPlainText(QStringLiteral(" Plan the week "));
        // Started on the notes tab, which none of the refusals expects, so the check of the tab
        // proves that the failed check switched to it.
        w.tabEvent->setCurrentIndex(frmEvent::TabNotes);
        c.entries(w);
        w.btnOK->click();
        if (!c.messageKey) {
            EXPECT_EQ(messages.count(), 0);
            EXPECT_FALSE(w.isVisible());
            // Asserted before the load, which depends on the new row and on the Id the store has
            // put into `e`.
            ASSERT_EQ(Rows(QStringLiteral("Events")), before + 1);
            const cEvent stored = LoadedEvent(e.Id);
            EXPECT_EQ(stored.Duration, c.duration);
            EXPECT_EQ(stored.ParentId, 0) << "the root";
            EXPECT_EQ(stored.ParentType, 0);
            continue;
        }
        // Exactly one message shows that the first failed check ends the run, also where two
        // things are wrong.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, Words(c.messageKey));
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        EXPECT_EQ(w.tabEvent->currentIndex(), c.tab);
        // Compared by object name; with no focus at all the comparison is made with an empty
        // string and fails cleanly, without reading through a null pointer.
        EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(e.WasCancelled);
        EXPECT_EQ(Rows(QStringLiteral("Events")), before);
    }
}

TEST_F(EventEditor, TheParentRulesDecideWhatIsStored)
{
    // The task is due 1 March. `objective` and `closed` both end on 31 December, after it, so the
    // refusal under `closed` cannot come from the dates; `goal` ends on 15 February, before it,
    // which is what raises the question.
    const int objective = AddGoal(0, d(2008, 12, 31));
    const int goal = AddGoal(objective, d(2008, 2, 15));
    const int closed = AddGoal(objective, d(2008, 12, 31), true, 3);
    const int task = AddWrittenEvent(ItemTypeCode::Task, 0, 0, d(2008, 3, 1));

    // 0: refused; the editor stays on the parent tab with nothing stored.
    {
        messages.clear();
        cEvent e = LoadedEvent(task);
        frmEvent w(e, EditorMode::Edit);
        w.show();
        selectNode(w, QStringLiteral("G%1").arg(closed));
        w.btnOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.tabEvent->currentIndex(), int(frmEvent::TabParent));
        EXPECT_EQ(w.focusWidget(), w.tvwParents);
        EXPECT_TRUE(e.WasCancelled);
        // Read back from the file: the parent is still the root, not the goal chosen in the tree.
        EXPECT_EQ(LoadedEvent(task).ParentId, 0);
        EXPECT_EQ(messages.count(), 1);
    }
    // 1: accepted under a goal dated later.
    {
        cEvent e = LoadedEvent(task);
        frmEvent w(e, EditorMode::Edit);
        selectNode(w, QStringLiteral("G%1").arg(objective));
        w.btnOK->click();
        EXPECT_FALSE(e.WasCancelled);
        EXPECT_EQ(LoadedEvent(task).ParentId, objective);
        EXPECT_EQ(LoadedEvent(task).ParentType, ItemTypeCode::Goal);
    }
    // 2 and 3: the task, due 1 March, under a goal due 15 February. No
    // takes the goal's date (shortened), Yes carries the goal out (extended).
    struct Case {
        const char* name;
        MsgAnswer answer;
        DayNumber taskDate, goalDate;
    };
    const Case cases[] = {
        {"No shortens the task", MsgAnswer::No, d(2008, 2, 15), d(2008, 2, 15)},
        {"Yes extends the goal", MsgAnswer::Yes, d(2008, 3, 1), d(2008, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each answer moves one of the two dates and hangs the task under the goal, so both
            // rows are put back before the next case; otherwise the second would start without the
            // conflict.
            db::Database db = db::Database::open(file);
            db.execute(QStringLiteral("UPDATE Goals SET ADate = ? WHERE Id = ?"), {d(2008, 2, 15), goal});
            db.execute(QStringLiteral("UPDATE Events SET ADate = ?, ParentId = 0, ParentType = 0 WHERE Id = ?"),
                       {d(2008, 3, 1), task});
        }
        messages.clear();
        // The answer has to be in place before OK, because the question is put and answered inside
        // the click.
        messages.script({c.answer});
        cEvent e = LoadedEvent(task);
        frmEvent w(e, EditorMode::Edit);
        selectNode(w, QStringLiteral("G%1").arg(goal));
        w.btnOK->click();
        EXPECT_EQ(messages.count(), 1);
        EXPECT_FALSE(e.WasCancelled);
        EXPECT_EQ(LoadedEvent(task).ParentId, goal);
        // Both dates are checked, since an answer may move only its own side: after No the goal
        // keeps 15 February, after Yes the task keeps 1 March.
        EXPECT_EQ(EventDate(task), c.taskDate);
        EXPECT_EQ(GoalDate(goal), c.goalDate);
    }
}

TEST_F(EventEditor, TheRecurrenceIsStoredWithTheEventOrAtOnceWhileEditing)
{
    const DayNumber monday = d(2008, 2, 4);
    using Drive = std::function<void(frmEvent&)>;
    const auto cancel = [](frmEvent& w) { w.btnCancel->click(); };
    // Wraps a step so that the recurrence button is pressed first. `then` is held by value, as the
    // step runs only once the editor opens, after this lambda has returned.
    const auto recur = [](Drive then) {
        return [then](frmEvent& w) {
            w.btnRecurrence->click();
            then(w);
        };
    };

    // Add mode, confirmed then cancelled: nothing reaches the file.
    {
        recurrence.answers = {ScriptedRecurrence::WeeklyFrom(monday, 4)};
        // Queued before `Add`, because `Add` opens the editor and comes back only when it is
        // closed; there is no chance to act on the window in between.
        dialogs.then<frmEvent>(recur(cancel));
        const int events = Rows(QStringLiteral("Events"));
        cEvent e = NewEvent(ItemTypeCode::Task);
        e.Contents = QStringLiteral("Swim");
        EXPECT_FALSE(e.Add());
        EXPECT_EQ(Rows(QStringLiteral("Events")), events);
        EXPECT_EQ(Rows(QStringLiteral("Recurrences")), 0);
        EXPECT_EQ(mainWindow.refreshes, 0);
    }
    // Add mode, confirmed then OK: the event, then its recurrence under its id.
    {
        // The answer has four dates, starting Monday 4 February and ending on the 14th, so more
        // than one falls in a week.
        recurrence.answers.push_back(ScriptedRecurrence::WeeklyFrom(monday, 4));
        dialogs.then<frmEvent>(recur([](frmEvent& w) {
            EXPECT_TRUE(w.lblRecurrenceString->isVisible());
            EXPECT_FALSE(w.dtpADate->isVisible());
            w.btnOK->click();
        }));
        cEvent e = NewEvent(ItemTypeCode::Task);
        e.Contents = QStringLiteral("Swim");
        // Asserted, since what follows looks rows up by the Id that a successful add gives.
        ASSERT_TRUE(e.Add());
        EXPECT_EQ(Rows(QStringLiteral("Recurrences"), QStringLiteral("EventId = ?"), {e.Id}), 1);
        // Together with the count by EventId this shows that no second recurrence was left under
        // another Id, such as that of an event not yet stored.
        EXPECT_EQ(Rows(QStringLiteral("Recurrences")), 1);
        cRecurrence r = LoadedEvent(e.Id).LoadedRecurrence();
        const cEvent stored = LoadedEvent(e.Id);
        EXPECT_TRUE(stored.IsRecurrence);
        // The event row repeats the first and last day and the presets of its recurrence, so the
        // two rows have to be written in step; a change to one alone would show here.
        EXPECT_EQ(stored.SDate, r.Pattern.SDate);
        EXPECT_EQ(stored.ADate, r.Pattern.ADate);
        EXPECT_EQ(stored.SDate, monday);
        EXPECT_EQ(stored.ADate, d(2008, 2, 14)) << "the fourth date";
        EXPECT_EQ(stored.ADatePreset, r.Pattern.ADatePreset);
        EXPECT_EQ(stored.SDatePreset, r.SDatePreset);
        EXPECT_FALSE(stored.RecurrenceString.isEmpty());
        // One row although the series has four dates: for a task only the next occurrence is kept
        // in the file.
        EXPECT_EQ(Rows(QStringLiteral("Occurrences"), QStringLiteral("EventId = ?"), {e.Id}), 1)
            << "a task's next occurrence";
        EXPECT_EQ(recurrence.modes.back(), EditorMode::Edit) << "the dialog always edits the editor's object";
    }

    // Edit mode, recurrence added, then Cancel: both rows stay, the
    // editor reports a cancellation and the windows are refreshed.
    const int task = AddWrittenEvent(ItemTypeCode::Task);
    {
        // While editing, confirming the recurrence dialog writes to the file at once. Cancel
        // afterwards gives up only the editor's fields, which is why `Edit` returns false and yet
        // the windows must be refreshed once.
        recurrence.answers.push_back(ScriptedRecurrence::WeeklyFrom(monday, 4));
        dialogs.then<frmEvent>(recur(cancel));
        cEvent e = LoadedEvent(task);
        const int refreshes = mainWindow.refreshes;
        EXPECT_FALSE(e.Edit());
        EXPECT_TRUE(LoadedEvent(task).IsRecurrence);
        EXPECT_EQ(Rows(QStringLiteral("Recurrences"), QStringLiteral("EventId = ?"), {task}), 1);
        EXPECT_EQ(Rows(QStringLiteral("Occurrences"), QStringLiteral("EventId = ?"), {task}), 1);
        EXPECT_EQ(LoadedEvent(task).ADate, d(2008, 2, 14));
        EXPECT_EQ(mainWindow.refreshes, refreshes + 1);
    }
    // The dialog cancelled: only the description in memory is rebuilt.
    {
        recurrence.answers.push_back(ScriptedRecurrence::Cancel);
        cEvent e = LoadedEvent(task);
        // A marker text: if it is gone from the event, the description was rebuilt, and if it
        // still stands in the label, the controls were not filled again.
        e.RecurrenceString = QStringLiteral("stale");
        frmEvent w(e, EditorMode::Edit);
        const DayNumber shown = w.dtpADate->day();
        w.btnRecurrence->click();
        EXPECT_TRUE(e.IsRecurrence);
        EXPECT_NE(e.RecurrenceString, QStringLiteral("stale"));
        EXPECT_EQ(w.lblRecurrenceString->text(), QStringLiteral("stale")) << "the controls stay";
        EXPECT_EQ(w.dtpADate->day(), shown);
    }
    // Edit mode, the stored recurrence removed: it and every occurrence go at once.
    {
        // An occurrence from before the series, with a Status of its own, is added to the one the
        // series made. The removal has to take both, not just the next one.
        InsertOccurrence(task, d(2008, 1, 7), d(2008, 1, 7), {{QStringLiteral("Status"), 3}});
        recurrence.answers.push_back(ScriptedRecurrence::Remove);
        cEvent e = LoadedEvent(task);
        frmEvent w(e, EditorMode::Edit);
        w.btnRecurrence->click();
        EXPECT_EQ(Rows(QStringLiteral("Recurrences"), QStringLiteral("EventId = ?"), {task}), 0);
        EXPECT_EQ(Rows(QStringLiteral("Occurrences"), QStringLiteral("EventId = ?"), {task}), 0);
        EXPECT_FALSE(LoadedEvent(task).IsRecurrence);
        // The window is not shown here, so `isVisible` would be false whatever happened;
        // `isVisibleTo` tells whether the widget would show along with its window.
        EXPECT_TRUE(w.dtpADate->isVisibleTo(&w)) << "the dates come back";
        EXPECT_FALSE(w.lblRecurrenceString->isVisibleTo(&w));
    }
}

TEST_F(EventEditor, ARecurringAppointmentKeepsTheTimeAndLengthOfItsOwnControls)
{
    const int id = AddWrittenEvent(ItemTypeCode::Appointment);  // slot 37, 30 minutes
    // The scripted dialog starts from the weekly answer and then sets a time and length, 50 and
    // 90, unlike the editor's, so that a mix-up of the two shows in the stored values.
    recurrence.answers = {[](cRecurrence& r) {
        ScriptedRecurrence::WeeklyFrom(d(2008, 2, 4), 3)(r);
        r.STime = 50;
        r.Duration = 90;
    }};
    cEvent e = LoadedEvent(id);
    frmEvent w(e, EditorMode::Edit);
    // The length is changed before the button is pressed and not yet stored: the dialog must
    // receive these 60 minutes, not the 30 of the row.
    w.txtDurationHours->setValue(QStringLiteral("1"));
    w.cboDuration->setCurrentIndex(0);
    w.btnRecurrence->click();
    ASSERT_EQ(recurrence.seen.size(), 1u);
    EXPECT_EQ(recurrence.seen[0].STime, 37) << "the dialog starts from the editor's time";
    EXPECT_EQ(recurrence.seen[0].Duration, 60) << "and its length as it stands";
    EXPECT_FALSE(w.cboTimes->isVisible());
    w.btnOK->click();
    // The event keeps slot 37 and 60 minutes while the recurrence keeps 50 and 90. Neither store
    // may copy its time over the other's.
    const cEvent stored = LoadedEvent(id);
    EXPECT_EQ(stored.STime, 37);
    EXPECT_EQ(stored.Duration, 60);
    const cRecurrence r = stored.LoadedRecurrence();
    EXPECT_EQ(r.STime, 50);
    EXPECT_EQ(r.Duration, 90);
}

TEST_F(EventEditor, ARefusedStoreKeepsTheEditorOpenAndStoresNoRecurrence)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    // Added before the triggers exist, since the insert trigger would refuse this row too.
    const int id = AddWrittenEvent(ItemTypeCode::Task);
    {
        db::Database db = db::Database::open(file);
        // RAISE(ABORT) in a BEFORE trigger makes the statement fail with an error and undoes it,
        // so the editor meets a real failure from the database.
        db.execute(QStringLiteral("CREATE TRIGGER RefuseUpdate BEFORE UPDATE ON Events "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db.execute(QStringLiteral("CREATE TRIGGER RefuseInsert BEFORE INSERT ON Events "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // Edit runs into the update trigger and Add into the insert trigger, so both ways of storing
    // are refused.
    for (EditorMode mode : {EditorMode::Edit, EditorMode::Add}) {
        SCOPED_TRACE(int(mode));
        cEvent e = mode == EditorMode::Edit ? LoadedEvent(id) : NewEvent(ItemTypeCode::Task);
        frmEvent w(e, mode);
        w.show();
        // Only a new event holds its recurrence back until OK. If the insert fails, the recurrence
        // has no event to belong to and must not be written either; the count after the loop
        // checks this.
        if (mode == EditorMode::Add) {
            recurrence.answers.push_back(ScriptedRecurrence::WeeklyFrom(d(2008, 2, 4), 3));
            w.btnRecurrence->click();
        }
        w.txtEvent->setPlainText(QStringLiteral("A new text"));
        // Cleared after the recurrence step, so that what is counted comes from the OK.
        messages.clear();
        w.btnOK->click();
        EXPECT_GE(messages.count(), 1) << "the failure is reported";
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(e.WasCancelled);
        EXPECT_EQ(w.txtEvent->toPlainText(), QStringLiteral("A new text"));
    }
    EXPECT_EQ(Rows(QStringLiteral("Recurrences")), 0) << "no recurrence under an event that is not there";
    // The one row is the event added at the start; the refused add has left none.
    EXPECT_EQ(Rows(QStringLiteral("Events")), 1);
}

TEST_F(EventEditor, TypedDatesAreStoredAndOneThatCannotBeReadIsRefusedWithTheEditorOpen)
{
    // `field` is a pointer to member, so that a case can name the control before an editor exists;
    // it is applied to the editor as `w.*c.field`. `caption` is the name by which the refusal
    // should speak of the field.
    struct Case {
        const char* name;
        short style;
        DayDateEdit* frmEvent::*field;
        const char* caption;
        const char* column;
    };
    const Case cases[] = {
        {"a task's date", ItemTypeCode::Task, &frmEvent::dtpADate, "Date", "ADate"},
        {"a task's start date", ItemTypeCode::Task, &frmEvent::dtpSDate, "Start Date", "SDate"},
        {"an appointment's date", ItemTypeCode::Appointment, &frmEvent::dtpADate, "Date", "ADate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = AddWrittenEvent(c.style);
        // Opens the file anew on each call, so it gives what is stored at that moment and not a
        // value read earlier. The column is put into the text because a bound parameter can stand
        // for a value but not for a column name.
        const auto stored = [&] {
            db::Database db = db::Database::open(file);
            return db.scalar(QStringLiteral("SELECT %1 FROM Events WHERE Id = ?").arg(QLatin1String(c.column)), {id})
                .toInt();
        };
        const DayNumber before = stored();
        cEvent e = LoadedEvent(id);
        frmEvent w(e, EditorMode::Edit);
        w.show();
        // The first text has a month that does not exist, the second can be read. The checks
        // handed over belong to the time between them: the event still counts as cancelled and the
        // column holds its old day.
        TypedDate::RefusedThenRead(messages, w, *w.btnOK, *(w.*c.field), QString::fromLatin1(c.caption),
                                   QStringLiteral("05 Jaz 2008"), QStringLiteral("20 Feb 2008"), [&] {
                                       EXPECT_TRUE(e.WasCancelled);
                                       EXPECT_EQ(stored(), before);
                                   });
        EXPECT_EQ(stored(), d(2008, 2, 20));
    }
}

// A date typed in the editor gives way to the series' own start when a
// recurrence is set: the editor says so under the description, naming
// both days. A series that starts on the typed day, or a date row left as
// it opened, adds no word.
TEST_F(EventEditor, ASeriesStartingOnAnotherDayThanTheTypedDateSaysSo)
{
    // Taken from the program's own state, not the system clock, so that the start of the series is
    // today as the editor understands it.
    const DayNumber today = ProgramState::current().TodayDate;
    const DayNumber typedDay = d(2008, 2, 18);
    struct Case {
        const char* name;
        const char* typed;  // nullptr: the date row left as it opened
        DayNumber start;
        bool told;
    };
    const Case cases[] = {
        {"typed, the series from today", "18 Feb 2008", today, true},
        {"typed, the series from the typed day", "18 Feb 2008", typedDay, false},
        {"left as it opened", nullptr, d(2008, 2, 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEvent e = NewEvent(ItemTypeCode::Appointment);
        e.Contents = QStringLiteral("Swim");
        frmEvent w(e, EditorMode::Add);
        w.show();
        // In the last case the date row is not touched. The series starts on another day than the
        // one shown there, but as the user typed nothing, nothing is given up and nothing needs
        // saying.
        if (c.typed)
            TypedDate::TypeOver(*w.dtpADate, QString::fromLatin1(c.typed));
        recurrence.answers.push_back(ScriptedRecurrence::WeeklyFrom(c.start, 4));
        w.btnRecurrence->click();
        const QString shown = w.lblRecurrenceString->text();
        EXPECT_TRUE(shown.startsWith(e.RecurrenceString)) << shown.toStdString();
        // Cuts off the description and keeps what the editor has added to it. The description may
        // name a date itself, so searching the whole label could find a day without any notice
        // being there.
        const QString notice = shown.mid(e.RecurrenceString.size());
        // Typed 18 February with a series from today must name both days. Where the series starts
        // on the 18th, neither may appear, so both checks turn on the same flag.
        EXPECT_EQ(notice.contains(modFuncs::FormatShortDate(typedDay)), c.told) << notice.toStdString();
        EXPECT_EQ(notice.contains(modFuncs::FormatShortDate(c.start)), c.told) << notice.toStdString();
    }
}

TEST_F(EventEditor, HelpByStyleAndTheWaysOut)
{
    struct Case {
        short style;
        const char* topic;
    };
    const Case cases[] = {
        {ItemTypeCode::Task, "Vantrel6/What_is_a_Task.htm"},
        {ItemTypeCode::Appointment, "Vantrel6/What_is_an_Appointment.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        // Emptied for each style, because the list of opened files is compared as a whole.
        shell.opened.clear();
        cEvent e = NewEvent(c.style);
        frmEvent w(e, EditorMode::Add);
        w.btnHelp->click();
        const QStringList expected{QStringLiteral(VANTREL_SOURCE_DIR "/data/help/") + QLatin1String(c.topic)};
        EXPECT_EQ(shell.files(), expected);
        // The topic is also looked for in the source tree, so a help page that is renamed or
        // removed fails here and not only when a user asks for it.
        EXPECT_TRUE(QFile::exists(expected[0]));
    }

    // Escape and the close box leave as Cancel.
    for (int way = 0; way < 2; ++way) {
        cEvent e = NewEvent(ItemTypeCode::Task);
        frmEvent w(e, EditorMode::Add);
        w.show();
        w.txtEvent->setPlainText(QStringLiteral("Unsaved"));
        if (way == 0) {
            // Escape asks before it drops the changed text, so it needs a Yes. The close box is
            // given no answer and must close the editor all the same.
            messages.script({MsgAnswer::Yes});  // discard the changes
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&w, &escape);
        } else {
            w.close();
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(e.WasCancelled);
    }
    // A recurrence confirmed in its own dialog is a change the fields do
    // not hold: Escape asks, and No keeps the editor open.
    {
        cEvent e = NewEvent(ItemTypeCode::Task);
        frmEvent w(e, EditorMode::Add);
        w.show();
        recurrence.answers.push_back(ScriptedRecurrence::WeeklyFrom(d(2008, 2, 4), 4));
        w.btnRecurrence->click();
        // Counted after the recurrence step, so that the one message expected is the question
        // Escape puts. No answer is scripted for it; the port's own applies.
        const int asked = messages.count();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &escape);
        EXPECT_EQ(messages.count(), asked + 1);
        EXPECT_TRUE(w.isVisible());
    }
    // No way out may have stored anything, the confirmed recurrence included: its event was still
    // being added.
    EXPECT_EQ(Rows(QStringLiteral("Events")), 0);
}

// Stands in for the goal editor: it notes which goal it was asked to show and leaves at once as if
// OK had been pressed.
class ConfirmingGoalEditor : public GoalEditorPort {
public:
    void Show(cGoal& goal, EditorMode) override
    {
        shown.push_back(goal.Id);
        // Without this the goal could count as cancelled, and the refresh expected after it is
        // confirmed might not come.
        goal.WasCancelled = false;
    }
    std::vector<int> shown;
};

TEST_F(EventEditor, ViewSelectedParentOpensTheParentsEditorTheRootBeeps)
{
    // A chain of three: the appointment hangs under a task, which hangs under a goal. That gives a
    // parent of each kind to view, besides the root.
    const int objective = AddGoal(0, d(2008, 12, 31));
    const int parentTask = AddWrittenEvent(ItemTypeCode::Task, objective, ItemTypeCode::Goal);
    const int child = AddWrittenEvent(ItemTypeCode::Appointment, parentTask, ItemTypeCode::Task);
    ConfirmingGoalEditor goals;
    GoalEditorPort::Override goalsInstalled(goals);

    cEvent e = LoadedEvent(child);
    frmEvent w(e, EditorMode::Edit);
    EXPECT_EQ(w.selectedParentKey(), QStringLiteral("T%1").arg(parentTask));
    EXPECT_EQ(Node(w.tvwParents, QStringLiteral("A%1").arg(child)), nullptr) << "the event itself is not offered";

    // A task opens a second task and appointment editor over the first.
    dialogs.then<frmEvent>([&](frmEvent& second) {
        EXPECT_EQ(second.pubEvent->Id, parentTask);
        EXPECT_EQ(second.pubMode, EditorMode::Edit);
        second.txtNotes->setPlainText(QStringLiteral("Seen from below"));
        second.btnOK->click();
    });
    int refreshes = mainWindow.refreshes;
    w.btnViewParent->click();
    EXPECT_EQ(LoadedEvent(parentTask).Notes, QStringLiteral("Seen from below"));
    EXPECT_EQ(mainWindow.refreshes, refreshes + 1);

    // The parent is taken from the tree's present selection, not from the stored event: the goal
    // chosen here is not the appointment's parent.
    selectNode(w, QStringLiteral("G%1").arg(objective));
    refreshes = mainWindow.refreshes;
    w.btnViewParent->click();
    EXPECT_EQ(goals.shown, std::vector<int>{objective});
    EXPECT_EQ(mainWindow.refreshes, refreshes + 1);

    selectNode(w, QStringLiteral("H0"));
    // The root has no editor. A beep is the only answer, and the goal editor's count must stay at
    // the one call made before.
    const int beeps = feedback.beeps;
    w.btnViewParent->click();
    EXPECT_EQ(feedback.beeps, beeps + 1);
    EXPECT_EQ(goals.shown.size(), 1u);
    EXPECT_TRUE(e.WasCancelled) << "the first editor is still open";
}

} // namespace
