#include "options/ui/OptionsFieldBindings.h"

#include "options/OptionsLists.h"

namespace OptionsFieldBindings {

namespace {

using FieldBinding::Conversion;

// The appointment page's hours are stored in minutes and chosen from the
// rows of the routine's Times table.
const FieldBinding::ValueMap kTimeSlot = {
    [](const QVariant& minutes) { return QVariant(int(OptionsLists::GetTimeIndex(short(minutes.toInt())))); },
    [](const QVariant& slot) { return QVariant(int(OptionsLists::GetTimeMinutes(short(slot.toInt())))); },
};

// In page order. The start-up window comes before its contents: choosing
// the window refills the contents' list.
const FieldBinding::Row kRows[] = {
    // 1: names.
    {"First", "txtFirst", Conversion::Text},
    {"Last", "txtLast", Conversion::Text},
    // 3: start-up.
    {"StartUpWindow", "cboStartUpWindow", Conversion::ComboCode},
    {"StartUpWindowContents", "cboStartUpWindowContents", Conversion::ComboCode},
    // 4: numbers and dates.
    {"DateFormat", "cboDateFormat", Conversion::ComboCode},
    {"CurrencyChar", "txtCurChar", Conversion::Text},
    {"DecimalChar", "txtDecChar", Conversion::Text},
    {"SepChar", "txtSepChar", Conversion::Text},
    // 5: terminology.
    {"ObjectiveTerm", "txtObjective", Conversion::Text},
    {"GoalTerm", "txtGoal", Conversion::Text},
    {"TaskTerm", "txtTask", Conversion::Text},
    {"AppointmentTerm", "txtAppointment", Conversion::Text},
    {"CreedTerm", "txtCreed", Conversion::Text},
    {"QuestionTerm", "txtQuestion", Conversion::Text},
    {"StimulantTerm", "txtStimulant", Conversion::Text},
    // 6 and 7: the success tree.
    {"ShowCompletedItemsInTree", "chkShowCompletedInTree", Conversion::Check},
    {"ShowNotCompletedItemsInTree", "chkShowNotCompletedInTree", Conversion::Check},
    {"ShowArchivedItemsInTree", "chkShowArchivedInTree", Conversion::Check},
    {"ShowAppTasksInTree", "chkShowAppTasksInTree", Conversion::Check},
    {"UseLargeIconsInTree", "chkUseLargeIconsInTree", Conversion::Check},
    // 8: calendar.
    {"ShowBusyDays", "chkShowBusyDays", Conversion::Check},
    // 9: appointments.
    {"CalendarTimeStart", "cboCalStartTime", Conversion::ComboCode, &kTimeSlot},
    {"CalendarTimeEnd", "cboCalEndTime", Conversion::ComboCode, &kTimeSlot},
    {"CalendarPrimeTimeStart", "cboStartTime", Conversion::ComboCode, &kTimeSlot},
    {"CalendarPrimeTimeEnd", "cboEndTime", Conversion::ComboCode, &kTimeSlot},
    {"CalendarTimeUnits", "cboTimeUnits", Conversion::ComboCode},
    {"CalendarShowBusyBar", "chkShowBusyBar", Conversion::Check},
    {"Calendar24Hour", "chkShow24Hour", Conversion::Check},
    // 10: tasks; a new task ends on the day in view (2) or has no end (1).
    {"ShowParentInTaskList", "chkShowTaskParent", Conversion::Check},
    {"ShowNotesInTaskList", "chkShowTaskNotes", Conversion::Check},
    {"TaskListNotesColor", "btnTaskNotesColor", Conversion::Colour},
    {"NewTaskEndDateStyle", "rdoTaskNoEndDate=1* rdoTaskCurrentViewDate=2", Conversion::Choice},
    // 11: export: none, the handheld, the mail program, the contact manager.
    {"ExportOptions", "rdoNoExport=0* rdoExportToPalm=1 rdoExportToOutlook=2 rdoExportToAct=3", Conversion::Choice},
    // 12: what reports include.
    {"ShowImagesInReports", "chkShowImages", Conversion::Check},
    {"ShowNotesInReports", "chkShowNotes", Conversion::Check},
    {"ShowBenefitsInReports", "chkShowBenefits", Conversion::Check},
    {"ShowReasonsInReports", "chkShowReasons", Conversion::Check},
    {"ShowItemSettingsInReports", "chkShowItemSettings", Conversion::Check},
    {"ShowRORsInReports", "chkShowRORs", Conversion::Check},
    {"ShowCompletedItemsInReports", "chkShowCompleted", Conversion::Check},
    {"ShowNotCompletedItemsInReports", "chkShowNotCompleted", Conversion::Check},
    {"ShowArchivedItemsInReports", "chkShowArchived", Conversion::Check},
    {"ShowAppTasksInReports", "chkShowAppTasks", Conversion::Check},
    // 14: the reports' time frame; the pickers show the stored dates,
    // whatever the frame's list did.
    {"ReportTimeFrame", "cboTimeFrame", Conversion::ComboCode},
    {"ReportSDate", "dtpSDate", Conversion::Day},
    {"ReportEDate", "dtpEDate", Conversion::Day},
    // 16: attachments.
    {"UseExternalVideoPlayer", "chkUseExternalVideoPlayer", Conversion::Check},
    {"SoundFilesAutoPlay", "chkSoundFilesAutoPlay", Conversion::Check},
    {"VideoFilesAutoPlay", "chkVideoFilesAutoPlay", Conversion::Check},
    {"SoundFilesToShow", "txtSoundFilter", Conversion::Text},
    {"VideoFilesToShow", "txtVideoFilter", Conversion::Text},
    // 17 and 18: graphs and the list view.
    {"Show3DGraphs", "chkShow3DGraphs", Conversion::Check},
    {"ListViewShowParents", "chkListViewShowParent", Conversion::Check},
    {"ListViewParentColor", "btnListViewParentColor", Conversion::Colour},
    // 19: the motivating images: small, middle, large, and their frame.
    {"GlimmoraSize", "rdoGLM250=0 rdoGLM450=1* rdoGLM650=2", Conversion::Choice},
    {"GlimmoraBGColor", "ctGlimmoraBGColor", Conversion::Colour},
};

} // namespace

std::span<const FieldBinding::Row> Rows()
{
    return kRows;
}

} // namespace OptionsFieldBindings
