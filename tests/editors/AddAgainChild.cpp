// The child of the add-again test: one window that adds an item, opened on
// a new item of a routine and filled as a user would, then OK (the first
// one counted, and failed, by the kill-point library between Arm and
// Disarm).
//   <routine> <window> <step> [<answer> <second> | <change>]
// The windows: goal (with a resource), task, appointment (every day from
// three days before today), occurrence (of the task "Water the plants"),
// creed, question, stimulant, contribution (an unscheduled one to "Water
// the plants": its amount is what is typed), topic, page, and taskbox (the
// calendar's task box, where each Enter is an entry of its own).
// The steps:
//   first       the first text typed, OK
//   cancel      the first text, OK; where the window stays open, once the
//               disk is back, the window left without another OK (the
//               contribution only: then "answered stored" or "answered not
//               stored", the flow's answer)
//   corrected   the corrected text typed, OK, as if typed at once
//   again       the first text, OK; where the window stays open, once the
//               disk is back: the corrected text, OK again
//   between     the first text, OK; where it was told "perhaps" and the
//               routine turns out to hold it (found out by an OK of the
//               corrected text on the routine marked read-only, which stores
//               nothing), another program changes the
//               routine (<change>: "deleted" removes the item with its rows,
//               "another" puts back the routine as it was before the OK and
//               adds another item under the Id the OK's item took, "added"
//               adds a row to the item: a resource to the goal, a recorded
//               occurrence to the appointment; "hanging" changes the goal's
//               resource; "title", "done" and "priority" change what the
//               window shows of the item: its text (a contribution's
//               amount), its status to completed, its priority; "flag"
//               sets what no window shows: the handheld export's flag (a
//               goal's import stamp); "unmarked" changes the text after
//               130 commits, so the routine's marks no longer reach back to
//               the first OK; "reopened" closes the routine and opens it
//               again), the routine is copied so to <routine>.between,
//               then the corrected text, OK again. The Recurrence button's
//               changes other than "deleted" are the task's.
//   unknown     the first text, OK; where it was told "perhaps": 130
//               commits of another program to the routine (so the routine's
//               marks no longer reach back to the first OK), then the
//               second text ("same" or "corrected") typed, the question
//               answered (<answer>: "yes", or "default"), OK again
// The window "recurrence" is the Recurrence button of the task editor open
// on "Water the plants" (a pattern of every Monday and Thursday): its OK is
// the button (accepted where it told nothing), and after "unknown" the
// editor's own OK follows, then "rows"
// and "recurring <0|1>" (the task's flag as stored).
// Prints "accepted" or "open" after the first OK; after "again", what the
// file was found to hold of that OK ("found stored", "found not stored",
// "found unknown") before the second; after "unknown", "rows <n>" (of the
// window's table) before and after the second OK; then "finally accepted"
// or "finally open" (after "between", "last OK told: <title> | <text>"
// before it for each message of the last OK); then one line per message
// shown, its title and text.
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
#include "items/ItemRef.h"
#include "items/cOccurrence.h"
#include "schema/ItemTypes.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "journal/frmJournalTopic.h"
#include "journal/frmScratchPadTitle.h"
#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "platform/db/ReadOnlyMark.h"
#include "routine/RoutineLock.h"
#include "routine/cRoutine.h"
#include "services/UnsureAction.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

// What the test does to a window.
struct Window {
    std::function<void(const QString&)> type;
    std::function<void()> ok;
    std::function<bool()> accepted;
    // The window's table, whose rows "rows" counts (and which rows of it).
    const char* table = "";
    // The window's own OK after its last store, where that is another
    // button's (the Recurrence button's editor).
    std::function<void()> close = {};
};

void print(const QString& line)
{
    std::puts(qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

// The commits of another program: each moves the stamp and puts a mark of
// its own before the others, as every writer of a routine does. Nothing
// fails or is killed while they run, so they wait for no sync: the file
// holds the same after them, without a wait of the disk's for each.
bool otherProgramCommits(const QString& file, int commits)
{
    sqlite3* h = nullptr;
    bool done = sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                && sqlite3_exec(h, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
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

// Runs each statement as another program, binding `id` to every "?".
bool otherProgramRuns(const QString& file, const QStringList& statements, qint64 id)
{
    sqlite3* h = nullptr;
    bool done = sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    for (const QString& sql : statements) {
        sqlite3_stmt* st = nullptr;
        done = done && sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
        for (int i = 1; done && i <= sqlite3_bind_parameter_count(st); ++i)
            sqlite3_bind_int64(st, i, id);
        done = done && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    return done;
}

QStringList columnsOf(const QString& file, const QString& table)
{
    QStringList columns;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8();
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    return columns;
}

// The rows that hang on an item of `table`, by table and column.
QList<QPair<QString, QString>> hangingOn(const QString& table)
{
    if (table == QLatin1String("Goals"))
        return {{QStringLiteral("Resources"), QStringLiteral("GoalId")},
                {QStringLiteral("Challenges"), QStringLiteral("GoalId")},
                {QStringLiteral("Requirements"), QStringLiteral("GoalId")}};
    if (table == QLatin1String("Events"))
        return {{QStringLiteral("Recurrences"), QStringLiteral("EventId")},
                {QStringLiteral("Occurrences"), QStringLiteral("EventId")}};
    return {};
}

// Another program's change to the item `id` of `table` that the first OK
// stored, as "between" names it; `before` is the routine before that OK.
bool otherProgramChanges(const QString& file, const QString& before, const QString& table, qint64 id,
                         const QString& change, const QString& typed)
{
    const QStringList columns = columnsOf(file, table);
    if (change == QLatin1String("title") || change == QLatin1String("unmarked")) {
        if (change == QLatin1String("unmarked") && !otherProgramCommits(file, 130))
            return false;
        QStringList statements;
        for (const QString& column : columns)
            statements << QStringLiteral("UPDATE %1 SET \"%2\" = 'Changed by another program' WHERE Id = ? AND "
                                         "typeof(\"%2\") = 'text' AND \"%2\" = '%3'")
                              .arg(table, column, typed);
        if (table == QLatin1String("Occurrences"))
            statements << QStringLiteral("UPDATE Occurrences SET ActualContribution = 9 WHERE Id = ?");
        return otherProgramRuns(file, statements, id);
    }
    if (change == QLatin1String("done") && columns.contains(QLatin1String("Status")))
        return otherProgramRuns(
            file, {QStringLiteral("UPDATE %1 SET Status = %2 WHERE Id = ?").arg(table).arg(int(ItemStatus::Completed))},
            id);
    if (change == QLatin1String("priority") && columns.contains(QLatin1String("PriorityId")))
        return otherProgramRuns(file, {QStringLiteral("UPDATE %1 SET PriorityId = 3 WHERE Id = ?").arg(table)}, id);
    if (change == QLatin1String("flag")) {
        if (columns.contains(QLatin1String("ExportedToPalm")))
            return otherProgramRuns(file, {QStringLiteral("UPDATE %1 SET ExportedToPalm = -1 WHERE Id = ?").arg(table)},
                                    id);
        if (columns.contains(QLatin1String("ImportId")))
            return otherProgramRuns(file, {QStringLiteral("UPDATE %1 SET ImportId = '77' WHERE Id = ?").arg(table)}, id);
        return false;
    }
    if (change == QLatin1String("hanging") && table == QLatin1String("Goals"))
        return otherProgramRuns(
            file, {QStringLiteral("UPDATE Resources SET Contents = 'Changed by another program' WHERE GoalId = ?")}, id);
    if (change == QLatin1String("reopened")) {
        // As the program closes a routine and opens it again: the hold goes
        // and a new one is taken.
        RoutineLock::Release();
        cRoutine::instance().FileName.clear();
        const bool held = RoutineLock::Take(file) == RoutineLock::Taken::Held;
        cRoutine::instance().FileName = file;
        return held;
    }
    if (change == QLatin1String("deleted")) {
        QStringList statements{QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(table)};
        for (const auto& [hanging, column] : hangingOn(table))
            statements << QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(hanging, column);
        return otherProgramRuns(file, statements, id);
    }
    if (change == QLatin1String("another")) {
        // The item's row as the OK stored it, to make another item of.
        const QString kept = file + QStringLiteral(".item");
        QFile::remove(kept);
        if (!QFile::copy(file, kept))
            return false;
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        if (!QFile::copy(before, file))
            return false;
        QStringList statements{QStringLiteral("ATTACH DATABASE '%1' AS kept").arg(kept),
                               QStringLiteral("INSERT INTO %1 SELECT * FROM kept.%1 WHERE Id = ?").arg(table),
                               QStringLiteral("DETACH DATABASE kept")};
        // Its text is another's; a contribution's, its amount.
        for (const QString& column : columnsOf(file, table))
            statements << QStringLiteral("UPDATE %1 SET \"%2\" = 'Another program''s item' WHERE Id = ? AND "
                                         "typeof(\"%2\") = 'text' AND \"%2\" = '%3'")
                              .arg(table, column, typed);
        if (table == QLatin1String("Occurrences"))
            statements << QStringLiteral("UPDATE Occurrences SET ActualContribution = 9 WHERE Id = ?");
        return otherProgramRuns(file, statements, id);
    }
    if (change == QLatin1String("added")) {
        if (table == QLatin1String("Goals"))
            return otherProgramRuns(
                file, {QStringLiteral("INSERT INTO Resources (GoalId, Contents) VALUES (?, 'Another program''s resource')")},
                id);
        if (table == QLatin1String("Events"))
            return otherProgramRuns(file,
                                    {QStringLiteral("UPDATE Occurrences SET Status = %1, ActualContribution = 2 WHERE Id = "
                                                    "(SELECT min(Id) FROM Occurrences WHERE EventId = ?)")
                                         .arg(int(ItemStatus::Completed))},
                                    id);
    }
    return false;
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

// The recurrence dialog confirmed with the pattern chosen last, set anew
// over the pattern the editor handed it first, as if chosen at once.
struct PatternChoice : RecurrenceEditorPort {
    explicit PatternChoice(RecurrenceEditorPort* chosen)
        : pattern(chosen)
    {
    }
    void Show(cRecurrence& r, EditorMode mode) override
    {
        if (!first)
            first = r.Pattern;
        r.Pattern = *first;
        pattern->Show(r, mode);
    }
    RecurrenceEditorPort* pattern;
    std::optional<RecurrencePattern> first;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StandInPorts ports;
    ScriptedMessagePort messages;
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString file = args.at(1);
    const QString what = args.at(2);
    const QString step = args.at(3);
    const bool unknown = step == QLatin1String("unknown");
    const bool between = step == QLatin1String("between");
    if (args.size() != (unknown ? 6 : between ? 5 : 4))
        return 2;
    // The routine before the first OK, for another program to put back.
    const QString before = file + QStringLiteral(".before");
    QFile::remove(before);
    if (between && !QFile::copy(file, before))
        return 2;
    PinnedToday today(Days::FromDate(QDate(2008, 1, 31)));
    ProgramState::current().CalendarCurrentDate = Days::FromDate(QDate(2008, 1, 31));
    ProgramState::current().StringsDBPath = BuiltStringsPath();
    cTranslator::SetUserCopyPath(file + QStringLiteral(".no-user-copy"));
    cRoutine::instance().FileName = file;
    // The routine held, as the program holds the routine it has open.
    if (between && RoutineLock::Take(file) != RoutineLock::Taken::Held)
        return 2;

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
        if (step == QLatin1String("cancel"))
            return;  // the disk back, the user leaves the window
        if (between) {
            if (!toldPerhaps)
                return;
            if (db::FateOf(db::LastUnsureCommit(file)) != db::CommitFate::Stored)
                return;
            print(QStringLiteral("found stored"));
            // An OK on the routine marked read-only finds the first one
            // stored, and stores nothing: the window now knows the row.
            w.type(corrected);
            db::SetReadOnlyMark(file, true);
            w.ok();
            db::SetReadOnlyMark(file, false);
            print(w.accepted() ? QStringLiteral("accepted read-only") : QStringLiteral("open read-only"));
            // The Recurrence button's changes but its removal are the task's.
            const bool task = what == QLatin1String("recurrence") && args.at(4) != QLatin1String("deleted");
            const QString table = task ? QStringLiteral("Events") : QLatin1String(w.table);
            const qint64 id = task ? idOf(file, QStringLiteral("SELECT Id FROM Events WHERE Event = 'Water the plants'"))
                                   : idOf(file, QStringLiteral("SELECT max(Id) FROM %1").arg(table));
            const QString typed = task ? QStringLiteral("Water the plants") : first;
            if (!otherProgramChanges(file, before, table, id, args.at(4), typed))
                print(QStringLiteral("the other program's change failed"));
            QFile::remove(file + QStringLiteral(".between"));
            if (!QFile::copy(file, file + QStringLiteral(".between")))
                print(QStringLiteral("the routine could not be copied"));
            w.type(corrected);
        } else if (step == QLatin1String("again")) {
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
        const std::size_t toldBefore = messages.messages.size();
        w.ok();
        // What the last OK told, for the between step.
        for (std::size_t i = toldBefore; between && i < messages.messages.size(); ++i)
            print(QStringLiteral("last OK told: ") + messages.messages.at(i).title + QStringLiteral(" | ")
                  + messages.messages.at(i).prompt);
        if (unknown)
            print(QStringLiteral("rows %1").arg(rowsOf(file, w.table)));
        if (unknown && w.close) {
            w.close();
            print(QStringLiteral("rows %1").arg(rowsOf(file, w.table)));
            print(QStringLiteral("recurring %1")
                      .arg(idOf(file, QStringLiteral("SELECT IsRecurrence <> 0 FROM Events WHERE Event = "
                                                     "'Water the plants'"))));
        }
        print(w.accepted() ? QStringLiteral("finally accepted") : QStringLiteral("finally open"));
    };

    const qint32 taskId = idOf(file, QStringLiteral("SELECT Id FROM Events WHERE Event = 'Water the plants'"));
    if (taskId <= 0)
        return 2;
    // An appointment every day; the Recurrence button's task twice a week,
    // every day once corrected.
    ChosenRecurrence daily(false);
    ChosenRecurrence weekly(true);
    const bool button = what == QLatin1String("recurrence");
    PatternChoice chosen{button ? &weekly : &daily};
    RecurrenceEditorPort::Override recurrences{chosen};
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
        const bool answered = AddUnscheduledContribution(file, taskId);
        if (step == QLatin1String("cancel"))
            print(answered ? QStringLiteral("answered stored") : QStringLiteral("answered not stored"));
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
    } else if (what == QLatin1String("recurrence")) {
        cEvent task = LoadItem<cEvent>(file, taskId);
        frmEvent w(task, EditorMode::Edit);
        w.show();
        // A press stored what it told nothing of.
        std::size_t shown = 0;
        Window window{[&](const QString& text) { chosen.pattern = text == first ? &weekly : &daily; },
                      [&] {
                          shown = messages.messages.size();
                          w.btnRecurrence->click();
                      },
                      [&] { return messages.messages.size() == shown; }, "Recurrences",
                      [&w] { w.btnOK->click(); }};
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
