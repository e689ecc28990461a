#pragma once
// Set-up shared by the journal and scratch pad tests: a routine made once
// by the program's own creation code and copied for each test, the built
// strings, a pinned today (the journal's date with it), recorded beeps and
// boxes, and reads of the journal's three tables.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "services/ProgramState.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace journaltest {

class JournalRoutine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_template = std::make_unique<SuiteTemplate>(); }
    static void TearDownTestSuite() { s_template.reset(); }

    void SetUp() override { openFreshRoutine(); }

    // A new copy of the template.
    void openFreshRoutine()
    {
        file = tmp.file(QStringLiteral("Plans%1.vtr").arg(++m_copies));
        ASSERT_TRUE(QFile::copy(s_template->templatePath(), file));
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        db::Database d = db::Database::open(file);
        d.execute(sql, params);
    }

    // The rows of a table as "Id|column|column..." lines in Id order; Null
    // shows as "<null>".
    QStringList rows(const QString& table)
    {
        QStringList lines;
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(db::quoteIdentifier(table)));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.columnCount(); ++c)
                cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }

    static QString templatePath() { return s_template->templatePath(); }

    static inline const DayNumber kToday = Days::Make(2025, 3, 12);
    static inline std::unique_ptr<SuiteTemplate> s_template;
    PinnedToday today{kToday};
    TempFolder tmp;
    QString file;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;

private:
    int m_copies = 0;
};

} // namespace journaltest
