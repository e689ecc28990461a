/*
 * Gives each test its own file to change, so the suite's template stays as it was made. copyFresh
 * sets the file member, and exec and rowsOf open a connection of their own on that path for each
 * call, so a copy has to be made before either is used.
 */
#include "testsupport/SuiteRoutineFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/cRoutine.h"

#include <QFile>

void SuiteRoutineFixture::TearDown()
{
    cRoutine::instance().FileName.clear();
}

void SuiteRoutineFixture::MakeTemplate(const QString& name,
                                       const std::function<void(const QString& strings)>& adjustStrings)
{
    s_template = std::make_unique<SuiteTemplate>(name, adjustStrings);
}

void SuiteRoutineFixture::copyFresh(const QString& name)
{
    file = tmp.file(name.isEmpty() ? QStringLiteral("Plans%1.vtr").arg(++m_copies) : name);
    // QFile::copy won't overwrite, so a file left under the same name has to go first.
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(templatePath(), file));
}

QString SuiteRoutineFixture::copyTemplate(const QString& name)
{
    const QString path = tmp.file(name);
    EXPECT_TRUE(QFile::copy(templatePath(), path));
    return path;
}

void SuiteRoutineFixture::openFresh(const QString& name)
{
    copyFresh(name);
    // A failed ASSERT returns only from copyFresh, so the failure is checked here before the
    // routine is pointed at the file.
    if (!HasFatalFailure())
        cRoutine::instance().FileName = file;
}

void SuiteRoutineFixture::exec(const QString& sql, const QVariantList& params) const
{
    db::Database d = db::Database::open(file);
    d.execute(sql, params);
}

QStringList SuiteRoutineFixture::rowsOf(const QString& sql, const QVariantList& params) const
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
