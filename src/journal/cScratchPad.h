#pragma once
// One page of the scratch pad: a copy of a row of table ScratchPad and the
// path of the file that holds it. One page of the file is the default page,
// the one the scratch pad opens on; GetDefaultId keeps one marked.
//
// Use: SetDefaults, set FileName, then Id (or GetDefaultId) and LoadFromId.

#include "schema/ItemTypes.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cScratchPad {
public:
    // The stored columns other than Id.
    static const db::RowMap<cScratchPad>& Columns();

    // The title dialog's outcome: true from its opening until a confirmed
    // store.
    bool WasCancelled = false;
    // Sets Id to the oldest page marked as the default; with none marked,
    // marks the page of the lowest Id in the file and takes it; with no
    // page at all, beeps and gives -1. Touches no other member.
    void GetDefaultId();
    bool IsDefault = false;
    // Deletes the row of Id, the default page too; asks nothing.
    void Delete();
    // Shows the title dialog to add a page, which the dialog stores as a
    // new, empty page that is not the default; answers whether the user
    // confirmed (the object then stands for the new page).
    bool Add();
    // Shows the title dialog to retitle the page, which the dialog stores
    // with the page's contents and mark; answers whether the user confirmed.
    bool Edit();
    // Clears the default mark of every page in the file, not this object's.
    void SetAllDefaultOff();
    // Writes title, contents and mark over the row of Id; a row that has
    // gone beeps and nothing is written. Answers whether the row was
    // written. Called at every key the user types: one row, three columns.
    bool Update();
    // Appends the page as a new row and takes the row's Id; on failure Id
    // stays as it was. Answers whether the row was stored. Costs one opening
    // of the file and one row written.
    bool AddToDatabase();
    // Reads the row of Id; a missing row beeps and gives Id -1, the rest as
    // it was; a Null column keeps its member.
    void LoadFromId();
    // Empty title and contents, not the default page, Id -1; FileName stays.
    void SetDefaults();
    QString Title;
    static constexpr int TitleLength = 60;  // the Title column's size
    // Whether Title fits its column. A longer one is refused with a message
    // naming the limit, so that no write is tried with it.
    bool TitleFits() const;
    QString Contents;
    QString FileName;
    qint32 Id = -1;

private:
    bool RunDialog(EditorMode mode);
};
