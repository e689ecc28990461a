// The creed, question and stimulant reports over small routines: the full
// lists with every item of their kind in priority order, and today's lists
// with the session, weekly and monthly review tests, one case a row.

#include "GoalReportFixture.h"

#include "review/cDRManager.h"
#include "services/DayNumber.h"

namespace goalreports {
namespace {

class EnhancementReports : public GoalReports {
protected:
    void Today(qint16 type)
    {
        // Any type other than creed or question lands in the stimulants, so a row with a wrong
        // type is run against that list and not rejected.
        switch (type) {
        case ItemTypeCode::Creed: bodies.AddTodaysCreeds(); break;
        case ItemTypeCode::Question: bodies.AddTodaysQuestions(); break;
        default: bodies.AddTodaysStimulants(); break;
        }
    }
    // SetSession takes its address, so a test can change Id or IsActive afterwards without handing
    // it over again.
    cDRManager session;
};

// Reviewed in the AM session on every day of the week.
void EveryDayInTheMorning(cEnhancement& e)
{
    e.AMReview = true;
    e.ScheduleType = 2;
    // With all seven days on, the weekday cannot be what keeps an item off a list; a case then
    // changes only the field it is about.
    e.DoSun = e.DoMon = e.DoTue = e.DoWed = e.DoThu = e.DoFri = e.DoSat = true;
}

std::function<void(cEnhancement&)> Monthly(const QString& schedule)
{
    // Captures by value because the function outlives this call, and the rows pass a schedule that
    // is only a temporary string.
    return [=](cEnhancement& e) {
        e.AMReview = true;
        // Type 3 is read by the day of the month, so the weekday switches are left alone here;
        // type 2 above is the weekly one.
        e.ScheduleType = 3;
        e.Schedule = schedule;
    };
}

TEST_F(EnhancementReports, TodaysListsTakeTheSessionTheWeekdayAndTheMonthlySchedule)
{
    struct Case {
        QString name;
        qint16 type;
        qint32 session;
        DayNumber today;
        std::function<void(cEnhancement&)> fill;
        bool listed;
    };
    const DayNumber monday = Days::Make(2009, 1, 5);
    const DayNumber saturday = Days::Make(2009, 1, 10);
    std::vector<Case> cases;
    // Every session against every review switch: listed only where they meet.
    const char* flags[] = {"AMReview", "PMReview", "WeekendReview"};
    // Nine cases, of which three are listed: flag 1 (PMReview) gives flag + 1 == 2, so it is
    // expected in session 2 and not in 1 or 3. All run on a Monday, so WeekendReview follows the
    // session and not the calendar.
    for (int flag = 0; flag < 3; ++flag) {
        for (qint32 s = 1; s <= 3; ++s) {
            cases.push_back({QStringLiteral("session %1, %2 on").arg(s).arg(QLatin1String(flags[flag])),
                             ItemTypeCode::Creed, s, monday,
                             [flag](cEnhancement& e) {
                                 // Has to come first: it turns AMReview on, and the three lines
                                 // after it then leave exactly one switch on.
                                 EveryDayInTheMorning(e);
                                 e.AMReview = flag == 0;
                                 e.PMReview = flag == 1;
                                 e.WeekendReview = flag == 2;
                             },
                             flag + 1 == s});
        }
    }
    const auto weekly = [](bool mondayOn) {
        return [=](cEnhancement& e) {
            // The other six days stay on, so the row with Monday off shows that the switch of that
            // very day is the one read.
            EveryDayInTheMorning(e);
            e.DoMon = mondayOn;
        };
    };
    const QString lastDay = QStringLiteral("Last Day");
    const std::vector<Case> rows = {
        {"weekly, its Monday on", ItemTypeCode::Creed, 1, monday, weekly(true), true},
        {"weekly, its Monday off", ItemTypeCode::Creed, 1, monday, weekly(false), false},
        {"weekend stimulant on its Saturday", ItemTypeCode::Stimulant, 3, saturday,
         [](cEnhancement& e) {
             // Moves the item from the morning to the weekend switch, to match session 3; Saturday
             // is on like the other days.
             EveryDayInTheMorning(e);
             e.AMReview = false;
             e.WeekendReview = true;
         },
         true},
        {"\"05, 20\" on the 5th", ItemTypeCode::Creed, 1, Days::Make(2009, 3, 5), Monthly("05, 20"), true},
        {"\"05, 20\" on the 20th", ItemTypeCode::Creed, 1, Days::Make(2009, 3, 20), Monthly("05, 20"), true},
        {"\"05, 20\" on the 6th", ItemTypeCode::Creed, 1, Days::Make(2009, 3, 6), Monthly("05, 20"), false},
        {"last day on 31 January", ItemTypeCode::Question, 1, Days::Make(2009, 1, 31), Monthly(lastDay), true},
        {"last day on 28 February 2007", ItemTypeCode::Question, 1, Days::Make(2007, 2, 28), Monthly(lastDay), true},
        {"last day on 29 February 2008", ItemTypeCode::Question, 1, Days::Make(2008, 2, 29), Monthly(lastDay), true},
        {"last day on 28 February 2008", ItemTypeCode::Question, 1, Days::Make(2008, 2, 28), Monthly(lastDay), false},
        {"last day on 30 April", ItemTypeCode::Question, 1, Days::Make(2009, 4, 30), Monthly(lastDay), true},
        {"\"31\" on 30 April", ItemTypeCode::Stimulant, 1, Days::Make(2009, 4, 30), Monthly("31"), false},
        {"\"31\" on 31 January", ItemTypeCode::Stimulant, 1, Days::Make(2009, 1, 31), Monthly("31"), true},
        {"a schedule type neither weekly nor monthly", ItemTypeCode::Creed, 1, monday,
         [](cEnhancement& e) {
             // Either rule alone would list this item on Monday 5 January: its weekday is on and
             // its schedule names the 05. It stays off only because type 1 follows neither.
             EveryDayInTheMorning(e);
             e.ScheduleType = 1;
             e.Schedule = QStringLiteral("05, Last Day");
         },
         false},
        {"an archived creed", ItemTypeCode::Creed, 1, monday,
         [](cEnhancement& e) {
             // The fixture's preferences show archived items, so it is the list itself that leaves
             // this one out.
             EveryDayInTheMorning(e);
             e.IsArchived = true;
         },
         false},
        {"a completed creed", ItemTypeCode::Creed, 1, monday,
         [](cEnhancement& e) {
             // A finished creed is still listed, as is the not completed stimulant below; among
             // the three kinds tried here it is the question that drops out once completed.
             EveryDayInTheMorning(e);
             e.Status = ItemStatus::Completed;
         },
         true},
        {"a not completed stimulant", ItemTypeCode::Stimulant, 1, monday,
         [](cEnhancement& e) {
             EveryDayInTheMorning(e);
             e.Status = ItemStatus::NotCompleted;
         },
         true},
        {"a completed question", ItemTypeCode::Question, 1, monday,
         [](cEnhancement& e) {
             EveryDayInTheMorning(e);
             e.Status = ItemStatus::Completed;
         },
         false},
    };
    cases.insert(cases.end(), rows.begin(), rows.end());

    // Once is enough for the whole loop, as each case only changes the Id of the same object.
    bodies.SetSession(&session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Rows share one routine file, so the item of the previous case has to go or it could be
        // listed in this one.
        Sql(QStringLiteral("DELETE FROM Enhancements"));
        Enhancement(c.type, QStringLiteral("item"), c.fill);
        session.Id = c.session;
        policy.today = c.today;
        // Sections() reads the document from row 2 on, so lines left from the case before would
        // spoil the count.
        composer.ClearReport();
        Today(c.type);
        const QStringList lines = Sections();
        // Guards the front() below. Being an ASSERT it ends the test with the remaining cases not
        // run, while the EXPECTs let the loop go on.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().startsWith(QLatin1String("# Today's "))) << Lines(lines);
        // One line is the title alone, two are the title and the item.
        EXPECT_EQ(lines.size(), c.listed ? 2 : 1) << Lines(lines);
        if (c.listed && lines.size() == 2) {
            // For a creed this is "5:item@1". The indent is the first column less 5, so 1 stands
            // for column 6, where the full lists start in column 5 and read "@0".
            EXPECT_EQ(lines.back(), QStringLiteral("%1:item@1").arg(c.type)) << "one column further right";
        }
    }
}

TEST_F(EnhancementReports, WithoutASessionNothingIsDueAndAnEmptyListIsItsTitleAndSpacer)
{
    // Due on any day in a morning session, so only the lack of a SetSession call can keep it off
    // the list.
    Enhancement(ItemTypeCode::Creed, QStringLiteral("due"), EveryDayInTheMorning);
    bodies.AddTodaysCreeds();
    // Row 1 is there before any list is written; the title takes row 2 and the spacer row 3.
    ASSERT_EQ(document.RowCount(), 3);
    EXPECT_EQ(document.Row(2).Blocks.front().Text, QStringLiteral("Today's Creeds"));
    EXPECT_EQ(document.Row(3).Height, ReportRowHeight::Fixed(10));
}

TEST_F(EnhancementReports, TheFullListsShowEveryItemOfTheirKindInPriorityOrder)
{
    // The extra change is optional. The test on more is needed because calling an empty
    // std::function throws.
    const auto priority = [](qint32 id, std::function<void(cEnhancement&)> more = {}) {
        return [=](cEnhancement& e) {
            e.PriorityId = id;
            if (more)
                more(e);
        };
    };
    // Stored first with the lowest rank, so a list in stored order would fail: the expected order
    // is priorities 1, 2, 2, 3.
    Enhancement(ItemTypeCode::Creed, QStringLiteral("third"), priority(3));
    Enhancement(ItemTypeCode::Creed, QStringLiteral("archived"), priority(1, [](cEnhancement& e) {
                    e.IsArchived = true;
                }));
    Enhancement(ItemTypeCode::Creed, QStringLiteral("completed"), priority(2, [](cEnhancement& e) {
                    e.Status = ItemStatus::Completed;
                }));
    // Shares priority 2 with "completed" and is added after it; the expected list keeps it second
    // of the two.
    Enhancement(ItemTypeCode::Creed, QStringLiteral("tied, stored first"), priority(2));
    Enhancement(ItemTypeCode::Stimulant, QStringLiteral("spark"));
    const int goal = Goal(QStringLiteral("goal"));
    const int task = Task(QStringLiteral("task"), goal, ItemTypeCode::Goal);
    // Questions hang under a task, a goal or nothing, and all belong in the one list. Again the
    // order of adding differs from that of the priorities.
    Question(QStringLiteral("under a task"), task, ItemTypeCode::Task, priority(2));
    Question(QStringLiteral("under a goal"), goal, ItemTypeCode::Goal, priority(1));
    Question(QStringLiteral("not completed"), 0, 0, priority(3, [](cEnhancement& e) {
                 e.Status = ItemStatus::NotCompleted;
             }));
    policy.prefs.ShowArchivedItemsInReports = policy.prefs.ShowCompletedItemsInReports =
        policy.prefs.ShowNotCompletedItemsInReports = false;   // the full lists ignore them

    bodies.AddCreeds();
    bodies.AddQuestions();
    bodies.AddStimulants();
    // Kinds show as 5 for creeds, 6 for questions and 7 for stimulants, whose title says Sparks
    // here.
    EXPECT_EQ(Lines(Sections()), Lines({"# All Creeds", "5:archived@0", "5:completed@0", "5:tied, stored first@0",
                                        "5:third@0", "# All Questions", "6:under a goal@0", "6:under a task@0",
                                        "6:not completed@0", "# All Sparks", "7:spark@0"}));
}

TEST_F(EnhancementReports, ARoutineOutlineEndsWithTheThreeFullLists)
{
    Goal(QStringLiteral("dream"));
    Enhancement(ItemTypeCode::Stimulant, QStringLiteral("spark"));
    Enhancement(ItemTypeCode::Creed, QStringLiteral("creed"));
    ReportDrivers drivers(composer, bodies, policy);
    drivers.SetSession(&session);
    session.Id = 1;
    session.IsActive = true;   // a running session changes nothing here
    drivers.Build(3);
    // No question was stored, yet its title is expected: an empty full list still has its heading.
    EXPECT_EQ(Lines(Sections(8)), Lines({"# Dream Support", "2:dream@0", "# All Creeds", "5:creed@0",
                                         "# All Questions", "# All Sparks", "7:spark@0"}));
}

TEST_F(EnhancementReports, TheDriversListTodaysItemsOnlyWhileASessionRuns)
{
    policy.today = Days::Make(2009, 1, 5);
    Enhancement(ItemTypeCode::Question, QStringLiteral("due"), EveryDayInTheMorning);
    Enhancement(ItemTypeCode::Question, QStringLiteral("evening"), [](cEnhancement& e) {
        EveryDayInTheMorning(e);
        e.AMReview = false;
        e.PMReview = true;
    });
    ReportDrivers drivers(composer, bodies, policy);
    drivers.SetSession(&session);
    // The Id alone does not make a session run. IsActive is still off for the first Build, which
    // therefore gives the full list with the evening question in it.
    session.Id = 1;
    drivers.Build(9);
    EXPECT_EQ(Lines(Sections(8)), Lines({"# All Questions", "6:due@0", "6:evening@0"}));
    session.IsActive = true;
    // Builds into the same document again; only the lines of this second report are expected, so
    // nothing of the first may remain.
    drivers.Build(9);
    EXPECT_EQ(Lines(Sections(8)), Lines({"# Today's Questions", "6:due@1"}));
}

TEST_F(EnhancementReports, ABodyThatCannotOpenItsFileWritesNothingAndPassesTheFailureOn)
{
    // The folder "missing" is never created, so the file cannot be opened. The path is changed
    // after SetUp, which needed a good one to copy the template.
    policy.file = tmp.file(QStringLiteral("missing/Plan.vtr"));
    bodies.SetSession(&session);
    session.Id = 1;
    EXPECT_ANY_THROW(bodies.AddCreeds());
    EXPECT_ANY_THROW(bodies.AddTodaysStimulants());
    EXPECT_ANY_THROW(bodies.AddLoginHistory());
    EXPECT_ANY_THROW(bodies.AddPerformanceReport());
    // The one row is what the document holds before any list is written. It is checked after all
    // four calls, so a failure here does not tell which of them wrote.
    EXPECT_EQ(document.RowCount(), 1);
}

} // namespace
} // namespace goalreports
