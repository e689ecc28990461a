// The branch operations of a task or appointment on one routine: the status
// cascades, archiving with the recurrences, priority and colour, deletion,
// and what each walk does on a loop in the parent links and on an item that
// refuses its update.

#include "EventTestSupport.h"

#include "items/cEnhancement.h"
#include "platform/db/Query.h"
#include "routine/EventBranch.h"
#include "testsupport/TriggersRun.h"

#include <QStringList>
#include <map>

using eventtest::d;

namespace {

const DayNumber kOld = d(2007, 1, 1);   // every ArchiveDate before the test
const DayNumber kToday = d(2008, 1, 31);

// The fixture: an objective, a goal under it, a recurring task T1 under the
// goal with a question Q1 (active) and Q1n (not completed), and under T1:
// A1, a recurring appointment due today with its question QA (completed) and
// a task T2 (not completed, due in two days) below it; T1c, a recurring task
// completed yesterday with Tc2 (not completed, undated) below it; T1n,
// undated and not completed; T1u, undated and active. The routine has a
// creed and a question of its own.
class BranchWalks : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        O = AddGoal(0, d(2008, 12, 31), true, ItemStatus::Completed);
        G = AddGoal(O, d(2008, 6, 30), true, ItemStatus::NotCompleted);
        T1 = Event(G, ItemTypeCode::Goal, ItemTypeCode::Task, ItemStatus::Active, kToday + 10, true);
        A1 = Event(T1, ItemTypeCode::Task, ItemTypeCode::Appointment, ItemStatus::Active, kToday, true);
        T2 = Event(A1, ItemTypeCode::Appointment, ItemTypeCode::Task, ItemStatus::NotCompleted, kToday + 2);
        T1c = Event(T1, ItemTypeCode::Task, ItemTypeCode::Task, ItemStatus::Completed, kToday - 1, true);
        Tc2 = Event(T1c, ItemTypeCode::Task, ItemTypeCode::Task, ItemStatus::NotCompleted, 0);
        T1n = Event(T1, ItemTypeCode::Task, ItemTypeCode::Task, ItemStatus::NotCompleted, 0);
        T1u = Event(T1, ItemTypeCode::Task, ItemTypeCode::Task, ItemStatus::Active, 0);
        Q1 = Enhancement(T1, ItemTypeCode::Task, ItemTypeCode::Question, ItemStatus::Active);
        Q1n = Enhancement(T1, ItemTypeCode::Task, ItemTypeCode::Question, ItemStatus::NotCompleted);
        QA = Enhancement(A1, ItemTypeCode::Appointment, ItemTypeCode::Question, ItemStatus::Completed);
        Creed = Enhancement(0, 0, ItemTypeCode::Creed, ItemStatus::Active);
        RoutineQuestion = Enhancement(0, 0, ItemTypeCode::Question, ItemStatus::Active);
        for (int id : {T1, A1, T1c})
            AddRecurrence(id, d(2009, 12, 31), 0);
        // Yesterday's occurrence is history; today's and tomorrow's are pending.
        for (int id : {T1, A1, T1c}) {
            InsertOccurrence(id, kToday - 1, kToday - 1, {{"Status", ItemStatus::Completed}});
            InsertOccurrence(id, kToday, kToday, {{"Status", ItemStatus::Active}});
            InsertOccurrence(id, kToday + 1, kToday + 1, {{"Status", ItemStatus::Active}});
        }
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET ArchiveDate = ?"), {kOld});
    }

    int Event(int parentId, short parentType, short style, short status, DayNumber due, bool recurring = false)
    {
        return RoutineBuilder::AddEvent(file, {.style = style, .parentId = parentId, .parentType = parentType,
                                               .due = due ? due : kOld,
                                               .preset = due ? DatePreset::Custom : DatePreset::None, .status = status,
                                               .archived = false, .recurring = recurring, .priority = 5, .colour = 0,
                                               .archiveDate = kOld});
    }
    int Enhancement(int parentId, short parentType, short type, short status)
    {
        return RoutineBuilder::AddEnhancement(file, type,
                                              {.parentId = parentId, .parentType = parentType, .status = status,
                                               .archived = false, .priority = 5, .colour = 0, .archiveDate = kOld});
    }

    // Every item of the fixture by name, with the table it lives in.
    std::vector<std::pair<QString, std::pair<QString, int>>> Items() const
    {
        const QString ev = QStringLiteral("Events"), en = QStringLiteral("Enhancements"),
                      go = QStringLiteral("Goals");
        return {{"T1", {ev, T1}},   {"Q1", {en, Q1}},   {"Q1n", {en, Q1n}},  {"A1", {ev, A1}},
                {"QA", {en, QA}},   {"T2", {ev, T2}},   {"T1c", {ev, T1c}},  {"Tc2", {ev, Tc2}},
                {"T1n", {ev, T1n}}, {"T1u", {ev, T1u}}, {"G", {go, G}},      {"O", {go, O}},
                {"Creed", {en, Creed}}, {"RoutineQuestion", {en, RoutineQuestion}}};
    }
    // One column of every item, as "name=value" in the order of Items.
    std::string Values(const char* column) { return ValueList(column).join(QLatin1Char(' ')).toStdString(); }
    QStringList ValueList(const char* column)
    {
        QStringList out;
        for (const auto& [name, where] : Items())
            out << name + QLatin1Char('=') + Stored(where.first, where.second, QLatin1String(column)).toString();
        return out;
    }
    // The names of the items whose ArchiveDate is no longer the old one.
    std::string Stamped()
    {
        QStringList out;
        for (const auto& [name, where] : Items())
            if (Stored(where.first, where.second, QStringLiteral("ArchiveDate")).toInt() != kOld)
                out << name;
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // A status list in the order of Items.
    static std::string Statuses(std::initializer_list<int> statuses)
    {
        QStringList out;
        const char* names[] = {"T1", "Q1", "Q1n", "A1", "QA", "T2", "T1c", "Tc2", "T1n", "T1u",
                               "G",  "O",  "Creed", "RoutineQuestion"};
        int i = 0;
        for (int s : statuses)
            out << QStringLiteral("%1=%2").arg(QLatin1String(names[i++])).arg(s);
        return out.join(QLatin1Char(' ')).toStdString();
    }

    cEvent Loaded(int id) { return LoadedEvent(id); }
    int Occurrences(int eventId, const QString& where = QStringLiteral("1 = 1"))
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences WHERE EventId = ? AND %1").arg(where),
                         {eventId})
            .toInt();
    }
    static QString Today(const char* condition) { return QString::fromLatin1(condition).arg(kToday); }
    // A new copy of the routine, for the next row of a table.
    void Fresh()
    {
        QFile::remove(file);
        SetUp();
    }
    void Exec(const QString& sql, const QVariantList& values = {})
    {
        db::Database db = db::Database::open(file);
        db.execute(sql, values);
    }

    int O = 0, G = 0, T1 = 0, A1 = 0, T2 = 0, T1c = 0, Tc2 = 0, T1n = 0, T1u = 0;
    int Q1 = 0, Q1n = 0, QA = 0, Creed = 0, RoutineQuestion = 0;
};

TEST_F(BranchWalks, StatusCascades)
{
    enum { A = 1, C = 3, N = 4 };
    struct Case {
        const char* name;
        std::function<void(cEvent&)> run;
        std::string statuses;
        std::string stamped;  // the items whose ArchiveDate became today
    };
    const Case cases[] = {
        {"mark completed: the first level's active items and everything deeper",
         [](cEvent& e) { EventBranch(e).MarkAsCompleted(); },
         Statuses({C, C, N, C, C, C, C, C, N, C, N, C, A, A}), "T1"},
        {"mark not completed", [](cEvent& e) { EventBranch(e).MarkAsNotCompleted(); },
         Statuses({N, N, N, N, N, N, C, N, N, N, N, C, A, A}), "T1"},
        {"branch status 1", [](cEvent& e) { EventBranch(e).BranchStatus(1); },
         Statuses({A, A, A, A, A, A, A, A, A, A, N, C, A, A}), ""},
        {"branch status 3", [](cEvent& e) { EventBranch(e).BranchStatus(3); },
         Statuses({A, C, C, C, C, C, C, C, C, C, N, C, A, A}), ""},
        {"branch status 4", [](cEvent& e) { EventBranch(e).BranchStatus(4); },
         Statuses({A, N, N, N, N, N, N, N, N, N, N, C, A, A}), ""},
        {"update descendants spreads the status held, not the one saved",
         [](cEvent& e) {
             e.Status = ItemStatus::NotCompleted;
             EventBranch(e).UpdateDescendants();
         },
         Statuses({A, N, N, N, N, N, N, N, N, N, N, C, A, A}), ""},
        {"upcoming 1: dated from today on, whatever their status; never undated ones",
         [](cEvent& e) { EventBranch(e).BranchUpcomingStatus(1); },
         Statuses({A, A, A, A, A, A, C, N, N, A, N, C, A, A}), ""},
        {"upcoming 3: dated from today on and undated active ones; nothing below a past one",
         [](cEvent& e) { EventBranch(e).BranchUpcomingStatus(3); },
         Statuses({A, C, C, C, C, C, C, N, N, C, N, C, A, A}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        cEvent t1 = Loaded(T1);
        c.run(t1);
        EXPECT_EQ(Values("Status"), c.statuses);
        EXPECT_EQ(Stamped(), c.stamped);
        // Only status changes: recurrences keep their occurrences.
        EXPECT_EQ(Occurrences(A1), 3);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(BranchWalks, ActivateMakesEveryAncestorActiveAndLeavesTheirArchiveFlags)
{
    Exec(QStringLiteral("UPDATE Events SET Status = 3, IsArchived = -1 WHERE Id = ?"), {T1});
    Exec(QStringLiteral("UPDATE Events SET Status = 4 WHERE Id = ?"), {A1});
    Exec(QStringLiteral("UPDATE Goals SET IsArchived = -1 WHERE Id = ?"), {G});
    cEvent t2 = Loaded(T2);
    EventBranch(t2).Activate();
    EXPECT_EQ(Values("Status"), Statuses({1, 1, 4, 1, 3, 1, 3, 4, 4, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Values("IsArchived"),
              "T1=-1 Q1=0 Q1n=0 A1=0 QA=0 T2=0 T1c=0 Tc2=0 T1n=0 T1u=0 G=-1 O=0 Creed=0 RoutineQuestion=0");
    EXPECT_EQ(Stamped(), "");

    // At the top of the file only the event changes.
    const int top = Event(0, 0, ItemTypeCode::Task, ItemStatus::Completed, 0);
    cEvent e = Loaded(top);
    EventBranch(e).Activate();
    EXPECT_EQ(Stored(QStringLiteral("Events"), top, QStringLiteral("Status")).toInt(), 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(BranchWalks, ArchiveAndUnarchive)
{
    // T1c was archived last week: it is archived again today.
    Exec(QStringLiteral("UPDATE Events SET IsArchived = -1, ArchiveDate = ? WHERE Id = ?"), {kToday - 7, T1c});
    cEvent t1 = Loaded(T1);
    EventBranch(t1).Archive();
    EXPECT_EQ(Values("IsArchived"),
              "T1=-1 Q1=-1 Q1n=-1 A1=-1 QA=-1 T2=-1 T1c=-1 Tc2=-1 T1n=-1 T1u=-1 G=0 O=0 Creed=0 RoutineQuestion=0");
    // Supporting events are stamped again; questions keep their dates.
    EXPECT_EQ(Stamped(), "T1 A1 T2 T1c Tc2 T1n T1u");
    EXPECT_EQ(Stored(QStringLiteral("Events"), T1c, QStringLiteral("ArchiveDate")).toInt(), kToday);
    // Every recurrence archived whatever its status: only yesterday's history stays.
    for (int id : {T1, A1, T1c}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Occurrences(id), 1);
        EXPECT_EQ(Occurrences(id, QStringLiteral("Status = 3")), 1);
    }

    // Unarchive: the event and its archived ancestors; the branch keeps its flags.
    Exec(QStringLiteral("UPDATE Goals SET IsArchived = -1 WHERE Id = ?"), {G});
    Exec(QStringLiteral("UPDATE Goals SET IsArchived = -1, Status = 3 WHERE Id = ?"), {O});
    t1 = Loaded(T1);
    EventBranch(t1).Unarchive();
    EXPECT_EQ(Values("IsArchived"),
              "T1=0 Q1=-1 Q1n=-1 A1=-1 QA=-1 T2=-1 T1c=-1 Tc2=-1 T1n=-1 T1u=-1 G=0 O=0 Creed=0 RoutineQuestion=0");
    EXPECT_EQ(Stored(QStringLiteral("Events"), T1, QStringLiteral("ArchiveDate")).toInt(), kToday);
    EXPECT_EQ(Occurrences(T1), 2);
    EXPECT_EQ(Occurrences(T1, Today("ADate = %1")), 1) << "the active recurring task has its next occurrence back";

    // The branch comes out with BranchArchive(false): only the active
    // recurring event's occurrences are rebuilt.
    EventBranch(t1).BranchArchive(false);
    EXPECT_EQ(Values("IsArchived"),
              "T1=0 Q1=0 Q1n=0 A1=0 QA=0 T2=0 T1c=0 Tc2=0 T1n=0 T1u=0 G=0 O=0 Creed=0 RoutineQuestion=0");
    EXPECT_EQ(Occurrences(A1, Today("ADate = %1")), 1);
    EXPECT_EQ(Occurrences(T1c), 1) << "a completed recurring task is not rebuilt";
    EXPECT_EQ(Stamped(), "T1 A1 T2 T1c Tc2 T1n T1u");
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(BranchWalks, PriorityAndColourReachEveryDepth)
{
    struct Case {
        const char* name;
        const char* column;
        std::function<void(cEvent&)> run;
    };
    const Case cases[] = {
        {"priority", "PriorityId", [](cEvent& e) { EventBranch(e).BranchPriority(9); }},
        {"colour", "ItemColor", [](cEvent& e) { EventBranch(e).BranchColor(9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Exec(QStringLiteral("UPDATE Events SET IsArchived = -1 WHERE Id = ?"), {T2});
        cEvent t1 = Loaded(T1);
        c.run(t1);
        QStringList changed;
        for (const QString& v : ValueList(c.column))
            if (v.endsWith(QStringLiteral("=9")))
                changed << v.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(changed.join(QLatin1Char(' ')).toStdString(), "Q1 Q1n A1 QA T2 T1c Tc2 T1n T1u");
        EXPECT_NE(Stored(QStringLiteral("Events"), T1, QLatin1String(c.column)).toInt(), 9);
    }
}

TEST_F(BranchWalks, DeletionRunsBottomUpAndKeepsExportLinks)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    InsertRow(QStringLiteral("ExportLinks"),
              {{"ExportType", 1}, {"ExportKey", "k"}, {"VantrelId", QStringLiteral("R%1").arg(T1)}, {"ADate", kToday}});
    // The order in which rows go, logged by the file itself.
    Exec(QStringLiteral("CREATE TABLE Gone (Seq INTEGER PRIMARY KEY, What TEXT)"));
    Exec(QStringLiteral("CREATE TRIGGER GoneEvent AFTER DELETE ON Events BEGIN "
                        "INSERT INTO Gone (What) VALUES ('e' || OLD.Id); END"));
    Exec(QStringLiteral("CREATE TRIGGER GoneItem AFTER DELETE ON Enhancements BEGIN "
                        "INSERT INTO Gone (What) VALUES ('q' || OLD.Id); END"));
    Exec(QStringLiteral("CREATE TRIGGER GoneRecurrence AFTER DELETE ON Recurrences BEGIN "
                        "INSERT INTO Gone (What) VALUES ('r' || OLD.EventId); END"));

    cEvent t1 = Loaded(T1);
    messages.script({MsgAnswer::No});
    EXPECT_FALSE(EventBranch(t1).Delete());
    EXPECT_EQ(Count(QStringLiteral("Gone")), 0);
    EXPECT_EQ(Count(QStringLiteral("Events")), 7);
    EXPECT_EQ(messages.last().title, QStringLiteral("Confirm Delete"));
    EXPECT_TRUE(messages.last().question);

    messages.script({MsgAnswer::Yes});
    EXPECT_TRUE(EventBranch(t1).Delete());
    QStringList gone;
    {
        db::Database db = db::Database::open(file);
        db::Query q(db, QStringLiteral("SELECT What FROM Gone ORDER BY Seq"));
        while (q.next())
            gone << q.text(0);
    }
    const auto e = [](int id) { return QStringLiteral("e%1").arg(id); };
    const auto q = [](int id) { return QStringLiteral("q%1").arg(id); };
    const auto r = [](int id) { return QStringLiteral("r%1").arg(id); };
    EXPECT_EQ(gone.join(QLatin1Char(' ')).toStdString(),
              (QStringList{e(T2), q(QA), r(A1), e(A1), e(Tc2), r(T1c), e(T1c), e(T1n), e(T1u), q(Q1), q(Q1n), r(T1),
                           e(T1)})
                  .join(QLatin1Char(' '))
                  .toStdString());
    EXPECT_EQ(Count(QStringLiteral("Occurrences")), 0);
    EXPECT_EQ(Count(QStringLiteral("Recurrences")), 0);
    EXPECT_EQ(Count(QStringLiteral("ExportLinks")), 1);
    EXPECT_EQ(Count(QStringLiteral("Goals")), 2);
    EXPECT_EQ(Count(QStringLiteral("Enhancements")), 2) << "the routine's creed and question stay";
    EXPECT_EQ(feedback.beeps, 0);

    // The row has gone since the object was loaded: one beep, nothing removed.
    const int lone = Event(G, ItemTypeCode::Goal, ItemTypeCode::Task, ItemStatus::Active, 0, true);
    const int below = Event(lone, ItemTypeCode::Task, ItemTypeCode::Task, ItemStatus::Active, 0);
    AddRecurrence(lone, d(2009, 12, 31), 0);
    cEvent stale = Loaded(lone);
    Exec(QStringLiteral("DELETE FROM Events WHERE Id = ?"), {lone});
    EXPECT_FALSE(EventBranch(stale).RemoveMe());
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_TRUE(Stored(QStringLiteral("Events"), below, QStringLiteral("Id")).isValid());
    EXPECT_EQ(Count(QStringLiteral("Recurrences")), 1);
    EXPECT_EQ(Reports("cEvent - RemoveMe"), 0);
}

TEST_F(BranchWalks, ALoopInTheParentLinksEndsEveryWalkWithOneReport)
{
    // T1 -> A1 -> T2 -> T1.
    Exec(QStringLiteral("UPDATE Events SET ParentId = ?, ParentType = 3 WHERE Id = ?"), {T2, T1});
    struct Case {
        const char* label;
        std::function<void(cEvent&)> run;
    };
    const Case cases[] = {
        {"cEvent - BranchStatus", [](cEvent& e) { EventBranch(e).MarkAsCompleted(); }},
        {"cEvent - BranchStatus", [](cEvent& e) { EventBranch(e).BranchStatus(4); }},
        {"cEvent - UpdateDescendants", [](cEvent& e) { EventBranch(e).UpdateDescendants(); }},
        {"cEvent - BranchUpcomingStatus", [](cEvent& e) { EventBranch(e).BranchUpcomingStatus(3); }},
        {"cEvent - BranchMakeParentsActive", [](cEvent& e) { EventBranch(e).Activate(); }},
        {"cEvent - BranchArchive", [](cEvent& e) { EventBranch(e).Archive(); }},
        {"cEvent - BranchArchive", [](cEvent& e) { EventBranch(e).BranchArchive(false); }},
        {"cEvent - BranchUnarchiveParents", [](cEvent& e) { EventBranch(e).Unarchive(); }},
        {"cEvent - BranchPriority", [](cEvent& e) { EventBranch(e).BranchPriority(2); }},
        {"cEvent - BranchColor", [](cEvent& e) { EventBranch(e).BranchColor(2); }},
        {"cEvent - RemoveMe", [](cEvent& e) { EventBranch(e).RemoveMe(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        cEvent t1 = Loaded(T1);
        c.run(t1);
        EXPECT_EQ(Reports(c.label), 1);
        EXPECT_EQ(messages.count(), 1);
    }
    EXPECT_EQ(Count(QStringLiteral("Events")), 0) << "the removal took the whole loop";
}

TEST_F(BranchWalks, ARefusedUpdateIsReportedOnceAndTheWalkGoesOn)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    Exec(QStringLiteral("CREATE TRIGGER RefuseA1 BEFORE UPDATE ON Events WHEN OLD.Id = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(A1));
    cEvent t1 = Loaded(T1);
    EventBranch(t1).BranchStatus(3);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(Reports("cEvent - Update"), 1);
    EXPECT_EQ(Values("Status"), Statuses({1, 3, 3, 1, 3, 3, 3, 3, 3, 3, 4, 3, 1, 1}));
}

TEST_F(BranchWalks, ALevelThatCannotBeReadFollowsEachWalksFailureRule)
{
    Exec(QStringLiteral("ALTER TABLE Enhancements RENAME TO Kept"));
    cEvent t1 = Loaded(T1);

    // Reported under the walk's label; nothing below is reached.
    EventBranch(t1).BranchStatus(3);
    EXPECT_EQ(Reports("cEvent - BranchStatus"), 1);
    EXPECT_EQ(Stored(QStringLiteral("Events"), A1, QStringLiteral("Status")).toInt(), 1);

    // Tried once more without a message, then passed to the caller.
    messages.clear();
    EXPECT_ANY_THROW(EventBranch(t1).BranchUpcomingStatus(3));
    EXPECT_EQ(messages.count(), 0);

    // A removal whose branch cannot be read keeps the event, its branch and
    // its recurrence.
    EXPECT_FALSE(EventBranch(t1).RemoveMe());
    EXPECT_EQ(Reports("cEvent - RemoveMe"), 1);
    EXPECT_EQ(Count(QStringLiteral("Events")), 7);
    EXPECT_EQ(Count(QStringLiteral("Recurrences")), 3);
}

} // namespace
