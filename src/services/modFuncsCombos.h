#pragma once
// The combo loaders: they fill the editors' drop-down lists with coded
// entries, each showing a text and carrying its numeric code as item data,
// and FindIndex finds the entry of a stored code. The lists are reached
// through ItemDataCombo, so the loaders run without a screen; the program
// hands them QComboBoxes through ComboFill (ui/ComboFill.h).

#include <QString>
#include <QtGlobal>

#include <functional>

namespace modFuncs {

// A drop-down list whose entries carry a number as item data.
class ItemDataCombo {
public:
    virtual ~ItemDataCombo() = default;
    // Removes every entry.
    virtual void ClearList() = 0;
    // Appends an entry without item data; answers its index (0-based).
    virtual int AddItem(const QString& text) = 0;
    // The item data of an entry; 0 for an entry that carries none.
    virtual qint32 ListData(int index) const = 0;
    virtual void SetListData(int index, qint32 data) = 0;
    virtual int ListCount() const = 0;
};

// The fixed loaders empty the list and add their entries with the texts of
// their keys (without the routine's terms). A failing step is reported
// under the loader's trace label and leaves the entries added so far. Each
// costs one lookup in the strings database per entry (see cTranslator).

// The date presets 1..3 and 5..16, with "None" (0) first and "CustomDate"
// (17) last when asked for; code 4 has no entry.
void LoadADatePresetsCombo(ItemDataCombo& combo, bool addNone, bool addCustomDate);
// The key of a date preset's name in that list ("Today" for 1 to "20 years"
// for 16); "" for a code without a name there (0, 4, 17, any other).
QString DatePresetKey(qint32 code);
// 2 contributions add up, 1 each contribution is a new value (2 first).
void LoadContributionStyleCombo(ItemDataCombo& combo);
// 1 Sunday .. 7 Saturday, 8 any weekday, 9 any weekend day.
void LoadDayOfWeekCombo(ItemDataCombo& combo);
// The quarter hours 0..3 of a duration's minutes part.
void LoadDurationMinutesCombo(ItemDataCombo& combo);
// 1 from the last contribution goal, 2 from the last actual contribution.
void LoadIncreaseFromCombo(ItemDataCombo& combo);
// 0 no increase, 1 by an amount, 2 by a percentage.
void LoadIncreaseStyleCombo(ItemDataCombo& combo);
// 1 January .. 12 December.
void LoadMonthCombo(ItemDataCombo& combo);
// 1 number, 2 currency.
void LoadNumberStyleCombo(ItemDataCombo& combo);
// 1 first .. 4 fourth, 5 last of its kind in the month.
void LoadRepetitionCombo(ItemDataCombo& combo);

// Appends the font sizes 8 to 72 as texts, without item data and without
// emptying the list first. Failures pass to the caller. Reads no file.
void LoadFontSizeCombo(ItemDataCombo& combo);

// The stored names of the rows of Priorities or Times of a routine or import
// file, in Id order, each carrying its Id. A row without a name is left
// out; a row without an Id is shown without item data. The list is emptied
// only once the file is open, so a file that cannot be opened leaves it as
// it was. Costs one opening of the file and a read of the table.
void LoadPriorityCombo(ItemDataCombo& combo, const QString& path);
void LoadTimesCombo(ItemDataCombo& combo, const QString& path);

// The index of the first entry that carries the code, -1 when none does.
// A failure to read the list is reported and answers 0. Reads no file.
int FindIndex(qint32 code, const ItemDataCombo& combo);

// Asks for a priority of the file's table Priorities through
// PriorityDialogPort: the chosen id, also when it equals the current one,
// or -1 when the dialog was not confirmed.
qint32 SelectPriority(qint32 currentPriorityId, const QString& path);

} // namespace modFuncs
