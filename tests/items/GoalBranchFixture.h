#pragma once
// A routine holding a branch of two goal levels for the goal branch tests.
//
//   O   objective, active
//   ├─ G      goal, active: the goal acted on
//   │  ├─ QG   question, active            QGc question, completed
//   │  ├─ T    recurring task, active, with QT (question, active) and
//   │  │       TT (task, completed) under it, TTa (task, active) under TT
//   │  ├─ Tn   task, not completed
//   │  ├─ C1   child goal, active, with Q1 (question, not completed),
//   │  │       E1 (recurring appointment, completed) and GG (goal, not
//   │  │       completed) under it
//   │  └─ C1c  child goal, completed
//   ├─ S   goal beside G, active, with its question QS
//   └─ QO  question of the objective
//   Creed, Stim and RQ (a question) of the routine itself.
//
// G and C1 have resources, challenges and requirements whose texts hold
// both kinds of quotes. T and E1 each have yesterday's occurrence
// (completed) and today's and tomorrow's (active). Every ArchiveDate is a
// day of last year, every priority 5 and every colour 0.

#include "EventTestSupport.h"

#include "items/cEnhancement.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <string>
#include <utility>
#include <vector>

namespace goalbranch {

using eventtest::d;

inline const DayNumber kOld = d(2007, 1, 1);
inline const DayNumber kToday = d(2008, 1, 31);
inline const QString kQuoted = QStringLiteral("Bob's \"best\" pen");

class GoalBranch : public eventtest::EventRoutine {
protected:
    void SetUp() override
    {
        EventRoutine::SetUp();
        Build();
    }

    void Build()
    {
        using namespace ItemStatus;
        O = Goal(0, Active);
        G = Goal(O, Active);
        S = Goal(O, Active);
        C1 = Goal(G, Active);
        C1c = Goal(G, Completed);
        GG = Goal(C1, NotCompleted);
        QG = Question(G, ItemTypeCode::Goal, Active);
        QGc = Question(G, ItemTypeCode::Goal, Completed);
        T = Event(G, ItemTypeCode::Goal, ItemTypeCode::Task, Active, true);
        QT = Question(T, ItemTypeCode::Task, Active);
        TT = Event(T, ItemTypeCode::Task, ItemTypeCode::Task, Completed);
        TTa = Event(TT, ItemTypeCode::Task, ItemTypeCode::Task, Active);
        Tn = Event(G, ItemTypeCode::Goal, ItemTypeCode::Task, NotCompleted);
        Q1 = Question(C1, ItemTypeCode::Goal, NotCompleted);
        E1 = Event(C1, ItemTypeCode::Goal, ItemTypeCode::Appointment, Completed, true);
        QS = Question(S, ItemTypeCode::Goal, Active);
        QO = Question(O, ItemTypeCode::Goal, Active);
        Creed = Enhancement(0, 0, ItemTypeCode::Creed, Active);
        Stim = Enhancement(0, 0, ItemTypeCode::Stimulant, Active);
        RQ = Enhancement(0, 0, ItemTypeCode::Question, Active);
        for (int id : {T, E1}) {
            AddRecurrence(id, d(2009, 12, 31), 0);
            InsertOccurrence(id, kToday - 1, kToday - 1, {{"Status", ItemStatus::Completed}});
            InsertOccurrence(id, kToday, kToday, {{"Status", ItemStatus::Active}});
            InsertOccurrence(id, kToday + 1, kToday + 1, {{"Status", ItemStatus::Active}});
        }
        for (int goal : {G, C1})
            for (const char* table : {"Resources", "Challenges", "Requirements"})
                for (const QString& text : {kQuoted + QStringLiteral(" %1").arg(goal), QStringLiteral("plain")})
                    InsertRow(QLatin1String(table), {{"GoalId", goal}, {"Contents", text}});
    }

    int Goal(int parentId, short status)
    {
        return RoutineBuilder::AddGoal(file, {.title = QStringLiteral("Goal under %1").arg(parentId),
                                              .parentId = parentId, .status = status, .due = kOld,
                                              .preset = DatePreset::None, .archived = false, .priority = 5,
                                              .colour = 0, .showInCalendar = true, .showInReports = true,
                                              .createDate = kOld, .archiveDate = kOld});
    }
    int Event(int parentId, short parentType, short style, short status, bool recurring = false)
    {
        return RoutineBuilder::AddEvent(file, {.style = style, .parentId = parentId, .parentType = parentType,
                                               .due = kOld, .preset = DatePreset::None, .status = status,
                                               .archived = false, .recurring = recurring, .priority = 5, .colour = 0,
                                               .createDate = kOld, .archiveDate = kOld});
    }
    int Question(int parentId, short parentType, short status)
    {
        return Enhancement(parentId, parentType, ItemTypeCode::Question, status);
    }
    int Enhancement(int parentId, short parentType, short type, short status)
    {
        return RoutineBuilder::AddEnhancement(file, type,
                                              {.text = QStringLiteral("item %1").arg(type), .parentId = parentId,
                                               .parentType = parentType, .status = status, .archived = false,
                                               .priority = 5, .colour = 0, .createDate = kOld, .archiveDate = kOld});
    }

    // Every item by name, with its table, in the order of the tree above.
    std::vector<std::pair<const char*, std::pair<QString, int>>> Items() const
    {
        const QString ev = QStringLiteral("Events"), en = QStringLiteral("Enhancements"), go = QStringLiteral("Goals");
        return {{"G", {go, G}},   {"QG", {en, QG}},       {"QGc", {en, QGc}},   {"T", {ev, T}},   {"QT", {en, QT}},
                {"TT", {ev, TT}}, {"TTa", {ev, TTa}},     {"Tn", {ev, Tn}},     {"C1", {go, C1}}, {"Q1", {en, Q1}},
                {"E1", {ev, E1}}, {"GG", {go, GG}},       {"C1c", {go, C1c}},   {"O", {go, O}},   {"S", {go, S}},
                {"QS", {en, QS}}, {"QO", {en, QO}},       {"Creed", {en, Creed}}, {"Stim", {en, Stim}},
                {"RQ", {en, RQ}}};
    }
    // One column of every item, as "name=value" in the order of Items.
    std::string Values(const char* column)
    {
        QStringList out;
        for (const auto& [name, where] : Items())
            out << QLatin1String(name) + QLatin1Char('=')
                       + Stored(where.first, where.second, QLatin1String(column)).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // The same list built from one value per item, in the order of Items.
    std::string Expected(std::initializer_list<int> values) const
    {
        QStringList out;
        int i = 0;
        const auto items = Items();
        for (int v : values)
            out << QStringLiteral("%1=%2").arg(QLatin1String(items[i++].first)).arg(v);
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // The names of the items whose ArchiveDate is no longer the old one.
    std::string Stamped()
    {
        QStringList out;
        for (const auto& [name, where] : Items())
            if (Stored(where.first, where.second, QStringLiteral("ArchiveDate")).toInt() != kOld)
                out << QLatin1String(name);
        return out.join(QLatin1Char(' ')).toStdString();
    }
    int Occurrences(int eventId, const QString& where = QStringLiteral("1 = 1"))
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences WHERE EventId = ? AND %1").arg(where),
                         {eventId})
            .toInt();
    }
    void Exec(const QString& sql, const QVariantList& values = {})
    {
        db::Database db = db::Database::open(file);
        db.execute(sql, values);
    }
    // A new copy of the routine, for the next row of a table.
    void Fresh()
    {
        QFile::remove(file);
        SetUp();
        messages.clear();
    }

    // Every item of the fixture carries its own name as its text.
    void NameItems()
    {
        for (const auto& [name, where] : Items()) {
            const QString column = where.first == QLatin1String("Goals")    ? QStringLiteral("Title")
                                   : where.first == QLatin1String("Events") ? QStringLiteral("Event")
                                                                             : QStringLiteral("Enhancement");
            Exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Id = ?").arg(where.first, column),
                 {QLatin1String(name), where.second});
        }
    }

    // "table:text" of every row of the goal in file, in table and Id order.
    QStringList RORsOf(const QString& inFile, int goalId)
    {
        QStringList out;
        db::Database db = db::Database::open(inFile);
        for (const char* table : {"Resources", "Challenges", "Requirements"}) {
            db::Query q(db, QStringLiteral("SELECT Contents FROM %1 WHERE GoalId = ? ORDER BY Id").arg(QLatin1String(table)),
                        {goalId});
            while (q.next())
                out << QLatin1String(table) + QLatin1Char(':') + q.text(0);
        }
        return out;
    }

    // A goal's branch as "name(child child ...)": child goals, then events,
    // then questions, each in Id order; an event's events and questions.
    std::string Branch(const QString& inFile, int goalId)
    {
        db::Database db = db::Database::open(inFile);
        return BranchOf(db, QStringLiteral("Goals"), goalId, 0).toStdString();
    }

    QString BranchOf(db::Database& db, const QString& table, int id, int depth)
    {
        const QString column = table == QLatin1String("Goals")    ? QStringLiteral("Title")
                               : table == QLatin1String("Events") ? QStringLiteral("Event")
                                                                   : QStringLiteral("Enhancement");
        QString out = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Id = ?").arg(column, table), {id}).toString();
        if (table == QLatin1String("Enhancements") || depth > 12)
            return out;
        QStringList children;
        const bool goal = table == QLatin1String("Goals");
        const QString link = goal ? QStringLiteral("ParentType = 2") : QStringLiteral("ParentType IN (3, 4)");
        const auto add = [&](const QString& childTable, const QString& sql) {
            std::vector<int> ids;
            for (db::Query q(db, sql, {id}); q.next();)
                ids.push_back(q.toInt(0));
            for (int child : ids)
                children << BranchOf(db, childTable, child, depth + 1);
        };
        if (goal)
            add(QStringLiteral("Goals"), QStringLiteral("SELECT Id FROM Goals WHERE ParentId = ? ORDER BY Id"));
        add(QStringLiteral("Events"), QStringLiteral("SELECT Id FROM Events WHERE ParentId = ? AND %1 ORDER BY Id").arg(link));
        add(QStringLiteral("Enhancements"),
            QStringLiteral("SELECT Id FROM Enhancements WHERE ParentId = ? AND %1 ORDER BY Id").arg(link));
        if (!children.isEmpty())
            out += QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
        return out;
    }

    int CountIn(const QString& inFile, const QString& table)
    {
        db::Database db = db::Database::open(inFile);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    int NewestGoal(const QString& inFile)
    {
        db::Database db = db::Database::open(inFile);
        return db.scalar(QStringLiteral("SELECT MAX(Id) FROM Goals")).toInt();
    }

    // An import file: the routine's tables, empty, without Occurrences.
    QString ImportFile(const char* name = "Shared.vti")
    {
        const QString path = tmp.file(QLatin1String(name));
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(file, path));
        db::Database db = db::Database::open(path);
        for (const char* table : {"Goals", "Events", "Enhancements", "Recurrences", "Resources", "Challenges",
                                  "Requirements"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db.execute(QStringLiteral("DROP TABLE Occurrences"));
        return path;
    }


    int O = 0, G = 0, S = 0, C1 = 0, C1c = 0, GG = 0, T = 0, TT = 0, TTa = 0, Tn = 0, E1 = 0;
    int QG = 0, QGc = 0, QT = 0, Q1 = 0, QS = 0, QO = 0, Creed = 0, Stim = 0, RQ = 0;
};

} // namespace goalbranch
