#pragma once
// Highlighted scratch pad text turned into a new item: the seven buttons'
// family table (which class, which kind, which parent) and the item handed
// to its editor in add mode, with the highlighted text as its text.

#include "services/ProgramState.h"

#include <QString>

namespace ScratchPadConversion {

enum class Button { Objective, Goal, Task, Appointment, Creed, Question, Stimulant };

struct Parent {
    qint32 ParentId = 0;
    qint16 ParentType = 0;

    bool operator==(const Parent&) const = default;
};

// The new item's parent: the selected item, when it lies in the page's
// file (compared exactly) and can hold the button's kind; else none. A
// goal's ParentType is not stored and is given as 0 or 2 only for show.
Parent ParentFor(Button button, const ItemSelection& selected, const QString& pageFile);

// Makes the button's item in the page's file, under ParentFor, with text
// whole as its text, and runs its editor in add mode (cGoal, cEvent or
// cEnhancement Add). Answers whether the user confirmed, the item then
// stored by the editor.
bool AddItem(Button button, const ItemSelection& selected, const QString& pageFile, const QString& text);

} // namespace ScratchPadConversion
