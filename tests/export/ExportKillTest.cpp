// The export links' writes killed (SIGKILL) at each of their file-changing
// calls in turn: adding a link, and deleting a key's three links. After
// every kill the routine opens as the user would, without a message, and
// holds the write whole or not at all.

#include "ExportFixture.h"

#include "testsupport/KillPoint.h"
#include "testsupport/RoutineKillLoop.h"

namespace {

const QString kChild = QStringLiteral(VANTREL_EXPORT_KILL_CHILD);
constexpr int kBudget = 40;

class ExportKill : public exporttest::ExportRoutine {
protected:
    // Runs the write under kills at each of its calls; the links afterwards
    // are those before or those after, and the routine opens.
    void expectWholeOrNothing(const QString& action)
    {
        const QString path = tmp.file(QStringLiteral("Killed.vtr"));
        const auto links = [&] {
            const QString kept = file;
            file = path;
            const QStringList found =
                rowsOf(QStringLiteral("SELECT Id, VantrelId, ADate, ExportType FROM ExportLinks ORDER BY Id"));
            file = kept;
            return found;
        };
        KillPoint::ExpectRoutineWholeOrNothing(kChild, {action, path}, file, path, kBudget, links);
    }
};

TEST_F(ExportKill, AddingALink)
{
    expectWholeOrNothing(QStringLiteral("add"));
}

TEST_F(ExportKill, DeletingAKeysThreeLinks)
{
    const QString insert =
        QStringLiteral("INSERT INTO ExportLinks (VantrelId, ADate, ExportType, ExportKey) VALUES (?, ?, ?, '')");
    exec(insert, {QStringLiteral("R5"), 45000, 1});
    exec(insert, {QStringLiteral("R6"), 45000, 1});
    exec(insert, {QStringLiteral("R5"), 45001, 2});
    exec(insert, {QStringLiteral("R5"), 45003, 3});
    expectWholeOrNothing(QStringLiteral("deletekey"));
}

// Three rows of a day exported to the handheld, killed at each call: both
// files open with whole rows, and no row is marked without its exchange
// row (a kill between the two files leaves one exported and not yet
// marked).
TEST_F(ExportKill, ExportingThreeRowsToTheHandheld)
{
    for (const auto& [style, text] : {std::pair{4, "Dentist"}, std::pair{3, "Call Ann"}, std::pair{4, "Gym"}})
        exec(QStringLiteral("INSERT INTO Events (EventStyle, Event, ADate, ADatePreset, SDatePreset, Status, STime, "
                            "Duration, PriorityId, IsArchived, IsRecurrence, ExportedToPalm, ExportedToOutlook, "
                            "ExportedToAct, ArchiveDate, CreateDate, SDate, ParentId, ParentType, ItemColor) "
                            "VALUES (?, ?, 45000, 17, 0, 1, 37, 30, 5, 0, 0, 0, 0, 0, 45000, 45000, 45000, 0, 0, 0)"),
             {style, QString::fromLatin1(text)});
    cRoutine::instance().FileName.clear();
    const QString path = tmp.file(QStringLiteral("Killed.vtr"));
    const QString exchange = tmp.file(QStringLiteral("Killed.vtp"));
    const auto setUp = [&] {
        // A killed child leaves its hold on the routine behind.
        for (const QString& f : {path, path + QStringLiteral("-journal"), path + QStringLiteral(".lock"), exchange,
                                 exchange + QStringLiteral("-journal")})
            QFile::remove(f);
        ASSERT_TRUE(QFile::copy(file, path));
    };
    // Marked rows of the routine, and texts in the exchange database.
    const auto state = [&](QStringList& marked, QStringList& sent) {
        const QString kept = file;
        file = path;
        marked = rowsOf(QStringLiteral("SELECT Event FROM Events WHERE ExportedToPalm <> 0 ORDER BY Event"));
        file = kept;
        sent.clear();
        if (!QFileInfo::exists(exchange))
            return;
        db::Database d = db::Database::open(exchange);
        for (const char* table : {"tblDateBook", "tblToDo"}) {
            if (!d.hasTable(QString::fromLatin1(table)))
                continue;
            db::Query q(d, QStringLiteral("SELECT Description, RecordAdded FROM %1").arg(QLatin1String(table)));
            while (q.next())
                sent << q.text(0);
        }
        sent.sort();
    };
    setUp();
    KillPoint::Runner child(kChild, {QStringLiteral("handheld"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    QStringList marked;
    QStringList sent;
    state(marked, sent);
    ASSERT_EQ(marked.size(), 3);
    ASSERT_EQ(sent, marked);

    // Kills fell before any row was marked and after some were.
    int none = 0;
    int some = 0;
    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        state(marked, sent);
        for (const QString& text : marked)
            EXPECT_TRUE(sent.contains(text)) << text.toStdString() << " marked without its row";
        (marked.isEmpty() ? none : some) += 1;
        messages.clear();
        cRoutine::instance().OpenThisRoutine(path);
        EXPECT_EQ(cRoutine::instance().FileName, path);
        EXPECT_EQ(messages.count(), 0);
        cRoutine::instance().FileName.clear();
    });
    EXPECT_GT(none, 0);
    EXPECT_GT(some, 0);
}

// The store after a successful export to Outlook, killed at each call: the
// event's flag and the predicted occurrence's link are there or not, and
// the routine opens.
TEST_F(ExportKill, StoringOutlooksMarks)
{
    exec(QStringLiteral("INSERT INTO Events (EventStyle, Event, ADate, ADatePreset, SDatePreset, Status, STime, "
                        "Duration, PriorityId, IsArchived, IsRecurrence, ExportedToPalm, ExportedToOutlook, "
                        "ExportedToAct, ArchiveDate, CreateDate, SDate, ParentId, ParentType, ItemColor) "
                        "VALUES (4, 'Dentist', 45000, 17, 0, 1, 37, 30, 5, 0, 0, 0, 0, 0, 45000, 45000, 45000, 0, 0, 0)"));
    cRoutine::instance().FileName.clear();
    const QString path = tmp.file(QStringLiteral("Killed.vtr"));
    const auto setUp = [&] {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        QFile::remove(path + QStringLiteral(".lock"));
        ASSERT_TRUE(QFile::copy(file, path));
    };
    const auto marks = [&] {
        const QString kept = file;
        file = path;
        const QStringList found =
            rowsOf(QStringLiteral("SELECT Event, ExportedToOutlook FROM Events")) +
            rowsOf(QStringLiteral("SELECT VantrelId, ADate, ExportType, ExportKey FROM ExportLinks"));
        file = kept;
        return found;
    };
    setUp();
    KillPoint::Runner child(kChild, {QStringLiteral("outlook"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = marks();
    ASSERT_EQ(after, (QStringList{QStringLiteral("Dentist|-1"), QStringLiteral("R1|45001|2|")}));
    const QStringList flagOnly{QStringLiteral("Dentist|-1")};
    const QStringList none{QStringLiteral("Dentist|0")};
    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        const QStringList found = marks();
        EXPECT_TRUE(found == none || found == flagOnly || found == after) << found.join(QLatin1Char('\n')).toStdString();
        messages.clear();
        cRoutine::instance().OpenThisRoutine(path);
        EXPECT_EQ(cRoutine::instance().FileName, path);
        cRoutine::instance().FileName.clear();
    });
}

} // namespace
