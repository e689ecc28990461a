// The OK of the preferences dialog and of the colour settings dialog
// killed (SIGKILL) at each of their file-changing calls in turn. Afterwards
// the routine opens as the user would, without a message, and holds the
// old preferences and report ticks or all the new ones. With the disk gone
// from each of the preferences OK's syncs, where nothing can tell whether
// the routine holds it, the next OK once the disk is back finds out first
// and leaves the routine as one OK leaves it.

#include "options/OptionsFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cTranslator.h"
#include "testsupport/RoutineKillLoop.h"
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
    // The routine of every run: two objectives ticked for reports, a word
    // for every term.
    void layOutModel()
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
    }

    void expectWholeOrNothing(const char* action)
    {
        layOutModel();
        const QString path = tmp.file(QStringLiteral("Killed.vtr"));
        const auto contents = [&] {
            return RowsOf(path, QStringLiteral("Preferences")) + RowsOf(path, QStringLiteral("Goals"));
        };
        KillPoint::ExpectRoutineWholeOrNothing(kChild, {QString::fromLatin1(action), path}, file, path, kBudget,
                                               contents);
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

TEST_F(OptionsKill, WithTheDiskGoneTheNextPreferencesOkFindsOutAndStoresThemOnce)
{
    layOutModel();
    const QString perhaps = cTranslator().GetContents(QStringLiteral("UserAction.MayBeStoredTitle"));
    const QString path = tmp.file(QStringLiteral("Gone.vtr"));
    KillPoint::Runner child(kChild, {QStringLiteral("prefs-again"), path});
    KillPoint::ExpectDiskGoneThenStoredOnce(
        child, [&] { KillPoint::LayOutCopy(file, path); },
        [&] { return RowsOf(path, QStringLiteral("Preferences")) + RowsOf(path, QStringLiteral("Goals")); },
        [&](const KillPoint::Outcome& outcome) {
            EXPECT_TRUE(outcome.output.startsWith(QLatin1String("done"))) << outcome.output.toStdString();
            return outcome.output.contains(perhaps);
        });
}

} // namespace
