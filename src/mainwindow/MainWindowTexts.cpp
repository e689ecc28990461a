/*
 * Supplies the lookup tables from which the main window's texts are translated: control names or
 * toolbar positions on one side, string keys or term fields on the other. Nothing here translates
 * or touches a widget; a caller walks the rows, looks up the keys and sets the results itself. Two
 * of the tables overlap, since the menu items whose rows ask for the routine's terms are the ones
 * for which the term table names a single term. The tables are built once and handed out by
 * reference, while the close item's key is chosen anew on each call because it depends on the
 * selection.
 */
#include "mainwindow/MainWindowTexts.h"

#include "services/cTranslator.h"

namespace MainWindowTexts {

// The third value of a row is true for the seven Add New items and the four Create Supporting
// items, the same eleven controls that TermItems() lists, so an item added to one table usually
// belongs in the other too. The key, not the control name, decides the wording: mnuGoalsCopy takes
// "CopyBranch", while mnuEnhancementsCopy takes plain "Copy". Keys may repeat but control names do
// not; "Completed" serves five rows, so changing that one string changes five menu items. Names
// are plain strings, so a misspelt one still compiles and simply matches no control.
const std::vector<MenuText>& Menus()
{
    // The View menu's search item is written with a small c; the strings
    // database compares keys without regard to case.
    static const std::vector<MenuText> rows = {
        {"mnuFile", TranslationKey("mdiMain.mnuFile.Caption"), false},
        {"mnuFileNew", TranslationKey("mdiMain.mnuFileNew.Caption"), false},
        {"mnuFileOpen", TranslationKey("mdiMain.mnuFileOpen.Caption"), false},
        {"mnuFileSaveAs", TranslationKey("mdiMain.mnuFileSaveAs.Caption"), false},
        {"mnuFileClose", TranslationKey("mdiMain.mnuFileClose.Caption"), false},
        {"mnuFileAdd", TranslationKey("mdiMain.mnuFileAdd.Caption"), false},
        {"mnuFileAddObjective", TranslationKey("mdiMain.mnuFileAddObjective.Caption"), true},
        {"mnuFileAddGoal", TranslationKey("mdiMain.mnuFileAddGoal.Caption"), true},
        {"mnuFileAddTask", TranslationKey("mdiMain.mnuFileAddTask.Caption"), true},
        {"mnuFileAddAppointment", TranslationKey("mdiMain.mnuFileAddAppointment.Caption"), true},
        {"mnuFileAddCreed", TranslationKey("mdiMain.mnuFileAddCreed.Caption"), true},
        {"mnuFileAddQuestion", TranslationKey("mdiMain.mnuFileAddQuestion.Caption"), true},
        {"mnuFileAddStimulant", TranslationKey("mdiMain.mnuFileAddStimulant.Caption"), true},
        {"mnuFileOpenImport", TranslationKey("mdiMain.mnuFileOpenImport.Caption"), false},
        {"mnuFileImportVantrel5", TranslationKey("mdiMain.mnuFileImportVantrel5.Caption"), false},
        {"mnuFileSettings", TranslationKey("mdiMain.mnuFileSettings.Caption"), false},
        {"mnuFileExit", TranslationKey("mdiMain.mnuFileExit.Caption"), false},
        {"mnuEdit", TranslationKey("mdiMain.mnuEdit.Caption"), false},
        {"mnuEditCut", TranslationKey("mdiMain.mnuEditCut.Caption"), false},
        {"mnuEditCopy", TranslationKey("mdiMain.mnuEditCopy.Caption"), false},
        {"mnuEditPaste", TranslationKey("mdiMain.mnuEditPaste.Caption"), false},
        {"mnuEditDelete", TranslationKey("mdiMain.mnuEditDelete.Caption"), false},
        {"mnuEditEdit", TranslationKey("mdiMain.mnuEditEdit.Caption"), false},
        {"mnuEditActivate", TranslationKey("Activate"), false},
        {"mnuEditCompleted", TranslationKey("Completed"), false},
        {"mnuEditNotCompleted", TranslationKey("NotCompleted"), false},
        {"mnuEditArchive", TranslationKey("Archive"), false},
        {"mnuEditUnarchive", TranslationKey("Unarchive"), false},
        {"mnuEditPriority", TranslationKey("Priority"), false},
        {"mnuEditBranch", TranslationKey("ModifyBranch"), false},
        {"mnuEditBranchColor", TranslationKey("Color"), false},
        {"mnuEditBranchPriority", TranslationKey("Priority"), false},
        {"mnuEditBranchActivate", TranslationKey("Activate"), false},
        {"mnuEditBranchCompleted", TranslationKey("Completed"), false},
        {"mnuEditBranchNotCompleted", TranslationKey("NotCompleted"), false},
        {"mnuEditBranchArchive", TranslationKey("Archive"), false},
        {"mnuEditBranchUnarchive", TranslationKey("Unarchive"), false},
        {"mnuEditPreferences", TranslationKey("mdiMain.mnuEditPreferences.Caption"), false},
        {"mnuEditColor", TranslationKey("mdiMain.mnuEditColor.Caption"), false},
        {"mnuView", TranslationKey("mdiMain.mnuView.Caption"), false},
        {"mnuViewTree", TranslationKey("mdiMain.mnuViewTree.Caption"), false},
        {"mnuViewCoach", TranslationKey("mdiMain.mnuViewCoach.Caption"), false},
        {"mnuViewSearch", TranslationKey("mdiMain.mnuViewSearch.caption"), false},
        {"mnuViewCalendar", TranslationKey("mdiMain.mnuViewCalendar.Caption"), false},
        {"mnuViewReports", TranslationKey("mdiMain.mnuViewReports.Caption"), false},
        {"mnuViewJournal", TranslationKey("mdiMain.mnuViewJournal.Caption"), false},
        {"mnuViewListView", TranslationKey("mdiMain.mnuViewListView.Caption"), false},
        {"mnuViewScratchPad", TranslationKey("mdiMain.mnuViewScratchPad.Caption"), false},
        {"mnuViewImport", TranslationKey("mdiMain.mnuViewImport.Caption"), false},
        {"mnuHelp", TranslationKey("mdiMain.mnuHelp.Caption"), false},
        {"mnuHelpWelcome", TranslationKey("mdiMain.mnuHelpWelcome.Caption"), false},
        {"mnuHelpUnderstanding", TranslationKey("mdiMain.mnuHelpUnderstanding.Caption"), false},
        {"mnuHelpWhereToStart", TranslationKey("mdiMain.mnuHelpWhereToStart.Caption"), false},
        {"mnuHelpDailyUsage", TranslationKey("mdiMain.mnuHelpDailyUsage.Caption"), false},
        {"mnuHelpAbout", TranslationKey("mdiMain.mnuHelpAbout.Caption"), false},
        {"mnuGoalsView", TranslationKey("View"), false},
        {"mnuGoalsViewGraph", TranslationKey("ViewGraph"), false},
        {"mnuGoalsCut", TranslationKey("Cut"), false},
        {"mnuGoalsCopyItem", TranslationKey("CopyItem"), false},
        {"mnuGoalsCopy", TranslationKey("CopyBranch"), false},
        {"mnuGoalsPaste", TranslationKey("Paste"), false},
        {"mnuGoalsDelete", TranslationKey("Delete"), false},
        {"mnuGoalsEdit", TranslationKey("Edit"), false},
        {"mnuGoalsActivate", TranslationKey("Activate"), false},
        {"mnuGoalsCompleted", TranslationKey("Completed"), false},
        {"mnuGoalsNotCompleted", TranslationKey("NotCompleted"), false},
        {"mnuGoalsArchive", TranslationKey("Archive"), false},
        {"mnuGoalsUnarchive", TranslationKey("Unarchive"), false},
        {"mnuGoalsBranch", TranslationKey("ModifyBranch"), false},
        {"mnuGoalsBranchColor", TranslationKey("Color"), false},
        {"mnuGoalsBranchPriority", TranslationKey("Priority"), false},
        {"mnuGoalsBranchActivate", TranslationKey("Activate"), false},
        {"mnuGoalsBranchCompleted", TranslationKey("Completed"), false},
        {"mnuGoalsBranchNotCompleted", TranslationKey("NotCompleted"), false},
        {"mnuGoalsBranchArchive", TranslationKey("Archive"), false},
        {"mnuGoalsBranchUnarchive", TranslationKey("Unarchive"), false},
        {"mnuGoalsCreate", TranslationKey("CreateSupporting"), false},
        {"mnuGoalsCreateGoal", TranslationKey("CreateSupportingGoal"), true},
        {"mnuGoalsCreateTask", TranslationKey("CreateSupportingTask"), true},
        {"mnuGoalsCreateAppointment", TranslationKey("CreateSupportingAppointment"), true},
        {"mnuGoalsCreateQuestion", TranslationKey("CreateSupportingQuestion"), true},
        {"mnuEnhancementsView", TranslationKey("View"), false},
        {"mnuEnhancementsCut", TranslationKey("Cut"), false},
        {"mnuEnhancementsCopy", TranslationKey("Copy"), false},
        {"mnuEnhancementsPaste", TranslationKey("Paste"), false},
        {"mnuEnhancementsDelete", TranslationKey("Delete"), false},
        {"mnuEnhancementsEdit", TranslationKey("Edit"), false},
        {"mnuEnhancementsPriority", TranslationKey("Priority"), false},
        {"mnuEnhancementsArchive", TranslationKey("Archive"), false},
        {"mnuEnhancementsUnarchive", TranslationKey("Unarchive"), false},
        {"mnuEnhancementsAnswers", TranslationKey("Answers"), false},
        {"mnuRoutineCopy", TranslationKey("Copy"), false},
        {"mnuRoutinePaste", TranslationKey("Paste"), false},
        {"mnuRoutineExpandAll", TranslationKey("mdiMain.mnuRoutine.ExpandAll"), false},
        {"mnuRoutineCollapseAll", TranslationKey("mdiMain.mnuRoutine.CollapseAll"), false},
        {"mnuRoutinePreferences", TranslationKey("mdiMain.mnuRoutinePreferences"), false},
        {"mnuRoutineClose", TranslationKey("mdiMain.mnuRoutineClose"), false},
        {"mnuReadOnlyView", TranslationKey("View"), false},
        {"mnuReadOnlyCopyItem", TranslationKey("CopyItem"), false},
        {"mnuReadOnlyCopyBranch", TranslationKey("CopyBranch"), false},
        {"mnuOccurrencesView", TranslationKey("View"), false},
        {"mnuOccurrencesViewGraph", TranslationKey("ViewGraph"), false},
        {"mnuOccurrencesEdit", TranslationKey("Edit"), false},
        {"mnuOccurrencesModify", TranslationKey("EditOccOnly"), false},
        {"mnuOccurrencesActivate", TranslationKey("Activate"), false},
        {"mnuOccurrencesCompleted", TranslationKey("Completed"), false},
        {"mnuOccurrencesNotCompleted", TranslationKey("NotCompleted"), false},
        {"mnuOccurrencesRollOver", TranslationKey("OccRollOverTo"), false},
        {"mnuOccurrencesRollOverToSunday", TranslationKey("Sunday"), false},
        {"mnuOccurrencesRollOverToMonday", TranslationKey("Monday"), false},
        {"mnuOccurrencesRollOverToTuesday", TranslationKey("Tuesday"), false},
        {"mnuOccurrencesRollOverToWednesday", TranslationKey("Wednesday"), false},
        {"mnuOccurrencesRollOverToThursday", TranslationKey("Thursday"), false},
        {"mnuOccurrencesRollOverToFriday", TranslationKey("Friday"), false},
        {"mnuOccurrencesRollOverToSaturday", TranslationKey("Saturday"), false},
        {"mnuOccurrencesDeleteEvent", TranslationKey("Delete"), false},
        {"mnuOccurrencesDeleteOccurrence", TranslationKey("DeleteOccOnly"), false},
        {"mnuOccurrencesDeleteException", TranslationKey("DeleteException"), false},
        {"mnuJournalEntryView", TranslationKey("View"), false},
    };
    // The vector is a function-local static, filled on the first call and kept until the program
    // ends, so callers may hold the reference. It stores keys instead of finished texts, which
    // lets the same rows serve again after a change of language.
    return rows;
}

// Positions count from 1 across the whole toolbar, separators included, so they are not indexes
// into this vector: the first row is position 8, and the Creed button is 13 because 12 is a
// separator. They have to agree with the positions in MainMenuTable::Toolbar(); moving a button
// there without changing its number here would put the text on the wrong button. Unlike a menu
// row, a button row has no flag for the terms, as they go into all seven texts.
const std::vector<ButtonText>& AddButtonTexts()
{
    // Each number also leads to the control name, as MainMenuTable::ToolbarButtonName builds it
    // from the position: 8 stands for "tbrMain.8", the Objective button.
    static const std::vector<ButtonText> rows = {
        {8, TranslationKey("mdiMain.tbrMain.Objective")},
        {9, TranslationKey("mdiMain.tbrMain.Goal")},
        {10, TranslationKey("mdiMain.tbrMain.Task")},
        {11, TranslationKey("mdiMain.tbrMain.Appointment")},
        {13, TranslationKey("mdiMain.tbrMain.Creed")},
        {14, TranslationKey("mdiMain.tbrMain.Question")},
        {15, TranslationKey("mdiMain.tbrMain.Stimulant")},
    };
    return rows;
}

// Each row pairs a control with a pointer to a QString member of RoutineTerms, not with a text.
// The caller applies that pointer to whichever terms object is current, as in terms.*row.term, so
// this one static table works for every routine and never holds a stale word. For
// mnuGoalsCreateTask that reads the object's Task field, the same field mnuFileAddTask shows, and
// the two items therefore agree.
const std::vector<TermItem>& TermItems()
{
    using T = RoutineTerms;
    // Objective, Creed and Stimulant appear once because they have an Add New item but no Create
    // Supporting item; the other four terms appear twice. Renaming a field of RoutineTerms breaks
    // the build here, whereas a renamed control goes unnoticed by the compiler.
    static const std::vector<TermItem> rows = {
        {"mnuFileAddObjective", &T::Objective},
        {"mnuFileAddGoal", &T::Goal},
        {"mnuFileAddTask", &T::Task},
        {"mnuFileAddAppointment", &T::Appointment},
        {"mnuFileAddCreed", &T::Creed},
        {"mnuFileAddQuestion", &T::Question},
        {"mnuFileAddStimulant", &T::Stimulant},
        {"mnuGoalsCreateGoal", &T::Goal},
        {"mnuGoalsCreateTask", &T::Task},
        {"mnuGoalsCreateAppointment", &T::Appointment},
        {"mnuGoalsCreateQuestion", &T::Question},
    };
    return rows;
}

// Menus() also has a row for mnuRoutineClose, and it holds the routine wording whatever is
// selected. A pass over that table therefore sets the caption for a routine, and the key from here
// has to be applied afterwards when the selection lies in an import file. The result is a key that
// still needs translating.
QString RoutineCloseKey(short filetype)
{
    // Only 2 selects the import wording. Every other value, 0 and negative numbers included, falls
    // back to the routine's key, so a caller without a known file type still gets a usable
    // caption.
    return filetype == 2 ? TranslationKey("mdiMain.mnuRoutineClose.ImportFile")
                         : TranslationKey("mdiMain.mnuRoutineClose");
}

} // namespace MainWindowTexts
