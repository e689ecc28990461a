// The OK of the preferences dialog and of the colour settings dialog
// killed (SIGKILL) at each of their file-changing calls in turn. Afterwards
// the routine opens as the user would, without a message, and holds the
// old preferences and report ticks or all the new ones.

#include "options/OptionsFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineBuilder.h"

#include <QFile>

namespace {

const QString kChild = QStringLiteral(VANTREL_OPTIONS_KILL_CHILD);
constexpr int kBudget = 40;

// The rows of a table as text, in Id order where it has one.
QStringList RowsOf(const QString& path, const QString& table)
{
    db::Database d = db::Database::open(path, db::Access::ReadOnly);
    QStringList rows;
    for (db::Query q(d, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)); q.next();) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c)
            cells << q.text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

class OptionsKill : public optionstest::OptionsRoutine {
protected:
    void expectWholeOrNothing(const char* action)
    {
        for (const char* title : {"Health", "Career"})
            RoutineBuilder::AddRow(file, QStringLiteral("Goals"),
                                   {{QStringLiteral("Title"), QString::fromLatin1(title)},
                                    {QStringLiteral("ParentId"), 0},
                                    {QStringLiteral("PriorityId"), 3},
                                    {QStringLiteral("ShowInReports"), true}});
        // Every term has its word, as in a user's routine.
        db::Database::open(file).execute(QStringLiteral(
            "UPDATE Preferences SET ObjectiveTerm = 'Dream', GoalTerm = 'Aim', TaskTerm = 'Job', "
            "AppointmentTerm = 'Date', CreedTerm = 'Motto', QuestionTerm = 'Ask', StimulantTerm = 'Spark'"));
        const QString path = tmp.file(QStringLiteral("Killed.vtr"));
        const auto contents = [&] {
            return RowsOf(path, QStringLiteral("Preferences")) + RowsOf(path, QStringLiteral("Goals"));
        };
        const auto setUp = [&] {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral("-journal"));
            ASSERT_TRUE(QFile::copy(file, path));
        };
        setUp();
        const QStringList before = contents();
        KillPoint::Runner child(kChild, {QString::fromLatin1(action), path});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        const QStringList after = contents();
        ASSERT_NE(after, before);

        ScriptedMessagePort messages;
        int whole = 0;
        int none = 0;
        KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
            const QStringList found = contents();
            EXPECT_TRUE(found == before || found == after) << found.join(QLatin1Char('\n')).toStdString();
            (found == after ? whole : none) += 1;
            messages.clear();
            cRoutine::instance().FileName.clear();
            cRoutine::instance().OpenThisRoutine(path);
            EXPECT_EQ(cRoutine::instance().FileName, path);
            EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
            cRoutine::instance().FileName.clear();
        });
        EXPECT_GT(none, 0);
        EXPECT_GT(whole, 0);
    }
};

TEST_F(OptionsKill, PreferencesOkStoresThePagesAndTicksWholeOrNothing)
{
    expectWholeOrNothing("prefs");
}

TEST_F(OptionsKill, ColorSettingsOkStoresTheTenValuesWholeOrNothing)
{
    expectWholeOrNothing("colors");
}

} // namespace
