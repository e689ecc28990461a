/*
 * Fills drop-down lists with entries that pair a text with a numeric code, and turns a code back
 * into a list position. Fixed lists come from key and code pairs whose texts a translator looks
 * up; the priority and time lists come from database rows and keep their stored names. Both kinds
 * of loading run inside Trap, which reports a failure under the loader's label, so the caller gets
 * no result to test. The code, not the position, identifies an entry, so a list must be filled
 * before FindIndex can find anything in it.
 */
#include "services/modFuncsCombos.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/PriorityDialogPort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <optional>
#include <vector>

namespace modFuncs {

namespace {

struct CodedKey {
    QString key;
    qint32 code;
};
using CodedKeys = std::vector<CodedKey>;

// Adds the entries in order. The code goes to the index AddItem answers,
// which need not be the last one of a list that sorts itself.
void addEntries(ItemDataCombo& combo, const CodedKeys& entries, std::optional<cTranslator>& translator)
{
    for (const auto& entry : entries) {
        // One translator serves every lookup of a run; it is made at the first.
        if (!translator)
            translator.emplace();
        // A key without a row gives the text "n/a", but the entry is still added with its code, so
        // FindIndex finds it all the same.
        const int index = combo.AddItem(translator->GetContents(entry.key));
        combo.SetListData(index, entry.code);
    }
}

void loadFixed(const char* traceLabel, ItemDataCombo& combo, const CodedKeys& entries)
{
    Trap(traceLabel, [&] {
        // Lives for one run only, so the strings file is checked anew at each load and a changed
        // text shows the next time the list is filled.
        std::optional<cTranslator> translator;
        // Cleared before the first lookup, so when a lookup fails the old entries are already
        // gone.
        combo.ClearList();
        addEntries(combo, entries, translator);
    });
}

void loadNamedRows(const char* traceLabel, const QString& query, ItemDataCombo& combo, const QString& path)
{
    Trap(traceLabel, [&] {
        // Opening, query and column lookups come before ClearList, so a failure in one of them
        // keeps the old entries; a failure while stepping through the rows leaves a partial list.
        db::Database d = db::Database::open(path);
        db::Query q(d, query);
        const int name = q.column(QStringLiteral("Name"));
        const int id = q.column(QStringLiteral("Id"));
        combo.ClearList();
        while (q.next()) {
            if (q.isNull(name))
                continue;
            // Stored names are shown as they stand, never looked up.
            const int index = combo.AddItem(q.text(name));
            // An entry left without data reads as 0 through ListData, so FindIndex can stop at it
            // when asked for code 0.
            if (!q.isNull(id))
                combo.SetListData(index, q.toInt(id));
        }
    });
}

// Built at the first call and kept for the process. The combo loader and DatePresetKey share this
// one table, so a code has the same key in both.
const CodedKeys& datePresets()
{
    static const CodedKeys presets{
        {TranslationKey("Today"), 1},      {TranslationKey("Tomorrow"), 2},     {TranslationKey("1 week"), 3},
        {TranslationKey("1 month"), 5},    {TranslationKey("End of Month"), 6}, {TranslationKey("60 days"), 7},
        {TranslationKey("90 days"), 8},    {TranslationKey("6 months"), 9},     {TranslationKey("1 year"), 10},
        {TranslationKey("End of Year"), 11}, {TranslationKey("3 years"), 12},   {TranslationKey("5 years"), 13},
        {TranslationKey("10 years"), 14},  {TranslationKey("15 years"), 15},    {TranslationKey("20 years"), 16},
    };
    return presets;
}

} // namespace

QString DatePresetKey(qint32 code)
{
    // The answer is a key still to be looked up, not a translated text: 5 gives "1 month", while 4
    // matches nothing and falls through.
    for (const CodedKey& preset : datePresets())
        if (preset.code == code)
            return preset.key;
    return QString();
}

void LoadADatePresetsCombo(ItemDataCombo& combo, bool addNone, bool addCustomDate)
{
    const CodedKeys& presets = datePresets();
    // The shared table is const, so the optional ends go into a copy. With both flags the list has
    // 1 + 15 + 1 = 17 entries, and "1 month" (code 5) is added fifth instead of fourth.
    CodedKeys entries;
    if (addNone)
        entries.push_back({TranslationKey("None"), 0});
    entries.insert(entries.end(), presets.begin(), presets.end());
    if (addCustomDate)
        entries.push_back({TranslationKey("CustomDate"), 17});
    loadFixed("modFuncs.LoadADatePresetsCombo", combo, entries);
}

void LoadContributionStyleCombo(ItemDataCombo& combo)
{
    // Order and code differ here: the entry added first carries 2, so a position must not be taken
    // for a code.
    loadFixed("modFuncs.LoadContributionStyleCombo", combo,
              {{TranslationKey("frmRecurrence.ContributionStyleAddTo"), 2},
               {TranslationKey("frmRecurrence.ContributionStyleIndicateNew"), 1}});
}

void LoadDayOfWeekCombo(ItemDataCombo& combo)
{
    loadFixed("modFuncs.LoadDayOfWeekCombo", combo,
              {{TranslationKey("Sunday"), 1},
               {TranslationKey("Monday"), 2},
               {TranslationKey("Tuesday"), 3},
               {TranslationKey("Wednesday"), 4},
               {TranslationKey("Thursday"), 5},
               {TranslationKey("Friday"), 6},
               {TranslationKey("Saturday"), 7},
               {TranslationKey("weekday"), 8},
               {TranslationKey("weekend day"), 9}});
}

void LoadDurationMinutesCombo(ItemDataCombo& combo)
{
    // The code times 15 gives the minutes, so 3 stands for 45.
    loadFixed("modFuncs.LoadDurationMinutesCombo", combo,
              {{TranslationKey("0 minutes"), 0},
               {TranslationKey("15 minutes"), 1},
               {TranslationKey("30 minutes"), 2},
               {TranslationKey("45 minutes"), 3}});
}

void LoadIncreaseFromCombo(ItemDataCombo& combo)
{
    loadFixed("modFuncs.LoadIncreaseFromCombo", combo,
              {{TranslationKey("frmRecurrence.IncreaseFromLastContribution"), 1},
               {TranslationKey("frmRecurrence.IncreaseFromLastActual"), 2}});
}

void LoadIncreaseStyleCombo(ItemDataCombo& combo)
{
    loadFixed("modFuncs.LoadIncreaseStyleCombo", combo,
              {{TranslationKey("frmRecurrence.IncreaseStyleNone"), 0},
               {TranslationKey("frmRecurrence.IncreaseStyleActual"), 1},
               {TranslationKey("frmRecurrence.IncreaseStylePercentage"), 2}});
}

void LoadMonthCombo(ItemDataCombo& combo)
{
    loadFixed("modFuncs.LoadMonthCombo", combo,
              {{TranslationKey("January"), 1},
               {TranslationKey("February"), 2},
               {TranslationKey("March"), 3},
               {TranslationKey("April"), 4},
               {TranslationKey("May"), 5},
               {TranslationKey("June"), 6},
               {TranslationKey("July"), 7},
               {TranslationKey("August"), 8},
               {TranslationKey("September"), 9},
               {TranslationKey("October"), 10},
               {TranslationKey("November"), 11},
               {TranslationKey("December"), 12}});
}

void LoadNumberStyleCombo(ItemDataCombo& combo)
{
    loadFixed("modFuncs.LoadNumberStyleCombo", combo,
              {{TranslationKey("frmRecurrence.NumberStyle"), 1}, {TranslationKey("frmRecurrence.CurrencyStyle"), 2}});
}

void LoadRepetitionCombo(ItemDataCombo& combo)
{
    loadFixed("modFuncs.LoadRepetitionCombo", combo,
              {{TranslationKey("First"), 1},
               {TranslationKey("Second"), 2},
               {TranslationKey("Third"), 3},
               {TranslationKey("Fourth"), 4},
               {TranslationKey("Last"), 5}});
}

void LoadFontSizeCombo(ItemDataCombo& combo)
{
    // Runs outside Trap and looks up no key; a second call on the same list adds the 16 sizes
    // again.
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        combo.AddItem(QString::number(size));
}

void LoadPriorityCombo(ItemDataCombo& combo, const QString& path)
{
    loadNamedRows("modFuncs.LoadPriorityCombo", QStringLiteral("SELECT * FROM Priorities ORDER BY Id"), combo, path);
}

void LoadTimesCombo(ItemDataCombo& combo, const QString& path)
{
    loadNamedRows("modFuncs.LoadTimesCombo", QStringLiteral("SELECT * FROM Times ORDER BY Id"), combo, path);
}

int FindIndex(qint32 code, const ItemDataCombo& combo)
{
    int answer = -1;
    const bool done = Trap("MORFUNCS - FindIndex", [&] {
        const int count = combo.ListCount();
        for (int index = 0; index < count; ++index) {
            // The return leaves only the lambda, so the first match wins and Trap still counts the
            // run as done.
            if (combo.ListData(index) == code) {
                answer = index;
                return;
            }
        }
    });
    // A completed search without a match keeps -1; 0 after a failure looks the same as a match on
    // the first entry.
    return done ? answer : 0;
}

qint32 SelectPriority(qint32 currentPriorityId, const QString& path)
{
    const PriorityChoice choice = PriorityDialogPort::current().Choose(path, currentPriorityId);
    return choice.wasCancelled ? -1 : choice.priorityId;
}

} // namespace modFuncs
