// Every window that adds an item (the goal, task and appointment editors,
// the occurrence editor, the creed, question and stimulant editors, the
// contribution dialog, the topic and page-title dialogs), run in a child
// with the disk gone from each sync of its first OK (the kill-point
// library). Where the window stays open, the user corrects the text once
// the disk is back and presses OK again: the routine then holds the item
// once, as corrected, exactly as if the corrected text had been stored at
// once; where the first OK was told stored, as first typed. Among the runs
// some first OKs the window was told "perhaps" of turn out stored: their
// item is written over, never added a second time.
//
// And a first OK in doubt whose routine another program then commits to
// more often than the routine keeps marks of: the next OK asks in plain
// words whether to store it now. Yes stores it once more; the default
// stores nothing, and says nothing of a file that cannot be read. In the
// calendar's task box, where each Enter is an entry of its own, another
// text is stored without the question.
//
// And a first OK in doubt and found stored whose item another program then
// changes (removes it, puts back an older copy of the routine with another
// item under its Id, adds a row to it or changes one, changes what the
// window shows of it, sets a flag no window shows): the corrected OK
// leaves the corrected item once and keeps the other program's rows and
// flags, or, where the routine can no longer tell whether the row is still
// the item, refuses plainly; no row ever hangs on an item that is not
// there. The routine closed and opened again in between leaves the window
// nothing of its earlier add to write over. The Recurrence button,
// once the routine can no longer tell of its earlier store, leaves the task
// one recurrence whatever the answer, and the task recurs exactly when it
// has one.

#include "RowsAsStored.h"

#include "platform/db/Database.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/TableRows.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kChild = QStringLiteral(VANTREL_ADD_AGAIN_CHILD);

// The rows one list holds and the other does not, "-" and "+", for a
// failure's message; empty when the lists are the same.
std::string Differences(const QStringList& now, const QStringList& expected)
{
    QStringList lines;
    for (const QString& row : expected)
        if (!now.contains(row))
            lines << QStringLiteral("- ") + row;
    for (const QString& row : now)
        if (!expected.contains(row))
            lines << QStringLiteral("+ ") + row;
    if (lines.isEmpty() && now != expected)
        lines << QStringLiteral("(the same rows in another order or number)");
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The rows hanging on an item that is not in the routine: a goal's list
// entries, an event's recurrence and occurrences.
QStringList Orphans(const QString& routine)
{
    QStringList orphans;
    db::Database d = db::Database::open(routine);
    const std::pair<const char*, const char*> hanging[] = {
        {"Resources", "GoalId IN (SELECT Id FROM Goals)"},     {"Challenges", "GoalId IN (SELECT Id FROM Goals)"},
        {"Requirements", "GoalId IN (SELECT Id FROM Goals)"},  {"Recurrences", "EventId IN (SELECT Id FROM Events)"},
        {"Occurrences", "EventId IN (SELECT Id FROM Events)"},
    };
    for (const auto& [table, held] : hanging) {
        const int count = d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOT (%2)")
                                       .arg(QLatin1String(table), QLatin1String(held)))
                              .toInt();
        if (count > 0)
            orphans << QStringLiteral("%1 %2").arg(count).arg(QLatin1String(table));
    }
    return orphans;
}

class AddAgain : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_suite = new SuiteTemplate;
        s_model = s_suite->file(QStringLiteral("Model.vtr"));
        ASSERT_TRUE(QFile::copy(s_suite->templatePath(), s_model));
        RoutineBuilder::AddTask(s_model, {.text = QStringLiteral("Water the plants")});
    }
    static void TearDownTestSuite()
    {
        delete s_suite;
        s_suite = nullptr;
    }

    void LayOut() { KillPoint::LayOutCopy(s_model, routine); }
    QStringList Rows()
    {
        return RowsAsStored(routine, [&] { return AllTableRows(routine); });
    }
    // The rows a run to its end leaves; a window's step runs once a test.
    QStringList RowsAfter(const QString& window, const char* step)
    {
        const QString run = window + QLatin1Char(' ') + QLatin1String(step);
        if (const auto known = m_rowsAfter.find(run); known != m_rowsAfter.end())
            return known->second;
        LayOut();
        KillPoint::Runner(kChild, {routine, window, QString::fromLatin1(step)}).CountCalls();
        return m_rowsAfter[run] = Rows();
    }

    // The child run on the routine with `arguments`, once to count its
    // calls and then with the disk gone from each sync of its first OK:
    // `check` gets each run's output, line by line, once the child ended
    // cleanly.
    void EachRunWithTheDiskGone(const QStringList& arguments,
                                const std::function<void(const KillPoint::Outcome&, const std::string& told,
                                                         const QStringList& lines)>& check)
    {
        KillPoint::Runner child(kChild, QStringList{routine} + arguments);
        LayOut();
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        KillPoint::DiskGoneFromEachSync(child, calls, [&] { LayOut(); }, [&](const KillPoint::Outcome& outcome) {
            const std::string told = outcome.output.toStdString();
            ASSERT_EQ(outcome.exitCode, 0) << told;
            check(outcome, told, outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        });
    }
    // The same with a first OK the routine can no longer tell of: `check`
    // gets only the runs that left it in doubt, with the child's "rows N"
    // lines, and at least one run must.
    void EachFirstOkInDoubt(const QStringList& arguments,
                            const std::function<void(const KillPoint::Outcome&, const std::string& told,
                                                     const QStringList& lines, const QStringList& rows)>& check)
    {
        int inDoubt = 0;
        EachRunWithTheDiskGone(arguments, [&](const KillPoint::Outcome& outcome, const std::string& told,
                                              const QStringList& lines) {
            const QStringList rows = lines.filter(QRegularExpression(QStringLiteral("^rows ")));
            if (rows.isEmpty())
                return;  // told stored or not stored: nothing in doubt
            ++inDoubt;
            check(outcome, told, lines, rows);
        });
        EXPECT_GT(inDoubt, 0);
    }

    // The run "between" of `window` with `change` (AddAgainChild's
    // "between"): its first OK in doubt and found stored, the disk gone
    // from the first sync after the routine's commit point; nothing where
    // no sync leaves it so. The first OK runs the same whatever the other
    // program changes after it, so the sync is searched for once a window
    // (a run from each sync in turn) and the window's other changes run
    // from it at once.
    std::optional<KillPoint::Outcome> StagedBetween(const QString& window, const QString& change)
    {
        KillPoint::Runner child(kChild, {routine, window, QStringLiteral("between"), change});
        const auto foundStored = [](const KillPoint::Outcome& outcome) {
            return outcome.output.contains(QLatin1String("found stored"));
        };
        if (const auto known = m_storedFromSync.find(window); known != m_storedFromSync.end()) {
            LayOut();
            KillPoint::Outcome outcome = child.RunDiskGoneFrom(known->second);
            if (foundStored(outcome))
                return outcome;
        }
        LayOut();
        for (const KillPoint::Call& call : child.CountCalls()) {
            if (!call.isSync())
                continue;
            LayOut();
            KillPoint::Outcome outcome = child.RunDiskGoneFrom(call.number);
            if (foundStored(outcome)) {
                m_storedFromSync[window] = call.number;
                return outcome;
            }
        }
        return std::nullopt;
    }

    // The cases "between" of the windows named, each window with every
    // change its table can take, and the changes of their own rows, of a
    // routine that can no longer tell and of one closed and opened again.
    static std::vector<std::pair<QString, QString>> BetweenCases(std::initializer_list<const char*> windows)
    {
        // What each window's table holds beside the text: a status and a
        // priority, a flag no window shows.
        const auto has = [](const std::string& window, const std::string& what) {
            const bool journal = window == "topic" || window == "page";
            const bool enhancement = window == "creed" || window == "question" || window == "stimulant";
            return what == "flag" ? !journal && !enhancement : !journal;
        };
        const std::pair<const char*, const char*> ownRows[] = {
            // The items that have rows of their own: a resource, a
            // recorded occurrence; a resource changed.
            {"goal", "added"},
            {"appointment", "added"},
            {"goal", "hanging"},
            // The routine can no longer tell whether the changed row is the item.
            {"task", "unmarked"},
            {"goal", "unmarked"},
            // The routine closed and opened again.
            {"task", "reopened"},
            {"goal", "reopened"},
        };
        std::vector<std::pair<QString, QString>> cases;
        for (const std::string window : windows) {
            for (const std::string change : {"deleted", "another", "title", "done", "priority", "flag"}) {
                if ((change == "done" || change == "priority" || change == "flag") && !has(window, change))
                    continue;
                // The Recurrence button's item is there before its first press.
                if (change == "another" && window == "recurrence")
                    continue;
                cases.emplace_back(QString::fromStdString(window), QString::fromStdString(change));
            }
            for (const auto& [own, change] : ownRows) {
                if (window == own)
                    cases.emplace_back(QString::fromStdString(window), QString::fromLatin1(change));
            }
        }
        return cases;
    }

    // Over a row another program changed between a first OK in doubt and
    // found stored and the corrected OK, for each case of the windows named.
    void OverARowAnotherProgramChanged(std::initializer_list<const char*> windows);

    static inline SuiteTemplate* s_suite = nullptr;
    static inline QString s_model;
    const QString routine = s_suite->file(QStringLiteral("Plan.vtr"));
    const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    const QString question = cTranslator().GetContents(QStringLiteral("UserAction.CannotTellTitle"));
    const QString notSaved = cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle"));

private:
    std::map<QString, QStringList> m_rowsAfter;
    std::map<QString, int> m_storedFromSync;
};

TEST_F(AddAgain, AfterPerhapsTheCorrectedOkLeavesTheItemOnceAsCorrected)
{
    for (const char* window : {"goal", "task", "appointment", "occurrence", "creed", "question", "stimulant",
                               "contribution", "topic", "page"}) {
        SCOPED_TRACE(window);
        const QString name = QString::fromLatin1(window);
        const QStringList before = (LayOut(), Rows());
        const QStringList asFirst = RowsAfter(name, "first");
        const QStringList asCorrected = RowsAfter(name, "corrected");
        ASSERT_NE(asFirst, before);
        ASSERT_NE(asCorrected, asFirst);

        int foundStored = 0;
        int foundNotStored = 0;
        const QStringList arguments{name, QStringLiteral("again")};
        EachRunWithTheDiskGone(arguments, [&](const KillPoint::Outcome& outcome, const std::string& told,
                                              const QStringList& lines) {
            ASSERT_FALSE(lines.isEmpty());
            if (lines.first() == QLatin1String("accepted")) {
                EXPECT_EQ(Differences(Rows(), asFirst), "") << told;
                return;
            }
            EXPECT_TRUE(lines.contains(QLatin1String("finally accepted"))) << told;
            EXPECT_EQ(Differences(Rows(), asCorrected), "") << told;
            foundStored += lines.contains(QLatin1String("found stored")) ? 1 : 0;
            foundNotStored += lines.contains(QLatin1String("found not stored")) ? 1 : 0;
            EXPECT_FALSE(lines.contains(QLatin1String("found unknown"))) << told;
            if (lines.contains(QLatin1String("found stored")) || lines.contains(QLatin1String("found not stored")))
                EXPECT_TRUE(outcome.output.contains(perhaps)) << told;
        });
        // The disk went after the routine kept the first OK, and before.
        EXPECT_GT(foundStored, 0);
        EXPECT_GT(foundNotStored, 0);
    }
}

// The contribution dialog left without another OK after one it was told
// "perhaps" of: the flow answers stored (so the report shows it at once and
// the user does not enter it again) exactly when the routine holds it.
TEST_F(AddAgain, AContributionLeftAfterPerhapsIsAnsweredAsTheRoutineHoldsIt)
{
    const QStringList before = (LayOut(), Rows());
    const QStringList asFirst = RowsAfter(QStringLiteral("contribution"), "first");
    int answeredStored = 0;
    int answeredNotStored = 0;
    EachRunWithTheDiskGone({QStringLiteral("contribution"), QStringLiteral("cancel")},
                           [&](const KillPoint::Outcome&, const std::string& told, const QStringList& lines) {
                               ASSERT_FALSE(lines.isEmpty());
                               if (lines.first() == QLatin1String("accepted"))
                                   return;
                               if (lines.contains(QLatin1String("answered stored"))) {
                                   ++answeredStored;
                                   EXPECT_EQ(Differences(Rows(), asFirst), "") << told;
                               } else {
                                   ++answeredNotStored;
                                   EXPECT_TRUE(lines.contains(QLatin1String("answered not stored"))) << told;
                                   EXPECT_EQ(Differences(Rows(), before), "") << told;
                               }
                           });
    // The disk went after the routine kept the OK, and before.
    EXPECT_GT(answeredStored, 0);
    EXPECT_GT(answeredNotStored, 0);
}

TEST_F(AddAgain, WhenTheRoutineCanNoLongerTellTheNextOkAsksAndStoresOnlyOnYes)
{
    struct Case {
        const char* name;
        const char* window;
        const char* answer;  // "yes", or "default"
        const char* second;  // the text of the second OK: "same" or "corrected"
        bool asked;
        int added;           // rows the second OK adds
    };
    const Case cases[] = {
        {"an editor's corrected OK, stored now", "stimulant", "yes", "corrected", true, 1},
        {"an editor's corrected OK, left", "stimulant", "default", "corrected", true, 0},
        {"the task box's same Enter, stored now", "taskbox", "yes", "same", true, 1},
        {"the task box's same Enter, left", "taskbox", "default", "same", true, 0},
        {"another Enter of the task box", "taskbox", "default", "corrected", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList arguments{QString::fromLatin1(c.window), QStringLiteral("unknown"),
                                    QString::fromLatin1(c.answer), QString::fromLatin1(c.second)};
        EachFirstOkInDoubt(arguments, [&](const KillPoint::Outcome& outcome, const std::string& told,
                                          const QStringList& lines, const QStringList& rows) {
            ASSERT_EQ(rows.size(), 2) << told;
            EXPECT_EQ(rows.at(1).mid(5).toInt() - rows.at(0).mid(5).toInt(), c.added) << told;
            EXPECT_TRUE(lines.contains(c.added ? QLatin1String("finally accepted") : QLatin1String("finally open")))
                << told;
            // "Perhaps" once, at the first OK; then the question, or nothing.
            EXPECT_EQ(outcome.output.count(perhaps), 1) << told;
            const QStringList asked = lines.filter(question + QLatin1Char('\t'));
            ASSERT_EQ(asked.size(), c.asked ? 1 : 0) << told;
            if (c.asked) {
                EXPECT_TRUE(asked.first().contains(routine)) << "it names the file: " << told;
                EXPECT_TRUE(asked.first().contains(QLatin1String("can be read again"))) << told;
                EXPECT_TRUE(asked.first().contains(QLatin1String("twice"))) << told;
            }
        });
    }
}

void AddAgain::OverARowAnotherProgramChanged(std::initializer_list<const char*> windows)
{
    const QString between = routine + QStringLiteral(".between");
    const QString changed = s_suite->file(QStringLiteral("Changed.vtr"));
    for (const auto& [window, change] : BetweenCases(windows)) {
        SCOPED_TRACE((window + QStringLiteral(", ") + change).toStdString());
        const std::optional<KillPoint::Outcome> staged = StagedBetween(window, change);
        ASSERT_TRUE(staged) << "no sync left the first OK in doubt and stored";
        const std::string told = staged->output.toStdString();
        ASSERT_EQ(staged->exitCode, 0) << told;
        const QStringList lines = staged->output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_TRUE(lines.contains(QLatin1String("open read-only"))) << told;
        ASSERT_FALSE(lines.contains(QLatin1String("the other program's change failed"))) << told;
        const QStringList now = Rows();
        EXPECT_EQ(Orphans(routine), QStringList()) << told;
        ASSERT_TRUE(QFile::remove(changed) || !QFile::exists(changed));
        ASSERT_TRUE(QFile::copy(between, changed));

        // Only where the routine can no longer tell whose the row is.
        const bool refused = change == QLatin1String("unmarked");
        const QStringList lastTold = lines.filter(QRegularExpression(QStringLiteral("^last OK told: ")));
        if (refused || !lines.contains(QLatin1String("finally accepted"))) {
            // A plain refusal: said so, and nothing of the routine changed.
            EXPECT_TRUE(refused) << told;
            EXPECT_TRUE(lines.contains(QLatin1String("finally open"))) << told;
            ASSERT_EQ(lastTold.size(), 1) << told;
            EXPECT_TRUE(lastTold.first().contains(notSaved)) << told;
            EXPECT_TRUE(lastTold.first().contains(routine)) << "it names the file: " << told;
            EXPECT_TRUE(lastTold.first().contains(QLatin1String("another program has changed it"))) << told;
            KillPoint::LayOutCopy(changed, routine);
            EXPECT_EQ(Differences(now, Rows()), "") << told;
            continue;
        }
        // Stored, and told nothing more.
        EXPECT_EQ(lastTold, QStringList()) << told;
        if (change == QLatin1String("title") || change == QLatin1String("done") || change == QLatin1String("priority")) {
            // Still the item: written over, as if the corrected text were
            // stored at once.
            EXPECT_EQ(Differences(now, RowsAfter(window, "corrected")), "") << told;
            continue;
        }
        if (change == QLatin1String("flag")) {
            // Written over, and the flag as the other program left it.
            const QString flag = window == QLatin1String("goal") ? QStringLiteral("ImportId = '77'")
                                                                 : QStringLiteral("ExportedToPalm <> 0");
            const QString table = window == QLatin1String("goal") ? QStringLiteral("Goals")
                                  : window == QLatin1String("occurrence") || window == QLatin1String("contribution")
                                      ? QStringLiteral("Occurrences")
                                      : QStringLiteral("Events");
            const auto flagged = [&] {
                db::Database d = db::Database::open(routine);
                return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, flag)).toInt();
            };
            EXPECT_EQ(flagged(), 1) << "the flag kept: " << told;
            // Otherwise as if the corrected text were stored at once.
            {
                db::Database d = db::Database::open(routine);
                const QString cleared = window == QLatin1String("goal") ? QStringLiteral("ImportId = NULL")
                                                                        : QStringLiteral("ExportedToPalm = 0");
                d.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, cleared, flag));
            }
            const QStringList unflagged = Rows();
            EXPECT_EQ(Differences(unflagged, RowsAfter(window, "corrected")), "") << told;
            continue;
        }
        if (change != QLatin1String("added") && change != QLatin1String("hanging")) {
            // As if the corrected text were stored at once into the routine
            // as the other program left it.
            KillPoint::LayOutCopy(changed, routine);
            KillPoint::Runner(kChild, {routine, window, QStringLiteral("corrected")}).CountCalls();
            EXPECT_EQ(Differences(now, Rows()), "") << told;
            continue;
        }
        // The item as corrected, once, with the other program's rows as it
        // left them.
        const QStringList asFirst = RowsAfter(window, "first");
        const QStringList asCorrected = RowsAfter(window, "corrected");
        KillPoint::LayOutCopy(changed, routine);
        QStringList theirs = Rows();
        theirs.removeIf([&](const QString& row) { return asFirst.contains(row); });
        ASSERT_FALSE(theirs.isEmpty());
        for (const QString& row : theirs)
            EXPECT_TRUE(now.contains(row)) << "kept: " << row.toStdString() << "\n" << told;
        for (const QString& row : now)
            EXPECT_TRUE(asCorrected.contains(row) || theirs.contains(row)) << "more: " << row.toStdString();
        const QLatin1String table(window == QLatin1String("goal") ? "Goals|" : "Events|");
        for (const QString& row : asCorrected) {
            if (row.startsWith(table))
                EXPECT_TRUE(now.contains(row)) << "as corrected: " << row.toStdString();
        }
    }
}

// The cases over one window or a few a test, so that each runs in a
// fraction of its time limit.
TEST_F(AddAgain, OverAGoalAnotherProgramChangedTheCorrectedOkStoresItOnceAndKeepsTheirs)
{
    OverARowAnotherProgramChanged({"goal"});
}

// The Recurrence button's changes but its removal are its task's.
TEST_F(AddAgain, OverATaskOrAppointmentAnotherProgramChangedTheCorrectedOkStoresItOnceAndKeepsTheirs)
{
    OverARowAnotherProgramChanged({"task", "appointment", "recurrence"});
}

TEST_F(AddAgain, OverAnOccurrenceAnotherProgramChangedTheCorrectedOkStoresItOnceAndKeepsTheirs)
{
    OverARowAnotherProgramChanged({"occurrence", "contribution"});
}

TEST_F(AddAgain, OverACreedQuestionOrStimulantAnotherProgramChangedTheCorrectedOkStoresItOnceAndKeepsTheirs)
{
    OverARowAnotherProgramChanged({"creed", "question", "stimulant"});
}

TEST_F(AddAgain, OverATopicOrPageAnotherProgramChangedTheCorrectedOkStoresItOnceAndKeepsTheirs)
{
    OverARowAnotherProgramChanged({"topic", "page"});
}

TEST_F(AddAgain, TheRecurrenceButtonAfterTheRoutineCanNoLongerTellLeavesTheTaskOneRecurrence)
{
    for (const char* answer : {"yes", "default"}) {
        SCOPED_TRACE(answer);
        const bool yes = answer == std::string("yes");
        const QStringList arguments{QStringLiteral("recurrence"), QStringLiteral("unknown"),
                                    QString::fromLatin1(answer), QStringLiteral("same")};
        EachFirstOkInDoubt(arguments, [&](const KillPoint::Outcome&, const std::string& told, const QStringList& lines,
                                          const QStringList& rows) {
            // Before the second press, after it, after the editor's OK.
            ASSERT_EQ(rows.size(), 3) << told;
            const int before = rows.at(0).mid(5).toInt();
            const int pressed = rows.at(1).mid(5).toInt();
            const int closed = rows.at(2).mid(5).toInt();
            EXPECT_LE(before, 1) << told;
            EXPECT_EQ(pressed, yes ? 1 : before) << told;
            EXPECT_EQ(closed, pressed) << told;
            // The task recurs exactly when it has its recurrence.
            EXPECT_TRUE(lines.contains(QStringLiteral("recurring %1").arg(closed))) << told;
            EXPECT_EQ(lines.filter(question + QLatin1Char('\t')).size(), 1) << told;
        });
    }
}

} // namespace
