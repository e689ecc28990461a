#pragma once
// The routine the tree tests build on: made by the program's creation code
// as "My Plan.vtr", then filled with goals three levels deep, tasks and
// appointments under goals, at the top and under each other, questions at
// the top, under a goal and under a task, creeds and stimulants, in every
// status and archive state. Today is pinned to 31 January 2008, the open
// routine's preferences hold their defaults and the locale is English.

#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/SuiteRoutineFixture.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QVariant>

namespace treetest {

inline DayNumber d(int y, int m, int day)
{
    return Days::Make(y, m, day);
}

inline qint32 Row(const QString& file, const QString& table, const QHash<QString, QVariant>& columns)
{
    db::Database db = db::Database::open(file);
    QStringList names;
    QVariantList values;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        values << it.value();
    }
    return qint32(db.append(table, names, values));
}

// The ids of the fixture's rows by a short name.
struct FixtureIds : QHash<QString, qint32> {
    QString key(const char* letter, const char* name) const
    {
        return QLatin1String(letter) + QString::number(value(QLatin1String(name)));
    }
};

// The fixture's goals, events and enhancements, each added to `file` as one
// row with exactly these columns; `more` adds further ones.
inline qint32 AddGoalRow(const QString& file, qint32 parent, const QVariant& title, short status, bool archived,
                         short preset, DayNumber aDate, bool expand, int priority = 1, qint32 colour = 0x00336699,
                         RoutineBuilder::Columns more = {})
{
    more.emplace_back(QStringLiteral("ExpandInGoalTree"), expand);
    RoutineBuilder::GoalSpec goal{.parentId = parent, .status = status, .due = aDate, .preset = preset,
                                  .archived = archived, .priority = priority, .colour = colour, .more = more};
    if (!title.isNull())
        goal.title = title.toString();
    return RoutineBuilder::AddGoal(file, goal);
}

inline qint32 AddEventRow(const QString& file, short style, qint32 parent, short parentType, const QString& text,
                          short status, bool archived, short preset, DayNumber aDate, bool recurring, bool expand,
                          int priority = 1, qint32 colour = 0x00112233)
{
    return RoutineBuilder::AddEvent(file, {.style = style, .text = text, .parentId = parent, .parentType = parentType,
                                           .due = aDate, .preset = preset, .status = status, .archived = archived,
                                           .recurring = recurring, .priority = priority, .colour = colour,
                                           .more = {{QStringLiteral("ExpandInGoalTree"), expand}}});
}

inline qint32 AddEnhancementRow(const QString& file, short type, qint32 parent, short parentType,
                                const QString& text, short status, bool archived, DayNumber created,
                                qint32 colour = 0x00445566)
{
    return RoutineBuilder::AddEnhancement(file, type,
                                          {.text = text, .parentId = parent, .parentType = parentType,
                                           .status = status, .archived = archived, .priority = 1, .colour = colour,
                                           .createDate = created});
}

// Fills the fixture's rows into a new routine.
inline FixtureIds FillFixture(const QString& file)
{
    FixtureIds id;
    const auto goal = [&](const char* name, auto... a) { id[QLatin1String(name)] = AddGoalRow(file, a...); };
    const auto event = [&](const char* name, auto... a) { id[QLatin1String(name)] = AddEventRow(file, a...); };
    const auto enh = [&](const char* name, auto... a) { id[QLatin1String(name)] = AddEnhancementRow(file, a...); };
    const DayNumber past = d(2008, 1, 15), future = d(2008, 3, 1);

    // Objectives: equal priorities order by title without regard to case.
    goal("health", 0, QStringLiteral("Health"), 1, false, 17, future, true);
    goal("career", 0, QStringLiteral("career"), 1, true, 0, past, false);            // active, archived
    goal("done", 0, QStringLiteral("Zeta done"), 3, true, 17, past, false, 2);        // completed, archived
    goal("nostatus", 0, QStringLiteral("No status"), 0, false, 0, past, false, 2);    // never shown
    // Three levels under "health".
    goal("marathon", id["health"], QStringLiteral("Run a marathon"), 1, false, 17, past, true);  // past due
    goal("tenk", id["marathon"], QStringLiteral("Run 10 km"), 3, false, 0, past, false);
    goal("stretch", id["tenk"], QStringLiteral("Stretch daily"), 1, false, 0, past, false);
    goal("eat", id["health"], QStringLiteral("Eat well"), 4, true, 17, future, false, 2);
    goal("untitled", id["health"], QVariant(), 1, false, 0, past, false, 3);        // Title Null
    goal("sleep", id["health"], QStringLiteral("Sleep more"), 4, false, 0, past, false, 4);

    // Under "health": a task due in the past, a recurring appointment.
    event("pasttask", 3, id["health"], 2, QStringLiteral("Book a check-up"), 1, false, 17, past, false, false);
    event("recurapp", 4, id["health"], 2, QStringLiteral("Gym class"), 1, false, 17, past, true, false, 2);
    event("tenktask", 3, id["tenk"], 2, QStringLiteral("Buy shoes"), 1, false, 0, past, false, false);
    // At the top: a completed task with a branch, an appointment, a row of
    // an unknown style.
    event("project", 3, 0, 0, QStringLiteral("Tidy the garage"), 3, false, 17, past, false, true);
    QString longText = QStringLiteral("Line one\r\nline two ");
    while (longText.size() < 300)
        longText += QStringLiteral("abcdefghij");
    event("longtask", 3, id["project"], 3, longText, 1, false, 0, past, false, false);
    event("meeting", 4, id["project"], 3, QStringLiteral("Meet the builder"), 1, true, 0, past, false, true);
    event("undermeeting", 3, id["meeting"], 4, QStringLiteral("Bring the plans"), 4, false, 0, past, false, false);
    event("dentist", 4, 0, 0, QStringLiteral("Dentist"), 1, false, 17, future, false, false, 2);
    event("oddstyle", 5, 0, 0, QStringLiteral("Of no known style"), 1, false, 0, past, false, false, 3);

    // Enhancements.
    enh("creed", 5, 0, 0, QStringLiteral("I keep my word"), 1, false, d(2008, 1, 2));
    enh("oldcreed", 5, 0, 0, QStringLiteral("Old creed"), 1, true, d(2008, 1, 3));
    enh("topq", 6, 0, 0, QStringLiteral("What matters most?"), 3, false, d(2008, 1, 4));
    enh("goalq", 6, id["health"], 2, QStringLiteral("Am I\nrested?"), 1, false, d(2008, 1, 5));
    enh("taskq", 6, id["project"], 3, QStringLiteral("Is it tidy?"), 4, false, d(2008, 1, 6));
    enh("stim", 7, 0, 0, QStringLiteral("Picture the finish line"), 1, false, d(2008, 1, 7));
    enh("oldstim", 7, 0, 0, QStringLiteral("Old stimulant"), 3, true, d(2008, 1, 8));
    return id;
}

// The open routine's preferences back to their defaults, with the terms
// in their English words.
inline void DefaultPreferences(const QString& routineFile)
{
    cRoutine& r = cRoutine::instance();
    static_cast<RoutinePreferences&>(r) = RoutinePreferences();
    r.CreedTerm = QStringLiteral("Success Creed");
    r.QuestionTerm = QStringLiteral("Success Question");
    r.StimulantTerm = QStringLiteral("Success Stimulant");
    r.FileName = routineFile;
}

class TreeRoutine : public SuiteRoutineFixture {
protected:
    TreeRoutine()
        : SuiteRoutineFixture(d(2008, 1, 31))
    {
    }

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        copyFresh(QStringLiteral("My Plan.vtr"));
        ids = FillFixture(file);
        DefaultPreferences(file);
    }
    void TearDown() override
    {
        SuiteRoutineFixture::TearDown();
        static_cast<RoutinePreferences&>(cRoutine::instance()) = RoutinePreferences();
    }

    FixtureIds ids;
};

} // namespace treetest
