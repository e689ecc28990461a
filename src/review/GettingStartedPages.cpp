/*
 * Maps a step number of the getting-started wizard to what its page shows, and works out which
 * step comes before or after it. Sections holds the page ranges and names; PageOf, Next and Back
 * find the section of a step through sectionOf. PageOf then builds the text keys from the
 * section's key and the page's name, and adds the heights and extras of particular steps. Nothing
 * here keeps the current step, so the caller passes it in each time.
 */
#include "review/GettingStartedPages.h"

#include "schema/ItemTypes.h"

namespace GettingStarted {

namespace {

const QString kPrefix = QStringLiteral("gsSteps.");

// Joins the parts with dots: "gsAddObjs", "lblTitle" and "Welcome" give
// "gsSteps.gsAddObjs.lblTitle.Welcome".
QString keyOf(const char* section, const char* label, const char* page)
{
    return kPrefix + QString::fromLatin1(section) + QLatin1Char('.') + QString::fromLatin1(label) + QLatin1Char('.') +
           QString::fromLatin1(page);
}

// Both ends of a range belong to the section. The result is null for the menu's 100, for 0 and for
// anything above 67; otherwise it points into the static table and stays valid.
const Section* sectionOf(short step)
{
    for (const Section& s : Sections())
        if (step >= s.FirstPage && step <= s.LastPage)
            return &s;
    return nullptr;
}

} // namespace

const std::vector<Section>& Sections()
{
    // The ranges must follow each other without gap or overlap, and each name list must have one
    // entry per page in page order. A page added to one section therefore moves the ranges of all
    // later sections, and also the step numbers used in PageOf's switch and kLastPage.
    static const std::vector<Section> sections{
        {"gsIntro", 1, 10, 2, "btnIntroduction", "frmGettingStarted.btnIntroduction",
         {"YouHaveJustFound", "SevenVantrelGettingStartedSteps", "WhatIsAVantrelRoutine", "YouWillStart",
          "EachBranchOfYourRoutine", "ExplainCreed", "ExplainQuestion", "ExplainStimulant", "ExplainFinalStep",
          "MoveOnToStepTwo"}},
        {"gsAddObjs", 11, 14, 3, "btnAddObjs", "frmGettingStarted.btnAddObjs",
         {"Welcome", "ObjsAreWritten", "TheObjectiveWizard", "ClickNextToLaunch"}},
        {"gsAddSupport", 15, 22, 4, "btnSupport", "frmGettingStarted.btnAddSupport",
         {"InOrderToAchieve", "TheTermSufficientlySupported", "TheseSmallerGoals", "ToAssistYouWith",
          "TheSupportMaintenanceWizard", "WeAreTaught", "ItIsRecommended", "YouMayLaunch"}},
        {"gsAddCreeds", 23, 30, 5, "btnAddCreeds", "frmGettingStarted.btnAddCreeds",
         {"DuringThePursuit", "AGoodTime", "TheFollowingAre", "AsYouLearn", "EachIndividualValue", "ByDefault",
          "TheNextScreen", "DoubleClick"}},
        {"gsAddQuestions", 31, 38, 6, "btnAddQuestions", "frmGettingStarted.btnAddQuestions",
         {"YourMindIs", "RepeatingQuestions", "TheFollowingAre", "InVantrelThese", "ForExample", "LikeTheCreed",
          "TheNextScreen", "DoubleClick"}},
        {"gsAddStimulants", 39, 44, 7, "btnAddStimulants", "frmGettingStarted.btnAddStimulants",
         {"MaintainingAPositive", "OneSolutionIs", "ReviewingAnInspiring", "InVantrelEach", "TheNextScreen",
          "DoubleClick"}},
        {"gsWhatToDoDaily", 45, 67, 8, "btnWhatToDoDaily", "frmGettingStarted.btnWhatToDoDaily",
         {"ThePreviousSteps", "UnderstandingHow", "TheVantrelDailyChecklist", "ThePurposeForDefining",
          "VantrelProvidesYou", "YourReviewingHabits", "YouAreAbleToCustomize", "ToHelpMaintainTaskApps",
          "EachTaskApp", "ToEnsureProgress", "ToAssistYouWith", "ThisProcessWillBeOnGoing", "VantrelAlsoProvidesYou",
          "YouMayViewAllPastDue", "AFullFeaturedJournal", "MakingAJournalEntry", "TheDailyChecklistIsFound",
          "WhenYouAreFinished", "VantrelMakesAutoBackups", "EvenThoughVantrel", "TheIntendedProcess", "ForMoreInfo",
          "YouHaveNowCompleted"}},
    };
    return sections;
}

Page PageOf(short step)
{
    Page page;
    // The menu lies outside every section, so it has to be handled before the lookup, which would
    // otherwise answer the empty page.
    if (step == kMenuPage) {
        page.Number = step;
        page.TitleKey = keyOf("gsTutorialMenu", "lblTitle", "TutorialMenu");
        page.ContentsKey = keyOf("gsTutorialMenu", "lblContents", "TutorialMenu");
        page.SidePicture = 1;
        page.Carries = Extra::Menu;
        return page;
    }
    const Section* section = sectionOf(step);
    if (!section)
        return page;
    Q_ASSERT(section->PageNames.size() == size_t(section->LastPage - section->FirstPage + 1));
    // The index counts from the section's first page: step 13 in the section starting at 11 takes
    // index 2, "TheObjectiveWizard".
    const char* name = section->PageNames[size_t(step - section->FirstPage)];
    page.Number = step;
    page.TitleKey = keyOf(section->Key, "lblTitle", name);
    page.ContentsKey = keyOf(section->Key, "lblContents", name);
    page.SidePicture = section->SidePicture;
    // Steps not listed keep the height of 2000 that Page starts with. The pages that carry a list
    // get only 1080 for their text.
    switch (step) {
    case 3:
    case 5:
    case 13:
    case 46: page.ContentsHeight = 2500; break;
    case 14:
        page.ContentsHeight = 1080;
        page.Carries = Extra::SampleObjectives;
        break;
    case 30:
    case 38:
    case 44:
        page.ContentsHeight = 1080;
        page.Carries = Extra::SampleList;
        // Step 30 closes the creeds section, 38 the questions and 44 the stimulants, so the step
        // alone decides the kind of samples listed.
        page.ListKind = step == 30 ? ItemTypeCode::Creed : step == 38 ? ItemTypeCode::Question : ItemTypeCode::Stimulant;
        break;
    case 22: page.Carries = Extra::SupportWizardButton; break;
    default: break;
    }
    return page;
}

// Inside a section the step simply rises by one, so 11 leads to 12, but 10 ends its section and
// leads to the menu's 100 instead of 11.
short Next(short step)
{
    const Section* section = sectionOf(step);
    return section && step == section->LastPage ? kMenuPage : short(step + 1);
}

// The mirror of Next: 12 leads back to 11, while 11 opens its section and leads to the menu
// instead of 10.
short Back(short step)
{
    const Section* section = sectionOf(step);
    return section && step == section->FirstPage ? kMenuPage : short(step - 1);
}

} // namespace GettingStarted
