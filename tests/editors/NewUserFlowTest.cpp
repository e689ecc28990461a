// A new user's first plan through the windows alone: the main window opens
// a new routine, its File > Add commands open the editors the program
// installs, and the user adds an objective, a goal under it, a task under
// the goal that recurs every week, and an appointment. The rows are then
// in the file, linked as the user chose.

#include "editors/frmEvent.h"
#include "editors/frmGoal.h"
#include "editors/frmRecurrence.h"
#include "editors/ui/MessagePanel.h"
#include "editors/ui/NumericEdit.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "platform/db/Database.h"
#include "testsupport/MainWindowFixture.h"
#include "ui/TreeWidgetSink.h"
#include "ui/ModalDialogPort.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

namespace {

// Takes the place of the modal loop: opening a dialog calls Run, which shows the window, hands it
// to the next queued step and returns the dialog's result. Editors therefore open, are filled in
// and close inside the call that opened them. A step must not call then() itself, since growing
// the vector could move the function that is running.
class Steps : public ModalDialogPort {
public:
    int Run(QDialog& dialog) override
    {
        shown.push_back(dialog.metaObject()->className());
        dialog.show();
        // The index moves on before the step runs, so a dialog opened from within a step takes the
        // following one. In the test below the task editor runs step 2, and by then next is 3,
        // which is the recurrence step. A dialog that comes after the last step is just shown and
        // closed.
        if (next < steps.size())
            steps[next++](dialog);
        // A refused OK leaves the window up. Closing it lets the command return, and the test then
        // fails on the row that was not stored.
        if (dialog.isVisible())
            dialog.close();
        return dialog.result();
    }
    template <class Window>
    void then(std::function<void(Window&)> step)
    {
        // The step is copied into the wrapper because it runs long after then() has returned. If
        // another class of window opens in its turn, the assertion names that class and leaves
        // only this lambda, so Run still closes the dialog.
        steps.push_back([step](QDialog& dialog) {
            auto* window = dynamic_cast<Window*>(&dialog);
            ASSERT_NE(window, nullptr) << dialog.metaObject()->className();
            step(*window);
        });
    }
    std::vector<std::function<void(QDialog&)>> steps;
    size_t next = 0;
    std::vector<QString> shown;
};

// Makes the node with this key current, comparing the key held in column 0, such as "G12" for goal
// 12. A missing key is recorded as a failure, but the step goes on with the selection as it was.
void selectNode(QTreeWidget* tree, const QString& key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, TreeWidgetSink::KeyRole).toString() == key) {
            tree->setCurrentItem(*it);
            return;
        }
    }
    ADD_FAILURE() << "no node " << key.toStdString();
}

class NewUserFlow : public MainWindowFixture {
protected:
    int Scalar(const QString& sql, const QVariantList& values = {})
    {
        // Each read opens the file anew, so it sees what the windows stored and not what they hold
        // in memory. A NULL, as MAX gives over no rows, reads as 0, hence the checks that ids are
        // above 0.
        db::Database db = db::Database::open(plan);
        return db.scalar(sql, values).toInt();
    }
};

TEST_F(NewUserFlow, AnObjectiveAGoalAWeeklyTaskAndAnAppointmentThroughTheWindows)
{
    // Locals are destroyed in reverse order: the window goes first, then the override, then the
    // steps the override refers to.
    Steps steps;
    ModalDialogPort::Override stepsInstalled(steps);
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    messages.unscripted = MsgAnswer::Yes;  // a date question, should one come
    for (const char* command : {"mnuFileAddObjective", "mnuFileAddGoal", "mnuFileAddTask", "mnuFileAddAppointment"})
        EXPECT_TRUE(window.Shell().Action(QString::fromLatin1(command))->isEnabled()) << command;

    // The step has to be queued before the command is triggered. The editor opens and closes
    // within trigger(), so the new row can be read straight after it.
    steps.then<frmGoal>([](frmGoal& w) {
        w.txtTitle->setText(QStringLiteral("Health"));
        w.txtGoal->setPlainText(QStringLiteral("Feel fit all year"));
        w.txtGoalSupport->setValue(QStringLiteral("1"));
        w.btnOK->click();
    });
    window.Shell().Action(QStringLiteral("mnuFileAddObjective"))->trigger();
    const int objective = Scalar(QStringLiteral("SELECT MAX(Id) FROM Goals WHERE Title = 'Health'"));
    ASSERT_GT(objective, 0);

    steps.then<frmGoal>([objective](frmGoal& w) {
        selectNode(w.tvwParents, QStringLiteral("G%1").arg(objective));
        w.txtTitle->setText(QStringLiteral("Swim"));
        w.txtGoal->setPlainText(QStringLiteral("Swim twice a week"));
        w.txtEventSupport->setValue(QStringLiteral("2"));
        w.btnOK->click();
    });
    window.Shell().Action(QStringLiteral("mnuFileAddGoal"))->trigger();
    const int goal = Scalar(QStringLiteral("SELECT MAX(Id) FROM Goals WHERE Title = 'Swim'"));
    ASSERT_GT(goal, 0);

    steps.then<frmEvent>([goal](frmEvent& w) {
        selectNode(w.tvwParents, QStringLiteral("G%1").arg(goal));
        w.txtEvent->setPlainText(QStringLiteral("Swim at the pool"));
        w.btnRecurrence->click();  // runs the next step
        // The recurrence editor has already closed when click() returns, so its effect on this
        // window can be checked at once. The label can only be visible because Run has shown the
        // dialog.
        EXPECT_TRUE(w.lblRecurrenceString->isVisible());
        w.btnOK->click();
    });
    steps.then<frmRecurrence>([](frmRecurrence& r) {
        r.rdoWeekly->click();
        r.chkMonday->setChecked(true);
        r.chkThursday->setChecked(true);
        r.btnOK->click();
    });
    window.Shell().Action(QStringLiteral("mnuFileAddTask"))->trigger();

    steps.then<frmEvent>([goal](frmEvent& w) {
        selectNode(w.tvwParents, QStringLiteral("G%1").arg(goal));
        w.txtEvent->setPlainText(QStringLiteral("Swimming lesson"));
        // One hour with the first entry of cboDuration must come out as the stored Duration of 60
        // checked at the end.
        w.txtDurationHours->setValue(QStringLiteral("1"));
        w.cboDuration->setCurrentIndex(0);
        w.btnOK->click();
    });
    window.Shell().Action(QStringLiteral("mnuFileAddAppointment"))->trigger();

    // Five steps were queued. A window that never opened would leave the index below 5.
    EXPECT_EQ(steps.next, steps.steps.size());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ParentId FROM Goals WHERE Id = ?"), {goal}), objective);
    const int task = Scalar(QStringLiteral("SELECT Id FROM Events WHERE Event = 'Swim at the pool'"));
    const int appointment = Scalar(QStringLiteral("SELECT Id FROM Events WHERE Event = 'Swimming lesson'"));
    ASSERT_GT(task, 0);
    ASSERT_GT(appointment, 0);
    // The codes are written as the numbers in the file: 3 for the task and 4 for the appointment,
    // 2 for a goal as parent and 2 for a weekly pattern. Renumbering an enumeration would fail
    // here, where a comparison with its names would not.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EventStyle FROM Events WHERE Id = ?"), {task}), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ParentId FROM Events WHERE Id = ?"), {task}), goal);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ParentType FROM Events WHERE Id = ?"), {task}), 2);
    // Flags are compared with 0, so whichever nonzero value stands for true passes.
    EXPECT_NE(Scalar(QStringLiteral("SELECT IsRecurrence FROM Events WHERE Id = ?"), {task}), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RecStyle FROM Recurrences WHERE EventId = ?"), {task}), 2);
    EXPECT_NE(Scalar(QStringLiteral("SELECT DoMon FROM Recurrences WHERE EventId = ?"), {task}), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences WHERE EventId = ?"), {task}), 1)
        << "the task's next occurrence";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EventStyle FROM Events WHERE Id = ?"), {appointment}), 4);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ParentId FROM Events WHERE Id = ?"), {appointment}), goal);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Duration FROM Events WHERE Id = ?"), {appointment}), 60);
    // Closed while the steps are still installed, so a dialog on the way out could not wait for a
    // user.
    window.close();
}

} // namespace
