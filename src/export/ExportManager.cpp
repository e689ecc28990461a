/*
 * Decides which days the window covers, fills both grids and sets the first selection. Load runs
 * the lists, which append stored and then predicted rows, before it sorts and selects; the
 * selection buttons later act on the same two grids.
 */
#include "export/ExportManager.h"

#include "engine/PredictionWindows.h"

void ExportManager::SetDates()
{
    if (IsWeek()) {
        const PredictionWindow week = PredictionWindows::Week(pubCurDate);
        pubStartDate = week.First;
        pubEndDate = week.Last;
    } else {
        pubStartDate = pubEndDate = pubCurDate;
    }
}

void ExportManager::Load()
{
    SetDates();
    if (IsWeek()) {
        LoadWeekAppointments();
        LoadWeekTasks();
    } else {
        LoadDayAppointments();
        LoadDayTasks();
    }
    // Sorting waits for the predicted rows, which were appended last and have to move in among the
    // stored ones.
    ssAppointments.SortByDay();
    ssTasks.SortByDay();
    SelectNotExported();
}

void ExportManager::SelectAll()
{
    ssAppointments.SelectAll(true);
    ssTasks.SelectAll(true);
}

void ExportManager::Deselect()
{
    ssAppointments.SelectAll(false);
    ssTasks.SelectAll(false);
}

void ExportManager::SelectNotExported()
{
    ssAppointments.SelectNotExported();
    ssTasks.SelectNotExported();
}

ExportManager::TargetTexts ExportManager::TextsFor(int exportOptions)
{
    switch (exportOptions) {
    case 1:
        return {QStringLiteral("frmExporter.lblExportToPalm"), QStringLiteral("frmExporter.lblPalmNote"),
                QStringLiteral("Vantrel6/How_To_Export_To_Palm.htm")};
    case 2:
        return {QStringLiteral("frmExporter.lblExportToOutlook"), QStringLiteral("frmExporter.lblOutlookNote"),
                QStringLiteral("Vantrel6/How_To_Export_To_Microsoft_Outlook.htm")};
    // A target outside 1 to 3 gets these texts too, although StoredMark gives its rows no mark.
    default:
        return {QStringLiteral("frmExporter.lblExportToAct"), QStringLiteral("frmExporter.lblActNote"),
                QStringLiteral("Vantrel6/How_To_Export_To_Act_.htm")};
    }
}
