#pragma once
// A small routine for the grid reports, made through the item classes, with
// a policy whose switches a test sets, the document, composer, sections,
// bodies and drivers over it, and the document read back as one line a
// section: "# title" for a title row, "label: value" for a header row of
// the title block, and "<kind>:<name>@<indent>" for the first row of an
// item's section (the name a test gave the item, else its id).

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/PicturePort.h"
#include "platform/db/Database.h"
#include "reports/ReportBodies.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportSections.h"
#include "schema/RoutinePreferences.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ReportDocumentText.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"

#include "ReportRoutineFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace goalreports {

class TestPolicy : public SectionPolicy {
public:
    QString FileName() const override { return file; }
    const RoutinePreferences& Preferences() const override { return prefs; }
    RoutineTerms Terms() const override { return ReportTestTerms(); }
    DayNumber Today() const override { return today; }
    QString PriorityTerm(qint32) const override { return {}; }
    qint32 PriorityColor(qint32) const override { return 0; }
    std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32) const override { return std::nullopt; }

    QString file;
    RoutinePreferences prefs;
    DayNumber today = 0;
};

// The report switches of a section kept to the few rows every section
// writes; every show preference of the filters on.
inline RoutinePreferences PlainPreferences()
{
    RoutinePreferences p;
    p.ShowImagesInReports = p.ShowItemSettingsInReports = p.ShowNotesInReports = p.ShowBenefitsInReports =
        p.ShowReasonsInReports = p.ShowRORsInReports = false;
    p.ShowCompletedItemsInReports = p.ShowNotCompletedItemsInReports = p.ShowArchivedItemsInReports =
        p.ShowAppTasksInReports = true;
    p.First = QStringLiteral("Ada");
    p.Last = QStringLiteral("Lovelace");
    return p;
}

class GoalReports : public ReportRoutineFixture {
protected:
    static constexpr DayNumber kToday = 46000;

    void SetUp() override
    {
        ReportRoutineFixture::SetUp();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        policy.file = tmp.file(QStringLiteral("Plan.vtr"));
        ASSERT_TRUE(CopyTemplate(policy.file));
        policy.prefs = PlainPreferences();
        policy.today = kToday;
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        ReportRoutineFixture::TearDown();
    }

    // An active goal (an objective without a parent) named `name`, without
    // a due date, asking for no support, shown in reports.
    int Goal(const QString& name, int parentId = 0, const std::function<void(cGoal&)>& fill = {})
    {
        const int id = RoutineBuilder::AddGoal(policy.file,
                                               {.title = name, .text = name, .parentId = parentId,
                                                .status = ItemStatus::Active, .preset = DatePreset::None,
                                                .showInReports = true, .goalSupport = 0, .eventSupport = 0},
                                               fill);
        names.insert(qint64(ItemTypeCode::Goal) << 32 | id, name);
        return id;
    }
    // An active task under a goal (parentType 2) or an event (3 or 4).
    int Task(const QString& name, int parentId, short parentType, const std::function<void(cEvent&)>& fill = {})
    {
        const int id = RoutineBuilder::AddEvent(policy.file,
                                                {.style = ItemTypeCode::Task, .text = name, .parentId = parentId,
                                                 .parentType = parentType, .preset = DatePreset::None,
                                                 .status = ItemStatus::Active},
                                                fill);
        names.insert(qint64(ItemTypeCode::Task) << 32 | id, name);
        return id;
    }
    // An active creed, question or stimulant (an ItemTypeCode), under no item.
    int Enhancement(qint16 type, const QString& name, const std::function<void(cEnhancement&)>& fill = {})
    {
        const int id =
            RoutineBuilder::AddEnhancement(policy.file, type, {.text = name, .status = ItemStatus::Active}, fill);
        names.insert(qint64(type) << 32 | id, name);
        return id;
    }
    int Question(const QString& name, int parentId, short parentType,
                 const std::function<void(cEnhancement&)>& fill = {})
    {
        return Enhancement(ItemTypeCode::Question, name, [&](cEnhancement& q) {
            q.ParentId = parentId;
            q.ParentType = parentType;
            if (fill)
                fill(q);
        });
    }
    void Sql(const QString& sql, const QVariantList& params = {})
    {
        db::Database d = db::Database::open(policy.file);
        d.execute(sql, params);
    }

    // One line a section from `firstRow` on (2: the whole report; 8: the
    // body after the title block).
    QStringList Sections(int firstRow = 2) const
    {
        QStringList lines;
        bool inSection = false;
        qint64 section = 0;
        for (int r = firstRow; r <= document.RowCount(); ++r) {
            const ReportRow& row = document.Row(r);
            if (row.Kind == ReportRowKind::None) {
                inSection = false;
                if (!row.HasTags && !row.Blocks.empty())
                    lines << QStringLiteral("# ") + row.Blocks.front().Text;
                else if (row.Blocks.size() == 2)
                    lines << row.Blocks[0].Text + QStringLiteral(" ") + row.Blocks[1].Text;
                continue;
            }
            // A section cut short by a failure runs straight into the next.
            const qint64 item = qint64(row.Kind) << 32 | quint32(row.ItemId);
            if (inSection && item == section)
                continue;
            inSection = true;
            section = item;
            const QString name = names.value(qint64(row.Kind) << 32 | quint32(row.ItemId), QString::number(row.ItemId));
            const int indent = row.Blocks.empty() ? -1 : row.Blocks.front().FirstColumn - 5;
            lines << QStringLiteral("%1:%2@%3").arg(row.Kind).arg(name).arg(indent);
        }
        return lines;
    }
    static std::string Lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

    // The whole document (ReportRowsText) compared with a reference file a
    // person has read through; VANTREL_WRITE_REFERENCES=1 writes it anew.
    void MatchReference(const QString& path) const
    {
        const QString rows = ReportRowsText(document).join(QLatin1Char('\n')) + QLatin1Char('\n');
        QFile reference(path);
        if (qEnvironmentVariableIntValue("VANTREL_WRITE_REFERENCES") == 1) {
            QDir().mkpath(QFileInfo(path).path());
            ASSERT_TRUE(reference.open(QIODevice::WriteOnly | QIODevice::Text));
            reference.write(rows.toUtf8());
            return;
        }
        ASSERT_TRUE(reference.open(QIODevice::ReadOnly | QIODevice::Text)) << "missing reference " << path.toStdString();
        EXPECT_EQ(rows.toStdString(), QString::fromUtf8(reference.readAll()).toStdString());
    }

    TestPolicy policy;
    ReportDocument document;
    ReportComposer composer{document, policy.prefs};
    ReportSections sections{composer, policy};
    ReportBodies bodies{composer, sections, policy};
    PinnedToday pinned{kToday};
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    QHash<qint64, QString> names;

private:
    QLocale m_locale;
};

} // namespace goalreports
