/*
 * Turns a tree node's key into its item type code, giving 0 for keys that are no item or whose
 * letter is not listed.
 */
#include "mainwindow/NodeItemType.h"

#include "items/TreeNodeKey.h"
#include "schema/ItemTypes.h"

qint32 NodeItemType(const QString& key)
{
    // Compared as a whole string before any parsing, so the root never depends on its letter.
    if (key == TreeNodeKey::RoutineRoot)
        return ItemTypeCode::Routine;
    const TreeNodeKey read = TreeNodeKey::Read(key);
    if (!read.IsItem())
        return 0;
    switch (read.Letter().unicode()) {
    case TreeNodeLetter::Goal: return ItemTypeCode::Goal;
    case TreeNodeLetter::Task: return ItemTypeCode::Task;
    case TreeNodeLetter::Appointment: return ItemTypeCode::Appointment;
    case TreeNodeLetter::Creed: return ItemTypeCode::Creed;
    // Both question letters give one code, so the result does not tell them apart.
    case TreeNodeLetter::Question:
    case TreeNodeLetter::QuestionUnderParent: return ItemTypeCode::Question;
    case TreeNodeLetter::Stimulant: return ItemTypeCode::Stimulant;
    case TreeNodeLetter::JournalEntry: return ItemTypeCode::JournalEntry;
    default: return 0;
    }
}
