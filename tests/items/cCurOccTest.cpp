// The selected calendar item: every command for every kind of key, with
// the rows it stores or changes and the redraw it asks for; a predicted
// occurrence acted on at the day it was picked; export links taken over by
// the rows stored for predicted occurrences; roll-over dates; a task's
// chain of pending occurrences; deleting single occurrences; and keys whose
// rows have gone.

#include "CalendarItemFixture.h"

#include "items/RollOverDate.h"
#include "testsupport/TriggersRun.h"

#include <functional>

using namespace calendartest;

namespace {

using Command = std::function<void(cCurOcc&)>;

// The predicted occurrence of the swim on Friday (t+2) as every command
// stores it, with the fields that command gives in place of %1.
QString predicted(const QString& fields)
{
    // The kind is fixed at k3 here, so a command that stores another kind, such as the conversion
    // to an appointment with k4, has to spell out its whole row.
    return QStringLiteral("+occ swim 'Swim' k3 #112233 ") + fields;
}

// The outcome of Run is compared as std::string, so an expectation put together from QString
// pieces is converted before it goes into the table.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Each command runs on four keys and its effect is compared as one line of text. Row changes come
// first, joined by "; ", then " | " and the windows opened, questions asked and redraws. A line
// that starts with " | " therefore means that no row changed, and an empty one that the command
// did nothing. A redraw after a change to an event is "refresh 0", and after a change to an
// occurrence alone "refresh 3".
TEST_F(CalendarItemRoutine, EveryCommandByKey)
{
    // The user confirms every question (a removal's defaults to No).
    messages.unscripted = MsgAnswer::Yes;
    // The member t hides the day number t inside the struct only; the initialisers of the table
    // still mean today when they say t + 3.
    struct Case {
        const char* name;
        Command command;
        std::string a, t, o, r;  // the outcome for "A", "T", "O" and "R"
    };
    // This is the tail of a row made directly from the predicted occurrence: p5 and goal 2.5. The
    // next pending row that follows a completion is expected with p7 and goal 3.5 instead, so
    // those expectations are written out without this template.
    const QString swimRow = QStringLiteral("create t %1 p5 slot 37/45 pt1 goal 2.5 'Laps?' made0 act0 marks 000");
    // The state goes into the middle of the row and the dates in front of it: "orig t+2 on t+2"
    // with "s3 sd t+2/0 ..." gives "... orig t+2 on t+2 create t s3 sd t+2/0 ... p5 slot 37/45
    // ...".
    const auto row = [&](const QString& dates, const QString& state) {
        // dates: "orig .. on ..", state: "sN sd ../N arch .. excN delN nextN"
        return predicted(dates + QLatin1Char(' ') + swimRow.arg(state));
    };
    // Dates count from today, a Wednesday. Rolling over to Thursday gives t+1 for the event, the
    // task and the stored occurrence, but t+8 for the predicted one, which already lies on Friday
    // t+2. Start times are stored as quarter-hour slots counted from 1, so 600 minutes becomes 600
    // / 15 + 1 = 41. A command that has no meaning for a kind of key, such as a contribution to an
    // event, is expected to give an empty line rather than a bare redraw.
    const Case cases[] = {
        {"complete", [](cCurOcc& c) { c.MarkAsCompleted(); },
         "app ArchiveDate t-20>t, Status 1>3 | refresh 0",
         "task ArchiveDate t-20>t | refresh 0",
         S(QStringLiteral("pend ArchiveDate t-20>t, Status 1>3; ")
           + predicted(QStringLiteral("orig t+1 on t+1 create t s1 sd t+1/0 arch t exc0 del0 next1 p7 slot 37/45 pt1 "
                                      "goal 3.5 'Laps?' made0 act0 marks 000 | refresh 3"))),
         S(row(QStringLiteral("orig t+2 on t+2"), QStringLiteral("s3 sd t+2/0 arch t exc0 del0 next0"))
           + QStringLiteral(" | refresh 3"))},
        {"not completed", [](cCurOcc& c) { c.MarkAsNotCompleted(); },
         "app ArchiveDate t-20>t, Status 1>4 | refresh 0",
         "task ArchiveDate t-20>t, Status 3>4 | refresh 0",
         S(QStringLiteral("pend ArchiveDate t-20>t, Status 1>4; ")
           + predicted(QStringLiteral("orig t+1 on t+1 create t s1 sd t+1/0 arch t exc0 del0 next1 p7 slot 37/45 pt1 "
                                      "goal 3.5 'Laps?' made0 act0 marks 000 | refresh 3"))),
         S(row(QStringLiteral("orig t+2 on t+2"), QStringLiteral("s4 sd t/0 arch t exc0 del0 next0"))
           + QStringLiteral(" | refresh 3"))},
        {"activate", [](cCurOcc& c) { c.Activate(); },
         " | refresh 0",
         "task Status 3>1 | refresh 0",
         " | refresh 3",
         S(row(QStringLiteral("orig t+2 on t+2"), QStringLiteral("s1 sd t+2/0 arch t exc0 del0 next0"))
           + QStringLiteral(" | refresh 3"))},
        {"roll over to Thursday", [](cCurOcc& c) { c.RollOverTo(Days::Thursday); },
         "app ADate t-5>t+1, ADatePreset 3>17 | refresh 0",
         "task ADate t>t+1 | refresh 0",
         "pend ADate t>t+1 | refresh 3",
         S(row(QStringLiteral("orig t+2 on t+8"), QStringLiteral("s1 sd t/0 arch t exc0 del0 next0"))
           + QStringLiteral(" | refresh 3"))},
        {"delete this occurrence only", [](cCurOcc& c) { c.DeleteOccOnly(); },
         "", "",
         S(QStringLiteral("-pend; ")
           + predicted(QStringLiteral("orig t+1 on t+1 create t s1 sd t+1/0 arch t exc0 del0 next1 p7 slot 37/45 pt1 "
                                      "goal 2.5 'Laps?' made0 act0 marks 000 | refresh 3"))),
         S(row(QStringLiteral("orig t+2 on t+2"), QStringLiteral("s1 sd t/0 arch t exc0 del1 next0"))
           + QStringLiteral(" | refresh 3"))},
        {"edit this occurrence only", [](cCurOcc& c) { c.EditOccOnly(); },
         " | event editor app 2, refresh 0",
         " | event editor task 2, refresh 0",
         "pend IsException 0>1 | occurrence editor 2, refresh 3",
         S(row(QStringLiteral("orig t+2 on t+2"), QStringLiteral("s1 sd t/0 arch t exc1 del0 next0"))
           + QStringLiteral(" | occurrence editor 1, refresh 3"))},
        {"delete exception", [](cCurOcc& c) { c.DeleteException(); },
         "", "",
         S(QStringLiteral("-pend; ")
           + predicted(QStringLiteral("orig t on t create t s1 sd t/0 arch t exc0 del0 next1 p7 slot 37/45 pt1 "
                                      "goal 2.5 'Laps?' made0 act0 marks 000 | refresh 3"))),
         ""},
        {"contribution", [](cCurOcc& c) { c.MakeContribution(4.5f); },
         "", "", "pend ActualContribution 0>4.5, ContributionMade 0>1", ""},
        // The event itself changed: every window is redrawn, whichever item led to it.
        {"edit", [](cCurOcc& c) { c.Edit(); },
         " | event editor app 2, refresh 0",
         " | event editor task 2, refresh 0",
         " | event editor swim 2, refresh 0",
         " | event editor swim 2, refresh 0"},
        {"delete", [](cCurOcc& c) { c.Delete(); },
         "-app | asked, refresh 0",
         "-task | asked, refresh 0",
         "-swim; -pend; -rec | asked, refresh 0",
         "-swim; -pend; -rec | asked, refresh 0"},
        {"view", [](cCurOcc& c) { c.View(); },
         " | viewer app/4", " | viewer task/3", " | viewer swim/3", " | viewer swim/3"},
        {"view graph", [](cCurOcc& c) { c.ViewGraph(); },
         "", "", " | graph swim", " | graph swim"},
        {"create as appointment at 01:30", [](cCurOcc& c) { c.CreateAsAppointment(t + 3, 90); },
         "+event 'Dentist' k4 under app/4 on t+3 slot 7 notes 'Bring the card' | event editor new 1, refresh 0",
         "+event 'Report' k4 under task/3 on t+3 slot 7 notes 'Two pages' | event editor new 1, refresh 0",
         "+event 'Swim' k4 under swim/3 on t+3 slot 7 notes '' | event editor new 1, refresh 0",
         "+event 'Swim' k4 under swim/3 on t+3 slot 7 notes '' | event editor new 1, refresh 0"},
        {"convert to an appointment at 10:00", [](cCurOcc& c) { c.ConvertToAppointment(t + 4, 600); },
         "app ADate t-5>t+4, Duration 30>15, STime 37>41 | refresh 0",
         "task ADate t>t+4, Duration 30>15, EventStyle 3>4, STime 37>41 | refresh 0",
         "pend ADate t>t+4, Duration 45>15, OccStyle 3>4, STime 37>41 | refresh 3",
         S(QStringLiteral("+occ swim 'Swim' k4 #112233 orig t+2 on t+4 create t s1 sd t/0 arch t exc1 del0 next0 p5 "
                          "slot 41/15 pt1 goal 2.5 'Laps?' made0 act0 marks 000 | refresh 3"))},
        {"convert to a task", [](cCurOcc& c) { c.ConvertToTask(t + 4); },
         "app ADate t-5>t+4, EventStyle 4>3 | refresh 0",
         "task ADate t>t+4 | refresh 0",
         "pend ADate t>t+4 | refresh 3",
         S(QStringLiteral("+occ swim 'Swim' k3 #112233 orig t+2 on t+4 create t s1 sd t/0 arch t exc1 del0 next0 p5 "
                          "slot 0/15 pt1 goal 2.5 'Laps?' made0 act0 marks 000 | refresh 3"))},
    };
    for (const auto& c : cases) {
        // A key is a letter and a row id. "A", "T" and "R" carry the id of an event, "O" that of a
        // stored occurrence; "R" has no row of its own, so its day has to come from the selection.
        const QString keys[] = {QStringLiteral("A%1").arg(app), QStringLiteral("T%1").arg(task),
                                QStringLiteral("O%1").arg(pend), QStringLiteral("R%1").arg(swim)};
        // The order must match keys above, since both arrays are read with the same index.
        const std::string* expected[] = {&c.a, &c.t, &c.o, &c.r};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(c.name) + " on " + keys[k].toStdString());
            // The data is rebuilt for each key, not just for each command, because a deletion or
            // completion under one key would change what the next key finds. Selecting comes after
            // it, so that the key refers to the new rows.
            Rebuild();
            Select(keys[k]);
            EXPECT_EQ(Run(c.command), *expected[k]);
        }
        // Nothing selected, or a letter that names nothing: nothing at all.
        for (const QString& key : {QString(), QStringLiteral("X%1").arg(swim), QStringLiteral("Rx")}) {
            // No rebuild is needed between these keys: each must leave the data as it was,
            // whatever the last command did to it. "Rx" has a known letter but no number after it.
            SCOPED_TRACE(std::string(c.name) + " on '" + key.toStdString() + "'");
            Select(key);
            EXPECT_EQ(Run(c.command), "");
        }
    }
    // A matching outcome is not enough; the inserts must also have left no report under this
    // title.
    EXPECT_EQ(Reports(QStringLiteral("cOccurrence - AddToDatabase")), 0);
}

// CreateAsTask is given a day but no time, so the new event must keep the start slot that
// SetDefaults chose. The expected slot is read from a fresh cEvent rather than written as a
// number, so a changed default does not break the test.
TEST_F(CalendarItemRoutine, CreateAsTaskKeepsTheDefaultStartSlot)
{
    Select(QStringLiteral("O%1").arg(pend));
    cEvent defaults;
    defaults.SetDefaults();
    // The parent is the occurrence's event, never the occurrence.
    EXPECT_EQ(Run([](cCurOcc& c) { c.CreateAsTask(t + 3); }),
              S(QStringLiteral("+event 'Swim' k3 under swim/3 on t+3 slot %1 notes '' | event editor new 1, refresh 0")
                    .arg(defaults.STime)));
}

// The item made under the selected one is shown in the success tree once
// stored (the refresh drew the tree with it); a cancelled editor shows none.
TEST_F(CalendarItemRoutine, ACreatedItemIsShownInTheTreeOnceStored)
{
    // The style decides both the command's expected kind and the letter of the key that the tree
    // should show; cancelled turns the same command into one that must store nothing.
    struct Case {
        const char* name;
        std::function<void(cCurOcc&)> command;
        short style;
        bool cancelled;
    };
    const Case cases[] = {
        {"an appointment", [](cCurOcc& c) { c.CreateAsAppointment(t + 1, 600); }, ItemTypeCode::Appointment, false},
        {"a task", [](cCurOcc& c) { c.CreateAsTask(t + 1); }, ItemTypeCode::Task, false},
        {"an appointment, the editor cancelled", [](cCurOcc& c) { c.CreateAsAppointment(t + 1, 600); },
         ItemTypeCode::Appointment, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Select(QStringLiteral("T%1").arg(task));
        // Keys noted for an earlier case would otherwise be compared along with this one's.
        shownInTree.clear();
        // The switch is on for the command alone and is reset before the checks, so the early
        // continue below cannot carry a cancelled editor into the next case.
        cancelEditors = c.cancelled;
        c.command(cCurOcc::instance());
        cancelEditors = false;
        db::Database db = db::Database::open(file);
        // The new child is found by its parent, the task, whose kind is 3. MAX gives one row even
        // when no child exists, with NULL in it, which is why the cancelled case accepts a null
        // value as well as an invalid one.
        const QVariant made = db.scalar(QStringLiteral("SELECT MAX(Id) FROM Events WHERE ParentId = ? AND ParentType = 3"), {task});
        if (c.cancelled) {
            EXPECT_FALSE(made.isValid() && !made.isNull());
            EXPECT_TRUE(shownInTree.isEmpty());
            continue;
        }
        // The key uses the letter of the new item's kind, not of its parent: an appointment made
        // under the task is shown as "A" with its own id.
        const QChar letter = c.style == ItemTypeCode::Task ? u'T' : u'A';
        EXPECT_EQ(shownInTree, QStringList{QString(letter) + QString::number(made.toInt())});
    }
}

// Minutes after midnight become quarter-hour slots counted from 1: 90 / 15 + 1 = 7, and 1439 gives
// 95 + 1 = 96, the last slot of the day. A negative time such as -30 is held at slot 1 instead of
// giving a slot below the range.
TEST_F(CalendarItemRoutine, CreateAsAppointmentStartSlots)
{
    struct Case {
        short minutes;
        int slot;
    };
    for (const Case c : {Case{0, 1}, Case{90, 7}, Case{-30, 1}, Case{1439, 96}}) {
        SCOPED_TRACE(c.minutes);
        // With the data rebuilt, the appointment has just the one child made in this round, so the
        // query for STime cannot pick up the child of an earlier case.
        Rebuild();
        Select(QStringLiteral("A%1").arg(app));
        cCurOcc::instance().CreateAsAppointment(t, c.minutes);
        db::Database db = db::Database::open(file);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT STime FROM Events WHERE ParentId = ? AND ParentType = 4"), {app})
                      .toInt(),
                  c.slot);
    }
}

// The editor opens but neither a change nor a refresh follows. The number after the editor's name
// differs with the row: 2 for one that is already stored, 1 for one that would be new, as for the
// predicted occurrence, which must not be stored before the editor is accepted.
TEST_F(CalendarItemRoutine, CancelledEditorsStoreAndRedrawNothing)
{
    cancelEditors = true;
    struct Case {
        const char* name;
        QString key;
        Command command;
        std::string expected;
    };
    const Case cases[] = {
        {"edit", QStringLiteral("O%1").arg(pend), [](cCurOcc& c) { c.Edit(); }, " | event editor swim 2"},
        {"edit alone, stored", QStringLiteral("O%1").arg(pend), [](cCurOcc& c) { c.EditOccOnly(); },
         " | occurrence editor 2"},
        {"edit alone, predicted", QStringLiteral("R%1").arg(swim), [](cCurOcc& c) { c.EditOccOnly(); },
         " | occurrence editor 1"},
        {"create", QStringLiteral("R%1").arg(swim), [](cCurOcc& c) { c.CreateAsTask(t); }, " | event editor new 1"},
    };
    // The cases share one set of data without a rebuild. A row stored by mistake in one of them
    // would stay and could disturb the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.key);
        EXPECT_EQ(Run(c.command), c.expected);
    }
}

TEST_F(CalendarItemRoutine, DeleteAnsweredNoStillEmptiesBothSelections)
{
    for (const QString& key : {QStringLiteral("A%1").arg(app), QStringLiteral("R%1").arg(swim)}) {
        SCOPED_TRACE(key.toStdString());
        // The other selection is filled first; if it started out empty, the checks below could not
        // tell that Delete had emptied it.
        cCurItem::instance().SetCurType(ItemTypeCode::Task);
        cCurItem::instance().SetId(task);
        Select(key);
        // One answer is scripted for the one question each deletion asks. Without a "-" entry in
        // the outcome, the refusal is seen to have kept the rows.
        messages.script({MsgAnswer::No});
        // The event stays; the redraw is the item's own kind.
        EXPECT_EQ(Run([](cCurOcc& c) { c.Delete(); }),
                  key.startsWith(QLatin1Char('A')) ? " | asked, refresh 0" : " | asked, refresh 3");
        EXPECT_EQ(cCurOcc::instance().Key(), QString());
        // Emptying the item selection takes its type back to None but keeps the file name, so the
        // next item can be picked in the same file.
        EXPECT_EQ(cCurItem::instance().CurType(), ItemTypeCode::None);
        EXPECT_EQ(cCurItem::instance().FileName(), file);
    }
}

TEST_F(CalendarItemRoutine, SettingTheKeyTakesTheCalendarsDate)
{
    // The calendar's date must be set before SetKey, because the key takes the date at that
    // moment. A later SetADate replaces it for this selection.
    ProgramState::current().CalendarCurrentDate = t - 2;
    cCurOcc& occ = cCurOcc::instance();
    occ.SetKey(QStringLiteral("R%1").arg(swim));
    EXPECT_EQ(occ.ADate(), t - 2);
    occ.SetADate(t + 1);
    occ.Clear();
    EXPECT_EQ(occ.Key(), QString());
    EXPECT_EQ(occ.ADate(), t + 1);  // Clear leaves the date
    // The selection is also held in ProgramState, so both places must agree: the key is gone there
    // too and the date is still t + 1, not the calendar's t - 2.
    EXPECT_EQ(ProgramState::current().SelectedOccurrence, (OccurrenceSelection{QString(), t + 1}));
}

// The week view picks a predicted occurrence on Thursday while the
// calendar shows Monday: the command acts on Thursday.
TEST_F(CalendarItemRoutine, PredictedOccurrenceIsActedOnAtTheDayItWasPicked)
{
    // Today is a Wednesday, so Monday is t - 2 and Thursday t + 1. Monday has no stored row
    // either, so a command that wrongly used the calendar's date would store a row with pattern
    // date t - 2.
    const DayNumber monday = t - 2, thursday = t + 1;
    // The pending occurrence is today's; Thursday is a predicted one.
    struct Case {
        const char* name;
        Command command;
        DayNumber on;
        short status;
        bool deleted, exception;
    };
    // The field on is the day the stored row ends up on. It differs from Thursday just for the
    // roll-over, which goes to the first Saturday after it, t + 3, while the pattern date stays t
    // + 1.
    const Case cases[] = {
        {"complete", [](cCurOcc& c) { c.MarkAsCompleted(); }, thursday, ItemStatus::Completed, false, false},
        {"delete alone", [](cCurOcc& c) { c.DeleteOccOnly(); }, thursday, ItemStatus::Active, true, false},
        {"edit alone", [](cCurOcc& c) { c.EditOccOnly(); }, thursday, ItemStatus::Active, false, true},
        {"roll over to Saturday", [](cCurOcc& c) { c.RollOverTo(Days::Saturday); }, t + 3, ItemStatus::Active, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        ProgramState::current().CalendarCurrentDate = monday;
        // The day is passed along with the key here, which overrides the calendar's Monday that a
        // bare key would take.
        Select(QStringLiteral("R%1").arg(swim), thursday);
        c.command(cCurOcc::instance());
        // Today's pending row must be unchanged: acting on a predicted occurrence adds one row and
        // does not move the task's chain on.
        EXPECT_EQ(Rows(swim), (std::vector<Occ>{pending(t), {thursday, c.on, c.status, c.deleted, c.exception}}));
    }
}

// A link records the export of a predicted occurrence that has no row yet. Once a command stores
// the row, the row itself must carry the export mark and the link must go, or the same export
// would be recorded twice.
TEST_F(CalendarItemRoutine, RowsForPredictedOccurrencesTakeOverTheirExportLinks)
{
    struct Case {
        const char* name;
        Command command;
    };
    const Case cases[] = {
        {"complete", [](cCurOcc& c) { c.MarkAsCompleted(); }},
        {"not completed", [](cCurOcc& c) { c.MarkAsNotCompleted(); }},
        {"edit alone", [](cCurOcc& c) { c.EditOccOnly(); }},
        {"roll over", [](cCurOcc& c) { c.RollOverTo(Days::Monday); }},
        {"delete alone", [](cCurOcc& c) { c.DeleteOccOnly(); }},
    };
    // The index is the export target, which starts at 1, so the first entry is just a filler.
    // Target 2 gives "010": the middle one of the three columns read below.
    const char* marks[] = {"", "100", "010", "001"};  // handheld, Outlook, ACT!
    for (const auto& c : cases) {
        for (short target = 1; target <= 3; ++target) {
            SCOPED_TRACE(std::string(c.name) + " after export " + std::to_string(target));
            Rebuild();
            AddLink(swim, t + 2, target);
            AddLink(swim, t + 3, 1);  // another date's link stays
            Select(QStringLiteral("R%1").arg(swim));
            c.command(cCurOcc::instance());
            db::Database db = db::Database::open(file);
            // The row is looked up by its pattern date, not the day it is on, because the
            // roll-over case stores it on Monday t + 5 with OrigADate still t + 2.
            db::Query q(db,
                        QStringLiteral("SELECT ExportedToPalm, ExportedToOutlook, ExportedToAct, PriorityId "
                                       "FROM Occurrences WHERE EventId = ? AND OrigADate = ?"),
                        {swim, t + 2});
            // The columns can be read only when there is a row, so the test stops here if the
            // command stored none.
            ASSERT_TRUE(q.next());
            EXPECT_EQ(QStringLiteral("%1%2%3").arg(int(q.toBool(0))).arg(int(q.toBool(1))).arg(int(q.toBool(2))),
                      QLatin1String(marks[target]));
            // Taking over the link must not cost the row the priority it gets from the event.
            EXPECT_EQ(q.toInt(3), 5);
            EXPECT_EQ(Links(swim, t + 2), 0);
            EXPECT_EQ(Links(swim, t + 3), 1);
        }
    }
}

// The link may be taken over only together with a stored row. If it went when the editor opened,
// cancelling would lose the record of the export and leave no row to hold it.
TEST_F(CalendarItemRoutine, AnEditorCancelledLeavesTheExportLink)
{
    cancelEditors = true;
    AddLink(swim, t + 2, 2);
    Select(QStringLiteral("R%1").arg(swim));
    cCurOcc::instance().EditOccOnly();
    EXPECT_EQ(Rows(swim), std::vector<Occ>{pending(t)});
    EXPECT_EQ(Links(swim, t + 2), 1);
}

// The function gets today as an argument and needs no data, so this is a plain test without the
// fixture.
TEST(RollOverDate, FirstDayOfTheWeekdayAfterTheItemOrYesterday)
{
    struct Case {
        const char* name;
        DayNumber item;
        int weekday;
        std::optional<DayNumber> expected;
    };
    // Counting starts from the later of the item's day and yesterday, and the result is the first
    // matching weekday after that. For t - 5 to Wednesday, yesterday t - 1 is later, so the result
    // is today. For an item dated today the count starts at t, so Wednesday means t + 7. Weekdays
    // run from 1 to 7, and any other number gives no date.
    const Case cases[] = {
        {"last Friday to Wednesday: today", t - 5, Days::Wednesday, t},
        {"last Friday to Thursday: tomorrow", t - 5, Days::Thursday, t + 1},
        {"last Friday to Tuesday: next Tuesday", t - 5, Days::Tuesday, t + 6},
        {"today to Wednesday: a week on", t, Days::Wednesday, t + 7},
        {"today to Thursday: tomorrow", t, Days::Thursday, t + 1},
        {"yesterday to Wednesday: today", t - 1, Days::Wednesday, t},
        {"next Monday to Monday: the Monday after", t + 5, Days::Monday, t + 12},
        {"next Monday to Sunday: the day before the Monday after", t + 5, Days::Sunday, t + 11},
        {"weekday 0: none", t, 0, std::nullopt},
        {"weekday 8: none", t, 8, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RollOverDate(c.item, c.weekday, t), c.expected);
    }
}

// The same dates as in the pure function are checked here on stored rows, together with the rule
// that a roll-over changes ADate and never OrigADate. That pattern date is what keeps the
// occurrence from being predicted again.
TEST_F(CalendarItemRoutine, RollOverMovesStoredOccurrencesAndKeepsTheirPatternDate)
{
    struct Case {
        const char* name;
        DayNumber on;
        short weekday;
        DayNumber to;
        const char* refresh;
    };
    // Weekdays 0 and 8 match no day, so the row stays on t - 5, yet the redraw is still asked for.
    const Case cases[] = {
        {"last Friday to Wednesday", t - 5, Days::Wednesday, t, "refresh 3"},
        {"last Friday to Thursday", t - 5, Days::Thursday, t + 1, "refresh 3"},
        {"today to Wednesday", t, Days::Wednesday, t + 7, "refresh 3"},
        {"next Monday to Monday", t + 5, Days::Monday, t + 12, "refresh 3"},
        {"weekday 0", t - 5, 0, t - 5, "refresh 3"},
        {"weekday 8", t - 5, 8, t - 5, "refresh 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // The pattern date t - 6 differs from every day the rows are on or move to, so a roll-over
        // that wrote the new day into OrigADate would show.
        const int id = AddRow(swim, moved(t - 6, c.on), ItemTypeCode::Appointment);
        Select(QStringLiteral("O%1").arg(id));
        const std::string outcome = Run([&](cCurOcc& occ) { occ.RollOverTo(c.weekday); });
        EXPECT_EQ(LoadedOrig(id), t - 6);
        EXPECT_EQ(LoadedADate(id), c.to);
        // Only the end is compared: the text before it depends on the id of the added row and on
        // the dates, which are checked separately above.
        EXPECT_TRUE(outcome.ends_with(c.refresh)) << outcome;
    }
    // A second roll-over counts from the new date.
    Rebuild();
    Select(QStringLiteral("O%1").arg(pend));
    cCurOcc::instance().RollOverTo(Days::Thursday);
    // The first call moves the row from t to Thursday t + 1. The second starts from there, and
    // since that is already a Thursday it goes a week on, to t + 8.
    cCurOcc::instance().RollOverTo(Days::Thursday);
    EXPECT_EQ(LoadedADate(pend), t + 8);
    EXPECT_EQ(LoadedOrig(pend), t);
    // An event keeps nothing of its old date but the weekday rule, and a
    // weekday that no day has still redraws.
    Select(QStringLiteral("A%1").arg(app));
    EXPECT_EQ(Run([](cCurOcc& occ) { occ.RollOverTo(8); }), " | refresh 0");
}

// Today is Wednesday; the task is daily and its pending occurrence is today's.
TEST_F(CalendarItemRoutine, TaskKeepsOnePendingOccurrence)
{
    cCurOcc& occ = cCurOcc::instance();
    // Each completion stores a new pending row, so its id is looked up again every time. The flag
    // alone would not do: completed and deleted rows keep IsNextTaskOccurrence, as the expected
    // rows below show, and only the status and the deleted mark tell them from the one still
    // pending.
    const auto pendingOne = [&] {
        db::Database db = db::Database::open(file);
        return db
            .scalar(QStringLiteral("SELECT Id FROM Occurrences WHERE EventId = ? AND IsNextTaskOccurrence <> 0 "
                                   "AND IsDeleted = 0 AND Status = 1"),
                    {swim})
            .toInt();
    };

    // Completions: today's, then Thursday's ahead of its day, then
    // Friday's marked not completed.
    Select(QStringLiteral("O%1").arg(pend));
    // Each step acts on the row left pending by the one before, so the order matters: t is
    // completed, then t + 1, then t + 2 is marked not completed, which moves the chain on just as
    // a completion does and leaves t + 3 pending.
    occ.MarkAsCompleted();
    Select(QStringLiteral("O%1").arg(pendingOne()));
    occ.MarkAsCompleted();
    Select(QStringLiteral("O%1").arg(pendingOne()));
    occ.MarkAsNotCompleted();
    const Occ done = {t, t, ItemStatus::Completed, false, false, true};
    EXPECT_EQ(Rows(swim), (std::vector<Occ>{done, {t + 1, t + 1, ItemStatus::Completed, false, false, true},
                                             {t + 2, t + 2, ItemStatus::NotCompleted, false, false, true},
                                             pending(t + 3)}));

    // Activating a completed one leaves the pending one alone.
    Select(QStringLiteral("O%1").arg(pend));
    // The completed row becomes active again, but no further pending row may be stored and the one
    // for t + 3 must stay the last.
    occ.Activate();
    EXPECT_EQ(Rows(swim).back(), pending(t + 3));

    // Saturday's pending occurrence moved back before its day, to Thursday,
    // then completed: the next one follows its pattern date, not Thursday.
    Rebuild();
    {
        db::Database db = db::Database::open(file);
        // The row is moved directly in the file: pattern date Saturday t + 3, actual day Thursday
        // t + 1. Counting from the actual day would give t + 2; the pattern date gives t + 4.
        db.execute(QStringLiteral("UPDATE Occurrences SET OrigADate = ?, ADate = ? WHERE Id = ?"), {t + 3, t + 1, pend});
    }
    Select(QStringLiteral("O%1").arg(pend));
    occ.MarkAsCompleted();
    EXPECT_EQ(Rows(swim), (std::vector<Occ>{{t + 3, t + 1, ItemStatus::Completed, false, false, true},
                                             pending(t + 4)}));

    // Deleting today's pending occurrence alone: removed, Thursday's follows.
    Rebuild();
    Select(QStringLiteral("O%1").arg(pend));
    occ.DeleteOccOnly();
    EXPECT_EQ(Rows(swim), std::vector<Occ>{pending(t + 1)});
    // Deleting Thursday's ahead of its day: kept as a tombstone, Friday's follows.
    Select(QStringLiteral("O%1").arg(pendingOne()));
    // This row's pattern date t + 1 is still to come, so removing it outright would let the
    // recurrence predict it again. The deleted row stays to hold that date, and the pending mark
    // passes to a new row for t + 2.
    occ.DeleteOccOnly();
    EXPECT_EQ(Rows(swim), (std::vector<Occ>{{t + 1, t + 1, ItemStatus::Active, true, false, true}, pending(t + 2)}));

    // Deleting the exception of a pending occurrence: the pattern date it
    // stood for is pending again, as the pattern has it; the task's rows
    // of other dates stay as they are.
    struct Case {
        const char* name;
        DayNumber orig;
        DayNumber moved;
        std::vector<Occ> later;  // rows the task already holds after it
        std::vector<Occ> after;
    };
    // In the second case the pattern date is t + 1, so t + 1 becomes pending again although the
    // row was on t, and the completed row for t + 2 neither blocks it nor pushes it on to t + 3.
    const Case cases[] = {
        {"moved ahead to Friday", t, t + 2, {}, {pending(t)}},
        {"Thursday's moved back to today", t + 1, t, {completed(t + 2)}, {pending(t + 1), completed(t + 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        {
            db::Database db = db::Database::open(file);
            // The flag is set to -1, not 1, so code that reads it has to take any non-zero value
            // as true.
            db.execute(QStringLiteral("UPDATE Occurrences SET IsException = -1, OrigADate = ?, ADate = ? WHERE Id = ?"),
                       {c.orig, c.moved, pend});
        }
        for (const Occ& row : c.later)
            AddRow(swim, row, ItemTypeCode::Task);
        Select(QStringLiteral("O%1").arg(pend));
        occ.DeleteException();
        EXPECT_EQ(Rows(swim), c.after);
    }
}

// A completion and the task's next pending occurrence are one action: when
// the file refuses the next one, the completion is not stored either, and
// one message says so.
TEST_F(CalendarItemRoutine, ACompletionWhoseNextOccurrenceIsRefusedStoresNothing)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    Rebuild();
    const std::vector<Occ> before = Rows(swim);
    {
        db::Database db = db::Database::open(file);
        // In SQLite, RAISE(ABORT) undoes the refused INSERT alone and leaves an open transaction
        // as it is. A completion already written would therefore survive unless the command itself
        // rolls the whole action back.
        db.execute(QStringLiteral("CREATE TRIGGER RefuseNew BEFORE INSERT ON Occurrences "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // The number of messages is taken beforehand, so that exactly one new message can be asserted
    // without clearing earlier ones.
    const size_t shown = messages.messages.size();
    Select(QStringLiteral("O%1").arg(pend));
    cCurOcc::instance().MarkAsCompleted();
    EXPECT_EQ(Rows(swim), before);
    // This stops the test when no message came, since the next line reads the last one.
    ASSERT_EQ(messages.messages.size(), shown + 1);
    EXPECT_EQ(messages.messages.back().title, cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle")));
    db::Database db = db::Database::open(file);
    // The trigger belongs to the file, not to the connection that created it, so it has to be
    // dropped or later inserts into the same file would be refused too.
    db.execute(QStringLiteral("DROP TRIGGER RefuseNew"));
}

TEST_F(CalendarItemRoutine, DeleteThisOccurrenceOnly)
{
    struct Case {
        const char* name;
        Occ row;
        std::vector<Occ> after;  // of the appointment's rows
    };
    // A row goes outright when it is dated today and its pattern date is today or earlier. One
    // that is dated yesterday, or whose pattern date is still to come, stays with its deleted
    // mark. A completed row keeps its status under that mark.
    const Case cases[] = {
        {"dated yesterday: kept as deleted", active(t - 1), {tombstone(t - 1)}},
        {"dated today: removed", active(t), {}},
        {"moved from yesterday to today: removed", moved(t - 1, t), {}},
        {"pattern date tomorrow, moved to today: kept as deleted", moved(t + 1, t),
         {{t + 1, t, ItemStatus::Active, true}}},
        {"pattern date tomorrow, completed ahead: kept as deleted", completed(t + 1),
         {{t + 1, t + 1, ItemStatus::Completed, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // An appointment is used because deleting a task's pending occurrence would store the next
        // one as well. The pattern is daily from t - 7, so it covers every pattern date in the
        // table.
        const int meeting = AddEvent(ItemTypeCode::Appointment, QStringLiteral("Meeting"));
        cRecurrence r = Daily(meeting, ItemTypeCode::Appointment, t - 7);
        StoreRowOnly(r);
        const int id = AddRow(meeting, c.row);
        Select(QStringLiteral("O%1").arg(id));
        cCurOcc::instance().DeleteOccOnly();
        EXPECT_EQ(Rows(meeting), c.after);
        // A tombstone still answers for its pattern date, so it is not predicted again.
        cOccurrence probe;
        probe.FileName = file;
        probe.EventId = meeting;
        // The probe asks for the pattern date, not the day the row was moved to: for the row moved
        // from t + 1 to t it looks up t + 1.
        probe.ADate = c.row.orig;
        EXPECT_EQ(probe.OccAlreadyExists(false), !c.after.empty());
    }
}

TEST_F(CalendarItemRoutine, DeleteExceptionRemovesAnyStoredRow)
{
    // The row is neither an exception nor the task's pending one. It is removed all the same, and
    // no next occurrence follows, unlike when the pending row is deleted this way.
    const int plain = AddRow(swim, active(t - 1), ItemTypeCode::Task);
    Select(QStringLiteral("O%1").arg(plain));
    EXPECT_EQ(Run([](cCurOcc& c) { c.DeleteException(); }), S(QStringLiteral("-Occurrences#%1 | refresh 3").arg(plain)));
}

TEST_F(CalendarItemRoutine, ContributionIsRecordedOnStoredOccurrencesOnly)
{
    {
        db::Database db = db::Database::open(file);
        // The occurrence is completed first, to show that a contribution can still be recorded
        // afterwards. The amounts used are exact in binary, so 12.25 prints without rounding.
        db.execute(QStringLiteral("UPDATE Occurrences SET Status = 3 WHERE Id = ?"), {pend});
    }
    Select(QStringLiteral("O%1").arg(pend));
    EXPECT_EQ(Run([](cCurOcc& c) { c.MakeContribution(12.25f); }),
              "pend ActualContribution 0>12.25, ContributionMade 0>1");
    Select(QStringLiteral("R%1").arg(swim));
    // A predicted occurrence has no row to hold the amount, and unlike a completion this command
    // does not store one.
    EXPECT_EQ(Run([](cCurOcc& c) { c.MakeContribution(3); }), "");
}

// Keys picked before their rows were removed (in another window, or by an
// earlier command): nothing is stored, no next occurrence is asked for,
// nothing is redrawn.
TEST_F(CalendarItemRoutine, KeyOfARemovedItemStoresNothing)
{
    struct Case {
        const char* name;
        Command command;
        // This picks the cases for the second loop. The others never store a predicted occurrence,
        // and some, such as edit, can still do something with an event that merely lacks a
        // recurrence.
        bool storesForPredicted;  // would store a row for a predicted occurrence
    };
    const Case cases[] = {
        {"complete", [](cCurOcc& c) { c.MarkAsCompleted(); }, true},
        {"not completed", [](cCurOcc& c) { c.MarkAsNotCompleted(); }, true},
        {"activate", [](cCurOcc& c) { c.Activate(); }, true},
        {"roll over", [](cCurOcc& c) { c.RollOverTo(Days::Monday); }, true},
        {"delete alone", [](cCurOcc& c) { c.DeleteOccOnly(); }, true},
        {"edit alone", [](cCurOcc& c) { c.EditOccOnly(); }, true},
        {"convert", [](cCurOcc& c) { c.ConvertToTask(t); }, true},
        {"delete exception", [](cCurOcc& c) { c.DeleteException(); }, false},
        {"contribution", [](cCurOcc& c) { c.MakeContribution(1); }, false},
        {"edit", [](cCurOcc& c) { c.Edit(); }, false},
        {"create", [](cCurOcc& c) { c.CreateAsAppointment(t, 60); }, false},
        {"view", [](cCurOcc& c) { c.View(); }, false},
        {"view graph", [](cCurOcc& c) { c.ViewGraph(); }, false},
    };
    const int gone = 9999;
    for (const QString& key : {QStringLiteral("O%1").arg(gone), QStringLiteral("A%1").arg(gone),
                               QStringLiteral("T%1").arg(gone), QStringLiteral("R%1").arg(gone)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(key.toStdString() + " " + c.name);
            Select(key);
            // The name is copied into a std::string because comparing the const char* with a
            // literal would compare addresses, not text.
            const std::string name = c.name;
            std::string expected;
            // The viewer is given an "A" or "T" by its key alone, and the
            // graph window an "R".
            if (name == "view" && key.startsWith(QLatin1Char('A')))
                expected = " | viewer Events#9999/4";
            else if (name == "view" && key.startsWith(QLatin1Char('T')))
                expected = " | viewer Events#9999/3";
            else if (name == "view graph" && key.startsWith(QLatin1Char('R')))
                expected = " | graph Events#9999";
            EXPECT_EQ(Run(c.command), expected);
        }
    }
    // An event whose recurrence has gone has no predicted occurrence to store.
    const int plain = AddPlainEvent(ItemTypeCode::Task, QStringLiteral("Not recurring"), t, DatePreset::Custom,
                                    ItemStatus::Active, QString());
    // The event is there, so the key leads to something; it is the missing recurrence that must
    // stop the command before a row is made.
    for (const auto& c : cases) {
        if (!c.storesForPredicted)
            continue;
        SCOPED_TRACE(std::string("recurrence gone: ") + c.name);
        Select(QStringLiteral("R%1").arg(plain));
        EXPECT_EQ(Run(c.command), "");
    }
    // Delete still empties the selections and redraws.
    Select(QStringLiteral("O%1").arg(gone));
    // There is no "asked" in the outcome, as there is nothing left to confirm. The redraw clears
    // the removed item from the windows, and the emptied key keeps later commands from acting on
    // it.
    EXPECT_EQ(Run([](cCurOcc& c) { c.Delete(); }), " | refresh 3");
    EXPECT_EQ(cCurOcc::instance().Key(), QString());
}

} // namespace
