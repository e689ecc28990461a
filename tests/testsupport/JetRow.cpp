#include "testsupport/JetRow.h"

#include <stdexcept>

namespace JetRow {

namespace {

void PutInt16(QByteArray& b, int value)
{
    b.append(char(value & 0xff));
    b.append(char((value >> 8) & 0xff));
}

QByteArray NullMask(const std::vector<Field>& fields)
{
    int columns = 0;
    for (const Field& f : fields)
        columns = std::max(columns, f.columnNumber + 1);
    QByteArray mask((columns + 7) / 8, '\0');
    for (const Field& f : fields)
        if (f.present)
            mask[f.columnNumber / 8] = char(quint8(mask[f.columnNumber / 8]) | (1 << (f.columnNumber % 8)));
    return mask;
}

// Jet 3 keeps one byte per offset; the jump table names, for each 256-byte
// boundary, the first variable column (or the end) at or past it. Readers
// count the table's entries from the row's length, so a row whose length
// crosses one boundary more than its data carries one dummy entry, stored
// furthest from the column count.
QByteArray Jet3Trailer(const std::vector<int>& offsets, int maskSize)
{
    const int variable = int(offsets.size()) - 1;
    const int eod = offsets.back();
    const int needed = eod / 256;
    const int base = eod + 1 + variable + 1 + maskSize;
    int jumps = needed;
    if ((base + jumps - 1) / 256 > needed)
        ++jumps;
    if ((base + jumps - 1) / 256 != jumps)
        throw std::invalid_argument("a Jet 3 row whose jump table cannot be laid out");
    QByteArray t;
    t.append(char(eod & 0xff));
    for (int i = variable - 1; i >= 0; --i)
        t.append(char(offsets[size_t(i)] & 0xff));
    if (jumps > needed)
        t.append(char(0xff));
    for (int k = needed; k >= 1; --k) {
        int first = 0;
        while (offsets[size_t(first)] < 256 * k)
            ++first;
        t.append(char(first));
    }
    t.append(char(variable));
    return t;
}

} // namespace

QByteArray Pack(bool jet3, int fixedSize, const std::vector<Field>& fields)
{
    int columns = 0;
    for (const Field& f : fields)
        columns = std::max(columns, f.columnNumber + 1);

    QByteArray row;
    if (jet3)
        row.append(char(columns));
    else
        PutInt16(row, columns);
    const int countSize = int(row.size());
    row.append(QByteArray(fixedSize, '\0'));
    for (const Field& f : fields) {
        if (!f.fixed)
            continue;
        if (f.fixedOffset + f.bytes.size() > fixedSize)
            throw std::invalid_argument("a fixed column outside the row's fixed part");
        if (f.present)
            row.replace(countSize + f.fixedOffset, int(f.bytes.size()), f.bytes);
    }

    const QByteArray mask = NullMask(fields);
    std::vector<int> offsets;
    for (const Field& f : fields) {
        if (f.fixed)
            continue;
        offsets.push_back(int(row.size()));
        if (f.present)
            row.append(f.bytes);
    }
    if (offsets.empty())
        return row + mask;
    offsets.push_back(int(row.size()));

    if (jet3)
        return row + Jet3Trailer(offsets, int(mask.size())) + mask;
    QByteArray trailer;
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
        PutInt16(trailer, *it);
    PutInt16(trailer, int(offsets.size()) - 1);
    return row + trailer + mask;
}

} // namespace JetRow
