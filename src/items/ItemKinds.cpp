/*
 * Maps item type codes to tree letters, icon keys and menu names through one constant table, and
 * letters back to types. LetterOf and PopupMenuOf look a code up with OfType and turn its null for
 * an unknown code into an empty result. The two directions are not exact inverses: an objective
 * gives the goal's letter, which leads back to Goal, and the routine's root letter leads back to
 * None.
 */
#include "items/ItemKinds.h"

#include "schema/ItemTypes.h"

namespace ItemKinds {

namespace {

// An objective is selected as a goal (2); its row carries the goal's menu
// for the lists that name objectives by their own code.
constexpr Kind kKinds[] = {
    {ItemTypeCode::Objective, TreeNodeLetter::Goal, "Goals", "obj", true, "mnuGoals", true},
    {ItemTypeCode::Goal, TreeNodeLetter::Goal, "Goals", "goal", true, "mnuGoals", true},
    {ItemTypeCode::Task, TreeNodeLetter::Task, "Events", "task", true, "mnuGoals", true},
    {ItemTypeCode::Appointment, TreeNodeLetter::Appointment, "Events", "app", true, "mnuGoals", true},
    {ItemTypeCode::Creed, TreeNodeLetter::Creed, "Enhancements", "creed", false, "mnuEnhancements", true},
    {ItemTypeCode::Question, TreeNodeLetter::Question, "Enhancements", "question", true, "mnuEnhancements", true},
    {ItemTypeCode::Stimulant, TreeNodeLetter::Stimulant, "Enhancements", "stimulant", false, "mnuEnhancements",
     true},
    {ItemTypeCode::Routine, RootLetter, nullptr, nullptr, false, "mnuRoutine", false},
    {ItemTypeCode::ImportFile, 0, nullptr, nullptr, false, nullptr, false},
    {ItemTypeCode::JournalEntry, TreeNodeLetter::JournalEntry, "Journal", nullptr, false, "mnuJournalEntry", false},
};

} // namespace

const Kind* OfType(short type)
{
    for (const Kind& kind : kKinds) {
        if (kind.Type == type)
            return &kind;
    }
    return nullptr;
}

short TypeOfLetter(QChar letter)
{
    if (letter == TreeNodeLetter::QuestionUnderParent)
        return ItemTypeCode::Question;
    // The root letter also stands in the table, in the Routine row, so without this test the loop
    // would answer Routine.
    if (letter == RootLetter)
        return ItemTypeCode::None;
    // The first row of a letter names its type: a goal's letter selects 2.
    for (const Kind& kind : kKinds) {
        // Letter 0 marks a row without a letter, which a null QChar would otherwise match.
        // Objective is passed over because it shares the goal's letter and stands first.
        if (kind.Letter != 0 && kind.Type != ItemTypeCode::Objective && letter == kind.Letter)
            return kind.Type;
    }
    return ItemTypeCode::None;
}

QChar LetterOf(short type)
{
    const Kind* kind = OfType(type);
    return kind ? QChar(kind->Letter) : QChar();
}

bool IsEventLetter(QChar letter)
{
    const short type = TypeOfLetter(letter);
    return type == ItemTypeCode::Task || type == ItemTypeCode::Appointment;
}

QString PopupMenuOf(short type)
{
    const Kind* kind = OfType(type);
    return kind && kind->PopupMenu ? QString::fromLatin1(kind->PopupMenu) : QString();
}

QString IconKey(short type, short status, bool archived)
{
    const Kind* kind = OfType(type);
    QString key = kind && kind->IconWord ? QLatin1String(kind->IconWord) : QString();
    // The suffixes join in a fixed order, status before archive: a completed, archived task gives
    // "task_comp_archived". A status other than these two adds nothing.
    if (kind && kind->IconShowsStatus) {
        if (status == ItemStatus::Completed)
            key += QStringLiteral("_comp");
        else if (status == ItemStatus::NotCompleted)
            key += QStringLiteral("_notcomp");
    }
    if (archived)
        key += QStringLiteral("_archived");
    return key;
}

short ViewerItemType(qint32 curType, qint32 parentId)
{
    // The parent decides between the two codes, whichever came in: Objective with parentId 7 gives
    // Goal, and Goal with parentId 0 gives Objective.
    if (curType == ItemTypeCode::Objective || curType == ItemTypeCode::Goal)
        return parentId > 0 ? ItemTypeCode::Goal : ItemTypeCode::Objective;
    return short(curType);
}

} // namespace ItemKinds
