#include "options/OptionsCommit.h"

#include "options/OptionsLists.h"
#include "options/OptionsPages.h"
#include "schema/RoutinePreferences.h"
#include "services/PasswordHash.h"
#include "services/modFuncs.h"

#include <cstring>
#include <type_traits>

bool OptionsCheckFailure::operator==(const OptionsCheckFailure& other) const
{
    return std::strcmp(MessageKey, other.MessageKey) == 0 && std::strcmp(TitleKey, other.TitleKey) == 0
           && Page == other.Page && std::strcmp(Control, other.Control) == 0;
}

namespace OptionsCommit {

const std::array<const char*, 7> TermBoxes = {"txtObjective", "txtGoal", "txtTask", "txtAppointment",
                                              "txtCreed", "txtQuestion", "txtStimulant"};

namespace {

QString Trimmed(const QString& text)
{
    return modFuncs::TrimSpaces(text);
}

bool Empty(const QString& text)
{
    return Trimmed(text).isEmpty();
}

} // namespace

std::optional<OptionsCheckFailure> Check(const OptionsValues& v)
{
    if (Empty(v.First))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoFirstMsg", "frmReportOptions.VerifyNoFirstTitle",
                                   OptionsPage::Name, "txtFirst"};
    if (Empty(v.Last))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoLastMsg", "frmReportOptions.VerifyNoLastTitle",
                                   OptionsPage::Name, "txtLast"};
    if (!v.RemovePassword && Trimmed(v.Password) != Trimmed(v.Verify))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoVerifyMsg", "frmReportOptions.VerifyNoVerifyTitle",
                                   OptionsPage::Password, "txtPassword"};
    if (Empty(v.CurrencyChar))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoCurCharMsg", "frmReportOptions.VerifyNoCurCharTitle",
                                   OptionsPage::NumberDate, "txtCurChar"};
    if (Empty(v.DecimalChar))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoDecCharMsg", "frmReportOptions.VerifyNoDecCharTitle",
                                   OptionsPage::NumberDate, "txtDecChar"};
    if (Empty(v.SepChar))
        return OptionsCheckFailure{"frmReportOptions.VerifyNoSepCharMsg", "frmReportOptions.VerifyNoSepCharTitle",
                                   OptionsPage::NumberDate, "txtSepChar"};
    for (std::size_t i = 0; i < v.Terms.size(); ++i)
        if (Empty(v.Terms[i]))
            return OptionsCheckFailure{"frmReportOptions.VerifyNoTerminologyMsg",
                                       "frmReportOptions.VerifyNoTerminologyTitle", OptionsPage::Terminology,
                                       TermBoxes[i]};
    return std::nullopt;
}

RoutinePreferences Apply(const OptionsValues& v, const RoutinePreferences& current)
{
    RoutinePreferences p = current;
    // A list without a selection keeps what is stored.
    const auto code = [](const std::optional<qint32>& selected, auto& preference) {
        if (selected)
            preference = std::remove_reference_t<decltype(preference)>(*selected);
    };
    const auto time = [](const std::optional<qint32>& slot, qint16& preference) {
        if (slot)
            preference = OptionsLists::GetTimeMinutes(qint16(*slot));
    };
    // The characters' fields hold one character; the boxes take no more.
    const auto character = [](const QString& text) { return Trimmed(text).left(1); };

    p.First = Trimmed(v.First);
    p.Last = Trimmed(v.Last);
    if (v.RemovePassword)
        p.Password = QString();
    else if (!Trimmed(v.Password).isEmpty())
        p.Password = PasswordHash::Store(Trimmed(v.Password));
    p.CurrencyChar = character(v.CurrencyChar);
    p.DecimalChar = character(v.DecimalChar);
    p.SepChar = character(v.SepChar);
    p.UseLargeIconsInTree = v.UseLargeIconsInTree;
    p.ShowCompletedItemsInTree = v.ShowCompletedInTree;
    p.ShowNotCompletedItemsInTree = v.ShowNotCompletedInTree;
    p.ShowArchivedItemsInTree = v.ShowArchivedInTree;
    p.ShowAppTasksInTree = v.ShowAppTasksInTree;
    time(v.CalStartTime, p.CalendarTimeStart);
    time(v.CalEndTime, p.CalendarTimeEnd);
    time(v.PrimeStartTime, p.CalendarPrimeTimeStart);
    time(v.PrimeEndTime, p.CalendarPrimeTimeEnd);
    code(v.TimeUnits, p.CalendarTimeUnits);
    p.CalendarShowBusyBar = v.ShowBusyBar;
    p.Calendar24Hour = v.Show24Hour;
    p.ShowBusyDays = v.ShowBusyDays;
    p.ShowNotesInTaskList = v.ShowTaskNotes;
    p.ShowParentInTaskList = v.ShowTaskParent;
    p.TaskListNotesColor = v.TaskNotesColor;
    code(v.DateFormat, p.DateFormat);
    p.ExportOptions = v.ExportOptions;
    p.ShowImagesInReports = v.ShowImages;
    p.ShowNotesInReports = v.ShowNotes;
    p.ShowBenefitsInReports = v.ShowBenefits;
    p.ShowReasonsInReports = v.ShowReasons;
    p.ShowRORsInReports = v.ShowRORs;
    p.ShowItemSettingsInReports = v.ShowItemSettings;
    p.Show3DGraphs = v.Show3DGraphs;
    p.UseExternalVideoPlayer = v.UseExternalVideoPlayer;
    p.SoundFilesAutoPlay = v.SoundFilesAutoPlay;
    p.VideoFilesAutoPlay = v.VideoFilesAutoPlay;
    p.ShowArchivedItemsInReports = v.ShowArchived;
    p.ShowCompletedItemsInReports = v.ShowCompleted;
    p.ShowNotCompletedItemsInReports = v.ShowNotCompleted;
    p.ShowAppTasksInReports = v.ShowAppTasks;
    p.ListViewShowParents = v.ListViewShowParent;
    p.ListViewParentColor = v.ListViewParentColor;
    code(v.TimeFrame, p.ReportTimeFrame);
    p.ReportSDate = v.ReportSDate;
    p.ReportEDate = v.ReportEDate;
    p.ObjectiveTerm = Trimmed(v.Terms[0]);
    p.GoalTerm = Trimmed(v.Terms[1]);
    p.TaskTerm = Trimmed(v.Terms[2]);
    p.AppointmentTerm = Trimmed(v.Terms[3]);
    p.CreedTerm = Trimmed(v.Terms[4]);
    p.QuestionTerm = Trimmed(v.Terms[5]);
    p.StimulantTerm = Trimmed(v.Terms[6]);
    code(v.StartUpWindow, p.StartUpWindow);
    code(v.StartUpWindowContents, p.StartUpWindowContents);
    p.SoundFilesToShow = Trimmed(v.SoundFilter);
    p.VideoFilesToShow = Trimmed(v.VideoFilter);
    p.GlimmoraSize = v.GlimmoraSize;
    p.GlimmoraBGColor = v.GlimmoraBGColor;
    p.NewTaskEndDateStyle = v.TaskCurrentViewDate ? 2 : 1;
    return p;
}

} // namespace OptionsCommit
