// The exports to Outlook and ACT! on a recorded automation server, on
// routines made by the program's own creation code: the exact calls of each
// kind, source, start slot and status as tables, a failure at each call in
// turn, ACT! without an open database, and the program's own server, which
// Linux does not have.

#include "ExportFixture.h"

#include "export/ActExport.h"
#include "export/ExportManager.h"
#include "export/ItemExports.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "platform/AutomationPort.h"
#include "schema/ItemTypes.h"
#include "testsupport/RecordingAutomation.h"


#include <functional>

using namespace exporttest;

namespace {

// Checks what an item export sends over automation by comparing the recorder's log, line for line,
// with a log the test builds itself. make stores an event and an occurrence of it, run exports one
// of them or a predicted date of the event, and OutlookLog or ActLog gives the calls expected for
// the same inputs. recorded then reads the routine to see whether the export was noted there. The
// recorder has to be scripted and installed before run. Objects are numbered as they are handed
// out, so an extra or missing one shifts the later lines.
enum class Source { Event, Occurrence, Predicted };
const char* Name(Source s)
{
    return s == Source::Event ? "stored event" : s == Source::Occurrence ? "stored occurrence" : "predicted";
}

// Eighty characters in three runs, so that a cut in the wrong place shows. The subject in both
// expected logs is the first 50, that is 30 a's and 20 b's, while the body keeps the c's too.
const QString kText = QString(30, QLatin1Char('a')) + QString(30, QLatin1Char('b')) + QString(20, QLatin1Char('c'));

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Writes a moment as the log shows a date argument. The minutes are counted from midnight of the
// day, and 1440 or more run on into the next date: At(D, 1471) gives 00:31 on D + 1. UTC keeps a
// clock change from shifting the result.
QString At(DayNumber day, int minutes)
{
    return QLatin1Char('#')
           + QDateTime(Days::ToDate(day), QTime(0, 0), Qt::UTC).addSecs(minutes * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm"))
           + QLatin1Char('#');
}

class ExportTargets : public ExportRoutine {
protected:
    static inline const DayNumber D = kToday + 2;

    // The row ids of one made pair. A predicted export has no row of its own and goes by the
    // event's id.
    struct Made {
        int event = 0;
        int occurrence = 0;
    };
    // An event of the kind, with an occurrence that starts two days before
    // its date.
    Made make(short kind, int slot, short status, int priority, int duration = 45)
    {
        cEvent e;
        e.SetDefaults();
        e.FileName = file;
        e.EventStyle = kind;
        e.Contents = kText;
        e.ADate = D;
        e.STime = slot;
        // OutlookLog and ActLog write the default of 45 minutes out as a number, so a test that
        // passes another duration cannot compare with them.
        e.Duration = duration;
        e.Status = status;
        e.PriorityId = priority;
        e.ItemColor = 0x123456;
        e.AddToDatabase();
        cOccurrence o;
        o.SetDefaults();
        o.FileName = file;
        // The event is stored first because its id, read here, ties the occurrence to it.
        o.EventId = e.Id;
        o.OccStyle = kind;
        o.Contents = kText;
        o.ADate = o.OrigADate = D;
        // In the expected logs this date appears just once, as the StartDate of an Outlook task
        // made from a stored occurrence; ActLog expects D for an occurrence as well.
        o.SDate = D - 2;
        o.STime = slot;
        o.Duration = duration;
        o.Status = status;
        o.PriorityId = priority;
        o.ItemColor = 0x123456;
        o.AddToDatabase();
        return {e.Id, o.Id};
    }

    // Runs the export of the source to the target (2 Outlook, 3 ACT!).
    void run(Source source, int target, const Made& made, short kind)
    {
        // Stored items are loaded afresh by id, so the export works from what the routine holds
        // and not from the objects that make filled in.
        if (source == Source::Event) {
            cEvent e = LoadItem<cEvent>(ItemRef{file, ItemTypeCode::None, made.event});
            target == 2 ? e.ExportToOutlook() : e.ExportToAct();
        } else if (source == Source::Occurrence) {
            cOccurrence o = LoadItem<cOccurrence>(ItemRef{file, ItemTypeCode::None, made.occurrence});
            target == 2 ? o.ExportToOutlook() : o.ExportToAct();
        } else {
            const cEvent e = LoadItem<cEvent>(ItemRef{file, ItemTypeCode::None, made.event});
            // A predicted date has no row, so the request is put together from the stored event,
            // with D as the day. No status is handed over, which is why OutlookLog expects status
            // 1 for this source even when the event is completed.
            ExportManager::RecurringExport r;
            r.theEventId = e.Id;
            r.theContents = e.Contents;
            r.theDate = D;
            r.theSTime = e.STime;
            r.theDuration = e.Duration;
            r.thePriorityId = e.PriorityId;
            r.theEventType = kind;
            r.theItemColor = e.ItemColor;
            ExportManager m;
            target == 2 ? m.ExportThisRecurringEventToOutlook(r) : m.ExportThisRecurringEventToAct(r);
        }
    }

    // Whether the export was recorded: the flag of the target on the stored
    // row, or a link of the target for the predicted one.
    bool recorded(Source source, int target, const Made& made)
    {
        // A column name cannot be a bound parameter, so it goes into the SQL as text; it is one of
        // these two constants.
        const QString flag = target == 2 ? QStringLiteral("ExportedToOutlook") : QStringLiteral("ExportedToAct");
        // value(0) gives an empty value when no row is found, and toInt makes that 0, so a missing
        // row counts as not recorded.
        if (source == Source::Event)
            return rowsOf(QStringLiteral("SELECT %1 FROM Events WHERE Id = ?").arg(flag), {made.event})
                       .value(0)
                       .toInt() != 0;
        if (source == Source::Occurrence)
            return rowsOf(QStringLiteral("SELECT %1 FROM Occurrences WHERE Id = ?").arg(flag), {made.occurrence})
                       .value(0)
                       .toInt() != 0;
        // The link is found by the event's id with an R before it, the day and the target: for
        // event 7 sent to Outlook, R7, D and 2. The day is needed because the dates of one series
        // share the event's id.
        return !rowsOf(QStringLiteral("SELECT Id FROM ExportLinks WHERE VantrelId = ? AND ADate = ? AND ExportType = ?"),
                       {QStringLiteral("R%1").arg(made.event), D, target})
                    .isEmpty();
    }

    static void scriptOutlook(RecordingAutomation& server)
    {
        // Save gets an empty answer and so has no object number in the expected log. Calls left
        // unscripted, such as GetNamespace and Add, appear there with a new one.
        server.Answers[QStringLiteral("Save")] = [](const AutomationArgs&) { return AutomationValue(); };
    }

    static void scriptAct(RecordingAutomation& server)
    {
        const auto empty = [](const AutomationArgs&) { return AutomationValue(); };
        for (const char* name : {"openex", "LookUpMyRecord", "Add", "GoTo", "firstscheduledwith", "SetTimeless", "Close"})
            server.Answers[QString::fromLatin1(name)] = empty;
        // Minus one is how automation writes True.
        server.Answers[QStringLiteral("IsOpen")] = [](const AutomationArgs&) { return AutomationValue(qint32(-1)); };
        // This name and the id below have to come back in later calls: ActLog expects
        // firstscheduledwith("Ann Lee") and GoTo("act-17"), which shows that the export passes on
        // what it was given.
        server.Answers[QStringLiteral("Data")] = [](const AutomationArgs&) { return AutomationValue("Ann Lee"); };
        server.Answers[QStringLiteral("Update")] = [](const AutomationArgs&) { return AutomationValue("act-17"); };
    }

    // Outlook's calls, by its own reading of the rules.
    static QStringList OutlookLog(short kind, Source source, int slot, short status)
    {
        const bool appointment = kind == ItemTypeCode::Appointment;
        const bool task = kind == ItemTypeCode::Task;
        QStringList log{QStringLiteral("create \"Outlook.Application\" #1")};
        QString item;
        // A stored event goes through the namespace and a folder, the other two sources call
        // CreateItem on the application. The item is therefore #5 in the first case and #2 in the
        // second, and the later lines are shared by way of item.
        if (source == Source::Event) {
            // This call comes before the kind is looked at, so a goal leaves two lines in the log
            // as a stored event and just the create line from the other sources.
            log << QStringLiteral("call #1.GetNamespace(\"MAPI\") #2");
            if (!appointment && !task)
                return log;
            log << QStringLiteral("call #2.GetDefaultFolder(%1) #3").arg(appointment ? 9 : 13)
                << QStringLiteral("get #3.Items #4") << QStringLiteral("call #4.Add #5");
            item = QStringLiteral("#5");
        } else {
            if (!appointment && !task)
                return log;
            log << QStringLiteral("call #1.CreateItem(%1) #2").arg(appointment ? 1 : 3);
            item = QStringLiteral("#2");
        }
        log << QStringLiteral("set %1.subject = %2").arg(item, Quoted(kText.left(50)))
            << QStringLiteral("set %1.Body = %2").arg(item, Quoted(kText))
            << QStringLiteral("set %1.Categories = \"Vantrel Events\"").arg(item);
        if (appointment) {
            // Slots are quarter hours counted from 1: 37 gives 36 * 15 = 540 minutes, 09:00, and
            // 96 gives 23:45. Slot 97 would work out as midnight of the next day, but is expected
            // as 00:00 of D itself.
            log << QStringLiteral("set %1.Start = %2").arg(item, At(D, slot == 97 ? 0 : (slot - 1) * 15))
                << QStringLiteral("set %1.Duration = 45").arg(item);
        } else {
            const DayNumber start = source == Source::Occurrence ? D - 2 : D;
            // Completed is sent as 2 and other statuses as 1. A predicted task is sent as 1
            // whatever the status of its event.
            const int sent = source != Source::Predicted && status == ItemStatus::Completed ? 2 : 1;
            log << QStringLiteral("set %1.StartDate = %2").arg(item, At(start, 0))
                << QStringLiteral("set %1.DueDate = %2").arg(item, At(D, 0))
                << QStringLiteral("set %1.Status = %2").arg(item).arg(sent);
        }
        log << QStringLiteral("call %1.Save").arg(item);
        return log;
    }

    // ACT!'s calls, by its own reading of the rules.
    static QStringList ActLog(short kind, Source source, int slot, int priority)
    {
        // These four calls do not depend on the kind, so a goal's log is these and the Close, five
        // lines in all.
        QStringList log{QStringLiteral("create \"ACTOLE.DATABASE\" #1"), QStringLiteral("call #1.openex(\"\")"),
                        QStringLiteral("get #1.IsOpen"), QStringLiteral("get #1.contact #2")};
        if (kind == ItemTypeCode::Appointment || kind == ItemTypeCode::Task) {
            if (source == Source::Event)
                log << QStringLiteral("call #2.LookUpMyRecord");
            const int start = slot == 97 ? 0 : (slot - 1) * 15;
            // Priorities 1 to 4 give class 0, 5 to 8 give class 1 and the rest class 2, so 0 lands
            // with 9 and not with 1.
            const int priorityClass = priority >= 1 && priority <= 4 ? 0 : priority >= 5 && priority <= 8 ? 1 : 2;
            // The end, Data 29, lies one minute past start plus duration: slot 37 with 45 minutes
            // starts at 540 and ends at 586, 09:46. The colour 0x123456 is logged in decimal, as
            // 1193046. GoTo needs the id that Update returned and so has to follow it.
            log << QStringLiteral("get #2.Data(1)") << QStringLiteral("get #1.activity #3") << QStringLiteral("call #3.Add")
                << QStringLiteral("call #3.Data(5, 1)") << QStringLiteral("call #3.Data(33, 0)")
                << QStringLiteral("call #3.Data(28, %1)").arg(At(D, start))
                << QStringLiteral("call #3.Data(29, %1)").arg(At(D, start + 46))
                << QStringLiteral("call #3.Data(30, 45)")
                << QStringLiteral("call #3.Data(27, %1)").arg(Quoted(kText.left(50)))
                << QStringLiteral("call #3.Data(45, %1)").arg(Quoted(kText))
                << QStringLiteral("call #3.Data(25, 2)") << QStringLiteral("call #3.Data(34, %1)").arg(0x123456)
                << QStringLiteral("call #3.Data(26, %1)").arg(priorityClass) << QStringLiteral("call #3.Update")
                << QStringLiteral("call #3.GoTo(\"act-17\")")
                << QStringLiteral("call #3.firstscheduledwith(\"Ann Lee\")");
            // A task is sent with the same start and end times as an appointment; this one extra
            // call is what sets it apart.
            if (kind == ItemTypeCode::Task)
                log << QStringLiteral("call #3.SetTimeless(True)");
        }
        log << QStringLiteral("call #1.Close");
        return log;
    }
};

// One row of the table for both targets. OutlookLog takes no priority and ActLog no status, so a
// value the target should ignore still varies and would show if it changed a call.
struct Situation {
    short kind;
    Source source;
    int slot;
    short status;
    int priority;
};

// Every kind and source, each start slot and status, the priorities of the
// classes' edges spread over them.
std::vector<Situation> Situations()
{
    std::vector<Situation> all;
    // The values 4 and 5 stand on either side of the boundary between the first two classes, 8
    // ends the second, and 0 and 9 lie outside both ranges.
    const int priorities[] = {0, 4, 5, 8, 9};
    int n = 0;
    // Three kinds, three sources, four slots and three statuses make 108 situations. The
    // priorities are dealt out in turn instead of being multiplied in; the twelve situations of
    // one kind and source still meet each of the five at least twice.
    for (const short kind : {short(ItemTypeCode::Appointment), short(ItemTypeCode::Task), short(ItemTypeCode::Goal)})
        for (const Source source : {Source::Event, Source::Occurrence, Source::Predicted})
            for (const int slot : {1, 37, 96, 97})
                for (const short status : {short(1), short(3), short(4)})
                    all.push_back({kind, source, slot, status, priorities[n++ % 5]});
    return all;
}

TEST_F(ExportTargets, OutlookGetsTheCallsOfEachKindSourceSlotAndStatus)
{
    for (const Situation& s : Situations()) {
        SCOPED_TRACE(QStringLiteral("kind %1, %2, slot %3, status %4")
                         .arg(s.kind).arg(QString::fromLatin1(Name(s.source))).arg(s.slot).arg(s.status)
                         .toStdString());
        const Made made = make(s.kind, s.slot, s.status, s.priority);
        // A new recorder for each situation starts the log empty and the object numbers at #1
        // again, as the expected log does.
        RecordingAutomation server;
        scriptOutlook(server);
        // Declared after server, so at the end of the pass it is destroyed first, while the
        // recorder still exists.
        AutomationPort::Override installed(server);
        run(s.source, 2, made, s.kind);
        EXPECT_EQ(server.Log, OutlookLog(s.kind, s.source, s.slot, s.status));
        const bool sent = s.kind == ItemTypeCode::Appointment || s.kind == ItemTypeCode::Task;
        EXPECT_EQ(recorded(s.source, 2, made), sent);
        // The two targets are recorded apart: an export to Outlook must leave the ACT! record of
        // the same item unset.
        EXPECT_FALSE(recorded(s.source, 3, made));
    }
    // The count covers the goals too, so an item that cannot be exported is passed over without a
    // message.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ExportTargets, ActGetsTheCallsOfEachKindSourceSlotAndPriority)
{
    for (const Situation& s : Situations()) {
        SCOPED_TRACE(QStringLiteral("kind %1, %2, slot %3, priority %4")
                         .arg(s.kind).arg(QString::fromLatin1(Name(s.source))).arg(s.slot).arg(s.priority)
                         .toStdString());
        const Made made = make(s.kind, s.slot, s.status, s.priority);
        RecordingAutomation server;
        scriptAct(server);
        AutomationPort::Override installed(server);
        run(s.source, 3, made, s.kind);
        EXPECT_EQ(server.Log, ActLog(s.kind, s.source, s.slot, s.priority));
        const bool sent = s.kind == ItemTypeCode::Appointment || s.kind == ItemTypeCode::Task;
        EXPECT_EQ(recorded(s.source, 3, made), sent);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ExportTargets, TheEndOfAnActivityCrossesMidnight)
{
    // Slot 93 is 92 * 15 = 1380 minutes, 23:00. With 120 minutes and the one extra the end falls
    // at 1501, which is 1440 + 61, so 01:01 on the next day.
    const Made made = make(ItemTypeCode::Appointment, 93, 1, 5, 120);
    RecordingAutomation server;
    scriptAct(server);
    AutomationPort::Override installed(server);
    run(Source::Event, 3, made, ItemTypeCode::Appointment);
    EXPECT_TRUE(server.Log.contains(QStringLiteral("call #3.Data(28, %1)").arg(At(D, 23 * 60))));
    EXPECT_TRUE(server.Log.contains(QStringLiteral("call #3.Data(29, %1)").arg(At(D + 1, 61))));
}

TEST_F(ExportTargets, AFailureAtEachCallIsShownOnceAndRecordsNothingUnlessAllRan)
{
    struct Case {
        int target;
        Source source;
        short kind;
    };
    const Case cases[] = {
        {2, Source::Event, ItemTypeCode::Appointment}, {2, Source::Predicted, ItemTypeCode::Task},
        {3, Source::Event, ItemTypeCode::Task},        {3, Source::Predicted, ItemTypeCode::Appointment},
    };
    for (const Case& c : cases) {
        // The expected logs tell how many calls a full run makes: 11 and 9 for the Outlook cases,
        // 23 and 21 for the ACT! ones. Slot, status and priority change arguments but not the
        // number of calls.
        const int calls = int(c.target == 2 ? OutlookLog(c.kind, c.source, 37, 1).size()
                                            : ActLog(c.kind, c.source, 37, 5).size());
        for (int failAt = 1; failAt <= calls; ++failAt) {
            SCOPED_TRACE(QStringLiteral("target %1, %2, call %3").arg(c.target).arg(Name(c.source)).arg(failAt).toStdString());
            // A new pair for each pass, because an ACT! run that fails at its Close leaves its
            // item recorded.
            const Made made = make(c.kind, 37, 1, 5);
            RecordingAutomation server;
            c.target == 3 ? scriptAct(server) : scriptOutlook(server);
            // Counted from 1. The failing call is logged as well, so the log ends up failAt lines
            // long.
            server.FailAt = failAt;
            AutomationPort::Override installed(server);
            messages.clear();
            feedback.beeps = 0;
            run(c.source, c.target, made, c.kind);
            // The failing call is the last one made: ACT! is not closed.
            EXPECT_EQ(server.Log.size(), failAt);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title, c.target == 2 ? QStringLiteral("Microsoft® Outlook Not Responding")
                                                           : QStringLiteral("Act! Not Responding"));
            EXPECT_EQ(feedback.beeps, 1);
            // Outlook records after its last call; ACT! before its Close.
            const int recordedAfter = c.target == 2 ? calls : calls - 1;
            // For Outlook this is false on each pass, as failAt stops at calls. Of the 23 calls of
            // the ACT! task, a failure at the 22nd leaves no record and one at the 23rd, the
            // Close, leaves it in place.
            EXPECT_EQ(recorded(c.source, c.target, made), failAt > recordedAfter);
        }
    }
}

TEST_F(ExportTargets, ActWithoutAnOpenDatabaseSaysSoAndStopsThere)
{
    // One pair serves the three sources, since no pass is expected to record anything on it.
    const Made made = make(ItemTypeCode::Appointment, 37, 1, 5);
    for (const Source source : {Source::Event, Source::Occurrence, Source::Predicted}) {
        SCOPED_TRACE(Name(source));
        RecordingAutomation server;
        scriptAct(server);
        // Set after scriptAct, whose own answer for IsOpen would otherwise replace this one.
        server.Answers[QStringLiteral("IsOpen")] = [](const AutomationArgs&) { return AutomationValue(""); };
        AutomationPort::Override installed(server);
        messages.clear();
        run(source, 3, made, ItemTypeCode::Appointment);
        // The log stops at the question itself: no contact is fetched, and no Close is sent
        // either.
        EXPECT_EQ(server.Log, (QStringList{QStringLiteral("create \"ACTOLE.DATABASE\" #1"),
                                           QStringLiteral("call #1.openex(\"\")"), QStringLiteral("get #1.IsOpen")}));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().icon, MsgIcon::None);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("Failed to connect to ACT!. Open ACT! and log on a database, "
                                                         "then run the export procedure again."));
        EXPECT_FALSE(recorded(source, 3, made));
    }
}

} // namespace
