#include "routine/RoutineUpgrade.h"

#include "routine/RoutineIdentity.h"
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
bool addField(const char* traceLabel, const QString& path, const QString& table, const db::FieldDef& field,
              const QVariant& value)
{
    return Trap(traceLabel, [&] {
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
        const std::optional<db::FieldDef> wanted = RoutineSchema::FindField(theTable, theField);
        Q_ASSERT(wanted);
        db::Database d = db::Database::open(thePath);
        const std::vector<db::FieldDef> fields = d.fields(theTable);
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const db::FieldDef& f) { return f.name == theField; });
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
        d.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                      .arg(db::quoteIdentifier(widened), db::quoteIdentifier(theTable)));
        t.commit();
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
    // A file this program has upgraded or made has every field and index.
    db::Database held;
    try {
        held = db::Database::open(m_file);
        if (held.scalar(QStringLiteral("PRAGMA user_version")).toInt() == SchemaVersion)
            return;
    } catch (const db::DbError&) {
    }
    bool complete = true;
    for (const auto& step : RoutineSchema::UpgradeSteps()) {
        // Each addition stands alone: a failing one has been reported, and
        // the next runs all the same.
        const std::optional<db::FieldDef> def = RoutineSchema::FindField(step.table, step.field);
        if (!def)
            continue;
        const QVariant value = step.isToday() ? QVariant(ProgramState::current().TodayDate) : step.value;
        switch (def->type) {
        case db::FieldType::Text:
            complete &= AddFieldText(m_file, step.table, step.field, short(def->size), value.toString());
            break;
        case db::FieldType::YesNo:
            complete &= AddFieldBool(m_file, step.table, step.field, value.toBool());
            break;
        case db::FieldType::Integer:
            complete &= AddFieldInt(m_file, step.table, step.field, short(value.toInt()));
            break;
        case db::FieldType::Single:
            complete &= AddFieldSng(m_file, step.table, step.field, value.toFloat());
            break;
        default:
            complete &= AddFieldLng(m_file, step.table, step.field, value.toInt());
            break;
        }
    }
    // Routines made before StartUpWindowContents held scratch pad ids
    // keep it in 16 bits. Widened before the indexes, which a table made
    // again lacks.
    complete &= WidenField(m_file, QStringLiteral("Preferences"), QStringLiteral("StartUpWindowContents"));
    // A goal's parent is a 32-bit id like every other reference to a row;
    // a file whose Goals.ParentId is 16 bits wide (made to the narrower
    // layout) would refuse goals under a goal numbered above 32767.
    complete &= WidenField(m_file, QStringLiteral("Goals"), QStringLiteral("ParentId"));
    // A routine made before routines had an identity gets its own now.
    complete &= Trap("cRoutine - UpdateDb", [&] {
        db::Database d = db::Database::open(m_file);
        db::Transaction t(d);
        RoutineIdentity::Give(d);
        t.commit();
    });
    // Older routines lack the indexes a new one is made with. A table or
    // column the file does not have is passed over; its index comes when
    // it does.
    complete &= Trap("cRoutine - UpdateDb", [&] {
        db::Database d = db::Database::open(m_file);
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
    });
    if (complete)
        Trap("cRoutine - UpdateDb", [&] { StampSchemaVersion(m_file); });
}
