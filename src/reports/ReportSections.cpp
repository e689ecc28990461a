/*
 * Turns items into report rows through a ReportComposer. A section takes its goal or event from
 * the read-ahead batch if that holds it, else loads it, then asks the SectionPolicy for switches,
 * terms and colour and appends its rows from top to bottom. The policies keep no data: they look
 * up the open routine, the import file name and the date at every call. ReportSections keeps a
 * translator, priorities, expected items and support counts for the length of one report.
 * BeginReport drops all of these, so ExpectGoals, ExpectEvents and UseActualSupport must come
 * after it.
 */
#include "reports/ReportSections.h"

#include "engine/DueOccurrenceCounts.h"
#include "engine/PerformanceRecords.h"
#include "items/GoalListRow.h"
#include "items/ItemRef.h"
#include "items/StateColours.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/RoutinePriorities.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncsCombos.h"

#include <array>
#include <limits>

namespace {

// Height of the spacer between the rows of one item; the spacer that ends a section or a
// statistics block is five times as high, so sections stand apart.
constexpr qint16 ItemSpaceHeight = 2;
constexpr qint16 ClosingSpaceHeight = 10;
constexpr qint16 PriorityWidth = 2;
constexpr qint16 NumberWidth = 3;
// Colours hold blue in the high byte and red in the low one: 0x00FF0000 is blue, 0x0000C000 green
// and 0x000000FF red. Written in the usual RGB order, ahead and behind would come out in the wrong
// colours.
constexpr qint32 IndicatorColor = 0x00FF0000;
constexpr qint16 TotalSpaceHeight = 2;
constexpr qint32 AheadColor = 0x0000C000;
constexpr qint32 BehindColor = 0x000000FF;

// Targets and counts are small numbers that thousands of sections repeat:
// each is written once and the rows share it.
QString Number(qint64 n)
{
    // Built at the first call and kept for the program's life. Returning an entry copies a QString
    // that shares its data, so a repeated number costs no new text.
    static const std::array<QString, 100> small = [] {
        std::array<QString, 100> numbers;
        for (size_t i = 0; i < numbers.size(); ++i)
            numbers[i] = QString::number(i);
        return numbers;
    }();
    // Both bounds are tested before the index is cast: 0 to 99 come from the table, while -1 or
    // 100 is formatted on the spot. Without the test for negatives, the cast to size_t would index
    // far outside the array.
    return n >= 0 && n < qint64(small.size()) ? small[size_t(n)] : QString::number(n);
}

} // namespace

// --- The open routine

QString OpenRoutineSections::FileName() const { return OpenRoutinePort::current().FileName(); }

const RoutinePreferences& OpenRoutineSections::Preferences() const { return OpenRoutinePreferences(); }

RoutineTerms OpenRoutineSections::Terms() const { return OpenRoutinePort::current().Terms(); }

DayNumber OpenRoutineSections::Today() const { return ProgramState::current().TodayDate; }

QString OpenRoutineSections::PriorityTerm(qint32 thePriorityId) const
{
    return RoutinePriorities::Term(FileName(), thePriorityId);
}

qint32 OpenRoutineSections::PriorityColor(qint32 thePriorityId) const
{
    return RoutinePriorities::Color(FileName(), thePriorityId);
}

std::optional<RoutineStatistics::PerformanceCounts> OpenRoutineSections::Performance(qint32 theObjectiveId) const
{
    std::optional<RoutineStatistics::PerformanceCounts> counts;
    // The result is assigned inside the trapped call, so a count that fails leaves the optional
    // empty, and AddStatistics then writes no blocks.
    Trap("cRoutine - CalcPerformanceStatistics",
         [&] { counts = RoutineStatistics::CountPerformance(FileName(), Today(), theObjectiveId); });
    return counts;
}

SectionSwitches SectionPolicy::Switches(qint32 /*theType*/) const
{
    const RoutinePreferences& p = Preferences();
    // The values are matched to the fields of SectionSwitches by position: image, settings, notes,
    // benefits, reasons, RORs. Reordering either side without the other would switch the wrong
    // parts on and off, and the compiler would not notice, as all are bool.
    return {p.ShowImagesInReports, p.ShowItemSettingsInReports, p.ShowNotesInReports,
            p.ShowBenefitsInReports, p.ShowReasonsInReports, p.ShowRORsInReports};
}

qint32 SectionPolicy::ItemColour(qint16 status, bool pastDue, bool archived, qint32 itemColor) const
{
    return SectionColour(Preferences(), status, pastDue, archived, itemColor);
}

// --- The open import file

QString ImportFileSections::FileName() const { return ProgramState::current().ImportFileName; }

// The import file brings its own items and priorities but no preferences, so the switches used
// below are those of the open routine.
const RoutinePreferences& ImportFileSections::Preferences() const { return OpenRoutinePreferences(); }

RoutineTerms ImportFileSections::Terms() const { return OpenRoutinePort::current().Terms(); }

DayNumber ImportFileSections::Today() const { return ProgramState::current().TodayDate; }

// The item's own file holds its priorities, so a priority reads the same
// with or without a routine open.
QString ImportFileSections::PriorityTerm(qint32 thePriorityId) const
{
    return RoutinePriorities::Term(FileName(), thePriorityId);
}

qint32 ImportFileSections::PriorityColor(qint32 thePriorityId) const
{
    return RoutinePriorities::Color(FileName(), thePriorityId);
}

std::optional<RoutineStatistics::PerformanceCounts> ImportFileSections::Performance(qint32) const
{
    // KeepsPerformance is false for this policy, so AddGoalSection does not get as far as asking;
    // the empty answer would write no blocks in any case.
    return std::nullopt;
}

SectionSwitches ImportFileSections::Switches(qint32 theType) const
{
    const RoutinePreferences& p = Preferences();
    // Starts with every part shown and lets the routine's switches take back just two: the picture
    // of a creed and the lists of a goal. An objective arrives as ItemTypeCode::Objective, not
    // Goal, so its lists stay on whatever the switch says.
    SectionSwitches shown{true, true, true, true, true, true};
    if (theType == ItemTypeCode::Creed)
        shown.Image = p.ShowImagesInReports;
    if (theType == ItemTypeCode::Goal)
        shown.RORs = p.ShowRORsInReports;
    return shown;
}

qint32 ImportFileSections::ItemColour(qint16, bool, bool, qint32 itemColor) const
{
    // Status, past due and archived are ignored on purpose of the override: an archived import
    // item keeps its own colour, where the default policy would give it ColorArchived.
    return itemColor;
}

// --- The section colour

qint32 SectionColour(const RoutinePreferences& p, qint16 status, bool pastDue, bool archived, qint32 itemColor)
{
    // Tested before the style, so that an archived item gets its colour even when colour coding is
    // off or left out of reports.
    if (archived)
        return p.ColorArchived;
    // Both conditions must hold for colour by status: style 2 with ColorReports off still gives
    // the item's own colour.
    if (p.ColorStyle != 2 || !p.ColorReports)
        return itemColor;
    const StateColours colours{p.ColorCurrent, p.ColorPastDue, p.ColorCompleted, p.ColorNotCompleted};
    // StatusColour gives no value for a status it has no colour for; 0 is black.
    return StatusColour(status, pastDue, colours).value_or(0);
}

// --- Sections

ReportSections::ReportSections(ReportComposer& composer, const SectionPolicy& policy, ReportHost* host)
    : m_composer(composer)
    , m_policy(policy)
    , m_host(host)
{
}

// Call this before the report's first section and before announcing items or support counts, since
// it discards them. References got earlier from Words or Priority are dead afterwards.
void ReportSections::BeginReport()
{
    m_words.reset();
    m_priorities.clear();
    m_goalsAhead.Clear();
    m_eventsAhead.Clear();
    m_actualSupport.reset();
}

cTranslator& ReportSections::Words()
{
    // Built on first use and then shared by the sections of the report. The reference returned
    // holds until the next BeginReport, so callers fetch it anew in each method instead of storing
    // it.
    if (!m_words)
        m_words.emplace();
    return *m_words;
}

void ReportSections::ExpectGoals(const std::vector<qint32>& ids)
{
    m_goalsAhead.Expect(m_policy.FileName(), ids);
}

void ReportSections::ExpectEvents(const std::vector<qint32>& ids)
{
    m_eventsAhead.Expect(m_policy.FileName(), ids);
}

const std::pair<QString, qint32>& ReportSections::Priority(qint32 thePriorityId)
{
    // A priority is looked up by id and asked of the policy only on a miss, so term and colour are
    // read together once. An id without a priority is remembered too, with whatever the policy
    // gave for it. Use the returned reference before asking for another priority: an insert may
    // move the entries of the hash.
    auto it = m_priorities.find(thePriorityId);
    if (it == m_priorities.end())
        it = m_priorities.insert(thePriorityId, {m_policy.PriorityTerm(thePriorityId),
                                                 m_policy.PriorityColor(thePriorityId)});
    return *it;
}

short ReportSections::ActualGoalSupport(cGoal& goal) const
{
    // A count a short cannot hold is left to the goal's own count, which
    // reports the overflow.
    if (m_actualSupport && m_actualSupport->goals.value(goal.Id) <= std::numeric_limits<short>::max())
        return short(m_actualSupport->goals.value(goal.Id));
    return goal.GetActualGoalSupport();
}

short ReportSections::ActualEventSupport(cGoal& goal) const
{
    // The same limit as for goals: a count of 32767 is taken from the report's counts, while 32768
    // would turn negative in a short and goes to the goal's own count instead.
    if (m_actualSupport && m_actualSupport->events.value(goal.Id) <= std::numeric_limits<short>::max())
        return short(m_actualSupport->events.value(goal.Id));
    return goal.GetActualEventSupport();
}

QString ReportSections::Translated(cTranslator& t, const QString& key) const
{
    // The text is fetched first and the terms put in afterwards, so the placeholders in the
    // strings database are replaced by what the policy's routine calls its items.
    return m_policy.Terms().Replace(t.GetContents(key));
}

// Tagged with no kind and id 0, unlike the spacers inside a section, so this row belongs to no
// item.
void ReportSections::AddClosingSpace() { m_composer.AddSpace(ReportRowKind::None, 0, ClosingSpaceHeight); }

void ReportSections::AddIndividualItem(qint32 theViewerType, qint32 theId)
{
    // The two false flags mark an ordinary report, neither achievements nor insufficient support.
    // Tasks and appointments share one method, because the loaded event decides which of the two
    // it is.
    switch (theViewerType) {
    case ItemTypeCode::Objective: AddThisObjective(theId, 0, true, false, false); break;
    case ItemTypeCode::Goal: AddThisGoal(theId, 0, true, false, false); break;
    case ItemTypeCode::Task:
    case ItemTypeCode::Appointment: AddThisEvent(theId, 0, true); break;
    case ItemTypeCode::Creed: AddThisCreed(theId, 0, true); break;
    case ItemTypeCode::Question: AddThisQuestion(theId, 0, true); break;
    case ItemTypeCode::Stimulant: AddThisStimulant(theId, 0, true); break;
    default: break;   // no section
    }
}

void ReportSections::AddThisObjective(qint32 theId, qint16 theIndent, bool IsIndividual, bool IsAchievementReport,
                                      bool IsInsufficientSupportReport)
{
    // IsIndividual is handed on as withStatistics: the only thing it changes for an objective is
    // the statistics blocks after the section.
    AddGoalSection(theId, theIndent, ItemTypeCode::Objective, IsIndividual, IsAchievementReport,
                   IsInsufficientSupportReport);
}

void ReportSections::AddThisGoal(qint32 theId, qint16 theIndent, bool /*IsIndividual*/, bool IsAchievementReport,
                                 bool IsInsufficientSupportReport)
{
    // Statistics are fixed to false, so IsIndividual has no effect on a goal.
    AddGoalSection(theId, theIndent, ItemTypeCode::Goal, false, IsAchievementReport,
                   IsInsufficientSupportReport);
}

void ReportSections::AddGoalSection(qint32 theId, qint16 theIndent, qint32 theViewerType, bool withStatistics,
                                    bool IsAchievementReport, bool IsInsufficientSupportReport)
{
    const SectionSwitches shown = m_policy.Switches(theViewerType);
    const QString theTerm =
        theViewerType == ItemTypeCode::Objective ? m_policy.Terms().Objective : m_policy.Terms().Goal;
    // Take hands over the item if it was read ahead; otherwise it is loaded here, so a section
    // also works for an id nobody announced. Objectives are loaded with the Goal type too, since
    // both are cGoal items.
    std::optional<cGoal> ahead = m_goalsAhead.Take(theId);
    cGoal goal = ahead ? std::move(*ahead) : LoadItem<cGoal>(ItemRef{m_policy.FileName(), ItemTypeCode::Goal, theId});
    const qint32 kind = ItemTypeCode::Goal;
    const qint32 id = goal.Id;
    cTranslator& t = Words();
    const auto space = [&] { m_composer.AddSpace(kind, id, ItemSpaceHeight); };

    // The comparison is strict, so an item due today is not yet past due: with today as day 100, a
    // date of 99 is past due and 100 is not. Without a preset the date is not looked at.
    const bool pastDue = goal.ADatePreset != DatePreset::None && goal.ADate < m_policy.Today();
    const qint32 colour = m_policy.ItemColour(goal.Status, pastDue, goal.IsArchived, goal.ItemColor);

    m_composer.AddTitleHeader(theTerm, goal.Title, kind, id, theIndent, colour);
    space();
    m_composer.AddGoalMemo(goal.Goal, goal.Sound, goal.Video, goal.Link, kind, id, theIndent, colour);
    space();
    if (!IsInsufficientSupportReport && shown.Image)
        m_composer.AddGoalImage(goal.Image, kind, id, theIndent);

    // The order of the cases matters. The achievements report takes the archive date whatever the
    // due date is. Next comes the preset's name, for policies that want it and presets other than
    // Custom; a Custom preset falls through to its actual date, and an item without a preset reads
    // "None".
    if (IsAchievementReport)
        m_composer.AddDate(t.GetContents(QStringLiteral("ReportAccomplishedOnText")), goal.ArchiveDate, kind, id,
                           theIndent);
    else if (goal.ADatePreset != DatePreset::None && goal.ADatePreset != DatePreset::Custom
             && m_policy.NamesDatePresets())
        AddDatePreset(t.GetContents(QStringLiteral("ReportAccomplishByText")), goal.ADatePreset, kind, id, theIndent);
    else if (goal.ADatePreset != DatePreset::None)
        m_composer.AddDate(t.GetContents(QStringLiteral("ReportAccomplishByText")), goal.ADate, kind, id, theIndent);
    else
        m_composer.AddDateString(t.GetContents(QStringLiteral("ReportAccomplishByText")),
                                 t.GetContents(QStringLiteral("None")), kind, id, theIndent);
    space();

    // Both labels are prepared here because the settings and the support comparison below each use
    // them. Only the goal label has the routine's terms put in.
    const QString goalSupport = Translated(t, TranslationKey("ReportGoalSupportText"));
    const QString eventSupport = t.GetContents(QStringLiteral("ReportEventSupportText"));
    if (!IsInsufficientSupportReport && shown.ItemSettings) {
        // These names refer into the priority cache. They are used up in the next call, before
        // another priority can be added.
        const auto& [priorityTerm, priorityColor] = Priority(goal.PriorityId);
        m_composer.AddData(t.GetContents(QStringLiteral("ReportPriorityText")), priorityTerm, PriorityWidth, kind, id,
                           true, priorityColor, theIndent);
        space();
        m_composer.AddData(t.GetContents(QStringLiteral("ReportNoticeText")), Number(goal.Notice), NumberWidth, kind,
                           id, false, 0, theIndent);
        space();
        m_composer.AddData(goalSupport, Number(goal.GoalSupport), NumberWidth, kind, id, false, 0, theIndent);
        space();
        m_composer.AddData(eventSupport, Number(goal.EventSupport), NumberWidth, kind, id, false, 0, theIndent);
        space();
    }
    // Desired and actual support share a row here, in place of the settings. The actual numbers
    // come from the counts given by UseActualSupport, or are counted for this goal alone.
    if (IsInsufficientSupportReport) {
        const QString actual = t.GetContents(QStringLiteral("ReportActualSupportText"));
        m_composer.AddSupportData(goalSupport, Number(goal.GoalSupport), actual, Number(ActualGoalSupport(goal)),
                                  NumberWidth, kind, id, false, 0, theIndent);
        space();
        m_composer.AddSupportData(eventSupport, Number(goal.EventSupport), actual,
                                  Number(ActualEventSupport(goal)), NumberWidth, kind, id, false, 0, theIndent);
        space();
    }

    // The texts are references into goal, which lives to the end of the method, so long memos are
    // not copied. The order of the entries is the order of the rows, and a label is only
    // translated when its row is written.
    const struct {
        bool shown;
        QString label;
        const QString& text;
    } memos[] = {
        {shown.Notes, TranslationKey("ReportNotesText"), goal.Notes},
        {shown.Benefits, TranslationKey("ReportBenefitsText"), goal.Benefits},
        {shown.Reasons, TranslationKey("ReportReasonsText"), goal.Reasons},
    };
    for (const auto& memo : memos) {
        // Trimming serves only the test for blank text; the memo is written as stored, with its
        // outer spaces and line breaks.
        if (!memo.shown || memo.text.trimmed().isEmpty())
            continue;
        m_composer.AddMemo(t.GetContents(memo.label), memo.text, kind, id, theIndent);
        space();
    }
    // This spacer is added even if no list has entries. After a list it follows the one
    // AddThisItemsRORs has already written, giving two in a row.
    if (shown.RORs) {
        AddThisItemsRORs(kind, id, theIndent);
        space();
    }
    AddClosingSpace();

    // Comes after the closing spacer, so the blocks stand below the finished section. Both the
    // caller and the policy must agree: an import file has no performance to show.
    if (withStatistics && m_policy.KeepsPerformance())
        AddStatistics(theId);
}

void ReportSections::AddStatistics(qint32 theObjectiveId)
{
    const std::optional<RoutineStatistics::PerformanceCounts> counts = m_policy.Performance(theObjectiveId);
    if (!counts)
        return;
    AddPerformanceBlocks(*counts, RoutineStatistics::PerformanceIndicators(*counts));
}

void ReportSections::AddStatisticsBlock(cTranslator& t, const StatisticsBlock& block)
{
    m_composer.AddPerfStatHeader(t.GetContents(block.Heading));
    // Labels may contain item terms and so go through Translated, whereas the heading and the
    // total are taken as they stand.
    for (const auto& [label, number] : block.Counts)
        m_composer.AddPerfStat(Translated(t, label), qint32(number));
    m_composer.AddPerfStatTotal(t.GetContents(block.Total), float(block.Percent), true,
                                IndicatorColor);
    AddClosingSpace();
}

void ReportSections::AddPerformanceBlocks(const RoutineStatistics::PerformanceCounts& c,
                                          const RoutineStatistics::Indicators& indicators)
{
    cTranslator& t = Words();
    AddStatisticsBlock(t, {TranslationKey("ReportPerformanceReport-SupportHeader"),
                           {{TranslationKey("ReportPerformanceReport-TotalActiveGoals"), c.NumActiveGoals},
                            {TranslationKey("ReportPerformanceReport-TotalActiveGoalsSupported"), c.NumActiveGoalsSufficientlySupported}},
                           TranslationKey("ReportPerformanceReport-TotalSupportPercentage"),
                           indicators.Support});
    // Goals come due are the sum of three outcomes: 2 still active, 5 completed and 3 not
    // completed give 10 come due, with 5 in the row below. Casting the first operand makes the
    // whole sum 64-bit, so it cannot overflow while adding. The percentage is taken from the
    // indicators, not worked out from these rows.
    AddStatisticsBlock(t, {TranslationKey("ReportPerformanceReport-SuccessHeader"),
                           {{TranslationKey("ReportPerformanceReport-TotalGoalsComeDue"),
                             qint64(c.PastNumGoalsActive) + c.PastNumGoalsCompleted + c.PastNumGoalsNotCompleted},
                            {TranslationKey("ReportPerformanceReport-TotalGoalsCompleted"), c.PastNumGoalsCompleted}},
                           TranslationKey("ReportPerformanceReport-TotalSuccessPercentage"),
                           indicators.Success});
    AddStatisticsBlock(t, {TranslationKey("ReportPerformanceReport-EfficiencyHeader"),
                           {{TranslationKey("ReportPerformanceReport-TotalEventsComeDue"),
                             qint64(c.PastNumEventsOccsActive) + c.PastNumEventsOccsCompleted
                                 + c.PastNumEventsOccsNotCompleted},
                            {TranslationKey("ReportPerformanceReport-TotalEventsCompleted"), c.PastNumEventsOccsCompleted}},
                           TranslationKey("ReportPerformanceReport-TotalEfficiencyPercentage"),
                           indicators.Efficiency});
}

void ReportSections::AddDatePreset(const QString& theHeader, qint16 theADatePreset, qint32 theType, qint32 theId,
                                   qint16 theIndent)
{
    // A code without a name gives an empty key, which is not looked up; the row is still written,
    // with its label and an empty value.
    const QString key = modFuncs::DatePresetKey(theADatePreset);
    const QString name = key.isEmpty() ? QString() : Words().GetContents(key);
    m_composer.AddDateString(theHeader, name, theType, theId, theIndent);
}

void ReportSections::AddThisItemsRORs(qint32 theType, qint32 theId, qint16 theIndent)
{
    // Indexed by the numeric value of GoalList, so the order must follow that enum: resources,
    // challenges, requirements. A new list needs a label here, or the index runs past the end.
    const QString labels[] = {TranslationKey("ReportResourcesText"), TranslationKey("ReportChallengesText"),
                              TranslationKey("ReportRequirementsText")};
    Trap("frmReport - AddThisItemsRORs", [&] {
        db::Database d = db::Database::open(m_policy.FileName());
        cTranslator& t = Words();
        for (const GoalList list : GoalListRow::AllLists) {
            // A list is collected in full before its memo is written. If reading fails midway,
            // none of that list appears, but the lists before it stay in the report.
            QStringList entries;
            // A Null reads as an empty line.
            GoalListRow::ReadList(d, list, theId, [&](qint64, const GoalListRow& row) { entries << row.Contents; });
            // Tests for rows, not for text: a list whose entries are all blank still gets its memo
            // row.
            if (entries.isEmpty())
                continue;
            // Only the outer ends are trimmed. Entries "", "a", "" and "b" become "a", an empty
            // line and "b": the leading blank goes, the inner one stays.
            m_composer.AddMemo(t.GetContents(labels[int(list)]),
                               entries.join(QStringLiteral("\r\n")).trimmed(), theType, theId, theIndent);
            m_composer.AddSpace(theType, theId, ItemSpaceHeight);
        }
    });
}

// --- Creeds, questions and stimulants

void ReportSections::AddThisCreed(qint32 theId, qint16 theIndent, bool /*IsIndividual*/)
{
    // Terms returns a temporary, and the term is passed on by reference; that holds because the
    // temporary lives until the call has returned. Keeping the reference beyond the call would not
    // work.
    AddEnhancementSection(ItemTypeCode::Creed, m_policy.Terms().Creed, false, theId, theIndent);
}

void ReportSections::AddThisQuestion(qint32 theId, qint16 theIndent, bool /*IsIndividual*/)
{
    AddEnhancementSection(ItemTypeCode::Question, m_policy.Terms().Question, true, theId, theIndent);
}

void ReportSections::AddThisStimulant(qint32 theId, qint16 theIndent, bool /*IsIndividual*/)
{
    AddEnhancementSection(ItemTypeCode::Stimulant, m_policy.Terms().Stimulant, false, theId, theIndent);
}

void ReportSections::AddEnhancementSection(qint32 theType, const QString& theTerm, bool withAnswers, qint32 theId,
                                           qint16 theIndent)
{
    const SectionSwitches shown = m_policy.Switches(theType);
    // Creeds, questions and stimulants are one class, told apart by the type in the ItemRef. The
    // same type tags the rows, so it has to match the item asked for.
    const cEnhancement item = LoadItem<cEnhancement>(ItemRef{m_policy.FileName(), short(theType), theId});
    const qint32 id = item.Id;
    // These items have no due date, so none is past due.
    const qint32 colour = m_policy.ItemColour(item.Status, false, item.IsArchived, item.ItemColor);

    m_composer.AddEnhancementMemo(theTerm, item.Enhancement, item.Sound, item.Video, item.Link, theType, id,
                                  theIndent, colour);
    m_composer.AddSpace(theType, id, ItemSpaceHeight);
    if (shown.Image)
        m_composer.AddGoalImage(item.Image, theType, id, theIndent);
    // The spacer goes before the answers instead of after them, so a question without answers ends
    // directly with its closing spacer.
    if (withAnswers && !item.Answers.trimmed().isEmpty()) {
        cTranslator& t = Words();
        m_composer.AddSpace(theType, id, ItemSpaceHeight);
        m_composer.AddMemo(t.GetContents(QStringLiteral("ReportAnswersText")), item.Answers, theType, id, theIndent);
    }
    AddClosingSpace();
}

// --- Tasks and appointments

void ReportSections::AddThisEvent(qint32 theId, qint16 theIndent, bool IsIndividual)
{
    std::optional<cEvent> ahead = m_eventsAhead.Take(theId);
    cEvent event = ahead ? std::move(*ahead) : LoadItem<cEvent>(m_policy.FileName(), theId);
    // The caller gives only an id, so the loaded event tells whether this is a task. This has to
    // be settled before the switches are asked for and the first row is tagged.
    const bool task = event.EventStyle == ItemTypeCode::Task;
    const qint32 kind = task ? ItemTypeCode::Task : ItemTypeCode::Appointment;
    const SectionSwitches shown = m_policy.Switches(kind);
    const qint32 id = event.Id;
    const RoutineTerms terms = m_policy.Terms();
    cTranslator& t = Words();
    const auto space = [&] { m_composer.AddSpace(kind, id, ItemSpaceHeight); };

    const bool pastDue = event.ADatePreset != DatePreset::None && event.ADate < m_policy.Today();
    const qint32 colour = m_policy.ItemColour(event.Status, pastDue, event.IsArchived, event.ItemColor);

    m_composer.AddEventMemo(task ? terms.Task : terms.Appointment, event.Contents, kind, id, theIndent, colour);
    space();
    // A recurrence goes before a date: a recurring event shows the description of its pattern even
    // when it also has a due date.
    if (event.IsRecurrence)
        m_composer.AddEventRecurrence(t.GetContents(QStringLiteral("ReportRecurrenceText")), event.RecurrenceString,
                                      kind, id, theIndent);
    else if (event.ADatePreset != DatePreset::None)
        m_composer.AddDate(t.GetContents(QStringLiteral("ReportAccomplishByText")), event.ADate, kind, id, theIndent);
    else
        m_composer.AddDateString(t.GetContents(QStringLiteral("ReportAccomplishByText")),
                                 t.GetContents(QStringLiteral("None")), kind, id, theIndent);
    space();
    if (shown.ItemSettings) {
        const auto& [priorityTerm, priorityColor] = Priority(event.PriorityId);
        m_composer.AddData(t.GetContents(QStringLiteral("ReportPriorityText")), priorityTerm, PriorityWidth, kind, id,
                           true, priorityColor, theIndent);
        space();
    }
    if (shown.Notes && !event.Notes.trimmed().isEmpty()) {
        m_composer.AddMemo(t.GetContents(QStringLiteral("ReportNotesText")), event.Notes, kind, id, theIndent);
        space();
    }
    // All three conditions are needed: list reports leave the performance part out, a single event
    // has no occurrences to count, and an import file keeps none.
    if (IsIndividual && event.IsRecurrence && m_policy.KeepsPerformance()) {
        AddClosingSpace();
        // Held in a local so that the table and the button go by the same recurrence settings.
        const cRecurrence recurrence = event.LoadedRecurrence();
        AddPerformanceTracking(event, recurrence);
        // Asked for only after the rows are written: if the tracking part throws, the button is
        // not shown. The host is optional and may be null.
        if (recurrence.PerformanceTrack && m_host)
            m_host->ShowAddUnscheduled();
    }
    AddClosingSpace();
}

void ReportSections::AddPerformanceTracking(qint32 theEventId)
{
    // Loads the event afresh and does not touch the items read ahead, so it can be called on its
    // own, outside a section.
    cEvent event = LoadItem<cEvent>(m_policy.FileName(), theEventId);
    AddPerformanceTracking(event, event.LoadedRecurrence());
}

void ReportSections::AddPerformanceTracking(cEvent& event, const cRecurrence& recurrence)
{
    cTranslator& t = Words();
    m_composer.AddRecStatHeader(t.GetContents(QStringLiteral("ReportRecurrenceStatistics")));
    using Occurrences::DueOutcome;
    // Each row is a count of its own over the event's occurrences, and these four rows are written
    // whether or not the recurrence tracks performance.
    m_composer.AddRecStat(t.GetContents(QStringLiteral("ReportOccsComeDue")),
                          Occurrences::CountDue(event, DueOutcome::Any));
    m_composer.AddRecStat(t.GetContents(QStringLiteral("ReportOccsCompleted")),
                          Occurrences::CountDue(event, DueOutcome::Completed));
    m_composer.AddRecStat(t.GetContents(QStringLiteral("ReportOccsNotCompleted")),
                          Occurrences::CountDue(event, DueOutcome::NotCompleted));
    m_composer.AddRecStat(t.GetContents(QStringLiteral("ReportOccsPastDue")),
                          Occurrences::CountDue(event, DueOutcome::PastDue));
    AddClosingSpace();
    // The spacer is already in place here, so a recurrence that is not tracked ends cleanly after
    // its statistics.
    if (!recurrence.PerformanceTrack)
        return;

    const bool numerical = recurrence.NumberStyle == 1;
    const bool addedUp = recurrence.ContributionStyle == 2;
    m_composer.AddRecStatHeader(t.GetContents(QStringLiteral("ReportPerformanceTrackingHeader")));
    m_composer.AddPerformanceTrackingHeader(t.GetContents(QStringLiteral("frmReport.PerformanceTrackingDateHeader")),
                                            t.GetContents(QStringLiteral("frmReport.PerformanceTrackingGoalHeader")),
                                            t.GetContents(QStringLiteral("frmReport.PerformanceTrackingActualHeader")),
                                            t.GetContents(QStringLiteral("frmReport.PerformanceTrackingTotalHeader")));

    // Every occurrence come due, and those ahead whose contribution is
    // already made; deleted ones are left out, as the counts above leave
    // them out. Found through the index on the event and the date.
    float actualTotal = 0;
    // Example with goals 5 and 5 and actual contributions 3 and 4: added up, the totals are 7
    // against 10, a difference of -3. In the other styles each record replaces the totals, so the
    // last one counts: 4 against 5, a difference of -1. Without records both stay 0.
    float goalTotal = 0;
    {
        // The block limits the open database to the reading of the records; the total rows below
        // need only the two sums.
        db::Database d = db::Database::open(event.FileName);
        Occurrences::ForEachPerformanceRecord(d, event.Id, m_policy.Today(), [&](const cOccurrence& o) {
            if (addedUp) {
                actualTotal += o.ActualContribution;
                goalTotal += o.ContributionGoal;
            } else {
                actualTotal = o.ActualContribution;
                goalTotal = o.ContributionGoal;
            }
            // Written after the totals are updated, so the running total in a row includes that
            // row's own contribution.
            m_composer.AddPerformanceTrackingRecord(o.Id, o.ContributionMade, o.ADate, o.ContributionGoal,
                                                    o.ActualContribution, actualTotal, numerical);
        });
    }

    const float difference = actualTotal - goalTotal;
    // A difference of exactly 0, which is also what an empty table gives, is written in black.
    const qint32 differenceColor = difference > 0 ? AheadColor : difference < 0 ? BehindColor : 0;
    m_composer.AddPerformanceTrackingTotal(t.GetContents(QStringLiteral("ReportPerformanceTrackingTotalText")),
                                           actualTotal, numerical, 0);
    m_composer.AddSpace(ReportRowKind::None, 0, TotalSpaceHeight);
    m_composer.AddPerformanceTrackingTotal(t.GetContents(QStringLiteral("ReportPerformanceTrackingGoalTotalText")),
                                           goalTotal, numerical, 0);
    m_composer.AddSpace(ReportRowKind::None, 0, TotalSpaceHeight);
    m_composer.AddPerformanceTrackingTotal(t.GetContents(QStringLiteral("ReportPerformanceTrackingDifferenceText")),
                                           difference, numerical, differenceColor);
}
