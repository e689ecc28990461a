/*
 * Converts values between the form a table column stores and the type of the entity member mapped
 * to it. On a read, RowMap takes a whole number bound for a flag or whole-number member through
 * wholeFromStored, and sends what needs conversion through fromStored. On a write, toStored gives
 * the value to bind. The two read paths share the error numbers 13 and 6. canHold, memberNameIn
 * and keyOf serve the building and checking of a map, and nothing here keeps state.
 */
#include "platform/db/RowMap.h"

#include <cmath>
#include <limits>

namespace db::detail {

namespace {

AppError typeMismatch(const QString& column)
{
    return AppError(13, QStringLiteral("Type mismatch (%1)").arg(column));
}

AppError overflow(const QString& column)
{
    return AppError(6, QStringLiteral("Overflow (%1)").arg(column));
}

// A text passes if it reads as a number, so "12" gives 12, while "abc" or an empty text fails with
// 13.
double number(const QVariant& stored, const QString& column)
{
    bool ok = false;
    const double n = stored.toDouble(&ok);
    if (!ok)
        throw typeMismatch(column);
    return n;
}

// Rounds before the range check, with halves going away from zero: 2.5 gives 3, and for qint16
// 32767.4 is kept as 32767 while 32767.5 becomes 32768 and overflows.
template <typename Whole>
QVariant whole(const QVariant& stored, const QString& column)
{
    const double n = std::round(number(stored, column));
    // Written as a negated "in range" test so that NaN, which fails both comparisons, also throws
    // instead of reaching the cast to int.
    if (!(n >= std::numeric_limits<Whole>::min() && n <= std::numeric_limits<Whole>::max()))
        throw overflow(column);
    return QVariant(int(n));
}

} // namespace

QVariant fromStored(MemberType type, bool digitsAsText, const QVariant& stored, const QString& column)
{
    Q_UNUSED(digitsAsText);  // digits read as a number like any other text
    switch (type) {
    case MemberType::Bool:
        return QVariant(number(stored, column) != 0);
    case MemberType::Int16:
        return whole<qint16>(stored, column);
    case MemberType::Int32:
        return whole<qint32>(stored, column);
    case MemberType::Float: {
        const double n = number(stored, column);
        // Only a finite number too large for a float overflows; an infinity or NaN passes through
        // as it is.
        if (std::isfinite(n) && std::fabs(n) > double(std::numeric_limits<float>::max()))
            throw overflow(column);
        return QVariant(float(n));
    }
    case MemberType::Double:
        return QVariant(number(stored, column));
    case MemberType::Text:
        return QVariant(stored.toString());
    }
    return stored;
}

// The range is checked here because the member's setter then narrows with a plain cast, which
// would cut 40000 to a wrong qint16 without an error. A flag comes back as 0 or 1, so a stored -1
// gives 1.
qint64 wholeFromStored(MemberType type, qint64 stored, const QString& column)
{
    switch (type) {
    case MemberType::Bool:
        return stored != 0;
    case MemberType::Int16:
        if (stored < std::numeric_limits<qint16>::min() || stored > std::numeric_limits<qint16>::max())
            throw overflow(column);
        return stored;
    default:
        Q_ASSERT(type == MemberType::Int32);
        if (stored < std::numeric_limits<qint32>::min() || stored > std::numeric_limits<qint32>::max())
            throw overflow(column);
        return stored;
    }
}

QVariant toStored(MemberType type, bool digitsAsText, bool trim, const QVariant& value)
{
    switch (type) {
    case MemberType::Int16:
    case MemberType::Int32:
        // The member's 7 is bound as the text "7"; fromStored turns it back into a number on the
        // way in.
        return digitsAsText ? QVariant(QString::number(value.toInt())) : value;
    case MemberType::Text:
        return trim ? QVariant(value.toString().trimmed()) : value;
    default:
        return value;
    }
}

bool canHold(MemberType type, bool digitsAsText, const FieldDef& field)
{
    if (digitsAsText)
        return field.type == FieldType::Text && (type == MemberType::Int16 || type == MemberType::Int32);
    switch (type) {
    case MemberType::Bool:
        return field.type == FieldType::YesNo;
    case MemberType::Int16:
        return field.type == FieldType::Integer || field.type == FieldType::Byte;
    case MemberType::Int32:
        // An auto-increment Long is refused, since that column is the row's key, which RowMap
        // reads and hands out apart from the members.
        return (field.type == FieldType::Long && !field.autoIncrement) || field.type == FieldType::Integer
            || field.type == FieldType::Byte;
    case MemberType::Float:
        return field.type == FieldType::Single;
    case MemberType::Double:
        return field.type == FieldType::Single || field.type == FieldType::Double || field.type == FieldType::Currency
            || field.type == FieldType::DateTime;
    case MemberType::Text:
        return field.type == FieldType::Text || field.type == FieldType::Memo;
    }
    return false;
}

QString memberNameIn(const char* signature)
{
    // "... [with auto Member = &cGoal::ADate]": the last name of the pointer.
    const QString text = QString::fromLatin1(signature);
    // For "... [with auto Member = &cGoal::ADate]" the cut starts after the last "=" and ends at a
    // ";" or, without one, at the last "]". That leaves "&cGoal::ADate", and what follows its last
    // ":" is "ADate".
    const int start = text.lastIndexOf(QLatin1Char('='));
    int end = text.indexOf(QLatin1Char(';'), start);
    if (end < 0)
        end = text.lastIndexOf(QLatin1Char(']'));
    const QString pointer = text.mid(start + 1, end - start - 1).trimmed();
    return pointer.mid(pointer.lastIndexOf(QLatin1Char(':')) + 1);
}

// The first auto-increment field is the key; a table without one is taken to be keyed by "Id".
QString keyOf(const TableDef& table)
{
    for (const auto& f : table.fields()) {
        if (f.autoIncrement)
            return f.name;
    }
    return QStringLiteral("Id");
}

} // namespace db::detail
