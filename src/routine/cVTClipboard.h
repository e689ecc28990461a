#pragma once
// The program's own clipboard: one item held by reference (its file, type
// and id) with what the user asked for. Cutting or copying stores the
// reference only; pasting does the work: a cut pasted in its own file moves
// the item, anything else copies it into the target's file (a cut then
// removes its source once the copy is stored), and a whole routine or
// import file is copied item by item. The platform's clipboard is never
// touched. Reached through the selected item's clipboard commands.

#include "services/UnsureAction.h"

#include <QString>

class cVTClipboard {
public:
    enum Action : qint16 { Empty = 0, Cut = 1, Copy = 2, CopyItem = 3, CopyBranch = 4, Paste = 5 };

    // The one instance of the program.
    static cVTClipboard& instance();

    // Actions 1 to 4 store the item described; 5 pastes the stored item
    // onto it (the target); any other does nothing. An item of a read-only
    // file cannot be cut, and nothing is pasted into such a file: both beep.
    // Always answers 0.
    qint16 ActionTaken(qint32 theItemId, qint16 theItemType, const QString& theFilename, qint16 theAction);

    // What the clipboard holds; all empty (0) when nothing.
    qint16 ClipboardAction = Empty;
    qint32 ItemId = 0;
    qint16 ItemType = 0;  // ItemTypeCode; 8 or 9 for a whole file
    QString FileName;

    // Empties the clipboard, as a completed cut does.
    void Clear();

private:
    void Store(qint32 theItemId, qint16 theItemType, const QString& theFilename, qint16 theAction);
    void PasteOnto(qint32 theTargetId, qint16 theTargetType, const QString& theTargetFile);
    // A cut pasted within its own file.
    void Move(qint32 theTargetId, qint16 theTargetType);
    void CopyInto(qint32 theTargetId, qint16 theTargetType, const QString& theTargetFile);
    // A paste into the target as one user action on that file, run with
    // the pastes' ticket (see pasteInto in the source).
    template <class Copy>
    bool PasteInto(const QString& theTarget, const QString& same, Copy&& copy);
    // After a cut's copy was stored in the other file: the item leaves
    // the file it was cut from, as one action on that file. When that
    // fails the user is told plainly that the item was copied and is still
    // there; either way the cut is done with (a paste again would copy it
    // a second time).
    template <class Remove>
    void RemoveCutSource(const QString& theTarget, QString itemName, Remove&& remove);

    // The pastes told "perhaps", for each file pasted into; what it keeps
    // of a file ends when that file is closed.
    UnsureAction m_pasteTicket;
};
