/*
 * Lets list loaders written for ItemDataCombo work on a QComboBox. Each overload wraps the box in
 * a ComboBoxItemData that lives for one call and holds only a reference, so what the loader does
 * through it lands directly in the box.
 */
#include "ui/ComboFill.h"

#include <QComboBox>

#include <utility>

namespace modFuncs {

void ComboBoxItemData::ClearList()
{
    m_combo.clear();
}

int ComboBoxItemData::AddItem(const QString& text)
{
    // addItem always appends; the insert policy rules only what the user types.
    m_combo.addItem(text);
    // The new entry is last, so a box that held three entries returns 3, the index SetListData
    // needs to give it a code.
    return m_combo.count() - 1;
}

qint32 ComboBoxItemData::ListData(int index) const
{
    // An entry without a code and an index outside the list both read as 0.
    return m_combo.itemData(index).toInt();
}

void ComboBoxItemData::SetListData(int index, qint32 data)
{
    m_combo.setItemData(index, data);
}

int ComboBoxItemData::ListCount() const
{
    return m_combo.count();
}

namespace {

// Hands the box to the loader of the same name that fills any list with
// item data.
template <typename... Params, typename... Args>
void Fill(QComboBox& combo, void (*load)(ItemDataCombo&, Params...), Args&&... args)
{
    ComboBoxItemData list(combo);
    load(list, std::forward<Args>(args)...);
}

} // namespace

void LoadContributionStyleCombo(QComboBox& combo)
{
    // The name is overloaded: Fill's parameter type picks the function taking ItemDataCombo&, so
    // this does not call itself. The wrappers below rely on the same choice.
    Fill(combo, LoadContributionStyleCombo);
}

void LoadDayOfWeekCombo(QComboBox& combo)
{
    Fill(combo, LoadDayOfWeekCombo);
}

void LoadDurationMinutesCombo(QComboBox& combo)
{
    Fill(combo, LoadDurationMinutesCombo);
}

void LoadIncreaseFromCombo(QComboBox& combo)
{
    Fill(combo, LoadIncreaseFromCombo);
}

void LoadIncreaseStyleCombo(QComboBox& combo)
{
    Fill(combo, LoadIncreaseStyleCombo);
}

void LoadMonthCombo(QComboBox& combo)
{
    Fill(combo, LoadMonthCombo);
}

void LoadNumberStyleCombo(QComboBox& combo)
{
    Fill(combo, LoadNumberStyleCombo);
}

void LoadRepetitionCombo(QComboBox& combo)
{
    Fill(combo, LoadRepetitionCombo);
}

void LoadFontSizeCombo(QComboBox& combo)
{
    Fill(combo, LoadFontSizeCombo);
}

void LoadADatePresetsCombo(QComboBox& combo, bool addNone, bool addCustomDate)
{
    Fill(combo, LoadADatePresetsCombo, addNone, addCustomDate);
}

void LoadPriorityCombo(QComboBox& combo, const QString& path)
{
    Fill(combo, LoadPriorityCombo, path);
}

void LoadTimesCombo(QComboBox& combo, const QString& path)
{
    Fill(combo, LoadTimesCombo, path);
}

int FindIndex(qint32 code, QComboBox& combo)
{
    const ComboBoxItemData list(combo);
    return FindIndex(code, static_cast<const ItemDataCombo&>(list));
}

std::optional<qint32> SelectedCode(const QComboBox& combo)
{
    // Without this test an empty choice would read as 0 and look like an entry whose code is 0.
    if (combo.currentIndex() < 0)
        return std::nullopt;
    return combo.currentData().toInt();
}

} // namespace modFuncs
