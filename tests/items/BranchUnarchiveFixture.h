#pragma once
// A branch of recurring events begun ten days ago, for the branch unarchive
// tests: each event's occurrence rows are stored as the days left them, and
// a row digest tells whether a command touched them.
//
//   O   objective
//   └─ G   goal: the branch unarchived
//      ├─ A   daily appointment, a row for each of the last eleven days
//      ├─ T   daily task, its overdue occurrence of ten days ago pending
//      ├─ C   child goal, with AC (daily appointment) under it
//      └─ P   appointment, not recurring, with PA (daily appointment) and
//             PT (daily task) under it
//   Twin, TwinTask   a daily appointment and task like A and T at the top of
//          the file, the yardsticks of what a rebuild of occurrences gives.

#include "EngineFixture.h"

#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/db/Query.h"
#include "selection/cCurItem.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInMainWindow.h"
#include "routine/EventBranch.h"

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace branchunarchive {

using enginetest::dailyActive;
using enginetest::kToday;
using enginetest::pending;

class BranchUnarchive : public enginetest::EngineRoutine {
public:
    // A fresh routine holding the branch; each case of a table starts anew.
    void Build(int caseNumber)
    {
        file = tmp.file(QStringLiteral("Plans%1.vtr").arg(caseNumber));
        ASSERT_TRUE(QFile::copy(templatePath(), file));
        cRoutine::instance().FileName = file;
        // An objective over a goal over a goal.
        int parent = 0;
        for (int* goal : {&O, &G, &C}) {
            *goal = RoutineBuilder::AddGoal(file, {.text = QStringLiteral("Get fit"), .parentId = parent,
                                                   .status = ItemStatus::Active, .archived = false, .priority = 1});
            parent = *goal;
        }
        A = Recurring(G, ItemTypeCode::Goal, ItemTypeCode::Appointment);
        T = Recurring(G, ItemTypeCode::Goal, ItemTypeCode::Task);
        AC = Recurring(C, ItemTypeCode::Goal, ItemTypeCode::Appointment);
        P = AddChild(G, ItemTypeCode::Goal, ItemTypeCode::Appointment, false);
        PA = Recurring(P, ItemTypeCode::Appointment, ItemTypeCode::Appointment);
        PT = Recurring(P, ItemTypeCode::Appointment, ItemTypeCode::Task);
        Twin = Recurring(0, 0, ItemTypeCode::Appointment);
        TwinTask = Recurring(0, 0, ItemTypeCode::Task);
    }

    using Command = std::function<void()>;

    // The branch unarchive of the selected item, as the menu runs it, with
    // the main window's redraws dropped.
    void UnarchiveSelected(short curType, int id)
    {
        class NoRedraw : public StandInMainWindow {
            Override m_installed{*this};
        } redraw;
        cCurItem& item = cCurItem::instance();
        item.SetCurType(curType);
        item.SetId(id);
        item.SetFileName(file);
        item.SetFiletype(1);
        item.BranchArchive(false);
        item.Clear();
    }

    // Runs the command on a branch in which only `archived` (0: nothing)
    // and the twin were archived as the program archives them. Every other
    // event keeps each row; the archived one comes out with the rows a plain
    // unarchive of the twin gives.
    void Check(int caseNumber, int BranchUnarchive::*archived, const Command& command)
    {
        Build(caseNumber);
        const int archivedId = archived ? this->*archived : 0;
        const int twin = archivedId && LoadedEvent(archivedId).EventStyle == ItemTypeCode::Task ? TwinTask : Twin;
        if (archivedId) {
            EventBranch(LoadedEvent(archivedId)).Archive();
            EventBranch(LoadedEvent(twin)).Archive();
        }
        std::map<int, QString> before;
        for (const int id : RecurringEvents())
            before[id] = Digest(id);
        const auto archivedRows = archivedId ? Rows(archivedId) : std::vector<enginetest::Occ>{};

        command();
        if (archivedId)
            EventBranch(LoadedEvent(twin)).Unarchive();

        for (const int id : RecurringEvents()) {
            SCOPED_TRACE(id);
            if (id == archivedId || (archivedId && id == twin))
                continue;
            EXPECT_EQ(Digest(id), before[id]);
        }
        if (archivedId) {
            EXPECT_FALSE(Archived("Events", archivedId));
            EXPECT_NE(Rows(archivedId), archivedRows);
            EXPECT_EQ(Rows(archivedId), Rows(twin));
        }
        for (const int id : {A, T, AC, P, PA, PT})
            EXPECT_FALSE(Archived("Events", id)) << id;
        EXPECT_EQ(messages.count(), 0);
    }

    cGoal LoadedGoal(int id)
    {
        return LoadItem<cGoal>(file, id);
    }
    cEvent LoadedEvent(int id)
    {
        return LoadItem<cEvent>(file, id);
    }

    // Every column of the event's occurrence rows, in Id order.
    QString Digest(int eventId)
    {
        QStringList rows;
        db::Database db = db::Database::open(file);
        db::Query q(db, QStringLiteral("SELECT * FROM Occurrences WHERE EventId = ? ORDER BY Id"), {eventId});
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.columnCount(); ++i)
                fields << q.value(i).toString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

    bool Archived(const char* table, int id)
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT IsArchived FROM %1 WHERE Id = ?").arg(QLatin1String(table)), {id})
                   .toInt() != 0;
    }

    std::vector<int> RecurringEvents() const { return {A, T, AC, PA, PT, Twin, TwinTask}; }

    int O = 0, G = 0, C = 0, A = 0, T = 0, AC = 0, P = 0, PA = 0, PT = 0, Twin = 0, TwinTask = 0;

private:
    int AddChild(int parentId, short parentType, short style, bool recurring)
    {
        RoutineBuilder::EventSpec spec = RecurringEvent(style);
        spec.parentId = parentId;
        spec.parentType = parentType;
        spec.recurring = recurring;
        return RoutineBuilder::AddEvent(file, spec);
    }

    // Daily from ten days ago, never ending: an appointment holds a row of
    // each day up to today, a task its one overdue occurrence.
    int Recurring(int parentId, short parentType, short style)
    {
        const int id = AddChild(parentId, parentType, style, true);
        cRecurrence r = Daily(id, style, kToday - 10);
        StoreRowOnly(r);
        if (style == ItemTypeCode::Appointment)
            AddRows(id, dailyActive(kToday - 10, kToday));
        else
            AddRows(id, {pending(kToday - 10)}, style);
        return id;
    }
};

} // namespace branchunarchive
