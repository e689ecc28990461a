// Copying goals: alone and with the branch, onto the goal itself and onto
// one of its descendants (the branch copied once), a refused child left
// out, dates counted from the day of the copy and fitted under the new
// parent, texts with quotes, into an import file and back; and a whole
// file copied into another or into itself.

#include "GoalBranchFixture.h"

#include "routine/modFuncsCopy.h"
#include "platform/db/Query.h"
#include "services/ProgramState.h"
#include "testsupport/StandInMainWindow.h"
#include "routine/GoalBranch.h"
#include "routine/EventBranch.h"

#include <functional>

using goalbranch::kQuoted;
using goalbranch::kToday;

namespace {

// Stands in for the main window and counts the redraws asked of it, so a test can tell one redraw
// for a whole operation from one per copied item, and see that a failed copy still redraws.
class CountingRefresh : public StandInMainWindow {
public:
    void UpdateInterface() override { ++count; }
    int count = 0;

private:
    // Members are initialised in the order they are declared, so count is already 0 when the
    // window is installed. Keep this one last.
    Override m_installed{*this};
};

// Fixture of the copy tests. A copy gets a new Id, so the tests recognise items by name: Branch
// writes a goal's name with its children in brackets, which needs the names NameItems gives. A
// test that calls Fresh() again has to call NameItems again before it compares named branches.
class GoalCopy : public goalbranch::GoalBranch {
protected:
    void SetUp() override
    {
        GoalBranch::SetUp();
        NameItems();
    }

    // The tests write FirstCopy in the program-wide ProgramState. As a member the guard is built
    // before SetUp runs and lasts for the whole test.
    ProgramStateGuard state;
};

// TTa is active under a completed task: the parent rules refuse its copy.
const std::string kCopiedBranch = "G(C1(GG E1 Q1) C1c T(TT QT) Tn QG QGc)";
// Differs from kCopiedBranch only by TTa below TT, so comparing with it after a copy shows that
// the refused item is still in the source.
const std::string kSourceBranch = "G(C1(GG E1 Q1) C1c T(TT(TTa) QT) Tn QG QGc)";

TEST_F(GoalCopy, RORsArriveUnchangedInTheirOrderAndWithinOneFileOnce)
{
    const QStringList expected = RORsOf(file, G);
    ASSERT_EQ(expected.size(), 6);
    // The first row carries the text with quotes, so a copy that broke on quoting would fail the
    // list comparisons below.
    ASSERT_TRUE(expected.first().contains(kQuoted));

    // Into another file.
    const QString other = tmp.file(QStringLiteral("Other.vtr"));
    // The duplicated file holds an S with the same Id, so S can be the target there while the goal
    // is still read from the first file.
    ASSERT_TRUE(QFile::copy(file, other));
    cGoal g = Loaded(G);
    ::GoalBranch(g).CopyRORsTo(S, other);
    EXPECT_EQ(RORsOf(other, S), expected);
    EXPECT_TRUE(RORsOf(file, S).isEmpty()) << "the source file is not written";

    // Onto the goal itself: every row is read before any is added.
    ::GoalBranch(g).CopyRORsTo(G, file);
    // Six rows read before six are added make twelve, each text exactly twice; a copy that met its
    // own additions would give more. The rows are picked by the table name they begin with.
    QStringList twice;
    for (const char* table : {"Resources", "Challenges", "Requirements"})
        for (const QString& row : expected)
            if (row.startsWith(QLatin1String(table)))
                twice << row << row;
    // Both lists are sorted because only the number of each row matters here; the order was
    // checked above with the other file.
    twice.sort();
    QStringList got = RORsOf(file, G);
    got.sort();
    EXPECT_EQ(got, twice);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GoalCopy, AloneTheGoalComesWithItsRORsOnlyAndIsMarkedAsTheFirstCopy)
{
    // A marker left by some earlier copy, with another Id and type, so the check below proves that
    // it is replaced and not just filled when empty.
    ProgramState::current().FirstCopy = {file, 999, ItemTypeCode::Task};
    const int events = Count(QStringLiteral("Events"));
    // The third argument is true for a copy that starts an operation of its own and so sets the
    // marker anew; the last one says whether the branch comes along.
    const BranchCopied copy = ::GoalBranch(Loaded(G)).CopyTo(S, file, true, false);

    ASSERT_TRUE(copy.Stored);
    EXPECT_EQ(copy.Id, NewestGoal(file));
    EXPECT_EQ(Branch(file, copy.Id), "G");
    EXPECT_EQ(Branch(file, S), "S(G QS)");
    EXPECT_EQ(RORsOf(file, copy.Id), RORsOf(file, G));
    EXPECT_EQ(Count(QStringLiteral("Events")), events);
    EXPECT_EQ(ProgramState::current().FirstCopy, (FirstCopyMarker{file, copy.Id, ItemTypeCode::Goal}));
    const cGoal stored = Loaded(copy.Id);
    EXPECT_EQ(stored.ParentId, S);
    EXPECT_EQ(stored.CreateDate, kToday);
    EXPECT_EQ(stored.PriorityId, 5);
    EXPECT_EQ(Branch(file, G), kSourceBranch) << "the source is not changed";
    EXPECT_EQ(messages.count(), 0);
}

// The branch is copied once wherever it goes: beside the goal, onto the
// goal itself, onto a child or a grandchild of its own, as an objective.
TEST_F(GoalCopy, WithItsBranchTheCopyHoldsTheBranchOnceWhereverItGoes)
{
    // The parent is a function because it is called after Fresh() has rebuilt the routine: it then
    // reads the current Id and may change a row first. An empty parentAfter skips the check of the
    // parent's branch.
    struct Case {
        const char* name;
        std::function<int()> parent;
        std::string parentAfter;  // the parent's own branch, the copy shown as "copy"
    };
    const std::vector<Case> cases = {
        {"beside it", [this] { return S; }, "S(copy QS)"},
        {"onto itself", [this] { return G; }, ""},
        {"onto its child", [this] { return C1; }, "C1(GG copy E1 Q1)"},
        {"onto its grandchild",
         [this] {
             // GG is stored as not completed, and an active goal is refused under such a parent.
             // It is made active so that this case tests the loop and not the refusal.
             Exec(QStringLiteral("UPDATE Goals SET Status = 1 WHERE Id = ?"), {GG});
             return GG;
         },
         "GG(copy)"},
        {"as an objective", [] { return 0; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        NameItems();
        const int goals = Count(QStringLiteral("Goals"));
        const int parent = c.parent();
        const BranchCopied copy = ::GoalBranch(Loaded(G)).CopyTo(parent, file, true, true);
        ASSERT_TRUE(copy.Stored);
        EXPECT_EQ(Branch(file, copy.Id), kCopiedBranch);
        // Four goals are added: G, C1, GG and C1c. A walk that also met the copy it was making
        // below the source would add more.
        EXPECT_EQ(Count(QStringLiteral("Goals")), goals + 4);
        EXPECT_EQ(Loaded(copy.Id).ParentId, parent);
        if (!c.parentAfter.empty()) {
            std::string after = Branch(file, parent);
            // Shortens the copy's text to one word, so that S(G(C1(...) ...) QS) reads S(copy QS).
            // If the copy is absent, find returns npos and replace throws, which fails the test.
            after.replace(after.find(kCopiedBranch), kCopiedBranch.size(), "copy");
            EXPECT_EQ(after, c.parentAfter);
        }
        // G's copy is stored first and C1's second of the four new goals, so C1's copy has the
        // newest Id less 2. This counts on consecutive Ids.
        EXPECT_EQ(RORsOf(file, NewestGoal(file) - 2), RORsOf(file, C1)) << "the child's RORs, quotes and all";
        // The one refusal: TTa, active under a completed task.
        EXPECT_EQ(messages.count(), 1);
    }
}

TEST_F(GoalCopy, ARefusedChildGoalIsLeftOutWithItsBranchAndItsSiblingsAreCopied)
{
    // An active goal under the completed C1c, with a question of its own.
    const int x = Goal(C1c, ItemStatus::Active);
    Question(x, ItemTypeCode::Goal, ItemStatus::Active);
    // Named so that X would show up in the branch text if it were copied after all.
    Exec(QStringLiteral("UPDATE Goals SET Title = 'X' WHERE Id = ?"), {x});
    const BranchCopied copy = ::GoalBranch(Loaded(G)).CopyTo(S, file, true, true);
    ASSERT_TRUE(copy.Stored);
    EXPECT_EQ(Branch(file, copy.Id), kCopiedBranch);
    // One report is for X and one for TTa. The question below X adds none, because nothing is
    // tried below a goal that was refused.
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(GoalCopy, ARefusedGoalStoresNothingAndLeavesTheMarker)
{
    ProgramState::current().FirstCopy = {file, 77, ItemTypeCode::Goal};
    const int goals = Count(QStringLiteral("Goals"));
    // Counted because G has rows of its own here: a refusal must come before they are written, or
    // they would belong to no goal.
    const int rors = Count(QStringLiteral("Resources"));
    // Active G under the not-completed GG of another branch is refused; so
    // is the unarchived G under an archived goal.
    const int archived = Goal(0, ItemStatus::Active);
    Exec(QStringLiteral("UPDATE Goals SET IsArchived = -1 WHERE Id = ?"), {archived});
    for (int parent : {GG, archived}) {
        const BranchCopied copy = ::GoalBranch(Loaded(G)).CopyTo(parent, file, true, true);
        EXPECT_FALSE(copy.Stored);
    }
    // The one goal more is the archived parent added after the count was taken, not a copy.
    EXPECT_EQ(Count(QStringLiteral("Goals")), goals + 1);
    EXPECT_EQ(Count(QStringLiteral("Resources")), rors);
    // One report for each parent. The children of G are not tried, or there would be more.
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(ProgramState::current().FirstCopy.CopyItemId, 0) << "a copy operation starts a fresh marker";
}

TEST_F(GoalCopy, DatesCountFromTheDayOfTheCopyAndFitUnderTheNewParent)
{
    using namespace DatePreset;
    struct Case {
        const char* name;
        short preset;
        DayNumber date;
        DayNumber parentDate;  // 0: copied as an objective
        DayNumber childDate;   // a dated child goal below the source; 0 none
        DayNumber expected;
        DayNumber expectedChild;
    };
    // Far enough ahead that it limits none of the nearer dates in the table, the latest of which
    // is 30 days away.
    const DayNumber far = kToday + 3000;
    // In the first case the source was made 100 days ago, so one week counted from its creation
    // would give today - 93; counted from the copy it is today + 7. In the third, dates of +30 and
    // +20 under a limit of +10 both become +10. In the last there is no parent, so no limit
    // applies.
    const std::vector<Case> cases = {
        {"one week from the copy", OneWeek, kToday - 100, 0, 0, kToday + 7, 0},
        {"a custom date kept", Custom, kToday + 30, far, 0, kToday + 30, 0},
        {"a date pulled in to a nearer parent", Custom, kToday + 30, kToday + 10, kToday + 20, kToday + 10,
         kToday + 10},
        // The child's own copy is fitted under the limit it finds above it.
        {"an undated goal whose branch lies later", None, kToday, kToday + 10, kToday + 20, kToday, kToday + 10},
        {"an objective never shortened", Custom, far, 0, far, far, far},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const int source = AddGoal(0, c.date);
        Exec(QStringLiteral("UPDATE Goals SET ADatePreset = ?, CreateDate = ? WHERE Id = ?"),
             {int(c.preset), kToday - 100, source});
        if (c.childDate)
            AddGoal(source, c.childDate);
        // Stays 0 for an objective, where nothing above the copy can limit its date.
        int parent = 0;
        if (c.parentDate) {
            // The limit comes from the nearest dated goal above the parent.
            const int top = AddGoal(0, far);
            // With a parentDate of today + 10 the goals above the copy are dated +3000, then +10,
            // then undated. The limit must be +10: neither the date at the top nor the 0 stored in
            // the undated parent.
            const int dated = AddGoal(top, c.parentDate);
            parent = AddGoal(dated, 0, false);
        }
        const BranchCopied copy = ::GoalBranch(Loaded(source)).CopyTo(parent, file, true, true);
        ASSERT_TRUE(copy.Stored);
        EXPECT_EQ(GoalDate(copy.Id), c.expected);
        if (c.childDate) {
            // The child is stored after its parent, so the newest goal is the child's copy.
            EXPECT_EQ(GoalDate(NewestGoal(file)), c.expectedChild);
        }
        EXPECT_EQ(GoalDate(source), c.date) << "the source keeps its date";
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(GoalCopy, IntoAnImportFileAndBackTheBranchArrivesWhole)
{
    const QString import = ImportFile();
    const BranchCopied there = ::GoalBranch(Loaded(G)).CopyTo(0, import, true, true);
    ASSERT_TRUE(there.Stored);
    EXPECT_EQ(Branch(import, there.Id), kCopiedBranch);
    EXPECT_EQ(RORsOf(import, there.Id), RORsOf(file, G));
    EXPECT_EQ(ProgramState::current().FirstCopy, (FirstCopyMarker{import, there.Id, ItemTypeCode::Goal}));

    // The goal is read anew from the import file, found there by FileName and Id, so the way back
    // starts from what was really stored.
    cGoal imported;
    imported.SetDefaults();
    imported.FileName = import;
    imported.Id = there.Id;
    imported.Load();
    const BranchCopied back = ::GoalBranch(imported).CopyTo(S, file, true, true);
    ASSERT_TRUE(back.Stored);
    EXPECT_EQ(Branch(file, back.Id), kCopiedBranch);
    EXPECT_EQ(RORsOf(file, back.Id), RORsOf(file, G));
    // Only the way out refuses TTa. The import file no longer holds it, so the way back has
    // nothing to refuse.
    EXPECT_EQ(messages.count(), 1);
}

// A goal of another file that carries the Id of the first copy is copied.
TEST_F(GoalCopy, AMarkerOfAnotherFileSkipsNothing)
{
    const QString import = ImportFile();
    // The marker has C1's Id and type but names another file. Passing false below keeps it in
    // place during the copy, so a comparison that ignored the file would take C1 for the first
    // copy and skip it.
    ProgramState::current().FirstCopy = {import, C1, ItemTypeCode::Goal};
    const BranchCopied copy = ::GoalBranch(Loaded(C1)).CopyTo(S, file, false, true);
    EXPECT_TRUE(copy.Stored);
    EXPECT_EQ(Branch(file, copy.Id), "C1(GG E1 Q1)");
}

// --- A whole file copied into another ---

class RoutineContentsCopy : public GoalCopy {
protected:
    // Top-level items of a file: "Goals: branch branch | Events: text/type |
    // Enhancements: text/type", each in Id order.
    std::string TopLevel(const QString& inFile)
    {
        QStringList goals, events, enhancements;
        // The goal Ids are gathered first and their branches read only after the block has ended,
        // when this function's own database object and queries are gone.
        std::vector<int> ids;
        {
            db::Database db = db::Database::open(inFile);
            for (db::Query q(db, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = 0 ORDER BY Id")); q.next();)
                ids.push_back(q.toInt(0));
            // The parent type is written after the text because a top-level item may be stored
            // with 0 or 8, and the tests check which one arrives.
            for (db::Query q(db, QStringLiteral("SELECT Event, ParentType FROM Events WHERE ParentId = 0 ORDER BY Id"));
                 q.next();)
                events << q.text(0) + QLatin1Char('/') + QString::number(q.toInt(1));
            for (db::Query q(db, QStringLiteral("SELECT Enhancement, ParentType FROM Enhancements WHERE ParentId = 0 "
                                                "ORDER BY Id"));
                 q.next();)
                enhancements << q.text(0) + QLatin1Char('/') + QString::number(q.toInt(1));
        }
        for (int id : ids)
            goals << QString::fromStdString(Branch(inFile, id));
        // The three texts go in with a single arg call, so a percent sign in an item's name is not
        // taken for a placeholder. A kind without items leaves two spaces after its colon or
        // before the next bar.
        return QStringLiteral("Goals: %1 | Events: %2 | Enhancements: %3")
            .arg(goals.join(QLatin1Char(' ')), events.join(QLatin1Char(' ')), enhancements.join(QLatin1Char(' ')))
            .toStdString();
    }

    // Rows written straight into a file.
    int TopGoal(const QString& inFile, const char* title, int parent = 0)
    {
        // Active, not archived and without a date preset, so no parent rule has a reason to refuse
        // these goals and the tests can expect no message.
        return RoutineBuilder::AddGoal(inFile, {.title = QLatin1String(title), .parentId = parent,
                                                .status = ItemStatus::Active, .due = kToday,
                                                .preset = DatePreset::None, .archived = false});
    }
    int TopEvent(const QString& inFile, const char* text, short parentType, int parent = 0)
    {
        return RoutineBuilder::AddTask(inFile, {.text = QLatin1String(text), .parentId = parent,
                                                .parentType = parentType, .due = kToday, .preset = DatePreset::None,
                                                .status = ItemStatus::Active, .archived = false, .recurring = false});
    }
    int TopEnhancement(const QString& inFile, const char* text, short type, short parentType, int parent = 0)
    {
        return RoutineBuilder::AddEnhancement(inFile, type,
                                              {.text = QLatin1String(text), .parentId = parent,
                                               .parentType = parentType, .status = ItemStatus::Active,
                                               .archived = false});
    }
};

TEST_F(RoutineContentsCopy, EveryTopLevelItemArrivesOnceWithItsBranchInKindOrder)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> build;
        bool intoItself;
        std::string expected;
    };
    // An item stored with parent type 0 is expected with 8 after the copy, as T1 and the creed
    // show; T2 has 8 from the start.
    const std::vector<Case> cases = {
        {"an empty source", [](const QString&) {}, false,
         "Goals:  | Events:  | Enhancements: "},
        {"objectives only",
         [this](const QString& f) {
             TopGoal(f, "A");
             TopGoal(f, "B");
         },
         false, "Goals: A B | Events:  | Enhancements: "},
        {"3, 2 and 1 items, in order, events and creeds under the root (8)",
         [this](const QString& f) {
             TopEnhancement(f, "Creed", ItemTypeCode::Creed, 0);
             TopEvent(f, "T1", 0);
             TopGoal(f, "A");
             TopEvent(f, "T2", 8);
             TopGoal(f, "B");
             TopGoal(f, "C");
         },
         false, "Goals: A B C | Events: T1/8 T2/8 | Enhancements: Creed/8"},
        {"nested items only with their top item",
         [this](const QString& f) {
             // B, TB, TT, QB and QT all have a parent, so a copy that took every row for a
             // top-level item would list them a second time.
             const int a = TopGoal(f, "A");
             const int b = TopGoal(f, "B", a);
             TopEnhancement(f, "QB", ItemTypeCode::Question, ItemTypeCode::Goal, b);
             const int e = TopEvent(f, "TB", ItemTypeCode::Goal, b);
             TopEvent(f, "TT", ItemTypeCode::Task, e);
             const int top = TopEvent(f, "T", 8);
             // TopLevel writes an event without its children, so the expected text shows only that
             // QT did not become a top-level item.
             TopEnhancement(f, "QT", ItemTypeCode::Question, ItemTypeCode::Task, top);
         },
         false, "Goals: A(B(TB(TT) QB)) | Events: T/8 | Enhancements: "},
        {"source and target the same file",
         [this](const QString& f) {
             // Each item must appear exactly twice: the copies become top-level items of the file
             // being read and must not be copied in turn.
             const int a = TopGoal(f, "A");
             TopGoal(f, "B", a);
             TopEvent(f, "T", 8);
             TopEnhancement(f, "S", ItemTypeCode::Stimulant, 8);
         },
         true, "Goals: A(B) A(B) | Events: T/8 T/8 | Enhancements: S/8 S/8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = ImportFile("source.vti");
        c.build(source);
        const QString target = c.intoItself ? source : ImportFile("target.vti");
        // Made anew for each case so that its count starts at 0, and before the copy so that the
        // redraw reaches it.
        CountingRefresh refresh;
        modFuncs::CopyRoutineContents(source, target);
        EXPECT_EQ(TopLevel(target), c.expected);
        EXPECT_EQ(refresh.count, 1);
        EXPECT_EQ(messages.count(), 0);
        // Both names are used again by the next case, which must start from empty files. Removing
        // a target that was never made, as when a file is copied into itself, simply returns
        // false.
        QFile::remove(source);
        QFile::remove(tmp.file(QStringLiteral("target.vti")));
    }
}

// A paste leaves its first copy in the marker; copying the whole file
// afterwards still takes that copy along.
TEST_F(RoutineContentsCopy, AWholeFileCopiedAfterAnUnrelatedPasteLosesNothing)
{
    // Nothing of the routine is refused, and its top-level items hang
    // under the root as a copy puts them.
    Exec(QStringLiteral("UPDATE Events SET Status = 1 WHERE Id = ?"), {TT});
    // TopLevel prints the parent type, so an item left with another value here would differ from
    // its copy, which is stored with 8.
    Exec(QStringLiteral("UPDATE Enhancements SET ParentType = 8 WHERE ParentId = 0"));
    // The marker now names T's copy in the very file that is copied next. If it were still in
    // force, that item would be taken for the operation's own first copy and left out.
    ASSERT_TRUE(EventBranch(LoadedEvent(T)).CopyTo(C1, ItemTypeCode::Goal, file, true, true).Stored);
    const QString import = ImportFile();
    messages.clear();
    modFuncs::CopyRoutineContents(file, import);
    EXPECT_EQ(TopLevel(import), TopLevel(file));
    // The row counts cover what TopLevel does not print, such as the items below a top-level event
    // and the recurrences.
    for (const char* table : {"Goals", "Events", "Enhancements", "Resources", "Challenges", "Requirements",
                              "Recurrences"})
        EXPECT_EQ(CountIn(import, QLatin1String(table)), CountIn(file, QLatin1String(table))) << table;
    EXPECT_EQ(ProgramState::current().FirstCopy.CopyItemId, 0);
}

TEST_F(RoutineContentsCopy, AFailureStillRedrawsAndReachesTheCaller)
{
    // The target is the broken file, so the source can be read and the failure comes from the
    // other side.
    const QString garbage = tmp.file(QStringLiteral("garbage.vti"));
    {
        // The block closes the file, so its bytes are written before the copy opens it. The
        // content matters: SQLite accepts an empty file as an empty database, but not 4096 bytes
        // without its header.
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // Declared outside the throwing statement, so the count can still be read after the exception
    // has been caught.
    CountingRefresh refresh;
    EXPECT_ANY_THROW(modFuncs::CopyRoutineContents(file, garbage));
    EXPECT_EQ(refresh.count, 1);
}

} // namespace
