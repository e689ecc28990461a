#pragma once
// The rules every tree builder turns a row of Goals, Events or Enhancements
// into a node by: its key, text, icon key, whether it is shown, its colour
// and its expanded state. The builders differ only in the parameters they
// pass (which date suffix, which colour rule); the rules live here once.

#include "services/DayNumber.h"

#include <QString>
#include <optional>

// A row as the builders read it. A Null column reads as its empty value:
// text "", number 0, flag false.
struct TreeItemRow {
    qint32 Id = 0;
    qint32 ParentId = 0;
    qint16 ParentType = 0;
    qint16 Style = 0;            // EventStyle (3 task, 4 appointment) or EnhancementType
    QString Text;                // Title, Event or Enhancement
    DayNumber ADate = 0;
    qint16 ADatePreset = 0;
    bool IsRecurrence = false;
    qint16 Status = 0;
    bool IsArchived = false;
    bool ExpandInGoalTree = false;
    qint32 ItemColor = 0;
    DayNumber CreateDate = 0;
};

enum class TreeItemKind { Objective, Goal, Task, Appointment, Creed, Question, QuestionUnderParent, Stimulant };

// The tree settings of the open routine's preferences (or the defaults
// held while none is open), its file and today, taken once per build.
struct TreeSettings {
    bool ShowArchivedItemsInTree = true;
    bool ShowCompletedItemsInTree = true;
    bool ShowNotCompletedItemsInTree = true;
    bool ShowAppTasksInTree = true;
    bool IncludeQuestionsUnderParent = true;
    qint16 ColorStyle = 2;
    bool ColorSuccessTree = true;
    qint32 ColorCurrent = 0;
    qint32 ColorPastDue = 0;
    qint32 ColorCompleted = 0;
    qint32 ColorNotCompleted = 0;
    qint32 ColorArchived = 0;
    QString CreedTerm;
    QString QuestionTerm;
    QString StimulantTerm;
    QString RoutineFileName;
    DayNumber Today = 0;

    static TreeSettings OfOpenRoutine();
};

namespace TreeNodeRules {

// The kind of an Events row by its EventStyle; none for a style other
// than 3 and 4.
std::optional<TreeItemKind> EventKind(qint16 eventStyle);
// The item type code of a kind (2 goal, 3 task, 4 appointment, 5, 6, 7).
qint16 TypeCode(TreeItemKind kind);

QString Key(TreeItemKind kind, qint32 id);

// Goals show their Title as stored; the other kinds the first 255
// characters of their text on one line. With the date suffix asked for, a
// goal with a preset and a task or appointment with a preset that does not
// recur end in " --> (mmm. dd, yyyy)".
enum class DateSuffix { Never, WhenPreset };
QString Text(TreeItemKind kind, const TreeItemRow& row, DateSuffix suffix);
// "[My Plan]" for ".../My Plan.vtr".
QString RootText(const QString& fileName);
// "[My " + term + "s]".
QString GroupHeaderText(const QString& term);

// The TreeImageKey: kind word, status part, archive part.
QString IconKey(TreeItemKind kind, qint16 status, bool archived);

// Goals, tasks, appointments and questions under a parent.
bool PassesStatusFilter(const TreeItemRow& row, const TreeSettings& settings);
// The items of the creed, question and stimulant groups.
bool PassesArchiveFilter(const TreeItemRow& row, const TreeSettings& settings);

// How a node takes the date-sensitive colours: by status with the past-due
// case (goals, tasks, appointments), by status alone (the question group),
// or always the current colour (creeds, stimulants, questions under a
// parent).
enum class ColourRule { StatusWithPastDue, Status, Current };
// The text colour, or none: date-sensitive only for the open routine's
// tree in the date-sensitive style with the tree switch on, else the
// item's own; an archived item takes ColorArchived last.
std::optional<qint32> Colour(TreeItemKind kind, ColourRule rule, const TreeItemRow& row,
                             const TreeSettings& settings, const QString& treeFileName);

} // namespace TreeNodeRules
