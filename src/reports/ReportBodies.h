#pragma once
// The bodies of the reports window's grid reports: which items a report
// lists, in which order and at which indent, each written through the item
// sections (ReportSections) below the rows already on the document. What a
// section shows is the sections' business; a body only picks the items and
// writes the report's own title rows.
//
// Every body reads the policy's file once per table it lists from and
// gathers what it lists before it writes anything, so a report never reads
// a table once per row; the sections then load each listed item for its
// rows, through the body's own opening of the file, which it holds until
// it returns. Text sort keys compare without regard to case, and rows that tie on
// every key come in Id order.
//
// Failures: the objective report and the objective support report pass
// theirs to the caller (the window's build, which reports it and keeps the
// rows written). The support walks, the time line, the notices, the
// insufficient support and the achievements report theirs under their own
// labels and return with the rows written so far.
//
// The creed, question, stimulant, performance and login-history bodies
// pass their failures to the caller; a session test of the login history
// that fails is reported under its own label and shows the open mark.
//
// A body writes at once, or, while the bodies write through a window's
// steps (WriteThrough), puts its work into them: a read, then a step for
// each item's section (and the support tree below it), with the failures
// trapped as above.

#include "items/EventWalks.h"
#include "reports/ReportComposer.h"
#include "reports/ReportSections.h"
#include "reports/ReportSteps.h"

#include <QHash>
#include <QString>
#include <array>
#include <vector>

class cTranslator;
class cDRManager;

class ReportBodies {
public:
    // All three outlive the bodies.
    ReportBodies(ReportComposer& composer, ReportSections& sections, const SectionPolicy& policy);
    virtual ~ReportBodies() = default;

    // Starts the next report: its sections' translator and what they read
    // ahead (ReportSections::BeginReport).
    void BeginReport();
    // While set, each body adds its steps to `steps` (which outlive the
    // bodies' use of them) instead of writing; none writes at once again.
    void WriteThrough(ReportSteps* steps) { m_steps = steps; }
    // The report's translator.
    cTranslator& Words();

    // The objective report: every objective by PriorityId and Title that
    // the objective filter lets through, whatever its ShowInReports.
    virtual void AddObjectives();
    // The objective support report: the objectives (with bFilterObjs only
    // those shown in reports) that the support filter lets through, each
    // followed by its support tree.
    virtual void AddObjectiveSupport(bool bFilterObjs);
    // The support tree below one goal or objective, and below one task or
    // appointment, from theIndent on (never above 20): depth first, child
    // goals, then tasks and appointments (when the routine shows them in
    // reports), then questions, each level in its own order. An item the
    // support filter leaves out hides its whole tree; no item is written
    // twice, so damaged parent links cannot make the walk loop.
    void AddGoalSupportItems(qint32 theId, qint16 theIndent);
    void AddEventSupportItems(qint32 theId, qint16 theIndent);

    // The active objectives and goals in seven bands by how far their
    // accomplish-by date lies from today (past due, 1, 3, 5, 10, 15 years,
    // later or none); a band without goals writes nothing.
    virtual void AddGoalTimeLine();
    // The active goals due today or later whose notice period has begun.
    virtual void AddGoalNotices();
    // The active objectives, then the active goals, with fewer active
    // supporting goals or tasks and appointments than they ask for.
    virtual void AddInsufficientSupport();
    // The completed objectives and goals whose ArchiveDate lies in the
    // report time frame (ReportSDate to ReportEDate).
    virtual void AddGoalAchievements();

    // The daily-review session the window runs, which today's lists are
    // for; none lists nothing due.
    void SetSession(const cDRManager* session) { m_session = session; }

    // Every creed, question or stimulant of the routine by PriorityId,
    // archived, completed and hung under goals alike, at indent 0.
    virtual void AddCreeds();
    virtual void AddQuestions();
    virtual void AddStimulants();
    // The unarchived ones (questions only when active) due in the session
    // today, at indent 1: reviewed in the session, and on a weekly item's
    // day of the week or a monthly item's day of the month ("05") or, on
    // the month's last day, its last-day entry.
    virtual void AddTodaysCreeds();
    virtual void AddTodaysQuestions();
    virtual void AddTodaysStimulants();

    // The routine's statistics recomputed: logins, daily-review sessions,
    // support, success and efficiency, each a block ending in its
    // indicator. Thirty rows with the title.
    virtual void AddPerformanceReport();

    // A table of the logins in the report time frame (ReportSDate to
    // ReportEDate) in date order, numbered from 1, with a done or open mark
    // for each of the AM, PM and weekend sessions of the day.
    virtual void AddLoginHistory();
    // The table's heading row, and one login row.
    void AddLoginTableHeader();
    void AddThisLogin(qint32 theNum, DayNumber theDate, bool theAM, bool thePM, bool theWeekend);

    // Whether a creed, question or stimulant is due in today's review of
    // a session: the row's review switches, schedule type (2 weekly, 3
    // monthly), days of the week (Sunday first) and monthly schedule.
    struct ReviewSchedule {
        bool AMReview = false;
        bool PMReview = false;
        bool WeekendReview = false;
        qint16 ScheduleType = 0;
        std::array<bool, 7> Days{};
        QString Schedule;
    };
    static bool IsDueInReview(const ReviewSchedule& item, qint32 theSession, DayNumber theToday,
                              const QString& lastDayText);

    // The filters as the reports apply them to a row's Status and
    // IsArchived under the routine's show preferences.
    static bool PassesObjectiveFilter(const RoutinePreferences& p, qint16 status, bool archived);
    static bool PassesSupportFilter(const RoutinePreferences& p, qint16 status, bool archived);

    // The deepest indent a support walk writes at.
    static constexpr qint16 MaxIndent = 20;

private:
    // One row below an item, as the support walk lists it: its id and
    // whether the support filter lets it through.
    struct Below {
        qint32 Id = 0;
        bool Listed = false;
    };
    // What hangs under each goal and each event, every list in its
    // report order; read once per walk.
    struct SupportTree {
        QHash<qint32, std::vector<Below>> GoalsUnderGoal;
        QHash<qint32, std::vector<Below>> EventsUnderGoal;
        QHash<qint32, std::vector<Below>> EventsUnderEvent;
        QHash<qint32, std::vector<Below>> QuestionsUnderGoal;
        QHash<qint32, std::vector<Below>> QuestionsUnderEvent;
        // The goals and events written so far.
        EventWalks::Trail Written{nullptr};
    };
    void ReadSupportTree(SupportTree& tree) const;
    // A body's work: added to the steps written through, else run at once;
    // a trace label traps its failures as the body's own.
    void Write(ReportSteps::Step body, const char* traceLabel = nullptr);
    // The roots (goals) and the goals and the tasks and appointments the
    // support walks below them write, expected by the sections.
    void ExpectTree(const SupportTree& tree, const std::vector<qint32>& roots);
    // The support tree below `from` (a goal, or an event of any kind), its
    // rows from theIndent on.
    class SupportWalk;
    void Walk(ReportSteps& steps, SupportTree& tree, const ItemRef& from, qint16 theIndent);

    void AddEnhancements(qint16 theType, const char* titleKey);
    void AddTodaysEnhancements(qint16 theType, const char* titleKey);
    void AddEnhancementSection(qint16 theType, qint32 theId, qint16 theIndent);

    void AddSectionTitle(cTranslator& t, const char* key);
    QString Translated(cTranslator& t, const char* key) const;

    ReportComposer& m_composer;
    ReportSections& m_sections;
    const SectionPolicy& m_policy;
    const cDRManager* m_session = nullptr;
    ReportSteps* m_steps = nullptr;
};
