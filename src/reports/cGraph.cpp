#include "reports/cGraph.h"

#include "engine/PerformanceRecords.h"
#include "items/ItemRef.h"
#include "items/cRecurrence.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/OpenRoutine.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/ProgramState.h"

#include <algorithm>

namespace {

// The five indicators' keys, in the order of the bars and of the lines.
const char* const IndicatorKeys[] = {"SIMotivation", "SIFocus", "SISupport", "SISuccess", "SIEfficiency"};

QStringList IndicatorLabels(cTranslator& words)
{
    QStringList labels;
    for (const char* key : IndicatorKeys)
        labels << words.GetContents(TranslationKey(key));
    return labels;
}

} // namespace

void cGraph::ClearGraph()
{
    const QString title = m_content.Title;
    m_content = GraphContent();
    m_content.Title = title;
}

void cGraph::Draw()
{
    if (m_canvas)
        m_canvas->Draw(m_content);
}

QString cGraph::PerformanceTitle(const QString& question)
{
    // Blanks at both ends go; tabs and line breaks stay, as the question was typed.
    const QString title = modFuncs::TrimSpaces(question);
    if (title.size() > 39)
        return title.left(40) + QStringLiteral("...");
    return title;
}

void cGraph::Build()
{
    Trap("cGraph - Build", [&] {
        cTranslator words;
        HourglassGuard busy;
        if (Name == words.GetContents(QStringLiteral("SuccessIndicatorsGraph")))
            PrepareForSuccessIndicators();
        else if (Name == words.GetContents(QStringLiteral("SuccessIndicatorsHistoryGraph")))
            PrepareForSuccessIndicatorsHistory();
        else if (Name == words.GetContents(QStringLiteral("PerformanceTrackingGraph")))
            PrepareForPerformanceTrackingGraph();
    });
}

void cGraph::PrepareForPerformanceTrackingGraph()
{
    // Whatever happens, the chart shows this graph as far as it got, and
    // never the values of the graph it showed before.
    ClearGraph();
    m_content.Title.clear();
    Trap("cGraph - PrepareForPerformanceTrackingGraph", [&] {
        const QString file = OpenRoutinePort::current().FileName();
        cTranslator words;

        const cRecurrence recurrence =
            LoadItem<cRecurrence>(ItemRef{file, ItemTypeCode::None, EventId}, LoadKey::EventId);

        m_content.Kind = GraphContent::ChartKind::Lines;
        m_content.ThreeD = Make3D;
        m_content.ShowLegend = true;
        m_content.Title = PerformanceTitle(recurrence.ContributionQuestion);
        m_content.Footnote = modFuncs::FormatShortDate(ProgramState::current().TodayDate);
        // The legend names both lines also while there is nothing to plot.
        m_content.SeriesLabels = {words.GetContents(QStringLiteral("GraphPerformanceTracking.GoalColumn")),
                                  words.GetContents(QStringLiteral("GraphPerformanceTracking.ActualColumn"))};

        db::Database d = db::Database::open(file);
        const bool addedUp = recurrence.ContributionStyle == 2;
        double goalTotal = 0;
        double actualTotal = 0;
        for (const Occurrences::ContributionMade& made : Occurrences::ContributionsMade(d, EventId)) {
            // The stored values are single precision; the totals add them as such.
            const double goalValue = made.Goal;
            const double actualValue = made.Actual;
            if (addedUp) {
                goalTotal += goalValue;
                actualTotal += actualValue;
            } else {
                goalTotal = goalValue;
                actualTotal = actualValue;
            }
            m_content.Categories << modFuncs::FormatShortDate(made.Date);
            m_content.Values.push_back({goalTotal, actualTotal});
        }
    });
    Draw();
}

void cGraph::PrepareForSuccessIndicators()
{
    ClearGraph();
    m_content.Title.clear();
    Trap("cGraph - PrepareForSuccessIndicators", [&] {
        cTranslator words;
        m_content.Kind = GraphContent::ChartKind::HorizontalBars;
        m_content.ThreeD = Make3D;
        m_content.ShowLegend = false;
        // A fixed label, the same in every language.
        m_content.SeriesLabels = {QStringLiteral("Percentage")};
        m_content.Title = words.GetContents(QStringLiteral("SuccessIndicatorsGraph"));
        m_content.Categories = IndicatorLabels(words);
        const RoutineStatistics::Indicators now = OpenRoutineIndicators();
        for (const short value : {now.Motivation, now.Focus, now.Support, now.Success, now.Efficiency})
            m_content.Values.push_back({double(value)});
    });
    Draw();
}

void cGraph::PrepareForSuccessIndicatorsHistory()
{
    ClearGraph();
    m_content.Title.clear();
    Trap("cGraph - PrepareForSuccessIndicatorsHistory", [&] {
        cTranslator words;
        m_content.Kind = GraphContent::ChartKind::Lines;
        m_content.ThreeD = Make3D;
        m_content.Title = words.GetContents(QStringLiteral("SuccessIndicatorsHistoryGraph"));
        m_content.SeriesLabels = IndicatorLabels(words);

        const RoutinePreferences& preferences = OpenRoutinePreferences();
        // The latest logins of the time frame, read from the end of the
        // LoginDate index: the cost stays that of the rows shown however
        // long the history is.
        db::Database d = db::Database::open(OpenRoutinePort::current().FileName());
        db::Query q(d,
                    QStringLiteral("SELECT LoginDate, Motivation, Focus, Support, Success, Efficiency FROM LogInfo "
                                   "WHERE LoginDate >= ? AND LoginDate <= ? ORDER BY LoginDate DESC, Id DESC LIMIT ?"),
                    {int(preferences.ReportSDate), int(preferences.ReportEDate), HistoryLogins});
        const int date = q.column(QStringLiteral("LoginDate"));
        int columns[5];
        const char* const names[] = {"Motivation", "Focus", "Support", "Success", "Efficiency"};
        for (int i = 0; i < 5; ++i)
            columns[i] = q.column(QString::fromLatin1(names[i]));
        // A day's row holds the indicators its login counted, before the
        // day itself; only the closing writes what the day ended with. So
        // today's row, still open, shows the indicators as of now, as the
        // indicators graph does: a new routine's first row would otherwise
        // read 0 for every indicator until it closes.
        const DayNumber today = ProgramState::current().TodayDate;
        const RoutineStatistics::Indicators now = OpenRoutineIndicators();
        const std::vector<double> nowRow = {double(now.Motivation), double(now.Focus), double(now.Support),
                                            double(now.Success), double(now.Efficiency)};
        QStringList dates;
        std::vector<std::vector<double>> values;
        while (q.next()) {
            const DayNumber day = q.toInt(date);
            dates << modFuncs::FormatShortDate(day, QStringLiteral("MMM. dd"));
            if (day == today) {
                values.push_back(nowRow);
                continue;
            }
            std::vector<double> row;
            for (const int column : columns)
                row.push_back(float(q.toDouble(column)));
            values.push_back(std::move(row));
        }
        // Earliest first along the axis.
        std::reverse(dates.begin(), dates.end());
        std::reverse(values.begin(), values.end());
        m_content.Categories = dates;
        m_content.Values = std::move(values);
    });
    m_content.ShowLegend = true;
    Draw();
}
