#pragma once
// A dialog's fields bound to its controls by one table. A row names a
// field of a record, the control that shows it (by object name) and the
// conversion between the two; the dialog shows a record's values through
// the table and reads its controls back through the same table into a
// keyed value set (field name to value) that the record's own field table
// writes. No dialog moves its fields one by one.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <span>

class QWidget;

namespace FieldBinding {

// How a control holds a field's value.
enum class Conversion {
    // A line edit, a plain text box or a label: its text; any other
    // control: its user property (a number field's text).
    Text,
    // A check box or any checkable button: yes or no.
    Check,
    // A list box of coded entries: the code (item data) of the chosen entry.
    // Read with no entry chosen, it gives no value.
    ComboCode,
    // A colour button (0x00BBGGRR) through its "color" property.
    Colour,
    // A day field (DayDateEdit): the day number.
    Day,
    // Radio buttons, the row's control naming each with its value:
    // "rdoSmall=0 rdoMiddle=1* rdoLarge=2". The one marked * is shown for
    // a value no button has, and read when no button is checked.
    Choice,
};

// A value as stored and as the control holds it differ (a time stored in
// minutes, chosen from a list of time slots): the row carries both ways.
struct ValueMap {
    QVariant (*ToControl)(const QVariant& stored);
    QVariant (*FromControl)(const QVariant& shown);
};

struct Row {
    const char* Field;
    const char* Control;
    Conversion Kind;
    const ValueMap* Map = nullptr;
};

// Field name to value, as the record stores it.
using Values = QVariantMap;

// The object names of the controls a row binds: its one control, or the
// buttons of a choice.
QStringList ControlNames(const Row& row);
// The controls under `root` that a row binds, in the order of ControlNames;
// a control that is missing is left out.
QList<QWidget*> Controls(const QWidget& root, const Row& row);

// Shows each row's value from `values` in its control under `root`; a row
// whose field has no value is left as it is.
void Show(const QWidget& root, std::span<const Row> rows, const Values& values);
// The value each row's control holds; a list with no entry chosen leaves
// its field out, so the stored value stays.
Values Read(const QWidget& root, std::span<const Row> rows);

} // namespace FieldBinding
