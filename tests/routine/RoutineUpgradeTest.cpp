// The upgrade of an older routine: the fields it lacks are added with the
// values of the reference file, and a routine that has them all is left as
// it is, down to its bytes.

#include "LifecycleFixture.h"
#include "RoutineTestSupport.h"
#include "SchemaDump.h"

#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "routine/RoutineUpgrade.h"
#include "schema/RoutineSchema.h"
#include "services/cTranslator.h"
#include "testsupport/ScriptedPorts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>

namespace {

struct Addition {
    QString table;
    QString field;
    QString type;
    QString value;
};

std::vector<Addition> referenceAdditions()
{
    std::vector<Addition> out;
    for (const QString& line : schemadump::reference(QStringLiteral("upgrade-values.txt"))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        out.push_back({parts[0], parts[1], parts[2], parts.mid(3).join(QLatin1Char(' '))});
    }
    return out;
}

// "Goals(ParentId)" for every index of the file, sorted.
QStringList indexesOf(const QString& path)
{
    db::Database d = db::Database::open(path);
    QStringList out;
    db::Query q(d, QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_master WHERE type = 'index' "
                                  "AND name NOT LIKE 'sqlite%'"));
    while (q.next()) {
        QStringList columns;
        for (db::Query c(d, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {q.text(1)}); c.next();)
            columns << c.text(0);
        // A partial index: its condition as the file keeps it.
        const QString sql = q.text(2);
        const qsizetype where = sql.indexOf(QLatin1String(" WHERE "));
        out << QStringLiteral("%1(%2)%3").arg(q.text(0), columns.join(QLatin1Char(',')), where < 0 ? QString() : sql.mid(where));
    }
    out.sort();
    return out;
}

QStringList declaredIndexes()
{
    QStringList out;
    for (const auto& index : RoutineSchema::RoutineIndexes())
        out << QStringLiteral("%1(%2)%3")
                   .arg(index.table, index.columns.join(QLatin1Char(',')),
                        index.rows.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.rows);
    out.sort();
    return out;
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class RoutineUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        routinetest::useBuiltStrings(tmp);
        Fresh(QStringLiteral("Old.vtr"));
    }

    // A new routine; the upgrade then runs on a later day.
    void Fresh(const QString& name, const QString& password = QString())
    {
        routine.FileName.clear();
        path = tmp.file(name);
        routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, password);
        ASSERT_EQ(routine.FileName, path);
        ProgramState::current().TodayDate = Days::Make(2025, 3, 14);
    }
    void TearDown() override { routine.FileName.clear(); }

    // The routine as an older version left it: without the fields the
    // upgrade adds and without indexes, with rows in every table the
    // upgrade touches, and with no version in its header.
    void MakeOld()
    {
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("PRAGMA user_version = 0"));
        QStringList indexes;
        for (db::Query q(d, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite%'"));
             q.next();)
            indexes << q.text(0);
        for (const auto& name : indexes)
            d.execute(QStringLiteral("DROP INDEX %1").arg(db::quoteIdentifier(name)));
        for (const auto& a : referenceAdditions())
            d.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(a.table, a.field));
        const char* rows[] = {
            "INSERT INTO Goals (Title, ParentId) VALUES ('Health', 0)",
            "INSERT INTO Events (EventStyle, Event) VALUES (3, 'Walk')",
            "INSERT INTO Events (EventStyle, Event) VALUES (4, 'Doctor')",
            "INSERT INTO Enhancements (EnhancementType, Enhancement) VALUES (5, 'I can')",
            "INSERT INTO Occurrences (EventId, OrigADate) VALUES (2, 45000)",
            "INSERT INTO Occurrences (EventId, OrigADate) VALUES (2, 45007)",
            "INSERT INTO Recurrences (EventId, RecStyle) VALUES (2, 2)",
            "INSERT INTO Journal (EntryDate, Contents) VALUES (45000, 'Started')",
            "INSERT INTO JournalTopics (Topic) VALUES ('Work')",
            "INSERT INTO JournalTopics (Topic) VALUES ('Home')",
        };
        for (const char* sql : rows)
            d.execute(QString::fromLatin1(sql));
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    routinetest::RecordingWindow window;
    cRoutine& routine = cRoutine::instance();
    QString path;
};

} // namespace

TEST_F(RoutineUpgradeTest, OldRoutineGetsEveryFieldWithItsValueAndASecondRunChangesNothing)
{
    MakeOld();
    routine.UpdateDb();
    ASSERT_EQ(messages.count(), 0) << messages.last().prompt.toStdString();

    db::Database d = db::Database::open(path);
    std::map<QString, QStringList> addedPerTable;
    for (const auto& a : referenceAdditions()) {
        SCOPED_TRACE((a.table + QLatin1Char('.') + a.field).toStdString());
        addedPerTable[a.table] << a.field + QLatin1Char(' ') + a.type;
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT %1 AS v FROM %2").arg(a.field, a.table));
        ASSERT_GT(rs.RecordCount(), 0);
        for (; !rs.isEOF(); rs.MoveNext())
            EXPECT_EQ(rs.text(QStringLiteral("v")), a.value);
    }
    // The added fields stand after the older ones, in the order they ran.
    for (const auto& [table, added] : addedPerTable) {
        QStringList last;
        const auto fields = d.fields(table);
        for (size_t i = fields.size() - size_t(added.size()); i < fields.size(); ++i)
            last << fields[i].name + QLatin1Char(' ') + schemadump::typeText(fields[i]);
        EXPECT_EQ(last, added) << table.toStdString();
    }
    d.close();
    // And every index a new routine is made with.
    EXPECT_EQ(indexesOf(path), declaredIndexes());

    const QByteArray upgraded = fileHash(path);
    routine.UpdateDb();
    EXPECT_EQ(fileHash(path), upgraded);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RoutineUpgradeTest, NewRoutineIsLeftAsItIs)
{
    EXPECT_EQ(indexesOf(path), declaredIndexes());
    const QByteArray before = fileHash(path);
    routine.UpdateDb();
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RoutineUpgradeTest, PreviousOccurrenceIndexesGiveWayToThoseTheEngineAndTheStatisticsLookUpBy)
{
    // The previous versions: every field, their own indexes on Occurrences,
    // none on the events' dates, and their version in the header.
    const struct {
        int version;
        std::vector<QStringList> occurrenceIndexes;
    } versions[] = {
        {1, {{QStringLiteral("EventId")}, {QStringLiteral("ADate")}}},
        {2,
         {{QStringLiteral("EventId"), QStringLiteral("OrigADate")},
          {QStringLiteral("EventId"), QStringLiteral("ADate")},
          {QStringLiteral("ADate")}}},
        {3,
         {{QStringLiteral("EventId"), QStringLiteral("OrigADate")},
          {QStringLiteral("EventId"), QStringLiteral("ADate")},
          {QStringLiteral("ADate")},
          {QStringLiteral("Status"), QStringLiteral("ADate")}}},
    };
    for (const auto& previous : versions) {
        SCOPED_TRACE(previous.version);
        Fresh(QStringLiteral("Version %1.vtr").arg(previous.version));
        MakeOld();
        {
            routine.UpdateDb();
            db::Database d = db::Database::open(path);
            for (const auto& index : RoutineSchema::RoutineIndexes()) {
                if (index.table == QLatin1String("Occurrences"))
                    d.dropIndex(index.table, index.columns, index.rows);
            }
            d.dropIndex(QStringLiteral("Events"), {QStringLiteral("ADate")});
            for (const QStringList& columns : previous.occurrenceIndexes)
                d.createIndex(QStringLiteral("Occurrences"), columns);
            d.execute(QStringLiteral("PRAGMA user_version = %1").arg(previous.version));
        }
        routine.UpdateDb();
        ASSERT_EQ(messages.count(), 0);
        EXPECT_EQ(indexesOf(path), declaredIndexes());
        EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
        const QByteArray upgraded = fileHash(path);
        routine.UpdateDb();
        EXPECT_EQ(fileHash(path), upgraded);

        // The engine's questions per date find their row through an index
        // on both columns, not by walking the event's whole history; the
        // statistics and the checklist read a range of the status index.
        db::Database d = db::Database::open(path);
        const struct {
            const char* sql;
            const char* index;
        } lookups[] = {
            {"SELECT Id FROM Occurrences WHERE EventId = 2 AND OrigADate = 45007 ORDER BY Id LIMIT 1",
             "ix_Occurrences_EventId_OrigADate (EventId=? AND OrigADate=?)"},
            {"SELECT MAX(ADate) FROM Occurrences WHERE EventId = 2", "ix_Occurrences_EventId_ADate"},
            {"SELECT COUNT(*) FROM Occurrences WHERE Status = 3 AND ADate < 45010",
             "COVERING INDEX ix_Occurrences_Status_ADate (Status=? AND ADate<?)"},
            {"SELECT 1 FROM Occurrences WHERE ADate < 45010 AND Status = 1 AND IsDeleted = 0",
             "ix_Occurrences_Status_ADate (Status=? AND ADate<?)"},
            // The statistics' count of the other statuses before a day: a
            // few short ranges of the status index, never the date index's
            // range over the whole history.
            {"SELECT COUNT(*) FROM Occurrences WHERE (Status IS NULL OR Status < 1 OR (Status > 1 AND Status < 2) "
             "OR (Status > 2 AND Status < 3) OR Status > 3) AND +ADate < 45010",
             "COVERING INDEX ix_Occurrences_Status_ADate (Status<?)"},
            {"SELECT o.Id, o.EventId, o.ADate, o.Status FROM Occurrences o WHERE o.OccStyle IN (3, 4) "
             "AND o.ADate >= 45000 AND o.ADate <= 45030 AND o.IsDeleted = 0 ORDER BY o.Id",
             "COVERING INDEX ix_Occurrences_ADate_OccStyle_IsDeleted_Status_EventId (ADate>? AND ADate<?)"},
            {"SELECT Id FROM Events WHERE EventStyle IN (3, 4) AND IsArchived = 0 AND ADate >= 45000 "
             "AND ADate <= 45030 AND ADatePreset <> 0 AND IsRecurrence = 0 ORDER BY ADate, Id",
             "ix_Events_ADate (ADate>? AND ADate<?)"},
        };
        for (const auto& lookup : lookups) {
            QStringList plan;
            for (db::Query q(d, QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(lookup.sql)); q.next();)
                plan << q.text(3);
            EXPECT_TRUE(plan.join(QLatin1Char(' ')).contains(QLatin1String(lookup.index)))
                << lookup.sql << ": " << plan.join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT Id FROM Occurrences WHERE EventId = 2 AND OrigADate = 45007")).toInt(), 2);
    }
}

// A step of the upgrade that fails undoes the others: the file keeps every
// byte and is not stamped, nothing is reported on the way, and the opening
// refuses the routine with one plain message, every time it is tried.
TEST_F(RoutineUpgradeTest, AFailingStepLeavesTheRoutineAsItWasAndTheOpeningRefusesItPlainly)
{
    struct Case {
        const char* name;
        const char* prepare;  // SQL run on the old routine
        const char* titleKey;
    };
    const Case cases[] = {
        // A column the program never writes in that case: the opening's
        // look at the tables refuses it before the upgrade runs.
        {"a field present in another letter case", "ALTER TABLE Goals ADD COLUMN showincalendar YESNO_INT",
         "cRoutine.OpenThisRoutine.DamagedTitle"},
        {"an index's name taken by a table", "CREATE TABLE ix_Journal_EntryDate (Id INTEGER)",
         "cRoutine.OpenThisRoutine.NotOpenedTitle"},
    };
    for (const auto& c : cases) {
        const QString title = cTranslator().GetContents(QString::fromLatin1(c.titleKey));
        SCOPED_TRACE(c.name);
        Fresh(QString::fromLatin1(c.name) + QStringLiteral(".vtr"));
        MakeOld();
        {
            db::Database d = db::Database::open(path);
            d.execute(QString::fromLatin1(c.prepare));
        }
        routine.Clear();
        const QByteArray before = fileHash(path);
        messages.clear();
        routine.FileName = path;
        std::exception_ptr failure;
        EXPECT_FALSE(routine.UpdateDb(&failure));
        EXPECT_TRUE(failure);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), 0);
        routine.Clear();
        for (int attempt = 0; attempt < 2; ++attempt) {
            messages.clear();
            routine.OpenThisRoutine(path);
            EXPECT_TRUE(routine.FileName.isEmpty());
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title, title);
            EXPECT_FALSE(QRegularExpression(QStringLiteral("\\(\\d+\\)")).match(messages.last().prompt).hasMatch())
                << messages.last().prompt.toStdString();
            EXPECT_EQ(fileHash(path), before);
        }
    }
}

// A routine stamped with this program's version is not looked through:
// the check reads the header and nothing else, so even a field missing from
// such a file stays missing and nothing is written.
TEST_F(RoutineUpgradeTest, ARoutineOfThisVersionIsNotLookedThrough)
{
    {
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("ALTER TABLE Goals DROP COLUMN ShowInCalendar"));
    }
    ASSERT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
    const QByteArray before = fileHash(path);
    routine.UpdateDb();
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RoutineUpgradeTest, AFieldIsNeverLeftAddedWithoutItsValue)
{
    // The value does not fit the new field: the rows cannot take it, so the
    // field is not added either.
    RoutineUpgrade::AddFieldText(path, QStringLiteral("Times"), QStringLiteral("Label"), 5,
                                 QStringLiteral("longer than five"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cRoutine - UpdateDbAddFieldText")));
    db::Database d = db::Database::open(path);
    EXPECT_FALSE(d.hasField(QStringLiteral("Times"), QStringLiteral("Label")));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Times")).toInt(), 96);
}

// The password is asked before anything writes: an old routine whose
// password is refused keeps every byte, though the upgrade would change it.
TEST_F(RoutineUpgradeTest, RefusedPasswordLeavesAnOldRoutineByteForByte)
{
    Fresh(QStringLiteral("Guarded.vtr"), QStringLiteral("Secret"));
    MakeOld();
    routine.Clear();
    lifecycle::ScriptedPasswordPrompt prompt;
    const QByteArray before = fileHash(path);

    prompt.script({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    routine.OpenThisRoutine(path);
    EXPECT_TRUE(routine.FileName.isEmpty());
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_EQ(fileHash(path), before);

    prompt.script({std::nullopt});
    routine.OpenThisRoutine(path);
    EXPECT_EQ(fileHash(path), before);

    // The same file opened with its password is upgraded: the check above
    // guards a file the opening would change.
    prompt.script({QStringLiteral("SECRET")});
    routine.OpenThisRoutine(path);
    ASSERT_EQ(routine.FileName, path);
    routine.FileName.clear();
    EXPECT_NE(fileHash(path), before);
}

// A routine of version 5 lacks the export links' index on their type and
// date, by which the export manager's lists read them; the upgrade adds it.
TEST_F(RoutineUpgradeTest, AVersionSixRoutineGetsTheOccurrencesDateIndexThatServesAMonthAlone)
{
    const QStringList wide{QStringLiteral("ADate"), QStringLiteral("OccStyle"), QStringLiteral("IsDeleted"),
                           QStringLiteral("Status"), QStringLiteral("EventId")};
    {
        db::Database d = db::Database::open(path);
        d.dropIndex(QStringLiteral("Occurrences"), wide);
        d.createIndex(QStringLiteral("Occurrences"), {QStringLiteral("ADate")});
        d.execute(QStringLiteral("PRAGMA user_version = 6"));
    }
    ASSERT_NE(indexesOf(path), declaredIndexes());
    routine.UpdateDb();
    ASSERT_EQ(messages.count(), 0);
    EXPECT_EQ(indexesOf(path), declaredIndexes());
    EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
}

TEST_F(RoutineUpgradeTest, AVersionFiveRoutineGetsTheExportLinksIndex)
{
    {
        db::Database d = db::Database::open(path);
        d.dropIndex(QStringLiteral("ExportLinks"), {QStringLiteral("ExportType"), QStringLiteral("ADate")});
        d.execute(QStringLiteral("PRAGMA user_version = 5"));
    }
    ASSERT_NE(indexesOf(path), declaredIndexes());
    routine.UpdateDb();
    ASSERT_EQ(messages.count(), 0);
    EXPECT_EQ(indexesOf(path), declaredIndexes());
    EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
}

// A routine made while StartUpWindowContents was 16 bits wide gets the
// 32-bit field with its value, so a scratch pad page numbered above 32767
// can be its start-up contents.
namespace {

// Makes the table again with the field 16 bits wide, its rows kept.
void NarrowField(const QString& path, const QString& table, const QString& field)
{
    db::Database d = db::Database::open(path);
    db::TableDef narrow(QStringLiteral("Narrow"));
    QStringList columns;
    for (const db::FieldDef& f : d.fields(table)) {
        if (f.autoIncrement)
            narrow.key(f.name);
        else
            narrow.field(f.name, f.name == field ? db::FieldType::Integer : f.type, f.size);
        columns << f.name;
    }
    d.appendTable(narrow);
    d.execute(QStringLiteral("INSERT INTO Narrow SELECT %1 FROM %2").arg(columns.join(u','), table));
    d.execute(QStringLiteral("DROP TABLE %1").arg(table));
    d.execute(QStringLiteral("ALTER TABLE Narrow RENAME TO %1").arg(table));
}

} // namespace

TEST_F(RoutineUpgradeTest, ANarrowStartUpContentsIsWidenedWithItsValue)
{
    NarrowField(path, QStringLiteral("Preferences"), QStringLiteral("StartUpWindowContents"));
    {
        db::Database d = db::Database::open(path);
        d.execute(QStringLiteral("UPDATE Preferences SET StartUpWindow = 5, StartUpWindowContents = 31000"));
        d.execute(QStringLiteral("PRAGMA user_version = 4"));
        ASSERT_THROW(d.execute(QStringLiteral("UPDATE Preferences SET StartUpWindowContents = 40000")), db::DbError);
    }
    const QStringList rowBefore = [&] {
        db::Database d = db::Database::open(path);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Preferences"));
        QStringList values;
        for (const db::FieldDef& f : d.fields(QStringLiteral("Preferences")))
            values << rs.text(f.name);
        return values;
    }();

    routine.UpdateDb();
    ASSERT_EQ(messages.count(), 0) << messages.last().prompt.toStdString();
    EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
    {
        db::Database d = db::Database::open(path);
        const auto fields = d.fields(QStringLiteral("Preferences"));
        ASSERT_EQ(fields.size(), 179u);
        EXPECT_EQ(fields[147].name, QStringLiteral("StartUpWindowContents"));
        EXPECT_EQ(fields[147].type, db::FieldType::Long);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Preferences"));
        QStringList values;
        for (const db::FieldDef& f : fields)
            values << rs.text(f.name);
        EXPECT_EQ(values, rowBefore);
    }
    const QByteArray upgraded = fileHash(path);
    routine.UpdateDb();
    EXPECT_EQ(fileHash(path), upgraded);

    routine.Load();
    EXPECT_EQ(routine.StartUpWindowContents, 31000);
    routine.StartUpWindowContents = 40000;
    ASSERT_TRUE(routine.Save());
    routine.StartUpWindowContents = 0;
    routine.Load();
    EXPECT_EQ(routine.StartUpWindowContents, 40000);
    EXPECT_EQ(messages.count(), 0);
}

// A file whose goals name their parent in 16 bits (the version before was
// stamped without looking) gets the 32-bit field with every row's value,
// its indexes, and takes a goal under a goal numbered above 32767.
TEST_F(RoutineUpgradeTest, ANarrowGoalParentIsWidenedWithItsRowsAndIndexes)
{
    const QStringList indexes = indexesOf(path);
    NarrowField(path, QStringLiteral("Goals"), QStringLiteral("ParentId"));
    const QString insert = QStringLiteral("INSERT INTO Goals (Id, ParentId, Title) VALUES (?, ?, ?)");
    {
        db::Database d = db::Database::open(path);
        d.execute(insert, {40000, 0, QStringLiteral("Health")});
        d.execute(insert, {40001, 31000, QStringLiteral("Walk")});
        d.execute(QStringLiteral("PRAGMA user_version = 7"));
        ASSERT_THROW(d.execute(insert, {40002, 40000, QStringLiteral("Run")}), db::DbError);
    }
    routine.UpdateDb();
    ASSERT_EQ(messages.count(), 0) << messages.last().prompt.toStdString();
    EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
    EXPECT_EQ(indexesOf(path), indexes);
    db::Database d = db::Database::open(path);
    d.execute(insert, {40002, 40000, QStringLiteral("Run")});
    QStringList rows;
    for (db::Query q(d, QStringLiteral("SELECT Id, ParentId, Title FROM Goals WHERE Id >= 40000 ORDER BY Id")); q.next();)
        rows << QStringLiteral("%1 %2 %3").arg(q.toInt(0)).arg(q.toInt(1)).arg(q.text(2));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("40000 0 Health"), QStringLiteral("40001 31000 Walk"),
                                 QStringLiteral("40002 40000 Run")}));
}

// A routine made before routines had an identity gets one at its next
// opening, after its preferences; two copies of one such routine get two.
// A routine that has one keeps it.
TEST_F(RoutineUpgradeTest, ARoutineWithoutAnIdentityGetsOneOfItsOwn)
{
    const QString identity = [&] {
        db::Database d = db::Database::open(path);
        return d.scalar(QStringLiteral("SELECT RoutineIdentity FROM Preferences")).toString();
    }();
    ASSERT_EQ(identity.size(), 36);
    routine.UpdateDb();
    {
        db::Database d = db::Database::open(path);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT RoutineIdentity FROM Preferences")).toString(), identity);
        d.execute(QStringLiteral("ALTER TABLE Preferences DROP COLUMN RoutineIdentity"));
        d.execute(QStringLiteral("PRAGMA user_version = 9"));
    }
    const QString copy = tmp.file(QStringLiteral("Copy.vtr"));
    ASSERT_TRUE(QFile::copy(path, copy));
    QStringList made;
    for (const QString& file : {path, copy}) {
        routine.FileName = file;
        routine.UpdateDb();
        ASSERT_EQ(messages.count(), 0) << messages.last().prompt.toStdString();
        EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(file), RoutineUpgrade::SchemaVersion);
        db::Database d = db::Database::open(file);
        const auto fields = d.fields(QStringLiteral("Preferences"));
        ASSERT_EQ(fields.size(), 179u);
        EXPECT_EQ(fields.back().name, QStringLiteral("RoutineIdentity"));
        made << d.scalar(QStringLiteral("SELECT RoutineIdentity FROM Preferences")).toString();
        EXPECT_EQ(made.last().size(), 36);
        EXPECT_NE(made.last(), identity);
    }
    EXPECT_NE(made.at(0), made.at(1));
    routine.FileName = path;
}

// Every shape an earlier version left a routine in, and the shape the
// upgrade leaves it in, passes the opening's check of its tables and
// indexes: the routine opens, is upgraded, and opens again.
TEST_F(RoutineUpgradeTest, EveryEarlierShapeOfARoutineOpensAndOpensAgainUpgraded)
{
    const auto execute = [&](const QStringList& statements) {
        db::Database d = db::Database::open(path);
        for (const QString& sql : statements)
            d.execute(sql);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"made by this version", [] {}},
        {"without the upgrade's fields and every index", [&] { MakeOld(); }},
        {"with the first version's occurrence indexes",
         [&] {
             execute({QStringLiteral("DROP INDEX ix_Occurrences_EventId_OrigADate"),
                      QStringLiteral("DROP INDEX ix_Occurrences_EventId_ADate"),
                      QStringLiteral("DROP INDEX ix_Occurrences_Status_OccStyle_IsNextTaskOccurrence0"),
                      QStringLiteral("PRAGMA user_version = 1")});
             db::Database d = db::Database::open(path);
             d.createIndex(QStringLiteral("Occurrences"), {QStringLiteral("EventId")});
             d.createIndex(QStringLiteral("Occurrences"), {QStringLiteral("ADate")});
         }},
        {"with a 16-bit start-up contents",
         [&] {
             NarrowField(path, QStringLiteral("Preferences"), QStringLiteral("StartUpWindowContents"));
             execute({QStringLiteral("PRAGMA user_version = 4")});
         }},
        {"with a 16-bit goal parent",
         [&] {
             NarrowField(path, QStringLiteral("Goals"), QStringLiteral("ParentId"));
             execute({QStringLiteral("PRAGMA user_version = 7")});
         }},
        {"without an identity",
         [&] {
             execute({QStringLiteral("ALTER TABLE Preferences DROP COLUMN RoutineIdentity"),
                      QStringLiteral("PRAGMA user_version = 9")});
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(QStringLiteral("Earlier%1.vtr").arg(++n));
        c.make();
        routine.Clear();
        for (const char* opening : {"as it was", "upgraded"}) {
            SCOPED_TRACE(opening);
            routine.OpenThisRoutine(path);
            ASSERT_EQ(routine.FileName, path) << (messages.count() ? messages.last().prompt.toStdString() : "");
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(RoutineUpgrade::StoredSchemaVersion(path), RoutineUpgrade::SchemaVersion);
            routine.CloseRoutine();
            ASSERT_TRUE(routine.FileName.isEmpty());
        }
    }
}
