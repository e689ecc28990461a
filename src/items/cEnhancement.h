#pragma once
// One row of Enhancements: a success creed, a success question or a success
// stimulant, held as a copy of its row in a routine or an import file. Every
// operation opens FileName by itself and closes it again. Use: SetDefaults,
// set FileName, then set Id and Load, or fill the fields and AddToDatabase;
// after changing fields, Update writes the row back. Only questions hang
// under a goal, task or appointment; the other kinds have ParentId 0.

#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

// What CopyTo answers: whether the copy was stored, and its new Id.
struct EnhancementCopy {
    bool Stored = false;
    qint32 Id = 0;
};

class cEnhancement {
public:
    // --- Stored columns, named as in the table ---
    qint32 Id = 0;                // 0 before storing, -1 after a failed Load
    QString Enhancement;          // the creed, question or stimulant; stored trimmed
    qint16 EnhancementType = 0;   // ItemTypeCode: Creed, Question or Stimulant
    DayNumber CreateDate = 0;
    qint32 ParentId = 0;          // 0 without a parent
    // ItemTypeCode of the parent: Goal, Task or Appointment; without a parent
    // None when made at the top level, Routine after a move or copy there.
    qint16 ParentType = 0;
    QString Schedule;             // monthly review days; stored cut to the column's size
    qint16 ScheduleType = 0;      // 2 weekly (DoSun..DoSat), 3 monthly (Schedule)
    bool AMReview = false;
    bool PMReview = false;
    bool WeekendReview = false;
    QString Image;
    QString Sound;
    QString Video;
    QString Link;
    qint16 Status = 0;            // ItemStatus
    bool IsArchived = false;
    DayNumber ArchiveDate = 0;
    qint32 ItemColor = 0;         // 0x00BBGGRR
    QString Answers;              // a question's answers; stored trimmed
    bool DoSun = false;
    bool DoMon = false;
    bool DoTue = false;
    bool DoWed = false;
    bool DoThu = false;
    bool DoFri = false;
    bool DoSat = false;
    qint32 PriorityId = 0;

    // --- Not stored ---
    QString FileName;

    // The stored columns other than Id, in the order a row is read.
    static const db::RowMap<cEnhancement>& Columns();

    // Every field to the defaults of a new creed made today.
    void SetDefaults();
    // Reads the row of Id. No row: a beep and Id -1. A load that fails part
    // way also leaves Id -1, so a half-read item is never written back.
    void Load();
    // Writes every field into the row of Id; a missing row beeps. Answers
    // whether the row was written.
    bool Update();
    // Adds the fields as a new row and takes its Id.
    void AddToDatabase();
    // Deletes the row without asking; a missing row beeps. Answers whether
    // the row was removed.
    bool RemoveMe();
    // Asks the user, then removes the row. True only when it was removed.
    bool Delete();

    void Archive();    // IsArchived and ArchiveDate today, then Update
    void Unarchive();  // clears IsArchived, keeps ArchiveDate, then Update
    void Activate();   // Status active, then Update

    // Hangs the item under the tree node with this key and stores it: the
    // routine's root ("z0") or a goal, task or appointment. Any other key
    // beeps and changes nothing; a goal, task or appointment key whose id is
    // no number fails to the caller before anything is changed.
    void MoveTo(const QString& theParent);
    // Stores a copy of the stored row (not of this object's fields) under
    // another parent in theFilename, created today. This object is not
    // changed. Nothing is stored when the row is gone.
    EnhancementCopy CopyTo(qint32 theParentId, qint16 theParentType, const QString& theFilename) const;

    // Show the item's editor in add or edit mode; true when the user
    // confirmed. bShowAnswers opens a question's editor on its answers.
    bool Add();
    bool Edit(bool bShowAnswers);

private:
    bool RunEditor(EditorMode mode, bool showAnswers);
    // The row as it is written: texts trimmed, Schedule cut to its column.
    cEnhancement StoredForm() const;
};
