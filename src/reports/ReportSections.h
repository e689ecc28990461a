#pragma once
// The item sections of a report: the rows one objective, goal, task,
// appointment, creed, question or stimulant appends below the last row of a document. Each
// section reads its item from the policy's file through the item loader,
// writes a title or labelled text row in the section colour, its picture,
// dates, settings and memos as the policy's switches say, and ends with a
// closing spacer (kind 0, id 0, height 10). The rows of a section carry the
// item's ItemTypeCode (2 for objectives and goals alike) and the loaded
// item's Id: an id without a row is written from a new item's defaults,
// with -1. Item spacers (the item's kind and id, height 2) separate the
// rows.
//
// What a section takes from the routine comes from a SectionPolicy: the
// reports window and the item viewer report on the open routine, the
// import viewer on its import file under a policy of its own. The window
// written on is the sections' ReportHost, when there is one.
//
// A report of thousands of items is written with one translator, reads
// each priority once, and reads the goals and events its body expects
// (ExpectGoals, ExpectEvents) a batch at a time; BeginReport starts the
// next report afresh.

#include "items/GoalSupportComparison.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "reports/ItemsReadAhead.h"
#include "reports/ReportComposer.h"
#include "reports/ReportHost.h"
#include "routine/RoutineStatistics.h"
#include "services/RoutineTerms.h"
#include "services/cTranslator.h"

#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct RoutinePreferences;
class cRecurrence;

// Which parts of an item its section shows besides its text, title, date
// and closing: its picture, its settings (priority, and for an objective or
// goal its notice and support targets), its notes, benefits and reasons
// when not blank, and an objective's or goal's resources, challenges and
// requirements.
struct SectionSwitches {
    bool Image = false;
    bool ItemSettings = false;
    bool Notes = false;
    bool Benefits = false;
    bool Reasons = false;
    bool RORs = false;
};

class SectionPolicy {
public:
    virtual ~SectionPolicy() = default;
    // The file the items are read from.
    virtual QString FileName() const = 0;
    // The report switches, the colour coding and the item terms.
    virtual const RoutinePreferences& Preferences() const = 0;
    // The item terms and the user's names its texts take.
    virtual RoutineTerms Terms() const = 0;
    virtual DayNumber Today() const = 0;
    // A priority's one-character name and colour; "" and 0 for none.
    virtual QString PriorityTerm(qint32 thePriorityId) const = 0;
    virtual qint32 PriorityColor(qint32 thePriorityId) const = 0;
    // The performance counts of an objective's branch; none after a
    // failure, which the policy has reported.
    virtual std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32 theObjectiveId) const = 0;

    // What differs between files. By default a section follows the
    // routine's report switches and colour coding (SectionColour), dates a
    // goal by its due date and, in an individual report, adds the
    // statistics of an objective's branch and a recurring event's
    // performance part.
    // theType: the viewer's item type, 1 objective, 2 goal, 3 to 7.
    virtual SectionSwitches Switches(qint32 theType) const;
    virtual qint32 ItemColour(qint16 status, bool pastDue, bool archived, qint32 itemColor) const;
    // A goal due by a preset other than a date of its own shows the
    // preset's name (AddDatePreset) instead of the date it gave.
    virtual bool NamesDatePresets() const { return false; }
    // The file keeps occurrences, so its reports have statistics and
    // performance tracking.
    virtual bool KeepsPerformance() const { return true; }
};

// The open routine: its file and preferences, TodayDate, its priorities and
// its statistics. Failures are reported under the routine's labels.
class OpenRoutineSections : public SectionPolicy {
public:
    QString FileName() const override;
    const RoutinePreferences& Preferences() const override;
    RoutineTerms Terms() const override;
    DayNumber Today() const override;
    QString PriorityTerm(qint32 thePriorityId) const override;
    qint32 PriorityColor(qint32 thePriorityId) const override;
    std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32 theObjectiveId) const override;
};

// The open import file, as the import viewer shows its items: read from
// the file (ProgramState::ImportFileName) with the open routine's terms,
// styles and two of its switches, the priorities of the file's own table
// (so no routine need be open), each item in its own colour, always its
// picture (a creed's by the routine's switch), settings and memos, an
// objective's lists always (a goal's by the routine's switch), a goal's
// date preset by name, and no statistics or performance tracking: the file
// keeps no occurrences.
class ImportFileSections : public SectionPolicy {
public:
    QString FileName() const override;
    const RoutinePreferences& Preferences() const override;
    RoutineTerms Terms() const override;
    DayNumber Today() const override;
    QString PriorityTerm(qint32 thePriorityId) const override;
    qint32 PriorityColor(qint32 thePriorityId) const override;
    std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32 theObjectiveId) const override;
    SectionSwitches Switches(qint32 theType) const override;
    qint32 ItemColour(qint16 status, bool pastDue, bool archived, qint32 itemColor) const override;
    bool NamesDatePresets() const override { return true; }
    bool KeepsPerformance() const override { return false; }
};

// The text colour of an item's section: with date-sensitive colours
// (ColorStyle 2) for reports (ColorReports) by status, ColorPastDue for an
// active item that is past due, black for a status other than active,
// completed and not completed; otherwise the item's own. An archived item
// takes ColorArchived in every style.
qint32 SectionColour(const RoutinePreferences& p, qint16 status, bool pastDue, bool archived, qint32 itemColor);

class ReportSections {
public:
    // All three outlive the sections; without a host no button is shown.
    ReportSections(ReportComposer& composer, const SectionPolicy& policy, ReportHost* host = nullptr);

    // Starts the next report: a new translator (the strings file is
    // checked once a report), the priorities read anew, nothing read ahead
    // and no support counts.
    void BeginReport();
    // The report's translator, made at its first text.
    cTranslator& Words();
    // The goals or the tasks and appointments the report is about to list,
    // in the order it writes their sections (after those expected before):
    // the sections read them a batch at a time (ItemsReadAhead) instead of
    // loading each. The caller holds the policy's file open meanwhile.
    void ExpectGoals(const std::vector<qint32>& ids);
    void ExpectEvents(const std::vector<qint32>& ids);
    // The actual support of every goal, counted once for the insufficient
    // support report; its sections show these instead of counting each
    // goal's support themselves.
    void UseActualSupport(GoalSupportComparison::ActualSupport actual) { m_actualSupport = std::move(actual); }

    // The individual report of one item: the section of its viewer item
    // type (1 objective, 2 goal, 3 and 4 an event, 5 to 7 an enhancement);
    // none for any other type. The reports window and the viewers write it.
    void AddIndividualItem(qint32 theViewerType, qint32 theId);

    // An objective's or goal's section, titled with the routine's term for
    // it. At most one flag is set: the achievements report dates the item
    // by its ArchiveDate; the insufficient-support report shows no picture
    // and no settings but compares the desired and actual support. The
    // individual report of an objective adds its branch's three statistics
    // blocks after the section; a goal's has none.
    void AddThisObjective(qint32 theId, qint16 theIndent, bool IsIndividual, bool IsAchievementReport,
                          bool IsInsufficientSupportReport);
    void AddThisGoal(qint32 theId, qint16 theIndent, bool IsIndividual, bool IsAchievementReport,
                     bool IsInsufficientSupportReport);
    // A date row naming a date preset: the label, and the name of the
    // preset's code ("1 week" for 3) where AddDate writes a date; codes
    // without a name (0, 4, 17, any other) leave the value empty.
    void AddDatePreset(const QString& theHeader, qint16 theADatePreset, qint32 theType, qint32 theId,
                       qint16 theIndent);
    // A goal's resources, challenges and requirements: for each list that
    // has rows, a memo row of its entries (in the order they were stored,
    // one a line, the whole trimmed at its two ends) and a spacer of 2.
    // A failure is reported under "frmReport - AddThisItemsRORs" and writes
    // no further list.
    void AddThisItemsRORs(qint32 theType, qint32 theId, qint16 theIndent);

    // A creed's, question's or stimulant's section: its labelled text with
    // its markers, its picture, and for a question its answers when they
    // are not blank. IsIndividual changes nothing.
    void AddThisCreed(qint32 theId, qint16 theIndent, bool IsIndividual);
    void AddThisQuestion(qint32 theId, qint16 theIndent, bool IsIndividual);
    void AddThisStimulant(qint32 theId, qint16 theIndent, bool IsIndividual);

    // A task's (kind 3) or appointment's (kind 4: any other style) section:
    // its term and text in the section colour, the description of its
    // recurrence or its due date ("None" without one), its priority and
    // notes as the switches say. The individual report of a recurring event
    // adds its performance part (AddPerformanceTracking) and, when the
    // recurrence tracks performance, asks the host to show the
    // unscheduled-contribution button.
    void AddThisEvent(qint32 theId, qint16 theIndent, bool IsIndividual);

    // A recurring event's performance part: the recurrence statistics block
    // (its stored occurrences come due by today: in all, completed, not
    // completed, still active) and a spacer of 10; when the recurrence
    // tracks performance, the tracking table: its title and headings, one
    // record for each occurrence come due or ahead with its contribution
    // made, in date order, with the running total of its ContributionStyle
    // (2 added up, else each its own), and the actual total, the goal total
    // and their difference (green ahead, red behind, black even). Deleted
    // occurrences are in neither. Failures pass to the caller; the rows
    // written stay.
    void AddPerformanceTracking(qint32 theEventId);

    // A statistics block: its heading, its count rows (labels with the
    // routine's terms put in), its total in blue with "%", and a spacer of
    // 10. Every row is tagged 0 and 0.
    struct StatisticsBlock {
        QString Heading;   // keys of the strings database
        std::vector<std::pair<QString, qint64>> Counts;
        QString Total;
        short Percent;
    };
    void AddStatisticsBlock(cTranslator& t, const StatisticsBlock& block);
    // The support, success and efficiency blocks of performance counts.
    void AddPerformanceBlocks(const RoutineStatistics::PerformanceCounts& c,
                              const RoutineStatistics::Indicators& indicators);

private:
    void AddGoalSection(qint32 theId, qint16 theIndent, qint32 theViewerType, bool withStatistics,
                        bool IsAchievementReport, bool IsInsufficientSupportReport);
    void AddEnhancementSection(qint32 theType, const QString& theTerm, bool withAnswers, qint32 theId,
                               qint16 theIndent);
    void AddStatistics(qint32 theObjectiveId);
    void AddPerformanceTracking(cEvent& event, const cRecurrence& recurrence);
    void AddClosingSpace();
    // A text of the strings database with the policy's terms put in.
    QString Translated(cTranslator& t, const QString& key) const;
    // A priority's term and colour, read from the policy once a report.
    const std::pair<QString, qint32>& Priority(qint32 thePriorityId);
    // The actual support of a goal: from the counts given, else counted.
    short ActualGoalSupport(cGoal& goal) const;
    short ActualEventSupport(cGoal& goal) const;

    ReportComposer& m_composer;
    const SectionPolicy& m_policy;
    ReportHost* m_host;
    std::optional<cTranslator> m_words;
    QHash<qint32, std::pair<QString, qint32>> m_priorities;
    ItemsReadAhead<cGoal> m_goalsAhead;
    ItemsReadAhead<cEvent> m_eventsAhead;
    std::optional<GoalSupportComparison::ActualSupport> m_actualSupport;
};
