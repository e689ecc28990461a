#pragma once
// What the preferences dialog's OK does with the pages, apart from the
// widgets: the values the pages hold, the checks made before anything is
// written (the first failing one is told, on its page, with the focus in
// its box), and the preferences those values give.

#include "options/ObjectiveFilter.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

struct RoutinePreferences;

// The pages' values. A list's code is empty when the list has no entry
// selected; the stored value then stays.
struct OptionsValues {
    // Page 1, the user's names.
    QString First, Last;
    // Page 2: the new password typed twice; both empty keep the password,
    // RemovePassword stores none.
    QString Password, Verify;
    bool RemovePassword = false;
    // Page 3.
    std::optional<qint32> StartUpWindow, StartUpWindowContents;
    // Page 4.
    std::optional<qint32> DateFormat;
    QString CurrencyChar, DecimalChar, SepChar;
    // Page 5, in the order Objective, Goal, Task, Appointment, Creed,
    // Question, Stimulant.
    std::array<QString, 7> Terms;
    // Page 6 and 7.
    bool ShowCompletedInTree = false, ShowNotCompletedInTree = false, ShowArchivedInTree = false,
         ShowAppTasksInTree = false, UseLargeIconsInTree = false;
    // Page 8 and 9; the times are rows of the routine's Times table.
    bool ShowBusyDays = false;
    std::optional<qint32> CalStartTime, CalEndTime, PrimeStartTime, PrimeEndTime, TimeUnits;
    bool ShowBusyBar = false, Show24Hour = false;
    // Page 10.
    bool ShowTaskNotes = false, ShowTaskParent = false;
    qint32 TaskNotesColor = 0;
    bool TaskCurrentViewDate = false;
    // Page 11: 0 none, 1 the handheld, 2 the mail program, 3 the contact
    // manager.
    qint16 ExportOptions = 0;
    // Page 12.
    bool ShowImages = false, ShowNotes = false, ShowBenefits = false, ShowReasons = false,
         ShowItemSettings = false, ShowRORs = false, ShowArchived = false, ShowCompleted = false,
         ShowNotCompleted = false, ShowAppTasks = false;
    // Page 13.
    std::vector<ObjectiveTick> Objectives;
    // Page 14.
    std::optional<qint32> TimeFrame;
    qint32 ReportSDate = 0, ReportEDate = 0;
    // Page 15's styles are the dialog's working copy, written by the
    // dialog itself.
    // Page 16.
    bool UseExternalVideoPlayer = false, SoundFilesAutoPlay = false, VideoFilesAutoPlay = false;
    QString SoundFilter, VideoFilter;
    // Page 17 and 18.
    bool Show3DGraphs = false, ListViewShowParent = false;
    qint32 ListViewParentColor = 0;
    // Page 19: 0 the small image, 1 the middle one, 2 the large one.
    qint16 GlimmoraSize = 1;
    qint32 GlimmoraBGColor = 0;
};

// A check that failed: its message and title keys, the page that holds the
// box and the box's name.
struct OptionsCheckFailure {
    const char* MessageKey;
    const char* TitleKey;
    short Page;
    const char* Control;
    bool operator==(const OptionsCheckFailure&) const;
};

namespace OptionsCommit {

// The names of the seven term boxes, in the order of OptionsValues::Terms,
// which is the order they are checked in.
extern const std::array<const char*, 7> TermBoxes;

// The first failing check, in the order names, password, characters,
// terms; none when the values may be stored. A box of blanks counts as
// empty.
std::optional<OptionsCheckFailure> Check(const OptionsValues& values);

// The preferences `current` becomes with the values: texts without their
// leading and trailing blanks, a new password as its stored hash. Only the
// preferences the pages show change, the report area styles aside.
RoutinePreferences Apply(const OptionsValues& values, const RoutinePreferences& current);

} // namespace OptionsCommit
