#pragma once
// Set-up shared by the edition-5 import tests: a mirror of an edition-5
// file built row by row in the format the reader writes (the same table
// declaration), a fresh routine made by the program's own creation code,
// a pinned today, recorded boxes and beeps, and reads of the routine's rows.

#include "import/edition5/Edition5Import.h"
#include "import/edition5/Edition5Steps.h"
#include "import/edition5/Edition5Tables.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"
#include "services/DayNumber.h"
#include "services/UnsureAction.h"
#include "testsupport/SuiteRoutineFixture.h"

#include <QFile>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace edition5test {

using Values = std::vector<std::pair<const char*, QVariant>>;

// A mirror of an edition-5 file with the nine tables, filled by the test.
class MirrorBuilder {
public:
    explicit MirrorBuilder(QString path)
        : m_path(std::move(path))
    {
        db::Database d = db::Database::create(m_path);
        for (const Edition5Table& t : Edition5Tables::All())
            d.appendTable(Edition5Tables::MirrorDef(t));
        Edition5Tables::AddIndexes(d);
    }
    // Adds a row of the named columns; the others are Null.
    qint64 add(const char* table, const Values& values)
    {
        QStringList columns;
        QVariantList data;
        for (const auto& [name, value] : values) {
            columns << QString::fromLatin1(name);
            data << value;
        }
        db::Database d = db::Database::open(m_path);
        return d.append(QString::fromLatin1(table), columns, data);
    }
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// The base values with the test's own on top (a pair of the same name wins).
inline Values With(Values base, const Values& more)
{
    for (const auto& m : more) {
        bool replaced = false;
        for (auto& p : base) {
            if (qstrcmp(p.first, m.first) == 0) {
                p.second = m.second;
                replaced = true;
            }
        }
        if (!replaced)
            base.push_back(m);
    }
    return base;
}

// An edition-5 creed, question or stimulant row with every column the
// import needs.
inline Values EnhancementRow(int id, int type, const Values& more = {})
{
    return With({{"Id", id},
                 {"EnhancementType", type},
                 {"ParentId", 0},
                 {"ParentType", 0},
                 {"Enhancement", QStringLiteral("Item %1").arg(id)},
                 {"CreateDate", Days::Make(2004, 5, 1)},
                 {"ScheduleType", 4},
                 {"Schedule", QStringLiteral("01")},
                 {"AMReview", -1},
                 {"PMReview", 0},
                 {"WeekendReview", -1},
                 {"Image", QStringLiteral("")},
                 {"Video", QStringLiteral("")},
                 {"Sound", QStringLiteral("")},
                 {"Link", QStringLiteral("")}},
                more);
}

class Edition5Routine : public SuiteRoutineFixture {
protected:
    // The month picker's last-day button reads "End Of Month" here, so a
    // replaced "Last Day" shows.
    static void SetUpTestSuite()
    {
        MakeTemplate(QStringLiteral("Template.vtr"), [](const QString& strings) {
            db::Database d = db::Database::open(strings);
            d.execute(QStringLiteral("UPDATE Strings SET English = 'End Of Month' WHERE Key = 'frmMonth.btnLastDay'"));
        });
    }

    void SetUp() override { fresh(); }

    // A new routine and an empty mirror.
    void fresh()
    {
        copyFresh();
        mirror = std::make_unique<MirrorBuilder>(tmp.file(QStringLiteral("Old%1.vtr").arg(++m_mirrors)));
        messages.clear();
        feedback.beeps = 0;
    }

    Edition5Import importer(Edition5Options options = {}) { return Edition5Import(mirror->path(), routine, options); }
    // The ticket a run is given, as the import window's.
    UnsureAction ticket;
    // A run's steps, called one at a time outside a run's action.
    Edition5Target target() const { return {mirror->path(), routine}; }
    std::unique_ptr<Edition5Steps> steps(Edition5Options options = {})
    {
        return std::make_unique<Edition5Steps>(target(), options);
    }

    QStringList rows(const QString& sql) { return rowsOf(sql); }
    int count(const QString& table) { return rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).toInt(); }

    // The trace labels of the error boxes shown so far.
    QStringList errorBoxes() const
    {
        QStringList labels;
        for (const RecordedMessage& m : messages.messages) {
            const qsizetype open = m.prompt.indexOf(QLatin1Char('<'));
            const qsizetype close = m.prompt.indexOf(QLatin1Char('>'), open);
            if (open >= 0 && close > open)
                labels << m.prompt.mid(open + 1, close - open - 1);
        }
        return labels;
    }

    static inline const DayNumber kToday = kWednesday;
    // The routine the tests import into: the test's copy of the template.
    QString& routine = file;
    std::unique_ptr<MirrorBuilder> mirror;

private:
    int m_mirrors = 0;
};

} // namespace edition5test
