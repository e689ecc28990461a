// The calendar window's command buttons and its new-task box
// (frmCalendar.h): the buttons wired to CalendarCommands, the export window
// and the options dialog reached through the main window's parts, and the
// prints of the shown view and of the task list.

#include "calendar/frmCalendar.h"

#include "calendar/CalendarCommands.h"
#include "calendar/ui/DayView.h"
#include "ui/MonthCalendar.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TaskListPrint.h"
#include "calendar/ui/TaskListView.h"
#include "calendar/ui/TimeGridPrint.h"
#include "services/MainWindowParts.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "services/cWindow.h"
#include "ui/BgrColor.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

using namespace CalendarCommands;

// Shows a text and its colour in the new-task box. Focus in, focus out, the start and a finished
// add all come through here, so text and colour change together and the prompt is not left in the
// colour of typed text.
void showTaskBox(QLineEdit& box, const TaskBox& shown)
{
    // setText moves the cursor to the end and drops the selection and the undo history even for an
    // equal text, so an unchanged text is left alone.
    if (box.text() != shown.Text)
        box.setText(shown.Text);
    // Changing a copy of the box's own palette keeps the back colour that ConnectCommands gave it.
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, ColorFromBgr(shown.Colour));
    box.setPalette(palette);
}

// The new-task box's focus and keys: the prompt gives way while the user
// types, Enter adds the task, Escape empties the box for the task list.
class TaskBoxKeys : public QObject {
public:
    // The box is the filter's parent and deletes it, so the filter needs no other owner.
    explicit TaskBoxKeys(frmCalendar& window)
        : QObject(window.txtTask)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QLineEdit& box = *m_window.txtTask;
        if (watched != &box)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // The prompt is asked for again at each focus change, so the comparison uses the text
            // TaskPrompt gives now and not one kept from the start.
            Trap("frmCalendar - txtTask_GotFocus", [&] { showTaskBox(box, TaskBoxEntered(box.text(), TaskPrompt())); });
            break;
        case QEvent::FocusOut:
            Trap("frmCalendar - txtTask_LostFocus", [&] { showTaskBox(box, TaskBoxLeft(box.text(), TaskPrompt())); });
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Key_Return is the main key and Key_Enter the keypad's. Returning true ends the event
            // here, so neither the line edit nor its parent sees the key.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Trap("frmCalendar - txtTask_KeyPress", [this] { m_window.AddTask(); });
                return true;
            }
            if (key == Qt::Key_Escape) {
                // The key goes on to the window as before.
                Trap("frmCalendar - txtTask_KeyPress", [&] {
                    // The box is emptied before the focus moves. setFocus sends the FocusOut at
                    // once, and that case hands the box's text to TaskBoxLeft; in the other order
                    // it would still get the typed text.
                    box.clear();
                    m_window.ctTaskView->setFocus(Qt::OtherFocusReason);
                });
            }
            break;
        }
        default: break;
        }
        return false;
    }

private:
    frmCalendar& m_window;
};

} // namespace

// Needs the buttons, the filter box and the new-task box to exist already. Run it once for a
// window: a second run would connect the buttons again, and one click on btnYearBack would then
// step two years.
void frmCalendar::ConnectCommands()
{
    const auto click = [this](QAbstractButton* button, const char* label, auto command) {
        connect(button, &QAbstractButton::clicked, this, TrappedSlot(label, command));
    };
    click(btnYearBack, "frmCalendar - btnYearBack_Click", [this] { StepYears(-1); });
    click(btn5YearBack, "frmCalendar - btn5YearBack_Click", [this] { StepYears(-5); });
    click(btnYearNext, "frmCalendar - btnYearNext_Click", [this] { StepYears(1); });
    click(btn5YearNext, "frmCalendar - btn5YearNext_Click", [this] { StepYears(5); });
    click(btnToday, "frmCalendar - btnToday_Click", [this] { GoToToday(); });
    click(btnAddTask, "frmCalendar - btnAddTask_Click", [this] { AddTask(); });
    click(btnContribute, "frmCalendar - btnContribute_Click", [this] { Contribute(); });
    click(btnExport, "frmCalendar - btnExport_Click", [this] { Export(); });
    click(btnAppOptions, "frmCalendar - btnAppOptions_Click", [this] { Options(AppointmentsOptionsPage); });
    click(btnOptions, "frmCalendar - btnOptions_Click", [this] { Options(TasksOptionsPage); });
    // clicked comes from the user's click and not from setChecked, so code that sets the box
    // causes no redraw.
    click(chkFilter, "frmCalendar - chkFilter_Click", [this] { Redraw(); });
    click(btnPrintApps, "frmCalendar - btnPrintApps_Click", [this] { PrintAppointments(); });
    click(btnPrintTQ, "frmCalendar - btnPrintTQ_Click", [this] { PrintTasks(); });

    // The export window and the options dialog come with their own code;
    // until then their buttons are off.
    const MainWindowParts* parts = MainWindowParts::installed();
    // The parts are looked up once here, so they have to be installed before this runs for these
    // buttons to come on. Export and Options look them up again at each call.
    btnExport->setEnabled(parts && parts->ExportManager);
    btnAppOptions->setEnabled(parts && parts->PreferencesOnPage);
    btnOptions->setEnabled(parts && parts->PreferencesOnPage);

    // The new-task box: no frame, its own back colour, the prompt in the
    // prompt's colour.
    txtTask->setFrame(false);
    QPalette palette = txtTask->palette();
    palette.setColor(QPalette::Base, ColorFromBgr(TaskBoxBackColour));
    txtTask->setPalette(palette);
    txtTask->installEventFilter(new TaskBoxKeys(*this));
    Trap("frmCalendar - Form_Load", [this] { showTaskBox(*txtTask, {TaskPrompt(), PromptColour}); });
}

// Counts from the day the month calendar shows, not from CalendarCurrentDate; negative years go
// back. It loads nothing itself and relies on the change of day for that.
void frmCalendar::StepYears(int years)
{
    ctCurDate->SetDay(YearStep(ctCurDate->Day(), years));
}

void frmCalendar::GoToToday()
{
    // Today is the day ProgramState holds, not one read from the clock here.
    ctCurDate->SetDay(ProgramState::current().TodayDate);
}

void frmCalendar::CurrentDateChanged(DayNumber day)
{
    // While code sets the day at start-up, the stored calendar date stays as it is too, not only
    // the views.
    if (pubOnStartUp)
        return;
    // Stored before the load, because the load works on the calendar date; the other way round the
    // task list would still be collected for the day before the change.
    ProgramState::current().CalendarCurrentDate = day;
    // Not Redraw: the amount box keeps the characters it has.
    LoadDayViewEvents();
}

// The callback shows the box as if it had been left empty, which brings the prompt back, and moves
// the focus to the button. The prompt is read once, so the check of the typed text and the reset
// use the same one.
void frmCalendar::AddTask()
{
    const QString prompt = TaskPrompt();
    const AddTaskOutcome outcome = CalendarCommands::AddTask(m_taskBoxTicket, txtTask->text(), prompt, [this, &prompt] {
        showTaskBox(*txtTask, TaskBoxLeft(QString(), prompt));
        btnAddTask->setFocus(Qt::OtherFocusReason);
    });
    // A click on btnAddTask can have taken the focus, so a refused text gets it back for the user
    // to correct. After Enter it is usually there already.
    if (outcome == AddTaskOutcome::Refused)
        txtTask->setFocus(Qt::OtherFocusReason);
}

void frmCalendar::Contribute()
{
    CalendarCommands::MakeContribution(txtActual->text());
}

void frmCalendar::Export()
{
    const MainWindowParts* parts = MainWindowParts::installed();
    if (parts && parts->ExportManager)
        parts->ExportManager(pubCurView, chkFilter->isChecked(), ProgramState::current().CalendarCurrentDate);
    btnExport->update();
}

void frmCalendar::Options(short page)
{
    const MainWindowParts* parts = MainWindowParts::installed();
    // The last operand opens the dialog, and only its true result leads to the refresh. The two
    // tests before it keep an absent part or an empty function from being called.
    if (parts && parts->PreferencesOnPage && parts->PreferencesOnPage(page))
        cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
    (page == AppointmentsOptionsPage ? btnAppOptions : btnOptions)->update();
}

// The week view prints from the first date of its grid, since the calendar date may be any day of
// that week; the other views print from the calendar date itself. CurrentView falls back to the
// day view, so its settings can be read for any pubCurView.
std::optional<TimeGridPrintSetup> frmCalendar::AppointmentsPrintSetup() const
{
    return CalendarCommands::AppointmentsPrintSetup(pubCurView, CurrentView()->Settings(),
                                                    OpenRoutinePreferences().CalendarTimeUnits,
                                                    pubCurView == 3 ? CurrentView()->Grid().FirstDate()
                                                                    : ProgramState::current().CalendarCurrentDate);
}

TaskListPrintSetup frmCalendar::TasksPrintSetup() const
{
    return CalendarCommands::TasksPrintSetup(ProgramState::current().CalendarCurrentDate);
}

void frmCalendar::PrintAppointments()
{
    // Without a set-up no print dialog opens, and only the button is repainted.
    if (const std::optional<TimeGridPrintSetup> setup = AppointmentsPrintSetup())
        TimeGridPrint::PrintWithDialog(*CurrentView(), *setup);
    btnPrintApps->update();
}

void frmCalendar::PrintTasks()
{
    TaskListPrint::PrintWithDialog(*ctTaskView, TasksPrintSetup());
    btnPrintTQ->update();
}
