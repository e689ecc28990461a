#pragma once
// Set-up shared by the task, appointment and occurrence tests: the goal
// tests' routine (made by the program's creation code, the clock pinned
// to 31 January 2008), with builders for event and occurrence rows written
// straight into the file, so what the classes read is known.

#include "GoalTestSupport.h"

#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/RoutineBuilder.h"

#include <QHash>

namespace eventtest {

using goaltest::d;

class EventRoutine : public goaltest::GoalRoutine {
protected:
    // The routine names its kinds in its own words, so a text that takes
    // the built-in word instead shows.
    static void UseOwnTerms()
    {
        cRoutine& routine = cRoutine::instance();
        routine.ObjectiveTerm = QStringLiteral("Dream");
        routine.TaskTerm = QStringLiteral("Chore");
        routine.AppointmentTerm = QStringLiteral("Meeting");
        routine.CreedTerm = QStringLiteral("Belief");
        routine.QuestionTerm = QStringLiteral("Query");
        routine.StimulantTerm = QStringLiteral("Spark");
    }

    // A row of Events with the given columns (and nothing else) set.
    int InsertEvent(const QHash<QString, QVariant>& columns)
    {
        return InsertRow(QStringLiteral("Events"), columns);
    }

    // A row of Occurrences of the event, on the pattern date orig, standing
    // on aDate, with further columns as given.
    int InsertOccurrence(int eventId, DayNumber orig, DayNumber aDate, QHash<QString, QVariant> more = {})
    {
        more.insert(QStringLiteral("EventId"), eventId);
        more.insert(QStringLiteral("OrigADate"), orig);
        more.insert(QStringLiteral("ADate"), aDate);
        return InsertRow(QStringLiteral("Occurrences"), more);
    }

    int InsertRow(const QString& table, const QHash<QString, QVariant>& columns)
    {
        RoutineBuilder::Columns row;
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.emplace_back(it.key(), it.value());
        return RoutineBuilder::AddRow(file, table, row);
    }

    void SetEventParent(int eventId, int parentId, short parentType)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET ParentId = ?, ParentType = ? WHERE Id = ?"),
                   {parentId, parentType, eventId});
    }

    // How many of the reports shown name the label.
    int Reports(const char* label) const
    {
        int n = 0;
        for (const auto& m : messages.messages)
            n += m.prompt.contains(QStringLiteral("<%1>").arg(QLatin1String(label))) ? 1 : 0;
        return n;
    }

    // The stored value of one column of one row; Null reads invalid.
    QVariant Stored(const QString& table, int id, const QString& column)
    {
        return Column(table, id, column);
    }

    cEvent LoadedEvent(int id)
    {
        return LoadItem<cEvent>(file, id);
    }

    cOccurrence LoadedOccurrence(int id)
    {
        return LoadItem<cOccurrence>(file, id);
    }
};

} // namespace eventtest
