// Copies compared with their sources column by column: a branch copied
// within the routine, pasted into another routine, dropped onto an import
// file and dropped back; and a count-ended recurrence pulled in under its
// goal, whose copies then predict exactly the dates the source predicts.
//
// The branch, made through the item classes on 31 January 2008:
//
//   O   objective with notes, reasons, benefits, attachments, a colour
//   └─ G   goal with notes, attachments, a colour, resources, challenges
//      │   and requirements
//      ├─ Swim     appointment every Mon, Wed, Fri from 4 February, ending
//      │   │       after 10; exported to the handheld
//      │   ├─ Pack bag   task without a due date
//      │   └─ a question with answers and attachments
//      ├─ Stretch  task every day from 1 February, ending by 31 March,
//      │           with performance tracking
//      ├─ Review   appointment on the last Friday of every month from
//      │           1 February, ending one year after its start
//      └─ a question with a monthly review schedule

#include "EventTestSupport.h"

#include "engine/Occurrences.h"
#include "engine/PatternWalk.h"
#include "engine/RecurrenceRange.h"
#include "import/cImportFile.h"
#include "items/cRecurrence.h"
#include "platform/db/Query.h"
#include "routine/BranchCopy.h"
#include "routine/GoalBranch.h"
#include "routine/cVTClipboard.h"
#include "services/ProgramState.h"
#include "services/ReadOnlyFilePort.h"
#include "testsupport/CopiedRows.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInMainWindow.h"
#include "tree/TreeDrop.h"

#include <functional>
#include <ostream>
#include <vector>

// Differences in the failures, as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using CopiedRows::BranchDifferences;
using CopiedRows::Kind;
using eventtest::d;

namespace {

class NoReadOnlyFiles : public ReadOnlyFilePort {
public:
    bool IsReadOnly(const QString&) const override { return false; }

private:
    Override m_installed{*this};
};

class QuietMainWindow : public StandInMainWindow {
    Override m_installed{*this};
};

const DayNumber Feb1 = d(2008, 2, 1);
const DayNumber Feb4 = d(2008, 2, 4);

class CopiedBranches : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        cVTClipboard::instance().Clear();
        blank = tmp.file(QStringLiteral("Blank.vtr"));
        ASSERT_TRUE(QFile::copy(file, blank));
        O = Goal(0, [](cGoal& g) {
            g.Title = QStringLiteral("Fitness");
            g.Goal = QStringLiteral("Be fit at fifty");
            g.Reasons = QStringLiteral("Energy");
            g.Benefits = QStringLiteral("Fewer colds");
            g.Notes = QStringLiteral("Ask Dr. O'Neil about \"pace\"");
            g.Image = QStringLiteral("/home/ann/run.png");
            g.Link = QStringLiteral("https://example.org/plan");
            g.ItemColor = 0x3366cc;
            g.PriorityId = 2;
            g.ShowInReports = false;
        });
        G = Goal(O, [](cGoal& g) {
            g.Title = QStringLiteral("Swim a mile");
            g.Notes = QStringLiteral("Lane 3 is quieter");
            g.Sound = QStringLiteral("/home/ann/whistle.wav");
            g.Video = QStringLiteral("/home/ann/stroke.mp4");
            g.ItemColor = 0x00ff80;
            g.Notice = 14;
            g.GoalSupport = 2;
            g.EventSupport = 3;
            g.ADatePreset = DatePreset::Custom;
            g.ADate = d(2009, 12, 31);
            g.ExpandInGoalTree = true;
        });
        for (const char* table : {"Resources", "Challenges", "Requirements"})
            for (const char* text : {"Bob's \"best\" goggles", "a pool pass"})
                InsertRow(QLatin1String(table), {{"GoalId", G}, {"Contents", QLatin1String(text)}});
        Swim = Recurring(G, ItemTypeCode::Goal, ItemTypeCode::Appointment, QStringLiteral("Swim"), CountEnded);
        PackBag = Event(Swim, ItemTypeCode::Appointment, ItemTypeCode::Task, QStringLiteral("Pack bag"));
        Question(Swim, ItemTypeCode::Appointment, [](cEnhancement& q) {
            q.Answers = QStringLiteral("Yes, twice");
            q.Image = QStringLiteral("/home/ann/pool.jpg");
            q.ScheduleType = 2;
            q.DoMon = q.DoThu = true;
        });
        Recurring(G, ItemTypeCode::Goal, ItemTypeCode::Task, QStringLiteral("Stretch"), [](cRecurrence& r) {
            r.Pattern.RecStyle = 1;
            r.Pattern.RecSubStyle = 1;
            r.Pattern.Every = 1;
            r.Pattern.SDate = Feb1;
            r.Pattern.ADateStyle = 3;
            r.Pattern.ADate = d(2008, 3, 31);
            r.PerformanceTrack = true;
            r.ContributionQuestion = QStringLiteral("Minutes stretched?");
            r.ContributionGoal = 15;
            r.NumberStyle = 2;
            r.MaxContribution = 60;
        });
        Recurring(G, ItemTypeCode::Goal, ItemTypeCode::Appointment, QStringLiteral("Review"), [](cRecurrence& r) {
            r.Pattern.RecStyle = 3;
            r.Pattern.RecSubStyle = 5;
            r.Pattern.Every = 1;
            r.Pattern.MonthWOM = 5;
            r.Pattern.MonthDOW = 6;
            r.Pattern.SDate = Feb1;
            r.Pattern.ADateStyle = 4;
            r.Pattern.ADatePreset = DatePreset::OneYear;
        });
        Question(G, ItemTypeCode::Goal, [](cEnhancement& q) {
            q.Answers = QStringLiteral("Not yet");
            q.Schedule = QStringLiteral("01, 15");
            q.ScheduleType = 3;
            q.Video = QStringLiteral("/home/ann/why.avi");
            q.Link = QStringLiteral("https://example.org/why");
            q.AMReview = true;
        });
        messages.clear();
    }
    void TearDown() override { cVTClipboard::instance().Clear(); }

    // Every Monday, Wednesday and Friday from 4 February, ending after 10:
    // on 25 February.
    static void CountEnded(cRecurrence& r)
    {
        r.Pattern.RecStyle = 2;
        r.Pattern.RecSubStyle = 3;
        r.Pattern.Every = 1;
        r.Pattern.Weekdays.DoMon = r.Pattern.Weekdays.DoWed = r.Pattern.Weekdays.DoFri = true;
        r.Pattern.SDate = Feb4;
        r.Pattern.ADateStyle = 2;
        r.Pattern.NumOccurrences = 10;
    }

    int Goal(int parentId, const std::function<void(cGoal&)>& adjust)
    {
        return RoutineBuilder::AddGoal(file, {.parentId = parentId}, adjust);
    }

    int Event(int parentId, short parentType, short style, const QString& text,
              const std::function<void(cEvent&)>& adjust = {})
    {
        return RoutineBuilder::AddEvent(file,
                                        {.style = style, .text = text, .parentId = parentId, .parentType = parentType,
                                         .preset = DatePreset::None, .priority = 3, .colour = 0x102030 + style,
                                         .notes = text + QStringLiteral(": bring a towel")},
                                        adjust);
    }

    // A recurring event made as the editor makes one: the recurrence's
    // range derived, the event taking its dates and description.
    int Recurring(int parentId, short parentType, short style, const QString& text,
                  const std::function<void(cRecurrence&)>& pattern)
    {
        cRecurrence r;
        r.SetDefaults();
        r.FileName = file;
        r.EventStyle = style;
        r.SDatePreset = DatePreset::Custom;
        r.STime = 37;
        r.Duration = 45;
        pattern(r);
        RecurrenceRange::CalcDateRangeInfo(r);
        r.BuildRecurrenceString();
        const int id = Event(parentId, parentType, style, text, [&](cEvent& e) {
            e.IsRecurrence = true;
            e.STime = r.STime;
            e.Duration = r.Duration;
            e.SDate = r.Pattern.SDate;
            e.SDatePreset = r.SDatePreset;
            e.ADate = r.Pattern.ADate;
            e.ADatePreset = r.Pattern.ADatePreset;
            e.ExportedToPalm = true;
            e.TakeRecurrenceString(r.RecurrenceString);
        });
        r.EventId = id;
        r.AddToDatabase(Occurrences::Initialize);
        return id;
    }

    int Question(int parentId, short parentType, const std::function<void(cEnhancement&)>& adjust)
    {
        return RoutineBuilder::AddEnhancement(file, ItemTypeCode::Question,
                                              {.text = QStringLiteral("Did I swim today?"), .parentId = parentId,
                                               .parentType = parentType, .priority = 4, .colour = 0x4080c0},
                                              adjust);
    }

    QString OtherRoutine()
    {
        const QString path = tmp.file(QStringLiteral("Other.vtr"));
        EXPECT_TRUE(QFile::copy(blank, path));
        return path;
    }

    // A new import file, made as the program makes one.
    QString ImportFile()
    {
        const QString path = tmp.file(QStringLiteral("Shared.vti"));
        ImportFilePreferences made;
        made.FirstName = QStringLiteral("Ann");
        EXPECT_TRUE(cImportFile::Build(path, made));
        return path;
    }

    // The first copy of the last paste or drop.
    static int FirstCopy() { return ProgramState::current().FirstCopy.CopyItemId; }

    static void Paste(qint32 id, qint16 type, const QString& from, qint16 targetType, const QString& into)
    {
        cVTClipboard& clipboard = cVTClipboard::instance();
        clipboard.ActionTaken(id, type, from, cVTClipboard::CopyBranch);
        clipboard.ActionTaken(0, targetType, into, cVTClipboard::Paste);
    }

    // A node of one tree dropped on the root of the other's.
    static void DropOnRoot(const QString& key, short ontoTree, const QString& treeFile, const QString& otherFile)
    {
        const short from = ontoTree == TreeDrop::ImportTree ? TreeDrop::SuccessTree : TreeDrop::ImportTree;
        const QString root = QStringLiteral("z0");
        TreeDrop::Run(TreeDrop::Decide(ontoTree, from, key, root), key, treeFile, otherFile);
    }

    // The dates the recurrence of the event predicts, to the calendar's end.
    static std::vector<DayNumber> Predicted(const QString& inFile, int eventId)
    {
        const cRecurrence r = LoadItem<cEvent>(inFile, eventId).LoadedRecurrence();
        EXPECT_GT(r.Id, 0);
        return PatternWalk::Dates(r.Pattern, r.Pattern.SDate, CalendarEndDate,
                                  PatternWalk::LastDayTextFor(r.Pattern));
    }

    QString blank;  // the routine before the branch was made
    int O = 0, G = 0, Swim = 0, PackBag = 0;
    NoReadOnlyFiles readOnly;
    QuietMainWindow mainWindow;
    ProgramStateGuard state;
};

TEST_F(CopiedBranches, WithinTheRoutineEveryColumnArrives)
{
    const BranchCopied copy = ::GoalBranch(LoadItem<cGoal>(file, O)).CopyTo(0, file, true, true);
    ASSERT_TRUE(copy.Stored);
    EXPECT_EQ(BranchDifferences(Kind::Goal, file, O, file, copy.Id), QStringList());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(CopiedBranches, PastedIntoAnotherRoutineEveryColumnArrives)
{
    const QString other = OtherRoutine();
    Paste(O, ItemTypeCode::Goal, file, ItemTypeCode::Routine, other);
    ASSERT_GT(FirstCopy(), 0);
    EXPECT_EQ(ProgramState::current().FirstCopy.FileName, other);
    EXPECT_EQ(BranchDifferences(Kind::Goal, file, O, other, FirstCopy()), QStringList());
    // An event's branch on its own, onto the other routine's root.
    Paste(Swim, ItemTypeCode::Appointment, file, ItemTypeCode::Routine, other);
    EXPECT_EQ(BranchDifferences(Kind::Event, file, Swim, other, FirstCopy()), QStringList());
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(CopiedBranches, DroppedOntoAnImportFileAndBackEveryColumnArrives)
{
    const QString import = ImportFile();
    DropOnRoot(QStringLiteral("G%1").arg(O), TreeDrop::ImportTree, import, file);
    const int there = FirstCopy();
    ASSERT_GT(there, 0);
    ASSERT_EQ(ProgramState::current().FirstCopy.FileName, import);
    EXPECT_EQ(BranchDifferences(Kind::Goal, file, O, import, there), QStringList());

    DropOnRoot(QStringLiteral("G%1").arg(there), TreeDrop::SuccessTree, file, import);
    const int back = FirstCopy();
    ASSERT_NE(back, there);
    ASSERT_EQ(ProgramState::current().FirstCopy.FileName, file);
    EXPECT_EQ(BranchDifferences(Kind::Goal, file, O, file, back), QStringList());

    // An event's branch dropped on its own.
    DropOnRoot(QStringLiteral("A%1").arg(Swim), TreeDrop::ImportTree, import, file);
    EXPECT_EQ(BranchDifferences(Kind::Event, file, Swim, import, FirstCopy()), QStringList());
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(messages.count(), 0);
}

// The appointment ending after 10 dates under a goal whose date is moved
// in: the source then predicts only the dates up to the goal's; every copy
// (a paste within the routine, a paste into another routine, a drop onto
// an import file, each onto the root where no parent limits it) predicts
// exactly those dates and carries the source's rule.
TEST_F(CopiedBranches, APulledInCountEndedRecurrenceCopiesWithTheSourcesDates)
{
    const DayNumber Feb6 = d(2008, 2, 6), Feb8 = d(2008, 2, 8), Feb11 = d(2008, 2, 11), Feb13 = d(2008, 2, 13);
    struct Case {
        const char* name;
        DayNumber pulledTo;
        std::vector<DayNumber> predicted;
    };
    const Case cases[] = {
        {"between its dates", d(2008, 2, 14), {Feb4, Feb6, Feb8, Feb11, Feb13}},
        {"before its start", Feb1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int parent = Goal(0, [](cGoal& g) {
            g.Title = QStringLiteral("Triathlon");
            g.ADatePreset = DatePreset::Custom;
            g.ADate = d(2008, 6, 30);
        });
        const int swim = Recurring(parent, ItemTypeCode::Goal, ItemTypeCode::Appointment, QStringLiteral("Swim"),
                                   CountEnded);
        Event(swim, ItemTypeCode::Appointment, ItemTypeCode::Task, QStringLiteral("Pack bag"));
        ASSERT_EQ(Predicted(file, swim).size(), 10u);

        ::GoalBranch(LoadItem<cGoal>(file, parent)).ShortenADate(c.pulledTo);
        ASSERT_EQ(Predicted(file, swim), c.predicted);

        const QString other = OtherRoutine();
        const QString import = ImportFile();
        struct Copy {
            const char* name;
            std::function<void()> make;
            QString into;
        };
        const Copy copies[] = {
            {"pasted within the routine",
             [&] { Paste(swim, ItemTypeCode::Appointment, file, ItemTypeCode::Routine, file); }, file},
            {"pasted into another routine",
             [&] { Paste(swim, ItemTypeCode::Appointment, file, ItemTypeCode::Routine, other); }, other},
            {"dropped onto an import file",
             [&] { DropOnRoot(QStringLiteral("A%1").arg(swim), TreeDrop::ImportTree, import, file); }, import},
        };
        for (const Copy& copy : copies) {
            SCOPED_TRACE(copy.name);
            ProgramState::current().FirstCopy = {};
            copy.make();
            ASSERT_GT(FirstCopy(), 0);
            EXPECT_EQ(Predicted(copy.into, FirstCopy()), c.predicted);
            EXPECT_EQ(BranchDifferences(Kind::Event, file, swim, copy.into, FirstCopy()), QStringList());
        }
        QFile::remove(other);
        QFile::remove(import);
        EXPECT_EQ(messages.count(), 0);
    }
}

} // namespace
