// The child of the add-again test: one window that adds an item, opened on
// a new item of a routine and filled as a user would, then OK (the first
// one counted, and failed, by the kill-point library between Arm and
// Disarm).
//   <routine> <window> <step> [<answer> <second>]
// The windows: goal (with a resource), task, appointment (every day from
// three days before today), occurrence (of the task "Water the plants"),
// creed, question, stimulant, contribution (an unscheduled one to "Water
// the plants": its amount is what is typed), topic, page, and taskbox (the
// calendar's task box, where each Enter is an entry of its own).
// The steps:
//   first       the first text typed, OK
//   corrected   the corrected text typed, OK, as if typed at once
//   again       the first text, OK; where the window stays open, once the
//               disk is back: the corrected text, OK again
//   unknown     the first text, OK; where it was told "perhaps": 130
//               commits of another program to the routine (so the routine's
//               marks no longer reach back to the first OK), then the
//               second text ("same" or "corrected") typed, the question
//               answered (<answer>: "yes", or "default"), OK again
// Prints "accepted" or "open" after the first OK; after "again", what the
// file was found to hold of that OK ("found stored", "found not stored",
// "found unknown") before the second; after "unknown", "rows <n>" (of the
// window's table) before and after the second OK; then "finally accepted"
// or "finally open"; then one line per message shown, its title and text.
// Exits 0 when it ran to its end, 2 on a wrong call.
#include "ChosenRecurrence.h"

#include "calendar/CalendarCommands.h"
#include "editors/frmEnhancement.h"
#include "editors/frmEvent.h"
#include "editors/frmGoal.h"
#include "editors/frmOccurrence.h"
#include "editors/frmQuestion.h"
#include "items/ContributionDialogPort.h"
#include "items/ContributionFlows.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cOccurrence.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "journal/frmJournalTopic.h"
#include "journal/frmScratchPadTitle.h"
#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/UnsureAction.h"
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
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// What the test does to a window.
struct Window {
    std::function<void(const QString&)> type;
    std::function<void()> ok;
    std::function<bool()> accepted;
    // The window's table, whose rows "rows" counts.
    const char* table = "";
};

void print(const QString& line)
{
    std::puts(qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

// The commits of another program: each moves the stamp and puts a mark of
// its own before the others, as every writer of a routine does.
bool otherProgramCommits(const QString& file, int commits)
{
    sqlite3* h = nullptr;
    bool done = sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    for (int i = 0; done && i < commits; ++i)
        done = sqlite3_exec(h,
                            "UPDATE CommitStamp SET Commits = Commits + 1, "
                            "Marks = substr(lower(hex(randomblob(8))) || coalesce(' ' || Marks, ''), 1, 2175)",
                            nullptr, nullptr, nullptr)
            == SQLITE_OK;
    sqlite3_close_v2(h);
    return done;
}

// The rows of a table, read as another program reads them.
int rowsOf(const QString& file, const char* table)
{
    sqlite3* h = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    return rows;
}

qint32 idOf(const QString& file, const QString& sql)
{
    db::Database d = db::Database::open(file);
    return d.scalar(sql).toInt();
}

// A dialog the window is: shown, typed into by `type`, confirmed by its OK.
template <class Dialog>
Window dialogWindow(Dialog& w, std::function<void(const QString&)> type, const char* table)
{
    w.show();
    return Window{std::move(type), [&w] { w.btnOK->click(); },
                  [&w] { return w.result() == QDialog::Accepted && !w.isVisible(); }, table};
}

// The contribution dialog as the user fills it: each OK stores the amount
// typed through the flow's store.
class ScriptedContribution : public ContributionDialogPort {
public:
    std::function<void(Window&)> scenario;
    bool Show(cOccurrence& occurrence, EditorMode, DayNumber, const Store& store) override
    {
        bool stored = false;
        float amount = 0;
        Window w{[&](const QString& text) { amount = text.toFloat(); },
                 [&] {
                     cOccurrence entered = occurrence;
                     entered.ActualContribution = amount;
                     stored = store(entered);
                 },
                 [&] { return stored; }, "Occurrences"};
        scenario(w);
        return stored;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StandInPorts ports;
    ScriptedMessagePort messages;
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 6)
        return 2;
    const QString file = args.at(1);
    const QString what = args.at(2);
    const QString step = args.at(3);
    const bool unknown = step == QLatin1String("unknown");
    if (unknown != (args.size() == 6))
        return 2;
    PinnedToday today(Days::FromDate(QDate(2008, 1, 31)));
    ProgramState::current().CalendarCurrentDate = Days::FromDate(QDate(2008, 1, 31));
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(file + QStringLiteral(".no-user-copy"));
    cRoutine::instance().FileName = file;

    const bool contribution = what == QLatin1String("contribution");
    const QString first = contribution ? QStringLiteral("5") : QStringLiteral("Keep going");
    const QString corrected = contribution ? QStringLiteral("7") : QStringLiteral("Keep going, every day");
    const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));

    const auto scenario = [&](Window& w) {
        if (step == QLatin1String("corrected")) {
            w.type(corrected);
            KillPoint::Arm();
            w.ok();
            KillPoint::Disarm();
            print(w.accepted() ? QStringLiteral("accepted") : QStringLiteral("open"));
            return;
        }
        w.type(first);
        KillPoint::Arm();
        w.ok();
        KillPoint::Disarm();
        const bool accepted = w.accepted();
        print(accepted ? QStringLiteral("accepted") : QStringLiteral("open"));
        const bool toldPerhaps = std::any_of(messages.messages.begin(), messages.messages.end(),
                                             [&](const RecordedMessage& m) { return m.title == perhaps; });
        if (accepted || step == QLatin1String("first"))
            return;
        if (step == QLatin1String("again")) {
            if (toldPerhaps) {
                switch (db::FateOf(db::LastUnsureCommit(file))) {
                case db::CommitFate::Stored: print(QStringLiteral("found stored")); break;
                case db::CommitFate::NotStored: print(QStringLiteral("found not stored")); break;
                case db::CommitFate::Unknown: print(QStringLiteral("found unknown")); break;
                }
            }
            w.type(corrected);
        } else {
            if (!toldPerhaps)
                return;
            if (!otherProgramCommits(file, 130))
                print(QStringLiteral("the other program's commits failed"));
            print(QStringLiteral("rows %1").arg(rowsOf(file, w.table)));
            if (args.at(4) == QLatin1String("yes"))
                messages.script({MsgAnswer::Yes});
            w.type(args.at(5) == QLatin1String("same") ? first : corrected);
        }
        w.ok();
        if (unknown)
            print(QStringLiteral("rows %1").arg(rowsOf(file, w.table)));
        print(w.accepted() ? QStringLiteral("finally accepted") : QStringLiteral("finally open"));
    };

    const qint32 taskId = idOf(file, QStringLiteral("SELECT Id FROM Events WHERE Event = 'Water the plants'"));
    if (taskId <= 0)
        return 2;
    ChosenRecurrence daily(false);
    RecurrenceEditorPort::Override recurrences{daily};
    if (what == QLatin1String("goal")) {
        cGoal goal;
        goal.SetDefaults();
        goal.FileName = file;
        frmGoal w(goal, EditorMode::Add);
        w.txtGoal->setPlainText(QStringLiteral("Finish the city marathon"));
        w.Lists.Resources.Add(QStringLiteral("The running club"), w.Lists.pubTMPId);
        Window window = dialogWindow(w, [&](const QString& text) { w.txtTitle->setText(text); }, "Goals");
        scenario(window);
    } else if (what == QLatin1String("task") || what == QLatin1String("appointment")) {
        const bool task = what == QLatin1String("task");
        cEvent event;
        event.SetDefaults();
        event.FileName = file;
        event.EventStyle = task ? ItemTypeCode::Task : ItemTypeCode::Appointment;
        frmEvent w(event, EditorMode::Add);
        // The appointment recurs: its add stores its recurrence and occurrences too.
        if (!task)
            w.btnRecurrence->click();
        Window window = dialogWindow(w, [&](const QString& text) { w.txtEvent->setPlainText(text); }, "Events");
        scenario(window);
    } else if (what == QLatin1String("occurrence")) {
        cOccurrence occurrence;
        occurrence.SetDefaults();
        occurrence.FileName = file;
        occurrence.EventId = taskId;
        occurrence.OccStyle = ItemTypeCode::Task;
        occurrence.ADate = ProgramState::current().TodayDate;
        occurrence.OrigADate = occurrence.ADate;
        frmOccurrence w(occurrence, EditorMode::Add);
        Window window = dialogWindow(w, [&](const QString& text) { w.txtEvent->setPlainText(text); }, "Occurrences");
        scenario(window);
    } else if (what == QLatin1String("creed") || what == QLatin1String("stimulant")
               || what == QLatin1String("question")) {
        cEnhancement item;
        item.SetDefaults();
        item.FileName = file;
        item.EnhancementType = what == QLatin1String("creed")       ? ItemTypeCode::Creed
                               : what == QLatin1String("stimulant") ? ItemTypeCode::Stimulant
                                                                    : ItemTypeCode::Question;
        std::unique_ptr<EnhancementDialog> w;
        if (item.EnhancementType == ItemTypeCode::Question)
            w = std::make_unique<frmQuestion>(item, EditorMode::Add, false);
        else
            w = std::make_unique<frmEnhancement>(item, EditorMode::Add);
        Window window = dialogWindow(*w, [&](const QString& text) { w->txtItem->setPlainText(text); }, "Enhancements");
        scenario(window);
    } else if (contribution) {
        ScriptedContribution dialog;
        dialog.scenario = scenario;
        ContributionDialogPort::Override installed{dialog};
        AddUnscheduledContribution(file, taskId);
    } else if (what == QLatin1String("topic")) {
        cJournalTopic topic;
        topic.SetDefaults();
        topic.FileName = file;
        frmJournalTopic w(topic, EditorMode::Add);
        Window window = dialogWindow(w, [&](const QString& text) { w.txtTopic->setText(text); }, "JournalTopics");
        scenario(window);
    } else if (what == QLatin1String("page")) {
        cScratchPad page;
        page.SetDefaults();
        page.FileName = file;
        frmScratchPadTitle w(page, EditorMode::Add);
        Window window = dialogWindow(w, [&](const QString& text) { w.txtTitle->setText(text); }, "ScratchPad");
        scenario(window);
    } else if (what == QLatin1String("taskbox")) {
        // The task box's ticket, as the calendar window keeps it.
        UnsureAction ticket;
        QString typed;
        bool added = false;
        Window window{[&](const QString& text) { typed = text; },
                      [&] {
                          added = CalendarCommands::AddTask(ticket, typed, CalendarCommands::TaskPrompt())
                              == CalendarCommands::AddTaskOutcome::Added;
                      },
                      [&] { return added; }, "Events"};
        scenario(window);
    } else {
        return 2;
    }
    for (const RecordedMessage& m : messages.messages)
        print(m.title + QLatin1Char('\t') + m.prompt);
    return 0;
}
