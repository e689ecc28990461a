// Copying tasks and appointments: under the event itself and under one of its
// descendants (the branch copied once), with and without support, into an
// import file, dates pulled in to the new parent's limit, refusals, the
// first-copy marker across files, and retyping the links below an event.

#include "EventTestSupport.h"
#include "engine/Occurrences.h"

#include "items/cRecurrence.h"
#include "platform/db/Query.h"
#include "services/ProgramState.h"
#include "testsupport/RoutineBuilder.h"
#include "routine/EventBranch.h"
#include "items/ItemHierarchy.h"
#include "testsupport/TriggersRun.h"

using eventtest::d;

namespace {

// Three of these are due dates: 31 March for E, 30 April for C1 and 31 December for C2a. The 30th
// of June is used as a goal's limit; lying between them, it pulls in C2a but leaves E alone.
const DayNumber Mar31 = d(2008, 3, 31);
const DayNumber Apr30 = d(2008, 4, 30);
const DayNumber Jun30 = d(2008, 6, 30);
const DayNumber Dec31 = d(2008, 12, 31);

// E (task, 31 Mar) > C1 (task, 30 Apr), C2 (appointment, undated) > C2a
// (task, 31 Dec); a question Q under E.
class EventCopy : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        // Parents come first because each child needs its parent's Id. The order also fixes the
        // rising Ids by which Tree lists the events.
        E = AddEvent(file, 3, 0, 0, Mar31, QStringLiteral("E"));
        C1 = AddEvent(file, 3, E, 3, Apr30, QStringLiteral("C1"));
        // The last argument gives C2 the preset for no date, so the 31 March passed with it does
        // not make it a dated event.
        C2 = AddEvent(file, 4, E, 3, Mar31, QStringLiteral("C2"), false);
        C2a = AddEvent(file, 3, C2, 4, Dec31, QStringLiteral("C2a"));
        Q = InsertRow(QStringLiteral("Enhancements"), {{QStringLiteral("EnhancementType"), 6},
                                                       {QStringLiteral("Enhancement"), QStringLiteral("Q")},
                                                       {QStringLiteral("ParentId"), E},
                                                       {QStringLiteral("ParentType"), 3}});
    }

    // The creation date is fixed at 1 January 2007, well before the tests' today, so a copy that
    // took over its source's creation date would be noticed.
    int AddEvent(const QString& inFile, short style, int parentId, short parentType, DayNumber aDate,
                 const QString& text, bool dated = true, short status = ItemStatus::Active)
    {
        return RoutineBuilder::AddEvent(inFile, {.style = style, .text = text, .parentId = parentId,
                                                 .parentType = parentType, .due = aDate,
                                                 .preset = dated ? DatePreset::Custom : DatePreset::None,
                                                 .status = status, .archived = false, .recurring = false,
                                                 .createDate = d(2007, 1, 1)});
    }

    // The copy of an import file: the routine's tables without Occurrences.
    QString ImportFile()
    {
        const QString path = tmp.file(QStringLiteral("Shared.vti"));
        // The file is made on the first call only. Later calls in the same test return it with
        // whatever has been copied into it since.
        if (!QFile::exists(path)) {
            EXPECT_TRUE(QFile::copy(file, path));
            db::Database db = db::Database::open(path);
            db.execute(QStringLiteral("DELETE FROM Events"));
            db.execute(QStringLiteral("DELETE FROM Enhancements"));
            db.execute(QStringLiteral("DROP TABLE Occurrences"));
        }
        return path;
    }

    // The events of a file as "text under parent-text (type)" in Id order,
    // the top written as "top".
    QStringList Tree(const QString& inFile)
    {
        db::Database db = db::Database::open(inFile);
        QStringList rows;
        // A parent is looked up among the events only for types 3 and 4, because a goal may have
        // the same number as an event. The left join keeps events without such a parent, and they
        // appear as "top". Parents are shown by text, so two events both named E look alike here.
        for (db::Query q(db, QStringLiteral("SELECT e.Event, p.Event, e.ParentType FROM Events e LEFT JOIN Events p "
                                            "ON p.Id = e.ParentId AND e.ParentType IN (3, 4) ORDER BY e.Id"));
             q.next();)
            rows << QStringLiteral("%1 under %2 (%3)")
                        .arg(q.value(0).toString(), q.value(1).isNull() ? QStringLiteral("top") : q.value(1).toString())
                        .arg(q.toInt(2));
        return rows;
    }

    int Count(const QString& inFile, const QString& table)
    {
        db::Database db = db::Database::open(inFile);
        // The table name is put into the text because a placeholder can stand for a value but not
        // for a name.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    int Int(const QString& table, int id, const char* column)
    {
        return Stored(table, id, QLatin1String(column)).toInt();
    }

    int E = 0, C1 = 0, C2 = 0, C2a = 0, Q = 0;
    ProgramStateGuard state;
};

// The state before a copy. New events get higher Ids, so the tests expect these four lines
// unchanged, followed by the lines of the copies.
const QStringList kSource = {QStringLiteral("E under top (0)"), QStringLiteral("C1 under E (3)"),
                             QStringLiteral("C2 under E (3)"), QStringLiteral("C2a under C2 (4)")};

// Once the new E hangs under the old one, it is itself a child of the event being copied. The
// marker on the first copy lets the walk down the branch pass over it; otherwise the copy would be
// copied into itself.
TEST_F(EventCopy, UnderTheEventItselfTheBranchIsCopiedOnce)
{
    // The fourth argument says that this is a first copy, which resets the marker and then sets
    // it. The fifth asks for the supporting items to be copied as well.
    const BranchCopied copy = EventBranch(LoadedEvent(E)).CopyTo(E, 3, file, true, true);
    ASSERT_TRUE(copy.Stored);
    EXPECT_EQ(Tree(file), kSource + QStringList({QStringLiteral("E under E (3)"), QStringLiteral("C1 under E (3)"),
                                                 QStringLiteral("C2 under E (3)"), QStringLiteral("C2a under C2 (4)")}));
    // The texts in Tree cannot tell the old E from the new one. C1's copy is the next event
    // inserted, so its Id is one higher and its parent can be checked by number.
    EXPECT_EQ(Int(QStringLiteral("Events"), copy.Id + 1, "ParentId"), copy.Id) << "C1's copy hangs under the copy";
    const FirstCopyMarker& marker = ProgramState::current().FirstCopy;
    EXPECT_EQ(marker.CopyItemId, copy.Id);
    EXPECT_EQ(marker.CopyItemType, 3);
    EXPECT_EQ(marker.FileName, file);
    // The question under E is copied under the copy.
    db::Database db = db::Database::open(file);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Enhancements WHERE ParentId = ? AND ParentType = 3 "
                                       "AND Enhancement = 'Q'"),
                        {copy.Id})
                  .toInt(),
              1);
}

// Here the new E lands two levels down, below C2. When the walk reaches C2 it meets the new E
// beside C2a, and only C2a may be copied.
TEST_F(EventCopy, UnderADescendantTheCopyHoldsNoCopyOfItself)
{
    const BranchCopied copy = EventBranch(LoadedEvent(E)).CopyTo(C2, 4, file, true, true);
    ASSERT_TRUE(copy.Stored);
    EXPECT_EQ(Tree(file), kSource + QStringList({QStringLiteral("E under C2 (4)"), QStringLiteral("C1 under E (3)"),
                                                 QStringLiteral("C2 under E (3)"), QStringLiteral("C2a under C2 (4)")}));
    // The copy was pulled in to C2's limit: C2 is undated, E above it is
    // due 31 March, and so is the copy already.
    EXPECT_EQ(EventDate(copy.Id), Mar31);
}

TEST_F(EventCopy, WithoutSupportOnlyTheEventIsCopied)
{
    // Parent 0 with type 8 places the copy at the root of the routine.
    const BranchCopied copy = EventBranch(LoadedEvent(E)).CopyTo(0, 8, file, true, false);
    ASSERT_TRUE(copy.Stored);
    EXPECT_EQ(Tree(file), kSource + QStringList({QStringLiteral("E under top (8)")}));
    // The one that remains is Q under the source, so questions count as support and stay behind
    // too.
    EXPECT_EQ(Count(file, QStringLiteral("Enhancements")), 1);
    // The copy is dated 31 January 2008 and not 1 January 2007, the day AddEvent gave to its
    // source.
    EXPECT_EQ(Stored(QStringLiteral("Events"), copy.Id, QStringLiteral("CreateDate")).toInt(), d(2008, 1, 31));
}

TEST_F(EventCopy, DatesArePulledInToTheNewParentsLimit)
{
    const int goal = AddGoal(0, Jun30);
    // E is due before the goal's limit; its undated C2 reaches 31 December.
    const BranchCopied c2 = EventBranch(LoadedEvent(C2)).CopyTo(goal, 2, file, true, true);
    ASSERT_TRUE(c2.Stored);
    // C2's copy has no date to pull in, so the limit has to reach its child. C2a's copy, one Id
    // further on, goes from 31 December to 30 June.
    EXPECT_EQ(EventDate(c2.Id + 1), Jun30) << "the branch of an undated copy";
    EXPECT_EQ(EventBranch(LoadedEvent(c2.Id)).ChildsLongestAdate(), Jun30);
    // The C2a loaded here is the source, still due on 31 December, because the copy before it
    // changed only its own rows.
    const BranchCopied c2a = EventBranch(LoadedEvent(C2a)).CopyTo(goal, 2, file, true, true);
    EXPECT_EQ(EventDate(c2a.Id), Jun30) << "a dated copy past the limit";
    const BranchCopied e = EventBranch(LoadedEvent(E)).CopyTo(goal, 2, file, true, false);
    EXPECT_EQ(EventDate(e.Id), Mar31) << "a copy within the limit keeps its date";
    // The limit works in one direction: the copies are shortened, and the goal is not extended to
    // suit them.
    EXPECT_EQ(GoalDate(goal), Jun30);
}

TEST_F(EventCopy, ARefusedCopyAnswersFalseAndStoresNothing)
{
    // 31 December is late enough for the whole branch, so the refusal comes from the goal being
    // completed and not from a date.
    const int doneGoal = AddGoal(0, Dec31, true, ItemStatus::Completed);
    const int before = Count(file, QStringLiteral("Events"));
    // A leftover from an earlier copy. It has to be cleared even though this copy is refused.
    ProgramState::current().FirstCopy = {file, 4242, 3};
    const BranchCopied copy = EventBranch(LoadedEvent(E)).CopyTo(doneGoal, 2, file, true, true);
    EXPECT_FALSE(copy.Stored);
    EXPECT_EQ(Count(file, QStringLiteral("Events")), before);
    EXPECT_EQ(Count(file, QStringLiteral("Enhancements")), 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(ProgramState::current().FirstCopy.CopyItemId, 0) << "a first copy starts with an empty marker";
}

TEST_F(EventCopy, ACopyThatGetsNoIdStopsWithAReport)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    {
        db::Database db = db::Database::open(file);
        // RAISE(IGNORE) drops the insert without an error, so the add looks successful and yet
        // gives no new Id. CopyTo has to notice this by itself, or the children would be hung
        // under a wrong parent.
        db.execute(QStringLiteral("CREATE TRIGGER NoNewEvents BEFORE INSERT ON Events BEGIN SELECT RAISE(IGNORE); END"));
    }
    const int before = Count(file, QStringLiteral("Events"));
    const BranchCopied copy = EventBranch(LoadedEvent(E)).CopyTo(E, 3, file, true, true);
    EXPECT_FALSE(copy.Stored);
    EXPECT_EQ(Count(file, QStringLiteral("Events")), before);
    EXPECT_EQ(Count(file, QStringLiteral("Enhancements")), 1) << "nothing went under the source's Id";
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cEvent - CopyTo")));
    EXPECT_EQ(Tree(file), kSource);
}

TEST_F(EventCopy, IntoAnImportFileTheRecurrenceComesWithoutOccurrences)
{
    {
        db::Database db = db::Database::open(file);
        // The flag -1 means yes. The text is deliberately wrong, so a description merely carried
        // over from the source can be told from one made for the copy.
        db.execute(QStringLiteral("UPDATE Events SET IsRecurrence = -1, RecurrenceString = 'stale' WHERE Id = ?"),
                   {E});
    }
    cRecurrence r;
    r.SetDefaults();
    r.FileName = file;
    r.EventId = E;
    r.EventStyle = 3;
    r.Pattern.RecStyle = 1;
    r.Pattern.RecSubStyle = 1;
    r.Pattern.Every = 1;
    r.Pattern.SDate = d(2008, 1, 20);
    r.SDatePreset = 17;
    r.Pattern.ADateStyle = 4;
    r.Pattern.ADatePreset = 17;
    r.Pattern.ADate = Mar31;
    r.AddToDatabase(Occurrences::Initialize);
    // Makes sure that the source has occurrences at all; without them, their absence from the copy
    // would prove nothing.
    ASSERT_GT(Count(file, QStringLiteral("Occurrences")), 0);

    // The import file has no Occurrences table, so a statement writing to it would fail in SQLite.
    // The message count of zero at the end shows that the copy ran without a report.
    const QString import = ImportFile();
    const BranchCopied copy = EventBranch(LoadedEvent(E)).CopyTo(0, 8, import, true, true);
    ASSERT_TRUE(copy.Stored);
    EXPECT_EQ(Tree(import), (QStringList{QStringLiteral("E under top (8)"), QStringLiteral("C1 under E (3)"),
                                         QStringLiteral("C2 under E (3)"), QStringLiteral("C2a under C2 (4)")}));
    db::Database db = db::Database::open(import);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Recurrences WHERE EventId = ?"), {copy.Id}).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Enhancements WHERE ParentId = ?"), {copy.Id}).toInt(), 1);
    // The copy carries the description of its own recurrence.
    const QString description = db.scalar(QStringLiteral("SELECT RecurrenceString FROM Events WHERE Id = ?"), {copy.Id}).toString();
    EXPECT_NE(description, QStringLiteral("stale"));
    EXPECT_FALSE(description.isEmpty());
    EXPECT_EQ(Tree(file).size(), kSource.size()) << "the source file gains nothing";
    EXPECT_EQ(ProgramState::current().FirstCopy.FileName, import);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EventCopy, AMarkerOfAnotherFileSkipsNothing)
{
    // A paste into the routine leaves the marker on its first copy.
    const BranchCopied pasted = EventBranch(LoadedEvent(C1)).CopyTo(0, 8, file, true, false);
    ASSERT_TRUE(pasted.Stored);
    // An import file whose event carries that same Id.
    const QString import = ImportFile();
    {
        db::Database db = db::Database::open(import);
        // The imported event has the marker's Id and its style 3, so only the file name tells the
        // two apart. Matching by Id and type alone would skip the event.
        db.execute(QStringLiteral("INSERT INTO Events (Id, EventStyle, ParentId, ParentType, ADate, ADatePreset, "
                                  "Status, Event, IsRecurrence, IsArchived) VALUES (?, 3, 0, 0, ?, 17, 1, 'Imported', 0, 0)"),
                   {pasted.Id, Mar31});
    }
    cEvent imported;
    imported.SetDefaults();
    imported.FileName = import;
    imported.Id = pasted.Id;
    imported.Load();
    // The copy of all top-level items of a file goes on without a first copy.
    const BranchCopied copy = EventBranch(imported).CopyTo(0, 8, file, false, true);
    EXPECT_TRUE(copy.Stored);
    EXPECT_EQ(Tree(file).last(), QStringLiteral("Imported under top (8)"));
}

TEST_F(EventCopy, RetypingTouchesDirectChildrenOfTheOldTypeOnly)
{
    // Has E's number as its parent but type 2. A link must match in both Id and type before it is
    // changed.
    const int goalChild = AddEvent(file, 3, E, 2, Mar31, QStringLiteral("under a goal with E's number"));
    // Its parent is C1, a task as well, so it would change too if the method went on below the
    // direct children.
    const int c1a = AddEvent(file, 3, C1, 3, Mar31, QStringLiteral("C1a"));
    cEvent e = LoadedEvent(E);
    e.ChangeParentTypeOfSupportingEvents(3, 4);
    EXPECT_EQ(Int(QStringLiteral("Events"), C1, "ParentType"), 4);
    EXPECT_EQ(Int(QStringLiteral("Events"), C2, "ParentType"), 4);
    EXPECT_EQ(Int(QStringLiteral("Events"), c1a, "ParentType"), 3) << "one level only";
    EXPECT_EQ(Int(QStringLiteral("Events"), goalChild, "ParentType"), 2);
    // Q matches in both parent number and type 3, so its unchanged type shows that only the Events
    // table is touched.
    EXPECT_EQ(Int(QStringLiteral("Enhancements"), Q, "ParentType"), 3) << "questions keep theirs";
}

} // namespace

// A daily appointment from 21 February to 11 June, ending on its date or
// after its count, with the editor's default preset of today, copied on
// 10 March: the copy is dated by its recurrence, not by the copy day, so a
// task due in May still fits under it.
TEST_F(EventCopy, ARecurringCopyTakesItsRecurrencesDates)
{
    const DayNumber Feb21 = d(2008, 2, 21);
    const DayNumber May15 = d(2008, 5, 15);
    const DayNumber Jun11 = d(2008, 6, 11);
    struct Case { const char* name; short endRule; };
    const Case cases[] = {{"ending on a date", 3}, {"ending after a count", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState::current().TodayDate = Feb21;
        const int source = AddEvent(file, 4, 0, 0, Jun11, QStringLiteral("Swim"));
        {
            db::Database db = db::Database::open(file);
            // The end date is stored with the preset for today. If the copy worked that preset out
            // anew on 10 March, it would end that day and the task due in May would no longer fit.
            db.execute(QStringLiteral("UPDATE Events SET IsRecurrence = -1, ADatePreset = 1, SDate = ?, "
                                      "SDatePreset = 17 WHERE Id = ?"),
                       {Feb21, source});
        }
        cRecurrence r;
        r.SetDefaults();
        r.FileName = file;
        r.EventId = source;
        r.EventStyle = 4;
        r.Pattern.RecStyle = 1;
        r.Pattern.RecSubStyle = 1;
        r.Pattern.Every = 1;
        r.CreateDate = Feb21;
        r.Pattern.SDate = Feb21;
        r.SDatePreset = 17;
        r.Pattern.ADateStyle = c.endRule;
        r.Pattern.ADatePreset = 1;
        r.Pattern.ADate = Jun11;
        // Counting both ends, daily from 21 February to 11 June 2008 gives 9 + 31 + 30 + 31 + 11 =
        // 112 days. Both end rules therefore reach the same last day, and one set of checks serves
        // both cases.
        r.Pattern.NumOccurrences = 112;
        r.STime = 37;
        r.Duration = 30;
        r.AddToDatabase(Occurrences::Initialize);

        // Moved on only after the source is complete, so a date of 10 March in the copy could come
        // only from copying.
        ProgramState::current().TodayDate = d(2008, 3, 10);
        const BranchCopied copied = EventBranch(LoadedEvent(source)).CopyTo(0, 8, file, true, false);
        ASSERT_TRUE(copied.Stored);
        cRecurrence stored;
        stored.SetDefaults();
        stored.FileName = file;
        stored.EventId = copied.Id;
        stored.EventStyle = 4;
        stored.LoadFromEventId();
        // The copy was made without support, so a key above 0 shows that the recurrence belongs to
        // the event itself and comes along anyway.
        ASSERT_GT(stored.Id, 0);
        EXPECT_EQ(stored.Pattern.ADate, Jun11);
        cEvent copy = LoadedEvent(copied.Id);
        EXPECT_EQ(copy.ADate, stored.Pattern.ADate);
        EXPECT_EQ(copy.SDate, stored.Pattern.SDate);
        EXPECT_EQ(copy.SDate, Feb21);
        // This is the limit set for whatever is placed under the copy, and it must be the last day
        // of the recurrence.
        EXPECT_EQ(ItemHierarchy::GetMaximumADate(copy), Jun11);

        // A task due in May is placed under the copy without being pulled in.
        const int task = AddEvent(file, 3, 0, 0, May15, QStringLiteral("Buy goggles"));
        cEvent t = LoadedEvent(task);
        // Being accepted is not enough, since a placement may also pull a date in. The check after
        // this one makes sure that the task still has 15 May, which lies before the limit of 11
        // June.
        EXPECT_EQ(EventBranch(t).CanThisBeMyParent(copied.Id, 4, file, false), ParentCheckResult::Accepted);
        EXPECT_EQ(t.ADate, May15);
    }
    EXPECT_EQ(messages.count(), 0);
}
