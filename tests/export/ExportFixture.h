#pragma once
// Set-up shared by the export tests: a routine made once by the program's
// own creation code and copied for each test, opened as the program's
// routine, a pinned today, recorded beeps and boxes, the items' exports,
// and reads of rows.

#include "export/ItemExports.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "testsupport/PinnedToday.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

// Texts in the failures of the export tests, as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace exporttest {

class ExportRoutine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_template = std::make_unique<SuiteTemplate>(); }
    static void TearDownTestSuite() { s_template.reset(); }

    void SetUp() override
    {
        file = tmp.file(QStringLiteral("Plans%1.vtr").arg(++m_copies));
        ASSERT_TRUE(QFile::copy(s_template->templatePath(), file));
        cRoutine::instance().OpenThisRoutine(file);
        ASSERT_EQ(cRoutine::instance().FileName, file);
        messages.clear();
        feedback.beeps = 0;
    }
    void TearDown() override { cRoutine::instance().FileName.clear(); }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        db::Database d = db::Database::open(file);
        d.execute(sql, params);
    }

    // The rows of a query as "cell|cell..." lines; Null shows as "<null>".
    QStringList rowsOf(const QString& sql, const QVariantList& params = {}) const
    {
        QStringList lines;
        db::Database d = db::Database::open(file);
        db::Query q(d, sql, params);
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.columnCount(); ++c)
                cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }

    // A task or appointment stored on a date (no start preset), and a
    // stored occurrence of an event on a date.
    int event(short style, const QString& text, DayNumber date, const std::function<void(cEvent&)>& adjust = {})
    {
        cEvent e;
        e.SetDefaults();
        e.FileName = file;
        e.EventStyle = style;
        e.Contents = text;
        e.ADate = date;
        e.SDatePreset = 0;
        if (adjust)
            adjust(e);
        e.AddToDatabase();
        return e.Id;
    }
    int occurrence(int eventId, short style, const QString& text, DayNumber date,
                   const std::function<void(cOccurrence&)>& adjust = {})
    {
        cOccurrence o;
        o.SetDefaults();
        o.FileName = file;
        o.EventId = eventId;
        o.OccStyle = style;
        o.Contents = text;
        o.ADate = o.OrigADate = o.SDate = date;
        if (adjust)
            adjust(o);
        o.AddToDatabase();
        return o.Id;
    }

    static QString templatePath() { return s_template->templatePath(); }

    static inline const DayNumber kToday = Days::Make(2025, 3, 12);  // a Wednesday
    static inline std::unique_ptr<SuiteTemplate> s_template;
    PinnedToday today{kToday};
    TempFolder tmp;
    QString file;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    // The items' exports as the program installs them.
    ItemExports itemExports;
    ItemExportPort::Override itemExportsPort{itemExports};

private:
    int m_copies = 0;
};

} // namespace exporttest
