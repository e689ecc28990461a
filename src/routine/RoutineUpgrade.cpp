#include "routine/RoutineUpgrade.h"

#include "schema/RoutineSchema.h"

#include "platform/db/Database.h"
#include "services/cKVError.h"
#include "services/Goal.h"

#include <algorithm>

namespace {

// Adds the field unless a field of exactly this name exists, and writes the
// value into every row, in one transaction: the field is never left added
// with rows that lack its value. A field present under another letter case
// is not this field; the engine then refuses the second name.
void addField(const char* traceLabel, const QString& path, const QString& table, const db::FieldDef& field,
              const QVariant& value)
{
    Trap(traceLabel, [&] {
        db::Database d = db::Database::open(path);
        for (const auto& existing : d.fields(table)) {
            if (existing.name == field.name)
                return;
        }
        db::Transaction t(d);
        d.addField(table, field);
        d.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(db::quoteIdentifier(table), db::quoteIdentifier(field.name)),
                  {value});
        t.commit();
    });
}

db::FieldDef fieldOf(const QString& name, db::FieldType type, int size = 0)
{
    return db::FieldDef{name, type, size, false};
}

} // namespace

void RoutineUpgrade::AddFieldText(const QString& thePath, const QString& theTable, const QString& theField,
                                    short theSize, const QString& theValue)
{
    addField("cRoutine - UpdateDbAddFieldText", thePath, theTable, fieldOf(theField, db::FieldType::Text, theSize),
             theValue);
}

void RoutineUpgrade::AddFieldBool(const QString& thePath, const QString& theTable, const QString& theField,
                                    bool theValue)
{
    addField("cRoutine - UpdateDbAddFieldBool", thePath, theTable, fieldOf(theField, db::FieldType::YesNo), theValue);
}

void RoutineUpgrade::AddFieldInt(const QString& thePath, const QString& theTable, const QString& theField,
                                   short theValue)
{
    addField("cRoutine - UpdateDbAddFieldInt", thePath, theTable, fieldOf(theField, db::FieldType::Integer),
             int(theValue));
}

void RoutineUpgrade::AddFieldLng(const QString& thePath, const QString& theTable, const QString& theField,
                                   qint32 theValue)
{
    addField("cRoutine - UpdateDbAddFieldLng", thePath, theTable, fieldOf(theField, db::FieldType::Long), theValue);
}

void RoutineUpgrade::AddFieldSng(const QString& thePath, const QString& theTable, const QString& theField,
                                   float theValue)
{
    addField("cRoutine - UpdateDbAddFieldSng", thePath, theTable, fieldOf(theField, db::FieldType::Single),
             theValue);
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

void RoutineUpgrade::Run()
{
    // Holding the file open lets the 45 adders share one connection, so
    // the check of a complete routine costs one opening. When the file
    // cannot be opened, each adder meets and reports the failure itself.
    db::Database held;
    try {
        held = db::Database::open(m_file);
    } catch (const db::DbError&) {
    }
    for (const auto& step : RoutineSchema::UpgradeSteps()) {
        // Each addition stands alone: a failing one has been reported, and
        // the next runs all the same.
        const std::optional<db::FieldDef> def = RoutineSchema::FindField(step.table, step.field);
        if (!def)
            continue;
        const QVariant value = step.isToday() ? QVariant(Goal::TodayDate) : step.value;
        switch (def->type) {
        case db::FieldType::Text:
            AddFieldText(m_file, step.table, step.field, short(def->size), value.toString());
            break;
        case db::FieldType::YesNo:
            AddFieldBool(m_file, step.table, step.field, value.toBool());
            break;
        case db::FieldType::Integer:
            AddFieldInt(m_file, step.table, step.field, short(value.toInt()));
            break;
        case db::FieldType::Single:
            AddFieldSng(m_file, step.table, step.field, value.toFloat());
            break;
        default:
            AddFieldLng(m_file, step.table, step.field, value.toInt());
            break;
        }
    }
    // Older routines lack the indexes a new one is made with. A table or
    // column the file does not have is passed over; its index comes when
    // it does.
    Trap("cRoutine - UpdateDb", [&] {
        db::Database d = db::Database::open(m_file);
        for (const auto& index : RoutineSchema::RoutineIndexes()) {
            if (!d.hasTable(index.table))
                continue;
            const bool complete = std::all_of(index.columns.begin(), index.columns.end(),
                                              [&](const QString& c) { return d.hasField(index.table, c); });
            if (complete)
                d.createIndex(index.table, index.columns);
        }
        for (const auto& index : RoutineSchema::RetiredIndexes())
            d.dropIndex(index.table, index.columns);
        StampSchemaVersion(m_file);
    });
}
