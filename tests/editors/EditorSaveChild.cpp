// The child process of the editors' kill and full-disk tests: opens the
// goal editor or the task and appointment editor on a new item of a
// routine, fills it as a user would, and presses OK, counted (and killed,
// or refused writes) by the kill-point library between Arm and Disarm.
//   <routine> goal                 a goal under the root with a resource, two
//                                  challenges, a requirement and a picture
//   <routine> weekly-task          a task every Monday and Thursday, 4 times,
//                                  all before today
//   <routine> daily-appointment    an appointment every day, never ending,
//                                  from three days before today
//   <routine> task-recurrence      the editor of the routine's existing task
//                                  "Water the plants": its Recurrence button,
//                                  confirmed with a task every Monday and
//                                  Thursday, stored at once
// With a third argument "again", an editor left open after OK gets the
// user's second OK once the library stops failing, and is closed (Escape)
// when that leaves it open; after a Recurrence button that showed a
// message, the user presses it and confirms again.
// Prints "accepted" or "open" (the editor's state after OK), with "again"
// then "finally accepted" or "finally open", then one line per message
// shown; exits 0 when OK ran to its end, 2 on a wrong call.
#include "ChosenRecurrence.h"

#include "editors/frmEvent.h"
#include "editors/frmGoal.h"
#include "editors/ui/AttachmentsFrame.h"
#include "editors/ui/NumericEdit.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "items/ItemRef.h"
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

namespace {

bool g_again = false;
// The editor's state after the second OK, when it came to one.
const char* g_finally = nullptr;

template <class Editor>
void pressOK(Editor& editor)
{
    editor.show();
    KillPoint::Arm();
    editor.btnOK->click();
    KillPoint::Disarm();
    if (!g_again)
        return;
    const bool accepted = editor.result() == QDialog::Accepted;
    if (!accepted)
        editor.btnOK->click();
    g_finally = editor.result() == QDialog::Accepted ? "finally accepted\n" : "finally open\n";
    if (editor.isVisible())
        editor.reject();
    // The state after the first OK is what the caller reads.
    editor.setResult(accepted ? QDialog::Accepted : QDialog::Rejected);
}

ScriptedMessagePort* g_messages = nullptr;

bool recurTask(const QString& file)
{
    ChosenRecurrence chosen(true);
    RecurrenceEditorPort::Override installed{chosen};
    qint32 id = 0;
    {
        db::Database d = db::Database::open(file);
        id = d.scalar(QStringLiteral("SELECT Id FROM Events WHERE Event = 'Water the plants'")).toInt();
    }
    if (id <= 0)
        return false;
    cEvent event = LoadItem<cEvent>(file, id);
    frmEvent w(event, EditorMode::Edit);
    w.show();
    KillPoint::Arm();
    w.btnRecurrence->click();
    KillPoint::Disarm();
    if (g_again && g_messages->count() > 0) {
        std::fputs("again\n", stdout);
        w.btnRecurrence->click();
    }
    return true;
}

bool saveGoal(const QString& file)
{
    cGoal goal;
    goal.SetDefaults();
    goal.FileName = file;
    frmGoal w(goal, EditorMode::Add);
    w.txtTitle->setText(QStringLiteral("Run a marathon"));
    w.txtGoal->setPlainText(QStringLiteral("Finish the city marathon"));
    w.txtGoalSupport->setNumber(2);
    w.fraAttachments->row(AttachmentKind::Image).box->setText(QStringLiteral("/pics/finish.png"));
    w.Lists.Resources.Add(QStringLiteral("The running club"), w.Lists.pubTMPId);
    w.Lists.Challenges.Add(QStringLiteral("Winter"), w.Lists.pubTMPId);
    w.Lists.Challenges.Add(QStringLiteral("Knees"), w.Lists.pubTMPId);
    w.Lists.Requirements.Add(QStringLiteral("Shoes"), w.Lists.pubTMPId);
    pressOK(w);
    return w.result() == QDialog::Accepted;
}

bool saveEvent(const QString& file, bool weekly)
{
    ChosenRecurrence chosen(weekly);
    RecurrenceEditorPort::Override installed{chosen};
    cEvent event;
    event.SetDefaults();
    event.FileName = file;
    event.EventStyle = weekly ? ItemTypeCode::Task : ItemTypeCode::Appointment;
    frmEvent w(event, EditorMode::Add);
    w.txtEvent->setPlainText(weekly ? QStringLiteral("Swim") : QStringLiteral("Stretch"));
    w.btnRecurrence->click();
    pressOK(w);
    return w.result() == QDialog::Accepted;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StandInPorts ports;
    ScriptedMessagePort messages;
    g_messages = &messages;
    const QStringList args = app.arguments();
    if (args.size() != 3 && !(args.size() == 4 && args.at(3) == QLatin1String("again")))
        return 2;
    g_again = args.size() == 4;
    const QString file = args.at(1);
    const QString what = args.at(2);
    PinnedToday today(Days::FromDate(QDate(2008, 1, 31)));
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(file + QStringLiteral(".no-user-copy"));
    cRoutine::instance().FileName = file;
    bool accepted = false;
    if (what == QLatin1String("goal"))
        accepted = saveGoal(file);
    else if (what == QLatin1String("weekly-task"))
        accepted = saveEvent(file, true);
    else if (what == QLatin1String("daily-appointment"))
        accepted = saveEvent(file, false);
    else if (what == QLatin1String("task-recurrence"))
        accepted = recurTask(file);
    else
        return 2;
    std::fputs(accepted ? "accepted\n" : "open\n", stdout);
    if (g_finally)
        std::fputs(g_finally, stdout);
    for (const RecordedMessage& m : messages.messages)
        std::printf("%s\t%s\n", qPrintable(m.title), qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 0;
}
