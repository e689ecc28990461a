#include "routine/RoutineUpgrade.h"

#include "routine/RoutineIdentity.h"
#include "schema/RoutineSchema.h"

#include "platform/db/Database.h"
#include "services/cKVError.h"
#include "services/Goal.h"

#include <algorithm>

namespace {

db::FieldDef fieldOf(const QString& name, db::FieldType type, int size = 0)
{
    return db::FieldDef{name, type, size, false};
}

// Adds the field unless a field of exactly this name exists, and writes the
// value into every row, in one transaction: the field is never left added
// with rows that lack its value. A field present under another letter case
// is not this field; the engine then refuses the second name. Throws what
// fails.
void addFieldTo(db::Database& d, const QString& table, const db::FieldDef& field, const QVariant& value)
{
    for (const auto& existing : d.fields(table)) {
        if (existing.name == field.name)
            return;
    }
    db::Transaction t(d);
    d.addField(table, field);
    d.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(db::quoteIdentifier(table), db::quoteIdentifier(field.name)),
              {value});
    t.commit();
}

// Gives a field held in a narrower type than this program's the program's
// type, on the open file; a field of the program's type, or one the file
// lacks, is left alone. Throws what fails.
void widenIn(db::Database& d, const QString& theTable, const QString& theField)
{
    const std::optional<db::FieldDef> wanted = RoutineSchema::FindField(theTable, theField);
    Q_ASSERT(wanted);
    const std::vector<db::FieldDef> fields = d.fields(theTable);
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const db::FieldDef& f) { return f.name == theField; });
    if (field == fields.end() || field->type == wanted->type)
        return;
    // SQLite cannot change a column's type or its range check, so the
    // table is made again beside the old one, in the same column order.
    const QString widened = theTable + QStringLiteral("_widened");
    db::TableDef def(widened);
    QStringList columns;
    for (const db::FieldDef& f : fields) {
        if (f.autoIncrement)
            def.key(f.name);
        else if (f.name == theField)
            def.field(f.name, wanted->type, wanted->size);
        else
            def.field(f.name, f.type, f.size);
        columns << db::quoteIdentifier(f.name);
    }
    db::Transaction t(d);
    d.appendTable(def);
    d.execute(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2")
                  .arg(db::quoteIdentifier(widened), db::quoteIdentifier(theTable), columns.join(u',')));
    d.execute(QStringLiteral("DROP TABLE %1").arg(db::quoteIdentifier(theTable)));
    d.execute(
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(db::quoteIdentifier(widened), db::quoteIdentifier(theTable)));
    t.commit();
}

bool addField(const char* traceLabel, const QString& path, const QString& table, const db::FieldDef& field,
              const QVariant& value)
{
    return Trap(traceLabel, [&] {
        db::Database d = db::Database::open(path);
        addFieldTo(d, table, field, value);
    });
}

// The additions and widenings of the upgrade, the identity and the indexes,
// on the open file. Throws what fails.
void upgradeIn(db::Database& d)
{
    for (const auto& step : RoutineSchema::UpgradeSteps()) {
        const std::optional<db::FieldDef> def = RoutineSchema::FindField(step.table, step.field);
        if (!def)
            continue;
        const QVariant value = step.isToday() ? QVariant(ProgramState::current().TodayDate) : step.value;
        addFieldTo(d, step.table, *def, value);
    }
    // Routines made before StartUpWindowContents held scratch pad ids
    // keep it in 16 bits. Widened before the indexes, which a table made
    // again lacks.
    widenIn(d, QStringLiteral("Preferences"), QStringLiteral("StartUpWindowContents"));
    // A goal's parent is a 32-bit id like every other reference to a row;
    // a file whose Goals.ParentId is 16 bits wide (made to the narrower
    // layout) would refuse goals under a goal numbered above 32767.
    widenIn(d, QStringLiteral("Goals"), QStringLiteral("ParentId"));
    // A routine made before routines had an identity gets its own now.
    RoutineIdentity::Give(d);
    // Older routines lack the indexes a new one is made with. A table or
    // column the file does not have is passed over; its index comes when
    // it does.
    for (const auto& index : RoutineSchema::RoutineIndexes()) {
        if (!d.hasTable(index.table))
            continue;
        const bool hasColumns = std::all_of(index.columns.begin(), index.columns.end(),
                                            [&](const QString& c) { return d.hasField(index.table, c); });
        if (hasColumns)
            d.createIndex(index.table, index.columns, index.rows);
    }
    for (const auto& index : RoutineSchema::RetiredIndexes())
        d.dropIndex(index.table, index.columns, index.rows);
    d.execute(QStringLiteral("PRAGMA user_version = %1").arg(RoutineUpgrade::SchemaVersion));
}

} // namespace

bool RoutineUpgrade::AddFieldText(const QString& thePath, const QString& theTable, const QString& theField,
                                    short theSize, const QString& theValue)
{
    return addField("cRoutine - UpdateDbAddFieldText", thePath, theTable, fieldOf(theField, db::FieldType::Text, theSize),
             theValue);
}

bool RoutineUpgrade::AddFieldBool(const QString& thePath, const QString& theTable, const QString& theField,
                                    bool theValue)
{
    return addField("cRoutine - UpdateDbAddFieldBool", thePath, theTable, fieldOf(theField, db::FieldType::YesNo), theValue);
}

bool RoutineUpgrade::AddFieldInt(const QString& thePath, const QString& theTable, const QString& theField,
                                   short theValue)
{
    return addField("cRoutine - UpdateDbAddFieldInt", thePath, theTable, fieldOf(theField, db::FieldType::Integer),
             int(theValue));
}

bool RoutineUpgrade::AddFieldLng(const QString& thePath, const QString& theTable, const QString& theField,
                                   qint32 theValue)
{
    return addField("cRoutine - UpdateDbAddFieldLng", thePath, theTable, fieldOf(theField, db::FieldType::Long), theValue);
}

bool RoutineUpgrade::AddFieldSng(const QString& thePath, const QString& theTable, const QString& theField,
                                   float theValue)
{
    return addField("cRoutine - UpdateDbAddFieldSng", thePath, theTable, fieldOf(theField, db::FieldType::Single),
             theValue);
}

bool RoutineUpgrade::WidenField(const QString& thePath, const QString& theTable, const QString& theField)
{
    return Trap("cRoutine - UpdateDbWidenField", [&] {
        db::Database d = db::Database::open(thePath);
        widenIn(d, theTable, theField);
    });
}

int RoutineUpgrade::StoredSchemaVersion(const QString& thePath)
{
    try {
        db::Database d = db::Database::open(thePath, db::Access::ReadOnly);
        return d.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    } catch (const db::DbError&) {
        return -1;
    }
}

bool RoutineUpgrade::IsNeeded(const QString& thePath)
{
    db::Database d = db::Database::open(thePath);
    return d.scalar(QStringLiteral("PRAGMA user_version")).toInt() != SchemaVersion
        || RoutineIdentity::IsBehindItsSendings(d, thePath);
}

void RoutineUpgrade::StampSchemaVersion(const QString& thePath)
{
    db::Database d = db::Database::open(thePath);
    // Setting the same version again would still write the header.
    if (d.scalar(QStringLiteral("PRAGMA user_version")).toInt() != SchemaVersion)
        d.execute(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
}

RoutineUpgrade::RoutineUpgrade(QString file)
    : m_file(std::move(file))
{
}

bool RoutineUpgrade::Run()
{
    m_failure = nullptr;
    db::Database d;
    try {
        // A file this program has upgraded or made has every field and
        // index: the check costs one opening and a header read.
        d = db::Database::open(m_file);
        const bool stale = d.scalar(QStringLiteral("PRAGMA user_version")).toInt() != SchemaVersion;
        const bool behind = RoutineIdentity::IsBehindItsSendings(d, m_file);
        if (!stale && !behind)
            return true;
        // One whole: a step that fails undoes the others, so the file is
        // either up to date and stamped or exactly as it was.
        db::Transaction t(d);
        if (stale)
            upgradeIn(d);
        // An older copy put back by hand sends under an identity of its own.
        if (behind)
            RoutineIdentity::Renew(d);
        t.commit();
        // The last handle's commit, which says whether the file holds it.
        d.close();
        return true;
    } catch (...) {
        m_failure = std::current_exception();
    }
    // The opening's own transaction is rolled back whole: its commit would
    // write the file's header even with nothing of the upgrade left in it.
    try {
        if (d.isOpen() && d.transactionDepth() == 0)
            d.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // No transaction left: the engine rolled it back itself.
    }
    return false;
}
