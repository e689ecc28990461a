/*
 * Derives a node's key, text, icon and colour from its row and kind, and decides whether the row
 * is shown. Preferences, file name and today's date are copied once into TreeSettings, so one
 * build judges its rows by the same values even if the preferences change meanwhile. The functions
 * keep nothing between calls; a builder first filters a row, then asks for each part and hands the
 * result to the tree control.
 */
#include "tree/TreeNodeRules.h"

#include "items/ItemKinds.h"
#include "items/StateColours.h"
#include "items/TreeNodeKey.h"
#include "routine/OpenRoutine.h"
#include "schema/ItemTypes.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace {

// A routine that stored a blank word for a kind shows the word a new
// routine starts with (the text of the kind's key), not "[My s]".
QString shownTerm(const QString& term, const char* kindKey)
{
    // Only the test trims: a term with blanks around a word is returned with them.
    return term.trimmed().isEmpty() ? cTranslator().GetContents(QString::fromLatin1(kindKey)) : term;
}

} // namespace

TreeSettings TreeSettings::OfOpenRoutine()
{
    const RoutinePreferences& p = OpenRoutinePreferences();
    TreeSettings s;
    s.ShowArchivedItemsInTree = p.ShowArchivedItemsInTree;
    s.ShowCompletedItemsInTree = p.ShowCompletedItemsInTree;
    s.ShowNotCompletedItemsInTree = p.ShowNotCompletedItemsInTree;
    s.ShowAppTasksInTree = p.ShowAppTasksInTree;
    s.IncludeQuestionsUnderParent = p.IncludeQuestionsUnderParent;
    s.ColorStyle = p.ColorStyle;
    s.ColorSuccessTree = p.ColorSuccessTree;
    s.ColorCurrent = p.ColorCurrent;
    s.ColorPastDue = p.ColorPastDue;
    s.ColorCompleted = p.ColorCompleted;
    s.ColorNotCompleted = p.ColorNotCompleted;
    s.ColorArchived = p.ColorArchived;
    s.CreedTerm = shownTerm(p.CreedTerm, "Creed");
    s.QuestionTerm = shownTerm(p.QuestionTerm, "Question");
    s.StimulantTerm = shownTerm(p.StimulantTerm, "Stimulant");
    s.RoutineFileName = OpenRoutinePort::current().FileName();
    s.Today = ProgramState::current().TodayDate;
    return s;
}

namespace TreeNodeRules {

namespace {

// Status values the filter tells apart; a row with any other status is shown only through its
// archive mark.
constexpr qint16 kActive = 1;
constexpr qint16 kCompleted = 3;
constexpr qint16 kNotCompleted = 4;

bool IsGoal(TreeItemKind kind)
{
    return kind == TreeItemKind::Objective || kind == TreeItemKind::Goal;
}

bool IsEvent(TreeItemKind kind)
{
    return kind == TreeItemKind::Task || kind == TreeItemKind::Appointment;
}

// Tasks and appointments that recur are never dated in the tree.
bool HasDueDate(TreeItemKind kind, const TreeItemRow& row)
{
    // A preset of 0 means the row counts as undated, whatever ADate holds.
    if (row.ADatePreset == 0)
        return false;
    return !(IsEvent(kind) && row.IsRecurrence);
}

} // namespace

std::optional<TreeItemKind> EventKind(qint16 eventStyle)
{
    if (eventStyle == 3)
        return TreeItemKind::Task;
    if (eventStyle == 4)
        return TreeItemKind::Appointment;
    // The walk in cTree refuses such a row before it tries to place it.
    return std::nullopt;
}

qint16 TypeCode(TreeItemKind kind)
{
    switch (kind) {
    case TreeItemKind::Objective:
    // Objectives and goals share a code, as they share a key letter: both are rows of Goals and
    // differ here only in their icon.
    case TreeItemKind::Goal: return 2;
    case TreeItemKind::Task: return 3;
    case TreeItemKind::Appointment: return 4;
    case TreeItemKind::Creed: return 5;
    case TreeItemKind::Question:
    case TreeItemKind::QuestionUnderParent: return 6;
    case TreeItemKind::Stimulant: return 7;
    }
    return 0;
}

QString Key(TreeItemKind kind, qint32 id)
{
    switch (kind) {
    case TreeItemKind::Objective:
    case TreeItemKind::Goal: return TreeNodeKey::Of(TreeNodeLetter::Goal, id);
    case TreeItemKind::Task: return TreeNodeKey::Of(TreeNodeLetter::Task, id);
    case TreeItemKind::Appointment: return TreeNodeKey::Of(TreeNodeLetter::Appointment, id);
    case TreeItemKind::Creed: return TreeNodeKey::Of(TreeNodeLetter::Creed, id);
    case TreeItemKind::Question: return TreeNodeKey::Of(TreeNodeLetter::Question, id);
    // The same question can stand in its group and under its parent, so the two places use
    // separate letters to keep the keys apart.
    case TreeItemKind::QuestionUnderParent: return TreeNodeKey::Of(TreeNodeLetter::QuestionUnderParent, id);
    case TreeItemKind::Stimulant: return TreeNodeKey::Of(TreeNodeLetter::Stimulant, id);
    }
    return QString();
}

QString Text(TreeItemKind kind, const TreeItemRow& row, DateSuffix suffix)
{
    // Cut before it is flattened, so at most 255 characters of a long text are processed.
    const QString text = IsGoal(kind) ? row.Text : modFuncs::MakeSingleLine(row.Text.left(255));
    if (suffix != DateSuffix::WhenPreset || !(IsGoal(kind) || IsEvent(kind)) || !HasDueDate(kind, row))
        return text;
    // Made at its length: the tree keeps every node's text for as long as
    // it shows the routine, and a text grown by appending keeps the room it
    // grew into.
    const QString date = modFuncs::FormatShortDate(row.ADate);
    const QLatin1StringView arrow(" --> (");
    QString withDate;
    // A 10-character text with a 13-character date reserves 10 + 6 + 13 + 1 = 30 characters, the
    // last for the closing bracket.
    withDate.reserve(text.size() + arrow.size() + date.size() + 1);
    withDate.append(text).append(arrow).append(date).append(QLatin1Char(')'));
    return withDate;
}

QString RootText(const QString& fileName)
{
    const QString name = modFuncs::GetFileNamePart(fileName).trimmed();
    // Drops four characters for the extension: "My Plan.vtr" has 11, so the first 7 remain. A name
    // shorter than four is clamped to 0 and gives "[]", because left() with a negative count would
    // return the whole name.
    return QLatin1Char('[') + name.left(qMax<qsizetype>(0, name.size() - 4)) + QLatin1Char(']');
}

QString GroupHeaderText(const QString& term)
{
    return QStringLiteral("[My ") + term + QStringLiteral("s]");
}

QString IconKey(TreeItemKind kind, qint16 status, bool archived)
{
    short type = ItemTypeCode::None;
    switch (kind) {
    case TreeItemKind::Objective: type = ItemTypeCode::Objective; break;
    case TreeItemKind::Goal: type = ItemTypeCode::Goal; break;
    case TreeItemKind::Task: type = ItemTypeCode::Task; break;
    case TreeItemKind::Appointment: type = ItemTypeCode::Appointment; break;
    case TreeItemKind::Question:
    case TreeItemKind::QuestionUnderParent: type = ItemTypeCode::Question; break;
    case TreeItemKind::Creed: type = ItemTypeCode::Creed; break;
    case TreeItemKind::Stimulant: type = ItemTypeCode::Stimulant; break;
    }
    return ItemKinds::IconKey(type, status, archived);
}

bool PassesStatusFilter(const TreeItemRow& row, const TreeSettings& s)
{
    // The conditions are alternatives, so an archived completed item appears if either the
    // completed or the archived switch is on; an archived active item needs the archived switch.
    return (row.Status == kActive && !row.IsArchived) || (row.Status == kCompleted && s.ShowCompletedItemsInTree)
        || (row.IsArchived && s.ShowArchivedItemsInTree) || (row.Status == kNotCompleted && s.ShowNotCompletedItemsInTree);
}

bool PassesArchiveFilter(const TreeItemRow& row, const TreeSettings& s)
{
    return !row.IsArchived || s.ShowArchivedItemsInTree;
}

std::optional<qint32> Colour(TreeItemKind kind, ColourRule rule, const TreeItemRow& row, const TreeSettings& s,
                             const QString& treeFileName)
{
    std::optional<qint32> colour;
    const bool dateSensitive = s.ColorStyle == 2 && s.ColorSuccessTree && treeFileName == s.RoutineFileName;
    if (!dateSensitive) {
        colour = row.ItemColor;
    } else if (rule == ColourRule::Current) {
        colour = s.ColorCurrent;
    } else {
        // Strictly before today: an item due today is not yet past due.
        const bool pastDue = rule == ColourRule::StatusWithPastDue && HasDueDate(kind, row) && row.ADate < s.Today;
        colour = StatusColour(row.Status, pastDue,
                              {s.ColorCurrent, s.ColorPastDue, s.ColorCompleted, s.ColorNotCompleted});
    }
    // Runs after both schemes, so archived items take this colour even where date colours are off.
    if (row.IsArchived)
        colour = s.ColorArchived;
    return colour;
}

} // namespace TreeNodeRules
