#pragma once
// The field table of the Preferences row, made from the one list of its
// fields (PreferenceFieldList.h): each field with its column, its values,
// its read order, its saver and the member of RoutinePreferences it fills.
// The table creator, the new row, Load, Save and the partial savers walk it.

#include "platform/db/TableDef.h"
#include "schema/PreferenceFieldList.h"

#include <QString>
#include <QVariant>
#include <variant>
#include <vector>

struct RoutinePreferences;

namespace Prefs {

using Member = std::variant<bool RoutinePreferences::*, qint16 RoutinePreferences::*,
                            qint32 RoutinePreferences::*, float RoutinePreferences::*,
                            QString RoutinePreferences::*>;

struct Field {
    QString name;
    db::FieldType type;
    int size;           // Text only
    FieldValue newValue;
    FieldValue resetValue;
    int readOrder;      // 1..178
    Saver saver;
    Member member;

    db::FieldDef def() const { return {name, type, size, false}; }
};

// The 178 fields in table order.
const std::vector<Field>& Fields();
// The same fields in the order a routine's row is read.
const std::vector<const Field*>& FieldsInReadOrder();
const Field* FindField(const QString& name);

// A property's value as the row stores it (bool, int, float or text).
QVariant Get(const RoutinePreferences& prefs, const Field& field);
// Sets a property from a value of the row or a literal, converted to the
// property's type.
void Set(RoutinePreferences& prefs, const Field& field, const QVariant& value);

} // namespace Prefs
