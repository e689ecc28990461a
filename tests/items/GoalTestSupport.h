#pragma once
// Set-up shared by the goal tests: a routine made once by the program's own
// creation code and copied for each test, a strings database whose texts
// name their keys, a fixed today, and small builders for goal and event rows.

#include "items/ItemRef.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/SuiteRoutineFixture.h"

#include <QFile>

namespace goaltest {

inline DayNumber d(int y, int m, int day)
{
    return Days::Make(y, m, day);
}

// The parent rules' message keys; their texts are the keys themselves, and
// each message carries a term token to show where terms are put in.
inline const char* const kRuleKeys[] = {
    "ChildsLongestADateTooLong", "ChildsLongestADateTooLongForParent", "InvalidDateSequence",
    "InvalidParentArchive",      "InvalidParentStatus",
};

inline QString titleOf(const char* rule)
{
    return QStringLiteral("cGoal.CanThisBeMyParent_%1Title").arg(QLatin1String(rule));
}

class GoalRoutine : public SuiteRoutineFixture {
protected:
    GoalRoutine()
        : SuiteRoutineFixture(d(2008, 1, 31))
    {
    }

    static void SetUpTestSuite()
    {
        MakeTemplate(QStringLiteral("Template.vtr"), [](const QString& strings) {
            db::Database s = db::Database::open(strings);
            for (const char* rule : kRuleKeys) {
                const QString title = titleOf(rule);
                const QString msg = QStringLiteral("cGoal.CanThisBeMyParent_%1Msg").arg(QLatin1String(rule));
                s.execute(QStringLiteral("DELETE FROM Strings WHERE Key = ? OR Key = ?"), {title, msg});
                s.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES (?, ?)"), {title, title});
                s.execute(QStringLiteral("INSERT INTO Strings (Key, English) VALUES (?, ?)"),
                          {msg, msg + QStringLiteral(" [*_GOAL_*]")});
            }
        });
    }
    void SetUp() override
    {
        copyFresh(QStringLiteral("Plans.vtr"));
        cRoutine::instance().GoalTerm = QStringLiteral("Aim");
    }

    // A goal stored through AddToDatabase; preset 17 (a date by hand) when dated.
    int AddGoal(int parentId, DayNumber aDate, bool dated = true, short status = 1, bool archived = false)
    {
        return RoutineBuilder::AddGoal(file, {.title = QStringLiteral("Goal under %1").arg(parentId),
                                              .parentId = parentId, .status = status, .due = aDate,
                                              .preset = dated ? DatePreset::Custom : DatePreset::None,
                                              .archived = archived, .through = RoutineBuilder::Through::ItemClass});
    }

    cGoal Loaded(int id)
    {
        return LoadItem<cGoal>(file, id);
    }

    // A task (style 3) under a goal (parentType 2) or an event (3, 4).
    int AddEvent(int parentId, short parentType, DayNumber aDate, bool dated = true, short status = 1,
                 bool archived = false, bool recurring = false)
    {
        return RoutineBuilder::AddTask(file, {.parentId = parentId, .parentType = parentType, .due = aDate,
                                              .preset = dated ? DatePreset::Custom : DatePreset::None, .status = status,
                                              .archived = archived, .recurring = recurring});
    }

    void AddRecurrence(int eventId, DayNumber endDate, short endPreset)
    {
        RoutineBuilder::AddRecurrence(file, {.eventId = eventId, .recStyle = 1, .recSubStyle = 1, .every = 1,
                                             .endStyle = 4, .start = ProgramState::current().TodayDate, .end = endDate,
                                             .endPreset = endPreset});
    }

    QVariant Column(const QString& table, int id, const QString& column)
    {
        db::Database db = db::Database::open(file);
        db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE Id = ?").arg(table), {id});
        return rs.isEOF() ? QVariant() : rs.value(column);
    }
    DayNumber GoalDate(int id) { return Column(QStringLiteral("Goals"), id, QStringLiteral("ADate")).toInt(); }
    DayNumber EventDate(int id) { return Column(QStringLiteral("Events"), id, QStringLiteral("ADate")).toInt(); }

    int Count(const QString& table)
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
};

} // namespace goaltest
