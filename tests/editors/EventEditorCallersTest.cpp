// The callers of the task and appointment editor and of the occurrence
// editor with the real dialogs, driven as a user drives them: the main
// window's Add New, and the selected calendar item's Edit, Edit This
// Occurrence Only and the two Create commands. Each row names what the
// file gained or lost and what the screen was asked for.

#include "editors/frmEvent.h"
#include "editors/frmOccurrence.h"
#include "ui/DayDateEdit.h"
#include "mainwindow/MainCommands.h"
#include "ui/ModalDialogPort.h"

#include "../items/CalendarItemFixture.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {

using namespace calendartest;

// The real editors in place of the fixture's scripted ones, for a scope.
class RealEditors {
public:
    RealEditors()
        : m_event(EventEditorPort::install(nullptr))
        , m_occurrence(OccurrenceEditorPort::install(nullptr))
    {
        InstallEventEditor();
        InstallOccurrenceEditor();
    }
    ~RealEditors()
    {
        EventEditorPort::install(m_event);
        OccurrenceEditorPort::install(m_occurrence);
    }

private:
    EventEditorPort* m_event;
    OccurrenceEditorPort* m_occurrence;
};

// Each dialog shown modally runs the next step and is closed with its
// close box when the step left it open.
class Steps : public ModalDialogPort {
public:
    int Run(QDialog& dialog) override
    {
        dialog.show();
        if (next < steps.size())
            steps[next++](dialog);
        if (dialog.isVisible())
            dialog.close();
        return dialog.result();
    }
    std::vector<std::function<void(QDialog&)>> steps;
    size_t next = 0;
};

class EditorCallers : public CalendarItemRoutine {
protected:
    // The step: a new text typed into whichever editor opened, then OK.
    void TypeAndConfirm(const QString& text)
    {
        steps.steps.push_back([text](QDialog& dialog) {
            if (auto* event = dynamic_cast<frmEvent*>(&dialog)) {
                event->txtEvent->setPlainText(text);
                event->btnOK->click();
            } else if (auto* occurrence = dynamic_cast<frmOccurrence*>(&dialog)) {
                occurrence->txtEvent->setPlainText(text);
                occurrence->btnOK->click();
            }
        });
    }

    RealEditors real;
    Steps steps;
    ModalDialogPort::Override stepsInstalled{steps};
};

TEST_F(EditorCallers, TheSelectedCalendarItemsCommandsOpenTheRealEditors)
{
    struct Case {
        const char* name;
        QString key;
        std::function<void(cCurOcc&)> command;
        const char* typed;
        std::string expected;
    };
    const Case cases[] = {
        {"edit an appointment", QStringLiteral("A%1").arg(app), [](cCurOcc& c) { c.Edit(); }, "Dentist at nine",
         "app Event Dentist>Dentist at nine | refresh 0"},
        {"edit a task", QStringLiteral("T%1").arg(task), [](cCurOcc& c) { c.Edit(); }, "Report, two pages",
         "task Event Report>Report, two pages | refresh 0"},
        {"edit the event of a stored occurrence", QStringLiteral("O%1").arg(pend), [](cCurOcc& c) { c.Edit(); },
         // The recurring event takes its recurrence's dates and presets.
         "Swim a mile",
         "swim ADate t+30>t, ADatePreset 17>0, Event Swim>Swim a mile, SDatePreset 0>1 | refresh 0"},
        {"edit a predicted occurrence alone", QStringLiteral("R%1").arg(swim), [](cCurOcc& c) { c.EditOccOnly(); },
         "Swim in the lake",
         "+occ swim 'Swim in the lake' k3 #112233 orig t+2 on t+2 create t s1 sd t/0 arch t exc1 del0 next0 p5 slot "
         "37/45 pt1 goal 2.5 'Laps?' made0 act0 marks 000 | refresh 3"},
        {"edit a stored occurrence alone", QStringLiteral("O%1").arg(pend), [](cCurOcc& c) { c.EditOccOnly(); },
         "Swim short", "pend Event Swim>Swim short, IsException 0>1 | refresh 3"},
        {"create an appointment", QStringLiteral("R%1").arg(swim),
         [](cCurOcc& c) { c.CreateAsAppointment(t + 1, 600); }, "Talk it over",
         "+event 'Talk it over' k4 under swim/3 on t+1 slot 41 notes '' | refresh 0"},
        // Under an appointment dated before it, answered Yes: the parent is carried out.
        {"create a task", QStringLiteral("A%1").arg(app), [](cCurOcc& c) { c.CreateAsTask(t + 1); }, "Book again",
         "app ADate t-5>t+1; +event 'Book again' k3 under app/4 on t+1 slot 25 notes 'Bring the card' | asked, "
         "refresh 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Select(c.key);
        TypeAndConfirm(QString::fromLatin1(c.typed));
        messages.unscripted = MsgAnswer::Yes;
        EXPECT_EQ(Run(c.command), c.expected);
        EXPECT_EQ(steps.next, steps.steps.size()) << "the editor opened";
    }
}

TEST_F(EditorCallers, AddNewOpensTheEditorForATaskAndAnAppointment)
{
    struct Case {
        MainCommands::AddCommand command;
        const char* typed;
        std::string expected;
    };
    const Case cases[] = {
        {MainCommands::AddCommand::Task, "Call the bank",
         "+event 'Call the bank' k3 under Events#0/0 on t slot 25 notes '' | refresh 0"},
        {MainCommands::AddCommand::Appointment, "Lunch with Ann",
         "+event 'Lunch with Ann' k4 under Events#0/0 on t slot 25 notes '' | refresh 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Rebuild();
        cCurItem::instance().Clear();
        TypeAndConfirm(QString::fromLatin1(c.typed));
        bool added = false;
        EXPECT_EQ(Run([&](cCurOcc&) { added = MainCommands::AddNewItem(c.command); }), c.expected);
        EXPECT_TRUE(added);
    }
}

} // namespace
