/*
 * Lets loaders written against ItemDataCombo fill a real QComboBox. ComboBoxItemData turns the
 * list calls into calls on the widget it refers to, keeping each row's number as the item's user
 * data. Each function taking a QComboBox wraps it in a short-lived adapter and passes that to the
 * overload of the same name; what is loaded stays in the widget when the adapter goes.
 */
#include "services/ui/ComboFill.h"

#include <QComboBox>

namespace modFuncs {

void ComboBoxItemData::ClearList()
{
    m_combo.clear();
}

int ComboBoxItemData::AddItem(const QString& text)
{
    // addItem always appends; the insert policy rules only what the user types.
    m_combo.addItem(text);
    // The new row is the last one, so its index is the count less one: 0 for the first item.
    return m_combo.count() - 1;
}

qint32 ComboBoxItemData::ListData(int index) const
{
    // A row without data, or an index outside the list, yields an invalid QVariant, which toInt
    // turns into 0. A stored 0 looks the same.
    return m_combo.itemData(index).toInt();
}

void ComboBoxItemData::SetListData(int index, qint32 data)
{
    // Stored under Qt's default user role, the one ListData reads; the row must already exist,
    // since Qt ignores an index out of range.
    m_combo.setItemData(index, data);
}

int ComboBoxItemData::ListCount() const
{
    return m_combo.count();
}

void LoadContributionStyleCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    // The cast selects the overload that takes the interface, as in the loaders below.
    LoadContributionStyleCombo(static_cast<ItemDataCombo&>(list));
}

void LoadDayOfWeekCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    LoadDayOfWeekCombo(static_cast<ItemDataCombo&>(list));
}

void LoadDurationMinutesCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    LoadDurationMinutesCombo(static_cast<ItemDataCombo&>(list));
}

void LoadIncreaseFromCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    LoadIncreaseFromCombo(static_cast<ItemDataCombo&>(list));
}

void LoadIncreaseStyleCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    LoadIncreaseStyleCombo(static_cast<ItemDataCombo&>(list));
}

void LoadMonthCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    LoadMonthCombo(static_cast<ItemDataCombo&>(list));
}

void LoadNumberStyleCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    LoadNumberStyleCombo(static_cast<ItemDataCombo&>(list));
}

void LoadRepetitionCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    LoadRepetitionCombo(static_cast<ItemDataCombo&>(list));
}

void LoadFontSizeCombo(QComboBox& combo)
{
    ComboBoxItemData list(combo);
    LoadFontSizeCombo(static_cast<ItemDataCombo&>(list));
}

void LoadADatePresetsCombo(QComboBox& combo, bool addNone, bool addCustomDate)
{
    ComboBoxItemData list(combo);
    LoadADatePresetsCombo(static_cast<ItemDataCombo&>(list), addNone, addCustomDate);
}

void LoadPriorityCombo(QComboBox& combo, const QString& path)
{
    ComboBoxItemData list(combo);
    LoadPriorityCombo(static_cast<ItemDataCombo&>(list), path);
}

void LoadTimesCombo(QComboBox& combo, const QString& path)
{
    ComboBoxItemData list(combo);
    LoadTimesCombo(static_cast<ItemDataCombo&>(list), path);
}

int FindIndex(qint32 code, QComboBox& combo)
{
    // A const adapter limits the search to the const members, such as ListData and ListCount.
    const ComboBoxItemData list(combo);
    return FindIndex(code, static_cast<const ItemDataCombo&>(list));
}

} // namespace modFuncs
