#include "routine/cVTClipboard.h"

#include "items/ItemAction.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/FeedbackPort.h"
#include "routine/EventBranch.h"
#include "routine/GoalBranch.h"
#include "routine/modFuncsCopy.h"
#include "schema/ItemTypes.h"
#include "services/cWindow.h"
#include "services/modFuncs.h"
#include "services/ProgramState.h"
#include "services/ReadOnlyFilePort.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"

#include <QDir>

namespace {

void beep()
{
    FeedbackPort::current().beep();
}

void refresh()
{
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
}

bool isGoal(qint16 type)
{
    return type == ItemTypeCode::Objective || type == ItemTypeCode::Goal;
}

bool isEvent(qint16 type)
{
    return type == ItemTypeCode::Task || type == ItemTypeCode::Appointment;
}

bool isWholeFile(qint16 type)
{
    return type == ItemTypeCode::Routine || type == ItemTypeCode::ImportFile;
}

// The tree key of a target goal, task or appointment ("G12", "T5", "A7").
QString keyOf(qint16 targetType, qint32 targetId)
{
    const char letter = isGoal(targetType) ? 'G' : targetType == ItemTypeCode::Task ? 'T' : 'A';
    return QLatin1Char(letter) + QString::number(targetId);
}

const QString kRootKey = QStringLiteral("z0");

} // namespace

// A paste into a file (its own or another) as one user action on that
// file: every row of the copy is stored there, or none is and one message
// says so, also when the file pasted from fails while it is read. `copy`
// answers whether it made the copy. Answers whether the copy was stored.
// After "perhaps" the same paste again (`same`: what was pasted where) finds
// out first, and stores nothing again when the file holds the first.
template <class Copy>
bool cVTClipboard::PasteInto(const QString& theTarget, const QString& same, Copy&& copy)
{
    // Named by the file alone when the strings cannot be read.
    QString what = modFuncs::GetFileNamePart(FileName);
    try {
        what = cTranslator().GetContents(QStringLiteral("cVTClipboard.Paste")).arg(what);
    } catch (...) {
    }
    UserAction action(m_pasteTicket, theTarget, what, UserAction::KindOf(theTarget),
                      QStringLiteral("%1|%2|%3|%4|%5").arg(ClipboardAction).arg(ItemType).arg(ItemId).arg(FileName, same));
    if (action.AlreadyStored())
        return action.Finish();
    bool copied = false;
    action.Run([&] { copied = copy(); });
    return action.Finish() && copied;
}

template <class Remove>
void cVTClipboard::RemoveCutSource(const QString& theTarget, QString itemName, Remove&& remove)
{
    const QString source = FileName;
    QString what = itemName;
    try {
        if (itemName.isEmpty())
            itemName = cTranslator().GetContents(QStringLiteral("cVTClipboard.CutItem"));
        what = cTranslator().GetContents(QStringLiteral("cVTClipboard.CutRemoval")).arg(itemName);
    } catch (...) {
    }
    {
        // Again after "perhaps", a removal removes nothing more.
        UserAction action(UserAction::Repeat::RemovesOnly, source, what, UserAction::KindOf(source));
        action.TellFailureBy([&](int, const QString& description) {
            cTranslator words;
            modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("cVTClipboard.CutNotRemovedMsg"))
                                           .arg(itemName, QDir::toNativeSeparators(theTarget),
                                                QDir::toNativeSeparators(source), description.trimmed()),
                                       words.GetContents(QStringLiteral("cVTClipboard.CutNotRemovedTitle")));
        });
        // The item is read inside the action: a source that fails as it
        // is read is the action's failure too.
        bool removed = false;
        action.Run([&] { removed = remove(); });
        if (!action.Failed() && !removed)
            action.Fail(QStringLiteral("The item was not removed."));
        action.Finish();
    }
    // The copy is in the other file: pasting this cut again would copy it
    // a second time.
    Clear();
}

cVTClipboard& cVTClipboard::instance()
{
    return ProgramState::current().Objects.get<cVTClipboard>();
}

void cVTClipboard::Clear()
{
    ClipboardAction = Empty;
    FileName.clear();
    ItemId = 0;
    ItemType = 0;
}

qint16 cVTClipboard::ActionTaken(qint32 theItemId, qint16 theItemType, const QString& theFilename,
                                 qint16 theAction)
{
    if (theAction >= Cut && theAction <= CopyBranch)
        Store(theItemId, theItemType, theFilename, theAction);
    else if (theAction == Paste)
        PasteOnto(theItemId, theItemType, theFilename);
    return 0;
}

void cVTClipboard::Store(qint32 theItemId, qint16 theItemType, const QString& theFilename, qint16 theAction)
{
    // A cut would remove the item from a file that may not be changed.
    if (theAction == Cut && ReadOnlyFilePort::IsFileReadOnly(theFilename)) {
        beep();
        return;
    }
    ItemType = theItemType;
    ItemId = theItemId;
    FileName = theFilename;
    const qint16 previous = ClipboardAction;
    ClipboardAction = theAction;
    // The trees show a cut item apart from the others.
    if (theAction == Cut || previous == Cut)
        refresh();
}

void cVTClipboard::PasteOnto(qint32 theTargetId, qint16 theTargetType, const QString& theTargetFile)
{
    if (ClipboardAction < Cut || ClipboardAction > CopyBranch)
        return;
    if (ReadOnlyFilePort::IsFileReadOnly(theTargetFile)) {
        beep();
        return;
    }
    if (isWholeFile(ItemType)) {
        // Redraws by itself; the clipboard keeps the file.
        PasteInto(theTargetFile, theTargetFile, [&] {
            modFuncs::CopyRoutineContents(FileName, theTargetFile);
            return true;
        });
        return;
    }
    // The same file however its path is written: a cut pasted there moves.
    if (ClipboardAction == Cut && modFuncs::IsSameFile(FileName, theTargetFile))
        Move(theTargetId, theTargetType);
    else
        CopyInto(theTargetId, theTargetType, theTargetFile);
}

void cVTClipboard::Move(qint32 theTargetId, qint16 theTargetType)
{
    bool moved = false;
    if (isGoal(ItemType)) {
        if (theTargetType != ItemTypeCode::Routine && !isGoal(theTargetType)) {
            beep();
            return;
        }
        // Onto itself or into its own branch it cannot go.
        if (isGoal(theTargetType) && ItemHierarchy::IsAncestor(LoadItem<cGoal>(FileName, theTargetId), ItemId)) {
            beep();
            return;
        }
        cGoal goal = LoadItem<cGoal>(FileName, ItemId);
        if (goal.Id < 0)
            return;
        moved = GoalBranch(goal).MoveTo(theTargetType == ItemTypeCode::Routine ? kRootKey : keyOf(theTargetType, theTargetId));
    } else if (isEvent(ItemType)) {
        if (theTargetType != ItemTypeCode::Routine && !isGoal(theTargetType) && !isEvent(theTargetType)) {
            beep();
            return;
        }
        if (isEvent(theTargetType) && ItemHierarchy::IsAncestor(LoadItem<cEvent>(FileName, theTargetId), ItemId)) {
            beep();
            return;
        }
        cEvent event = LoadItem<cEvent>(FileName, ItemId);
        if (event.Id < 0)
            return;
        moved = EventBranch(event).MoveTo(theTargetType == ItemTypeCode::Routine ? kRootKey : keyOf(theTargetType, theTargetId));
    } else if (ItemType == ItemTypeCode::Question) {
        const bool toRoot = theTargetType == ItemTypeCode::None || isWholeFile(theTargetType);
        if (!toRoot && !isGoal(theTargetType) && !isEvent(theTargetType)) {
            beep();
            return;
        }
        cEnhancement question = LoadItem<cEnhancement>(FileName, ItemId);
        if (question.Id < 0)
            return;
        question.MoveTo(toRoot ? kRootKey : keyOf(theTargetType, theTargetId));
        moved = true;
    } else if (ItemType == ItemTypeCode::Creed || ItemType == ItemTypeCode::Stimulant) {
        // They hang under no item; the cut stays.
        return;
    } else {
        beep();
        return;
    }
    if (!moved)
        return;
    Clear();
    refresh();
}

void cVTClipboard::CopyInto(qint32 theTargetId, qint16 theTargetType, const QString& theTargetFile)
{
    const bool withSupport = ClipboardAction != CopyItem;
    const QString same = QStringLiteral("%1|%2|%3").arg(theTargetType).arg(theTargetId).arg(theTargetFile);
    const bool cut = ClipboardAction == Cut;
    bool stored = false;
    if (isGoal(ItemType)) {
        qint32 parent = 0;
        if (isGoal(theTargetType))
            parent = theTargetId;
        else if (!isWholeFile(theTargetType)) {
            beep();
            return;
        }
        QString name;
        stored = PasteInto(theTargetFile, same, [&] {
            cGoal goal = LoadItem<cGoal>(FileName, ItemId);
            name = ItemAction::Name(goal);
            return goal.Id >= 0 && GoalBranch(goal).CopyTo(parent, theTargetFile, true, withSupport).Stored;
        });
        if (stored && cut) {
            RemoveCutSource(theTargetFile, name, [&] {
                cGoal goal = LoadItem<cGoal>(FileName, ItemId);
                return goal.Id >= 0 && GoalBranch(goal).RemoveMe();
            });
        }
    } else if (isEvent(ItemType)) {
        qint32 parent = 0;
        qint16 parentType = ItemTypeCode::Routine;
        if (isGoal(theTargetType)) {
            parent = theTargetId;
            parentType = ItemTypeCode::Goal;
        } else if (isEvent(theTargetType)) {
            parent = theTargetId;
            parentType = theTargetType;
        } else if (theTargetType != ItemTypeCode::Routine) {
            beep();
            return;
        }
        QString name;
        stored = PasteInto(theTargetFile, same, [&] {
            cEvent event = LoadItem<cEvent>(FileName, ItemId);
            name = ItemAction::Name(event);
            return event.Id >= 0 && EventBranch(event).CopyTo(parent, parentType, theTargetFile, true, withSupport).Stored;
        });
        if (stored && cut) {
            RemoveCutSource(theTargetFile, name, [&] {
                cEvent event = LoadItem<cEvent>(FileName, ItemId);
                return event.Id >= 0 && EventBranch(event).RemoveMe();
            });
        }
    } else if (ItemType >= ItemTypeCode::Creed && ItemType <= ItemTypeCode::Stimulant) {
        qint32 parent = theTargetId;
        qint16 parentType = theTargetType;
        if (ItemType == ItemTypeCode::Question) {
            if (theTargetType == ItemTypeCode::None || isWholeFile(theTargetType)) {
                parent = 0;
                parentType = ItemTypeCode::Routine;
            } else if (isGoal(theTargetType)) {
                parentType = ItemTypeCode::Goal;
            } else if (!isEvent(theTargetType)) {
                beep();
                return;
            }
        }
        QString name;
        stored = PasteInto(theTargetFile, same, [&] {
            const cEnhancement enhancement = LoadItem<cEnhancement>(FileName, ItemId);
            name = ItemAction::Name(enhancement);
            return enhancement.Id >= 0 && enhancement.CopyTo(parent, parentType, theTargetFile).Stored;
        });
        if (stored && cut) {
            RemoveCutSource(theTargetFile, name, [&] {
                cEnhancement enhancement = LoadItem<cEnhancement>(FileName, ItemId);
                return enhancement.Id >= 0 && enhancement.RemoveMe();
            });
        }
    } else {
        return;
    }
    // A cut whose copy was refused keeps its source and stays on the
    // clipboard; one whose copy was stored is done with.
    refresh();
}
