#pragma once
// One page of the scratch pad: a copy of a row of table ScratchPad and the
// path of the file that holds it.

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cScratchPad {
public:
    // The stored columns other than Id.
    static const db::RowMap<cScratchPad>& Columns();

    // Empty title and contents, not the default page, Id -1; FileName stays.
    void SetDefaults();
    // Appends the page as a new row and takes the row's Id; on failure Id
    // stays as it was. Answers whether the row was stored. Costs one opening
    // of the file and one row written.
    bool AddToDatabase();

    QString FileName;
    qint32 Id = -1;
    QString Title;
    QString Contents;
    bool IsDefault = false;
    bool WasCancelled = false;
};
