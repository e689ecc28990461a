#pragma once
// One row of a Jet table as its data page stores it: the column count, the
// fixed columns at their offsets, the variable columns, their offset table
// (in Jet 3 with its jump table) and the null mask, which also holds the
// Yes/No values. The bytes of each field come encoded already.

#include <QByteArray>

#include <vector>

namespace JetRow {

struct Field {
    bool fixed = false;
    int fixedOffset = 0; // fixed columns: after the column count
    int columnNumber = 0; // the bit in the null mask
    bool present = false; // the mask's bit: not Null (a Yes/No: Yes)
    QByteArray bytes; // fixed: exactly the column's size; variable: the value
};

// The row of a table whose fixed part is fixedSize bytes, with the fields
// of every column: fixed ones in any order, variable ones in the order of
// their variable column numbers. jet3 chooses the one-byte layout.
QByteArray Pack(bool jet3, int fixedSize, const std::vector<Field>& fields);

} // namespace JetRow
