#pragma once
// The selected item: the goal, task, appointment, creed, question,
// stimulant, journal entry, routine or import file the user last chose in a
// tree, a list or a report, with a few cached details of it, and the item
// commands of the main window's menus. The selection itself (file, kind of
// file, id, type) is the program state's; this class reads and writes it
// there. Commands keep no item object: each loads a fresh one from the
// selection, calls one operation and redraws every window.

#include "services/DayNumber.h"

#include <QString>

struct ItemRef;

class cCurItem {
public:
    // The one instance of the program.
    static cCurItem& instance();

    // --- The selection, held in ProgramState::SelectedItem ---
    // ItemTypeCode of the item; 0 nothing. Every goal is selected as 2.
    qint32 CurType() const;
    void SetCurType(qint32 type);
    // The item's row; 0 for a routine's or an import file's root.
    qint32 Id() const;
    void SetId(qint32 id);
    QString FileName() const;
    void SetFileName(const QString& path);
    // 0 none, 1 routine, 2 import file.
    short Filetype() const;
    void SetFiletype(short kind);

    // Makes the item `ref` names the selection and reads its details (Load).
    // The file's kind follows from the file: the open routine's is 1, any
    // other an import file's, 2. An objective is selected as a goal (2). A
    // root or a row that stands for no item is named with Id 0.
    void Select(const ItemRef& ref);
    // The same with the file's kind as the caller knew it when it read the
    // item: search results keep the kind of the file they were found in,
    // even after that file has closed.
    void Select(const ItemRef& ref, short fileKind);
    // Makes `file` the selection's file, with its kind as Select gives it;
    // the selected type and id stay.
    void SelectFile(const QString& file);

    // --- Cached by Load; a row that does not supply a field leaves it ---
    QString Title;
    DayNumber ADate = 0;           // due date; a journal entry's date
    qint32 ParentId = 0;           // a goal's parent goal, 0 for an objective
    short Status = 0;              // ItemStatus (1 for a journal entry)
    QString Terminology;           // the routine's word for the item's kind
    QString Link;
    QString Sound;
    QString Video;
    bool IsPerformanceTrack = false;
    bool IsArchived = false;

    // Where the current drag began: 1 the success tree, 2 the import tree.
    short StartDragFrom = 0;

    // Reads the item of the selection and caches its details (nothing for
    // the roots and for nothing selected).
    void Load();
    // Nothing selected, in the open routine's file; the cached details stay.
    void Clear();

    // --- Item commands. With nothing selected the first eight beep, except
    // ViewAnswers, which does nothing. An item of a read-only file is not
    // changed: those commands beep. ---
    void Edit();
    void ViewAnswers();
    void Delete();
    void Archive();
    void Unarchive();
    void Activate();
    void MarkAsCompleted();
    void MarkAsNotCompleted();
    // status: 1 active, 3 completed, 4 not completed, for the item and its
    // branch.
    void BranchStatus(int status);
    void BranchUpcomingStatus(int status);
    // true archives the item and its branch, false unarchives them and the
    // item's archived parents.
    void BranchArchive(bool archive);
    // Ask for a priority in the priority dialog and give it to the item
    // (and to its branch); Cancel changes nothing.
    void Priority();
    void BranchPriority();
    // Ask for a colour in the colour picker and give it to the item and its
    // branch.
    void BranchColor();
    void ExportToAct() {}
    void ExportToOutlook() {}

    // --- Clipboard commands: each hands the selection to the program's
    // clipboard (cVTClipboard), which does the rest. With nothing selected
    // they beep; a type outside a command's range does nothing. Cut,
    // CopyItem and CopyBranch take a goal, task, appointment, creed,
    // question or stimulant; Copy and Paste also a routine's or an import
    // file's root (a whole file). ---
    void Cut();
    void Copy();
    void CopyItem();
    void CopyBranch();
    void Paste();

    // The first copy of the running paste (ProgramState::FirstCopy): its Id
    // and its ItemTypeCode (2 goal, 3 task, 4 appointment).
    qint32 CopyItemId() const;
    qint16 CopyItemType() const;

private:
    // The selection read again from its row, then every window redrawn.
    void reloadAndRefresh();
    // Beeps and answers false when the selection's file may not be changed.
    bool MayChange() const;
    // What a command does with nothing selected.
    enum class WhenNothing { Beeps, DoesNothing };
    // The step every item command runs: when the selected type is one of
    // `kinds` (a bit for each ItemTypeCode) and the file may be changed, it
    // loads the item as its own class (an objective or goal as cGoal, a task
    // or appointment as cEvent, a creed, question or stimulant as
    // cEnhancement) and runs `op` on it. Answers false when `op` did not run,
    // else what `op` answers (true for an `op` that answers nothing).
    template <unsigned kinds, class Op>
    bool RunOnLoaded(Op&& op, WhenNothing nothing = WhenNothing::Beeps);
    // Hands the selection to the clipboard when its type lies in
    // [lowest, highest].
    void ToClipboard(qint16 action, qint32 lowest, qint32 highest);
};
