#pragma once
// The steps a copy of a goal and a copy of a task or appointment share: the
// copy's row stored under its new parent, dated from today, and its date
// (or its branch's) pulled in to the limit of that parent once its branch
// is in place. The branches themselves are copied by GoalBranch::CopyTo
// and EventBranch::CopyTo.

#include "platform/db/DbError.h"
#include "services/DayNumber.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

#include <QString>

// What one copy of a goal or event stored.
struct BranchCopied {
    bool Stored = false;
    int Id = 0;  // the copy's new Id
};

namespace BranchCopy {

// Stores `copy` (the source's row as loaded, with its new parent set) as a
// new row of theFilename, created today and dated from its preset. Without
// a new Id every later step would act on the wrong rows: that is reported
// under `label` with `notStored`, and the answer is false.
template <class Item>
bool AddCopy(Item& copy, const QString& theFilename, const char* label, const QString& notStored)
{
    copy.FileName = theFilename;
    copy.CreateDate = ProgramState::current().TodayDate;
    copy.SetADateFromPreset();
    copy.Id = 0;
    copy.AddToDatabase();
    if (copy.Id >= 1)
        return true;
    ProgramState::current().LastErrorAction =
        cKVError::instance().ErrorFile(QString::fromLatin1(label), db::ErrGeneric, notStored);
    return false;
}

// Pulls the stored copy in to `limit`, the latest date its new parent
// allows: a dated copy by its own date, an undated one by the latest date
// of the branch copied under it. Branch is the copy's GoalBranch or
// EventBranch.
template <class Branch, class Item>
void FitUnderParent(Item& copy, DayNumber limit)
{
    Branch branch(copy);
    if (copy.IsDated() ? copy.ADate > limit : branch.ChildsLongestAdate() > limit)
        branch.ShortenADate(limit);
}

} // namespace BranchCopy
