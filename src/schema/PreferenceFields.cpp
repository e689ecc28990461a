/*
 * Turns the macro list of preference fields into three tables built on first use: the fields in
 * list order, pointers sorted by read order, and a hash by name. The sorted list and the hash
 * point into the first table, which does not change once built, so their pointers stay valid. Get
 * and Set reach a property through the member pointer its field carries.
 */
#include "schema/PreferenceFields.h"

#include "schema/RoutinePreferences.h"

#include <QHash>
#include <algorithm>

namespace Prefs {

const std::vector<Field>& Fields()
{
#define VANTREL_PREF_FIELD(Name, Type, Size, New, Reset, ReadOrder, Savers) \
    Field{QStringLiteral(#Name), db::FieldType::Type, Size, New, Reset, ReadOrder, Savers, \
          Member(&RoutinePreferences::Name)},
    static const std::vector<Field> fields{VANTREL_PREFERENCE_FIELDS(VANTREL_PREF_FIELD)};
#undef VANTREL_PREF_FIELD
    return fields;
}

const std::vector<const Field*>& FieldsInReadOrder()
{
    static const std::vector<const Field*> ordered = [] {
        std::vector<const Field*> list;
        for (const auto& f : Fields())
            list.push_back(&f);
        std::sort(list.begin(), list.end(),
                  [](const Field* a, const Field* b) { return a->readOrder < b->readOrder; });
        return list;
    }();
    return ordered;
}

const Field* FindField(const QString& name)
{
    static const QHash<QString, const Field*> byName = [] {
        QHash<QString, const Field*> h;
        // Names are folded here and again at lookup, so a field found may differ in letter case
        // from the name asked for.
        for (const auto& f : Fields())
            h.insert(f.name.toCaseFolded(), &f);
        return h;
    }();
    return byName.value(name.toCaseFolded(), nullptr);
}

QVariant Get(const RoutinePreferences& prefs, const Field& field)
{
    return std::visit(
        [&](auto member) -> QVariant {
            using T = std::remove_cvref_t<decltype(prefs.*member)>;
            // Both integer widths leave as int, so a qint16 and a qint32 member holding 7 give
            // equal values of one type.
            if constexpr (std::is_same_v<T, qint16> || std::is_same_v<T, qint32>)
                return QVariant(int(prefs.*member));
            else
                return QVariant(prefs.*member);
        },
        field.member);
}

void Set(RoutinePreferences& prefs, const Field& field, const QVariant& value)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(prefs.*member)>;
            prefs.*member = FromValue<T>(value);
        },
        field.member);
}

} // namespace Prefs
