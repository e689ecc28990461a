#pragma once
// One row of Goals: an objective (ParentId 0) or a goal under another goal,
// held as a copy of its row. Every operation opens FileName by itself and
// closes it again; nothing stays open between calls. Use: SetDefaults, set
// FileName, then set Id and Load, or fill the fields and AddToDatabase; after
// changing fields, Update writes the row back.

#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cGoal {
public:
    // --- Stored columns, named as in the table ---
    int Id = 0;                 // 0 before storing, -1 after a failed Load
    QString Goal;
    DayNumber ADate = 0;        // counts only while ADatePreset is not 0
    short ADatePreset = 0;      // DatePreset
    short GoalSupport = 0;      // target number of active child goals
    QString Title;
    int ParentId = 0;           // 0 for an objective
    short Notice = 0;           // days before ADate the notices report lists it
    QString Image;
    QString Sound;
    QString Video;
    QString Link;
    DayNumber ArchiveDate = 0;
    short EventSupport = 0;     // target number of active tasks and appointments
    DayNumber CreateDate = 0;
    short Status = 0;           // ItemStatus
    QString Reasons;
    QString Benefits;
    QString Notes;
    bool ExpandInGoalTree = false;
    QString ImportId;
    int PriorityId = 0;
    int ItemColor = 0;          // 0x00BBGGRR
    bool ShowInReports = false;
    bool IsArchived = false;
    bool ShowInCalendar = false;

    // --- Not stored ---
    QString FileName;
    bool WasCancelled = false;  // the goal editor's outcome

    bool IsDated() const { return ADatePreset != DatePreset::None; }

    // --- Record (cGoal.cpp) ---
    // The stored columns other than Id, in the order a row is read.
    static const db::RowMap<cGoal>& Columns();
    // Every field but WasCancelled to the defaults of a new goal.
    void SetDefaults();
    // ADate from ADatePreset, counted from CreateDate (Today from TodayDate).
    void SetADateFromPreset();
    void Load();
    void Update();
    void AddToDatabase();
    // Writes the goal over row Id as AddToDatabase would add it (created
    // and archived today): a new goal whose add is stored already. Answers
    // whether the row was written.
    bool UpdateAsAdded();
    // Show the goal editor; true unless the user cancelled it.
    bool Add();
    bool Edit();
    void LoadFromImportId() {}

    // --- Support counts (cGoalSupportCounts.cpp) ---
    short GetActualEventSupport();
    short GetActualGoalSupport();

    // The commands that work on the goal with its branch or its ancestors
    // are GoalBranch's (routine/GoalBranch.h); the questions about the goals
    // above it are ItemHierarchy's.

private:
    bool RunEditor(EditorMode mode);
    // The row an add stores of the goal.
    cGoal AddedRow() const;
};
