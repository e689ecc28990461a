/*
 * Fills the wizard's lists with sample texts and the routine's own objectives, and turns a chosen
 * sample into a new item for editing. The list functions number their samples from 1, and
 * NewObjective and NewEnhancement take the same number back to find the text again. Both sides
 * therefore rely on the same keys and on kCustom marking the user's own entry. The new items are
 * filled in memory and returned; no save is called here.
 */
#include "review/GettingStartedSamples.h"

#include "items/ObjectiveList.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"

#include <array>

namespace GettingStartedSamples {

namespace {

struct SampleObjective {
    QString TitleKey;
    QString ContentsKey;  // empty for the user's own
};

// The order defines the numbers: sample n sits at index n - 1, and the user's own must stay last
// so that its number is kCustom.
const std::array<SampleObjective, kCustom>& sampleObjectives()
{
    static const std::array<SampleObjective, kCustom> samples{{
        {TranslationKey("SampleObjs.CareerTitle"), TranslationKey("SampleObjs.CareerContents")},
        {TranslationKey("SampleObjs.EducationTitle"), TranslationKey("SampleObjs.EducationContents")},
        {TranslationKey("SampleObjs.FamilyTitle"), TranslationKey("SampleObjs.FamilyContents")},
        {TranslationKey("SampleObjs.FinancialTitle"), TranslationKey("SampleObjs.FinancialContents")},
        {TranslationKey("SampleObjs.HealthTitle"), TranslationKey("SampleObjs.HealthContents")},
        {TranslationKey("SampleObjs.RecreationTitle"), TranslationKey("SampleObjs.RecreationContents")},
        {TranslationKey("SampleObjs.RetirementTitle"), TranslationKey("SampleObjs.RetirementContents")},
        {TranslationKey("SampleObjs.CustomTitle"), QString()},
    }};
    return samples;
}

// "SampleCreeds.Sample01" for kind 5 and number 1.
QString sampleKey(qint32 kind, int number)
{
    // Any kind other than creed or question ends up with the stimulant samples, so callers must
    // pass one of the three kinds.
    const char* list = kind == ItemTypeCode::Creed      ? "SampleCreeds"
                       : kind == ItemTypeCode::Question ? "SampleQuestions"
                                                        : "SampleStimulants";
    // The number is padded to two digits: question 3 gives "SampleQuestions.Sample03".
    return QStringLiteral("%1.Sample%2").arg(QString::fromLatin1(list)).arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

std::vector<Entry> SampleObjectives()
{
    std::vector<Entry> entries;
    cTranslator t;
    int number = 0;
    // The number is raised before use, so the first entry gets 1.
    for (const SampleObjective& sample : sampleObjectives())
        entries.push_back({++number, t.GetTranslatedContents(sample.TitleKey)});
    return entries;
}

std::vector<Entry> ChosenObjectives(const QString& routineFile, bool* whole)
{
    // Declared outside the trapped block, so the rows collected before a failure survive it.
    std::vector<Entry> entries;
    const bool read = Trap("frmGettingStarted - LoadChosenObjs", [&] {
        ObjectiveList::ForEach(routineFile,
                               [&](const ObjectiveList::Row& row) { entries.push_back({row.Id, row.Title}); });
    });
    if (whole)
        *whole = read;
    return entries;
}

std::vector<Entry> Samples(qint32 kind)
{
    Q_ASSERT(kind == ItemTypeCode::Creed || kind == ItemTypeCode::Question || kind == ItemTypeCode::Stimulant);
    std::vector<Entry> entries;
    Trap("frmGettingStarted - LoadSamplesList", [&] {
        cTranslator t;
        // Runs from 1 to 7; number 8 is added after the loop because its text has one key shared
        // by all kinds.
        for (int number = 1; number < kCustom; ++number)
            entries.push_back({number, t.GetTranslatedContents(sampleKey(kind, number))});
        entries.push_back({kCustom, t.GetTranslatedContents(QStringLiteral("Sample.Custom"))});
    });
    return entries;
}

cGoal NewObjective(const QString& routineFile, int number)
{
    cGoal goal;
    // The defaults come first, so that they cannot overwrite the fields set below.
    goal.SetDefaults();
    goal.FileName = routineFile;
    goal.ParentId = 0;
    // Number 8 and any number out of range skip the sample and leave title and text at their
    // defaults. The check also keeps the index below within the array.
    if (number >= 1 && number < kCustom) {
        const SampleObjective& sample = sampleObjectives()[size_t(number - 1)];
        cTranslator t;
        goal.Title = t.GetTranslatedContents(sample.TitleKey);
        goal.Goal = t.GetTranslatedContents(sample.ContentsKey);
    }
    return goal;
}

cEnhancement NewEnhancement(const QString& routineFile, qint32 kind, int number)
{
    cEnhancement item;
    item.SetDefaults();
    item.FileName = routineFile;
    item.ParentId = 0;
    item.EnhancementType = qint16(kind);
    // The same range rule as in NewObjective: only 1 to 7 have a sample text to look up.
    if (number >= 1 && number < kCustom)
        item.Enhancement = cTranslator().GetTranslatedContents(sampleKey(kind, number));
    return item;
}

} // namespace GettingStartedSamples
