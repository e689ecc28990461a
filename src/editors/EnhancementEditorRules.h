#pragma once
// The rules of the two enhancement editors without their windows: the
// creed and stimulant editor (frmEnhancement) and the question editor
// (frmQuestion). What the fields show of an item, the four checks of OK
// with their messages, the parent a picker node stands for and the node
// that shows an item's parent, the copying of the fields into the item,
// its storing by mode, the help topic by kind and what View Selected
// Parent opens. The windows wire their controls to these; tests call them
// headless.

#include "services/UnsureAction.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>
#include <array>
#include <optional>

class cEnhancement;

// The two editors; the question editor has the parent and answers tabs.
enum class EnhancementEditorKind { CreedOrStimulant, Question };

// What the editors' fields hold, as OK reads them.
struct EnhancementEntries {
    QString Text;                   // txtEnhancement or txtQuestion
    std::optional<qint32> PriorityId;  // none when no entry is selected
    qint32 ItemColor = 0;
    QString Schedule;               // lblSchedule, as it stands
    bool Weekly = true;             // rdoWeekly chosen, else Monthly
    bool AMReview = false;
    bool PMReview = false;
    bool WeekendReview = false;
    std::array<bool, 7> Days{};     // chkSunday .. chkSaturday
    QString Image;
    QString Sound;
    QString Video;
    QString Link;
    // The question editor's own: its answers and the selected parent
    // node's key, empty when no node is selected.
    QString Answers;
    QString ParentKey;
};

namespace EnhancementEditorRules {

// The tabs of each editor.
namespace CreedTab {
constexpr int Item = 0, Review = 1, Attachments = 2;
}
namespace QuestionTab {
constexpr int Parent = 0, Item = 1, Review = 2, Attachments = 3, Answers = 4;
}

// The controls a failed check takes the user to.
enum class Field { Text, AMSession, Schedule, ParentTree };

struct CheckFailure {
    int tab;
    Field focus;
};

// The fields as loading shows them.
EnhancementEntries EntriesOf(const cEnhancement& item);

// The four checks of OK in order (text, review sessions, a monthly
// schedule, the question's parent); the first that fails shows its
// message and answers where the user is taken. type: the item's
// EnhancementType, which picks the creed editor's message.
std::optional<CheckFailure> Check(const EnhancementEntries& entries, EnhancementEditorKind editor, qint16 type);

// The parent a picker node stands for: "G12" a goal (2), "T7" a task (3),
// "A3" an appointment (4); the root "H0" and any other letter give type 0
// with the key's id.
struct ParentChoice {
    qint32 ParentId = 0;
    qint16 ParentType = 0;
};
ParentChoice ParentOf(const QString& nodeKey);

// The picker node that shows an item's parent: the root "H0" without a
// parent, "G", "T" or "A" and the id for a goal, task or appointment;
// empty (no node) for any other parent type with an id.
QString ParentNodeKey(qint32 parentId, qint16 parentType);

// Copies the fields into the item, in the order OK takes them: the parent
// (question editor), the text trimmed, the priority (kept when none is
// selected), the colour, the schedule as it stands, its type, the review
// sessions, the days, the attachments trimmed and the answers trimmed
// (question editor).
void ApplyEntries(const EnhancementEntries& entries, cEnhancement& item, EnhancementEditorKind editor);

enum class StoreOutcome {
    Stored,      // added (created today, active) or written back
    NotStored,   // a mode that neither adds nor edits: nothing written
    Failed,      // the file refused it (said once): nothing stored, the item as it was
};
// Stores the item by the editor's mode.
// The store runs with the dialog's ticket (of one item): after "perhaps",
// the next OK finds out first, and an add the file turned out to hold is
// written over, never added again.
StoreOutcome Store(UnsureAction& ticket, cEnhancement& item, EditorMode mode, DayNumber today);

// The help topic of an editor for an item's type; empty when the creed
// editor holds neither a creed nor a stimulant.
QString HelpTopic(EnhancementEditorKind editor, qint16 type);

// What View Selected Parent opens for the selected node's key.
enum class ParentEditor { Beep, Goal, Event, Nothing };
struct ParentView {
    ParentEditor editor = ParentEditor::Beep;
    qint32 id = 0;
};
ParentView ParentViewOf(const QString& nodeKey);

// Runs the day picker of the chosen frequency (cWeekly or cMonthly) from
// the schedule label's caption without its leading and trailing blanks,
// and answers the label's new caption: the chosen days, or that trimmed
// text when the user cancelled. None when neither frequency is chosen.
std::optional<QString> PickSchedule(bool weekly, bool monthly, const QString& caption);

} // namespace EnhancementEditorRules
