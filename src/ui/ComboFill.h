#pragma once
// The combo loaders on a QComboBox: the entry's code is its item data
// (Qt::UserRole). Each overload hands the box to the loader of the same
// name in modFuncsCombos.h.

#include "services/modFuncsCombos.h"

#include <optional>

class QComboBox;

namespace modFuncs {

class ComboBoxItemData : public ItemDataCombo {
public:
    explicit ComboBoxItemData(QComboBox& combo) : m_combo(combo) {}
    void ClearList() override;
    int AddItem(const QString& text) override;
    qint32 ListData(int index) const override;
    void SetListData(int index, qint32 data) override;
    int ListCount() const override;

private:
    QComboBox& m_combo;
};

void LoadADatePresetsCombo(QComboBox& combo, bool addNone, bool addCustomDate);
void LoadContributionStyleCombo(QComboBox& combo);
void LoadDayOfWeekCombo(QComboBox& combo);
void LoadDurationMinutesCombo(QComboBox& combo);
void LoadIncreaseFromCombo(QComboBox& combo);
void LoadIncreaseStyleCombo(QComboBox& combo);
void LoadMonthCombo(QComboBox& combo);
void LoadNumberStyleCombo(QComboBox& combo);
void LoadRepetitionCombo(QComboBox& combo);
void LoadFontSizeCombo(QComboBox& combo);
void LoadPriorityCombo(QComboBox& combo, const QString& path);
void LoadTimesCombo(QComboBox& combo, const QString& path);
int FindIndex(qint32 code, QComboBox& combo);
// The code of the entry chosen in the box; none while no entry is chosen.
std::optional<qint32> SelectedCode(const QComboBox& combo);

} // namespace modFuncs
