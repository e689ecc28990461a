#pragma once
// A routine for the graph builder's tests: copied for each test from one
// made by the program's own creation code, today pinned, the strings of
// the build, English month names, and small writers of the rows the graphs
// read (a recurrence's contribution settings, contributed occurrences and
// logins with their indicators).

#include "platform/db/Database.h"
#include "reports/cGraph.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/SuiteRoutineFixture.h"

#include <QLocale>

namespace graphtest {

inline DayNumber d(int y, int m, int day)
{
    return Days::Make(y, m, day);
}

// Wednesday, 12 March 2025.
inline const DayNumber kToday = d(2025, 3, 12);

// Keeps the last content it was given and counts the drawings.
class RecordingCanvas : public GraphCanvas {
public:
    void Draw(const GraphContent& content) override
    {
        last = content;
        ++draws;
    }
    GraphContent last;
    int draws = 0;
};

class GraphRoutine : public SuiteRoutineFixture {
protected:
    GraphRoutine()
        : SuiteRoutineFixture(kToday)
    {
    }

    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        openFresh(QStringLiteral("Plans.vtr"));
    }
    void TearDown() override
    {
        SuiteRoutineFixture::TearDown();
        QLocale::setDefault(m_locale);
    }
    static QString text(const char* key) { return cTranslator().GetContents(QString::fromLatin1(key)); }

    // A recurring task; its recurrence row only when asked for.
    void AddRecurrence(int eventId, const QString& question, short style)
    {
        RoutineBuilder::AddRecurrence(
            file, {.eventId = eventId, .tracked = true, .question = question, .contributionStyle = style});
    }
    void SetQuestion(int eventId, const QString& question)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Recurrences SET ContributionQuestion = ? WHERE EventId = ?"),
                   {question, eventId});
    }
    void AddOccurrence(int eventId, DayNumber date, double goal, double actual, bool made = true, bool deleted = false)
    {
        RoutineBuilder::AddOccurrence(file, {.eventId = eventId, .style = ItemTypeCode::Task, .orig = date,
                                             .date = date, .status = ItemStatus::Active, .deleted = deleted,
                                             .tracked = true, .made = made, .goal = goal, .actual = actual});
    }
    // A login whose five indicators are base, base + 1, ... base + 4.
    void AddLogin(DayNumber date, double base)
    {
        db::Database db = db::Database::open(file);
        db.append(QStringLiteral("LogInfo"),
                  {QStringLiteral("LoginDate"), QStringLiteral("Motivation"), QStringLiteral("Focus"),
                   QStringLiteral("Support"), QStringLiteral("Success"), QStringLiteral("Efficiency")},
                  {date, base, base + 1, base + 2, base + 3, base + 4});
    }

    // Builds the graph named by the text of the key on the canvas.
    void Build(const char* key, qint32 eventId = 0, bool make3D = false)
    {
        cGraph graph;
        graph.SetCurGraph(&canvas);
        graph.Name = text(key);
        graph.EventId = eventId;
        graph.Make3D = make3D;
        graph.Build();
    }

    RecordingCanvas canvas;

private:
    QLocale m_locale;
};

} // namespace graphtest
