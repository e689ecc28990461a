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

#include "RowsAsStored.h"

#include "platform/db/Database.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/TableRows.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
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
    // The rows a run to its end leaves.
    QStringList RowsAfter(const QString& window, const char* step)
    {
        LayOut();
        KillPoint::Runner(kChild, {routine, window, QString::fromLatin1(step)}).CountCalls();
        return Rows();
    }

    static inline SuiteTemplate* s_suite = nullptr;
    static inline QString s_model;
    const QString routine = s_suite->file(QStringLiteral("Plan.vtr"));
    const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    const QString question = cTranslator().GetContents(QStringLiteral("UserAction.CannotTellTitle"));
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

        KillPoint::Runner child(kChild, {routine, name, QStringLiteral("again")});
        LayOut();
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        int foundStored = 0;
        int foundNotStored = 0;
        KillPoint::DiskGoneFromEachSync(child, calls, [&] { LayOut(); }, [&](const KillPoint::Outcome& outcome) {
            const std::string told = outcome.output.toStdString();
            ASSERT_EQ(outcome.exitCode, 0) << told;
            const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
        KillPoint::Runner child(kChild, {routine, QString::fromLatin1(c.window), QStringLiteral("unknown"),
                                         QString::fromLatin1(c.answer), QString::fromLatin1(c.second)});
        LayOut();
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        int inDoubt = 0;
        KillPoint::DiskGoneFromEachSync(child, calls, [&] { LayOut(); }, [&](const KillPoint::Outcome& outcome) {
            const std::string told = outcome.output.toStdString();
            ASSERT_EQ(outcome.exitCode, 0) << told;
            const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const QStringList rows = lines.filter(QRegularExpression(QStringLiteral("^rows ")));
            if (rows.isEmpty())
                return;  // told stored or not stored: nothing in doubt
            ++inDoubt;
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
        EXPECT_GT(inDoubt, 0);
    }
}

} // namespace
