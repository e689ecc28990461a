/*
 * Builds a whole Jet file in memory as a list of equal pages, then joins them. bytes() first fixes
 * pages 0 to 2 (database page, usage maps, catalog definition), then gives each table a blank
 * definition page followed by its rows. Pointers force the order: the catalog's rows need the
 * numbers of the definition pages, the usage maps need the finished set of data pages, and the
 * definitions need the pointers to the maps. A long memo goes to long-value pages while its row is
 * being encoded, so the data pages of one table need not be consecutive.
 */
#include "testsupport/JetWriter.h"

#include "testsupport/JetRow.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace {

using T = db::FieldType;

// The catalog's large-value column (the object's properties); the test
// files leave it Null.
constexpr auto kOle = db::FieldType(11);
// A Binary column (not one of db::FieldType's): its value is written as the
// bytes of a QByteArray.
constexpr auto kBinary = db::FieldType(9);

constexpr quint32 kSystemObject = 0x80000002u;
constexpr int kInlineMemo = 64; // bytes; longer memos go to long-value pages
// The memo flags share a 32-bit word with the text's length in bytes; a word with neither flag
// means a chain of pages.
constexpr quint32 kMemoInline = 0x80000000u;
constexpr quint32 kMemoOnePage = 0x40000000u;
// Row flags sit in the high bits of the 16-bit row offset, which are free because an offset within
// a page stays below 4096.
constexpr int kDeletedRow = 0x8000;
constexpr int kOverflowRow = 0x4000;

void Put16(QByteArray& page, int at, int value)
{
    page[at] = char(value & 0xff);
    page[at + 1] = char((value >> 8) & 0xff);
}

void Put32(QByteArray& page, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        page[at + i] = char((value >> (8 * i)) & 0xff);
}

QByteArray Le32(quint32 value)
{
    QByteArray b(4, '\0');
    Put32(b, 0, value);
    return b;
}

// The stream cipher that hides part of the database page; applying it
// twice gives the plain bytes back.
void Rc4(const QByteArray& key, char* data, int length)
{
    // The key's bytes are repeated over the 256 steps of the shuffle, so the key must not be
    // empty.
    quint8 s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + quint8(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        data[n] = char(quint8(data[n]) ^ s[(s[i] + s[j]) & 0xff]);
    }
}

// Bytes the type takes in a row's fixed part, or -1 for a variable column. Yes/No is fixed with 0
// bytes, since its value lives in the null mask. Both row() and definition() go by this, so the
// two agree on what is fixed.
int FixedSize(T type)
{
    switch (type) {
    case T::YesNo:
        return 0;
    case T::Byte:
        return 1;
    case T::Integer:
        return 2;
    case T::Long:
    case T::Single:
        return 4;
    case T::Currency:
    case T::Double:
    case T::DateTime:
        return 8;
    default:
        return -1;
    }
}

// Code page 1252: Latin-1 but for 0x80-0x9F; what it cannot hold becomes '?'.
QByteArray Cp1252(const QString& text)
{
    // The code points of bytes 0x80 to 0x9F in order: the euro sign is entry 0 and so becomes
    // 0x80. A character outside the basic plane is two UTF-16 units and comes out as two question
    // marks.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
        0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] == u)
                byte = char(0x80 + i);
        out.append(byte);
    }
    return out;
}

QByteArray Ucs2(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xff));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// The pages of the file being laid out, and the rows placed on them.
class Pages {
public:
    explicit Pages(bool jet3)
        : jet3(jet3)
        , size(jet3 ? 2048 : 4096)
        , rowCountAt(jet3 ? 8 : 12)
    {
    }

    // Adding a page may move the vector's elements, so a reference to a page taken earlier must
    // not be used afterwards; page numbers stay good.
    int add()
    {
        pages.emplace_back(size, '\0');
        return int(pages.size()) - 1;
    }

    // A data page of the table whose definition is on page owner (or a
    // long-value page, owner 'LVAL').
    int addRowPage(quint32 owner)
    {
        const int p = add();
        QByteArray& page = pages[size_t(p)];
        page[0] = 0x01;
        page[1] = 0x01;
        Put32(page, 4, owner);
        Put16(page, rowCountAt, 0);
        freeEnd[p] = size;
        // Offset 2 holds the free bytes between the row directory and the lowest row: 2048 - 8 - 2
        // = 2038 on a fresh Jet 3 page. place() keeps it up to date.
        Put16(page, 2, size - rowCountAt - 2);
        return p;
    }

    // The largest row a fresh row page takes.
    int largestRow() const { return size - rowCountAt - 2 - 2; }

    // Rows grow down from the page's end and their offsets grow up after the count, so the new row
    // must also leave room for its own 2-byte offset. The limit of 255 rows keeps the row number
    // within the low byte of a pointer.
    bool fits(int p, int length) const
    {
        const QByteArray& page = pages[size_t(p)];
        const int rows = quint8(page[rowCountAt]) | (quint8(page[rowCountAt + 1]) << 8);
        const int directoryEnd = rowCountAt + 2 + 2 * (rows + 1);
        return rows < 255 && freeEnd.at(p) - length >= directoryEnd;
    }

    // Puts the row on page p (it fits) with the flags on its offset;
    // answers its pointer (page and row).
    quint32 place(int p, const QByteArray& row, int flags = 0)
    {
        QByteArray& page = pages[size_t(p)];
        const int rows = quint8(page[rowCountAt]) | (quint8(page[rowCountAt + 1]) << 8);
        // On a fresh Jet 4 page a row of 100 bytes starts at 4096 - 100 = 3996, its offset goes to
        // byte 14, and 3996 - 16 = 3980 bytes stay free.
        const int start = freeEnd[p] - int(row.size());
        std::memcpy(page.data() + start, row.constData(), size_t(row.size()));
        Put16(page, rowCountAt + 2 + 2 * rows, start | flags);
        Put16(page, rowCountAt, rows + 1);
        freeEnd[p] = start;
        Put16(page, 2, start - (rowCountAt + 2 + 2 * (rows + 1)));
        // Row 2 of page 3 gives 0x302; callers get the page back with a shift by 8.
        return (quint32(p) << 8) | quint32(rows);
    }

    // Places the row on the filler's current page or a new one of owner.
    quint32 placeOn(int& current, quint32 owner, const QByteArray& row, int flags = 0)
    {
        if (row.size() > largestRow())
            throw std::invalid_argument("a Jet row larger than a page");
        // A negative current means no page yet. Only the current page is tried: once a row does
        // not fit, the filler moves on to a new page and does not return to the gap left behind.
        if (current < 0 || !fits(current, int(row.size())))
            current = addRowPage(owner);
        return place(current, row, flags);
    }

    const bool jet3;
    const int size;
    const int rowCountAt;
    std::vector<QByteArray> pages;
    // For row pages only: the offset of the lowest row, where the next one must end.
    std::map<int, int> freeEnd;
};

// Where a table's rows ended up. The pages are in ascending order, which maps() relies on, and the
// two map pointers stay 0 until maps() has run.
struct Layout {
    std::vector<int> dataPages;
    quint32 usedMap = 0;
    quint32 freeMap = 0;
};

class FileBuilder {
public:
    explicit FileBuilder(bool jet3)
        : m_pages(jet3)
    {
    }

    QByteArray encodeText(const QString& text) const { return m_pages.jet3 ? Cp1252(text) : Ucs2(text); }

    // The 12-byte memo field, with the text inline or on long-value pages.
    QByteArray memo(const QString& text)
    {
        // All sizes here are of the encoded text, so the inline limit of 64 bytes is 64 characters
        // in Jet 3 but 32 in Jet 4.
        const QByteArray data = encodeText(text);
        const auto length = quint32(data.size());
        QByteArray field = Le32(length) + Le32(0) + Le32(0);
        if (data.size() <= kInlineMemo) {
            Put32(field, 0, length | kMemoInline);
            return field + data;
        }
        if (data.size() <= m_pages.largestRow()) {
            Put32(field, 0, length | kMemoOnePage);
            Put32(field, 4, m_pages.placeOn(m_longValues, kLongValueOwner, data));
            return field;
        }
        // A chain of pieces, each led by the pointer to the next; laid out
        // from the last so that each pointer is known when its piece is.
        const int piece = m_pages.largestRow() - 4;
        quint32 next = 0;
        // The start of the last piece is rounded down to a multiple of the piece size. With 10000
        // bytes in Jet 4 a piece is 4076 bytes, so the starts are 8152, 4076 and 0, and only the
        // text's tail is short. The tail is placed first and carries the pointer 0 that ends the
        // chain.
        for (qsizetype from = (data.size() - 1) / piece * piece; from >= 0; from -= piece) {
            // A fresh filler each time puts every piece on a page of its own.
            int own = -1;
            next = m_pages.placeOn(own, kLongValueOwner, Le32(next) + data.mid(from, piece));
        }
        Put32(field, 4, next);
        return field;
    }

    // Encodes one row. A long memo is placed on its pages as a side effect, so each row must be
    // encoded just once. Values missing at the end of the list count as Null.
    QByteArray row(const std::vector<JetWriter::Column>& columns, const QVariantList& values)
    {
        std::vector<JetRow::Field> fixed;
        std::vector<JetRow::Field> variable;
        int fixedOffset = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            const JetWriter::Column& column = columns[c];
            const QVariant value = c < size_t(values.size()) ? values[qsizetype(c)] : QVariant();
            const bool null = value.isNull() || !value.isValid();
            JetRow::Field f;
            f.columnNumber = int(c);
            const int width = FixedSize(column.type);
            f.fixed = width >= 0;
            if (f.fixed) {
                // Offsets add up in column order: a Long, a Yes/No and an Integer start at 0, 4
                // and 4 and make a fixed part of 6 bytes. A Null column still takes its width, so
                // later offsets do not shift.
                f.fixedOffset = fixedOffset;
                fixedOffset += width;
                // For Yes/No the mask bit is the value itself, so a Null is stored as No.
                f.present = column.type == T::YesNo ? value.toBool() : !null;
                if (!null)
                    f.bytes = fixedBytes(column.type, value);
                fixed.push_back(f);
            } else {
                f.present = !null;
                if (!null && column.type == kBinary)
                    f.bytes = value.toByteArray();
                else if (!null)
                    f.bytes = column.type == T::Memo ? memo(value.toString()) : encodeText(value.toString());
                if (column.type == T::Text && column.size > 0 && value.toString().size() > column.size)
                    throw std::invalid_argument("a Jet text longer than its column");
                variable.push_back(f);
            }
        }
        // Pack() needs the variable fields in the order of their variable numbers; keeping column
        // order within this group matches the numbers definition() gives out.
        fixed.insert(fixed.end(), variable.begin(), variable.end());
        return JetRow::Pack(m_pages.jet3, fixedOffset, fixed);
    }

    static QByteArray fixedBytes(T type, const QVariant& value)
    {
        QByteArray b(FixedSize(type), '\0');
        switch (type) {
        case T::Byte:
            b[0] = char(value.toInt() & 0xff);
            break;
        case T::Integer:
            Put16(b, 0, value.toInt());
            break;
        case T::Long:
            // Going through a signed 32-bit value keeps the bit pattern, so the catalog's negative
            // Flags value is stored as 0x80000002.
            Put32(b, 0, quint32(qint32(value.toLongLong())));
            break;
        case T::Currency: {
            // Currency is a whole number of ten-thousandths: 12.5 becomes 125000. Rounding keeps a
            // product that falls just under a whole number from losing a unit.
            const auto units = qint64(std::llround(value.toDouble() * 10000.0));
            std::memcpy(b.data(), &units, 8);
            break;
        }
        case T::Single: {
            const float f = value.toFloat();
            std::memcpy(b.data(), &f, 4);
            break;
        }
        case T::Double:
        case T::DateTime: {
            const double d = value.toDouble();
            std::memcpy(b.data(), &d, 8);
            break;
        }
        default:
            break;
        }
        return b;
    }

    Layout rows(quint32 owner, const std::vector<JetWriter::Column>& columns,
        const std::vector<std::pair<QVariantList, JetWriter::RowState>>& rows)
    {
        using S = JetWriter::RowState;
        // A set, because many rows share a page: it gives each page once and in ascending order.
        // Long-value pages are not entered, so the table's map does not claim them.
        std::set<int> pages;
        int current = -1;
        int overflow = -1;
        for (const auto& [values, state] : rows) {
            const QByteArray bytes = row(columns, values);
            if (state == S::Moved) {
                // The row goes first, since the pointer left in its place needs its address. The
                // separate overflow filler ensures that the two are on different pages.
                const quint32 target = m_pages.placeOn(overflow, owner, bytes, kDeletedRow);
                pages.insert(int(target >> 8));
                pages.insert(int(m_pages.placeOn(current, owner, Le32(target), kOverflowRow) >> 8));
            } else {
                pages.insert(int(m_pages.placeOn(current, owner, bytes, state == S::Deleted ? kDeletedRow : 0) >> 8));
            }
        }
        Layout layout;
        layout.dataPages.assign(pages.begin(), pages.end());
        return layout;
    }

    // The table's two maps: the pages it owns and (none) with free space.
    void maps(Layout& layout, int ownerPage)
    {
        // A table without rows has no data page to start from, so its map starts at its definition
        // page with no bit set.
        const int first = layout.dataPages.empty() ? ownerPage : layout.dataPages.front();
        const int last = layout.dataPages.empty() ? ownerPage : layout.dataPages.back();
        QByteArray used(5 + (last - first) / 8 + 1, '\0');
        Put32(used, 1, quint32(first));
        // Bit 0 stands for the first page. Pages 4, 6 and 13 set bits 0, 2 and 9, so the bitmap
        // bytes are 0x05 and 0x02 and the map is 7 bytes long.
        for (int p : layout.dataPages)
            used[5 + (p - first) / 8] = char(quint8(used[5 + (p - first) / 8]) | (1 << ((p - first) % 8)));
        QByteArray free(6, '\0');
        Put32(free, 1, quint32(first));
        layout.usedMap = m_pages.placeOn(m_maps, 0, used);
        layout.freeMap = m_pages.placeOn(m_maps, 0, free);
    }

    // Fills a definition page that was added earlier. maps() must have run on the layout, because
    // its two pointers are copied here.
    void definition(int page, const QString& name, const std::vector<JetWriter::Column>& columns, int rowCount,
        const Layout& layout, bool system)
    {
        Q_UNUSED(name);
        const bool jet3 = m_pages.jet3;
        QByteArray& p = m_pages.pages[size_t(page)];
        p[0] = 0x02;
        p[1] = 0x01;
        if (jet3) {
            p[2] = 'V';
            p[3] = 'C';
        }
        const int rowsAt = jet3 ? 12 : 16;
        const int typeAt = jet3 ? 20 : 40;
        Put32(p, rowsAt, quint32(rowCount));
        p[typeAt] = char(system ? 0x53 : 0x4e);
        int variableCount = 0;
        for (const auto& c : columns)
            variableCount += FixedSize(c.type) < 0 ? 1 : 0;
        Put16(p, typeAt + 1, int(columns.size()));
        Put16(p, typeAt + 3, variableCount);
        Put16(p, typeAt + 5, int(columns.size()));
        Put32(p, typeAt + 7, 0); // logical indexes
        Put32(p, typeAt + 11, 0); // index entries
        Put32(p, typeAt + 15, layout.usedMap);
        Put32(p, typeAt + 19, layout.freeMap);

        QByteArray body;
        int fixedOffset = 0;
        int variableNumber = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            const JetWriter::Column& column = columns[c];
            const int width = FixedSize(column.type);
            const bool fixed = width >= 0;
            const bool text = column.type == T::Text || column.type == T::Memo;
            // The definition gives a Text column's length in bytes: 128 characters are 128 in Jet
            // 3 and 256 in Jet 4. Memo and Binary columns state 0.
            const int length = column.type == T::Text ? column.size * (jet3 ? 1 : 2) : (fixed ? width : 0);
            QByteArray e(jet3 ? 18 : 25, '\0');
            e[0] = char(int(column.type));
            const int numberAt = jet3 ? 1 : 5;
            Put16(e, numberAt, int(c));
            Put16(e, numberAt + 2, fixed ? 0 : variableNumber);
            Put16(e, numberAt + 4, int(c));
            if (text) {
                Put16(e, numberAt + 6, 0x409); // sort order: General
                if (jet3)
                    Put16(e, numberAt + 8, 1252);
            }
            e[jet3 ? 13 : 15] = char((fixed ? 0x01 : 0x00) | 0x02);
            // These offsets must come out as row() computes them, or readers would take a value
            // from the wrong bytes.
            Put16(e, jet3 ? 14 : 21, fixed ? fixedOffset : 0);
            Put16(e, jet3 ? 16 : 23, length);
            body += e;
            if (fixed)
                fixedOffset += width;
            else
                ++variableNumber;
        }
        // The names follow after the last column entry, in the same order, each led by its length
        // in bytes.
        for (const auto& column : columns) {
            const QByteArray n = jet3 ? Cp1252(column.name) : Ucs2(column.name);
            QByteArray len(jet3 ? 1 : 2, '\0');
            len[0] = char(n.size());
            body += len + n;
        }
        body += QByteArray(2, char(0xff)); // no per-column usage maps
        const int start = jet3 ? 43 : 63;
        // A definition is not continued on a second page, so many columns or long names end here:
        // in Jet 4 a column named Id takes 25 + 2 + 4 = 31 bytes.
        if (start + body.size() > m_pages.size)
            throw std::invalid_argument("a Jet table definition larger than a page");
        std::memcpy(p.data() + start, body.constData(), size_t(body.size()));
        const int used = start + int(body.size());
        Put32(p, 8, quint32(used));
        // Only Jet 4 keeps the free space here; in Jet 3 these two bytes already hold the letters
        // V and C.
        if (!jet3)
            Put16(p, 2, m_pages.size - used - 8);
    }

    void databasePage()
    {
        const bool jet3 = m_pages.jet3;
        QByteArray& p = m_pages.pages[0];
        // The length is given because the text holds NUL bytes, at which a plain C string would
        // end.
        const QByteArray magic("\x00\x01\x00\x00Standard Jet DB\x00", 20);
        std::memcpy(p.data(), magic.constData(), 20);
        Put32(p, 0x14, jet3 ? 0 : 1);
        // The hidden part: sort order, code page, no key (so no page is
        // enciphered) and no password.
        if (jet3)
            Put16(p, 0x3a, 0x409);
        else
            Put16(p, 0x6e, 0x409);
        Put16(p, 0x3c, 1252);
        const QByteArray key = Le32(0x6b39dac7u);
        // Comes last, as the sort order and code page lie inside the enciphered stretch. The
        // version at 0x14 lies before it and stays readable.
        Rc4(key, p.data() + 0x18, jet3 ? 126 : 128);
    }

    Pages& pages() { return m_pages; }
    void startMaps(int page) { m_maps = page; }

private:
    // Written low byte first, the number gives the bytes 4C 56 41 4C, which read as the letters.
    static constexpr quint32 kLongValueOwner = 0x4c41564c; // "LVAL"
    Pages m_pages;
    // Shared by the memos of every table, so short pieces of different tables can lie on one
    // long-value page.
    int m_longValues = -1;
    int m_maps = -1;
};

// Used both to encode the catalog's rows and to define its table; the values listed in bytes()
// must follow this order.
const std::vector<JetWriter::Column>& CatalogColumns()
{
    static const std::vector<JetWriter::Column> columns {
        {QStringLiteral("Id"), T::Long},
        {QStringLiteral("ParentId"), T::Long},
        {QStringLiteral("Name"), T::Text, 128},
        {QStringLiteral("Type"), T::Integer},
        {QStringLiteral("Flags"), T::Long},
        {QStringLiteral("LvProp"), kOle},
    };
    return columns;
}

// The row count for the definition: a moved row counts once although it fills two places, and a
// deleted one does not count.
int LiveRows(const std::vector<std::pair<QVariantList, JetWriter::RowState>>& rows)
{
    int live = 0;
    for (const auto& r : rows)
        live += r.second == JetWriter::RowState::Deleted ? 0 : 1;
    return live;
}

} // namespace

JetWriter::JetWriter(Version version)
    : m_version(version)
{
}

void JetWriter::addTable(const QString& name, const std::vector<Column>& columns)
{
    m_tables.push_back({name, columns, {}});
}

void JetWriter::addRow(const QString& table, const QVariantList& values, RowState state)
{
    // Names are compared exactly, case included, and the first table of that name takes the row.
    for (Table& t : m_tables) {
        if (t.name == table) {
            t.rows.push_back({values, state});
            return;
        }
    }
    throw std::invalid_argument("a row for a Jet table that was not added");
}

QByteArray JetWriter::bytes() const
{
    // A new builder for each call, so repeated calls give the same bytes and leave the writer
    // unchanged.
    FileBuilder file(m_version == Version::Jet3);
    Pages& pages = file.pages();
    pages.add(); // the database page
    file.startMaps(pages.addRowPage(0)); // the usage maps, while page 1 has room
    // This must become page 2: the catalog's own row, its data pages and its definition below all
    // use that number.
    pages.add(); // the catalog's definition

    std::vector<int> definitionPages;
    std::vector<Layout> layouts;
    for (const Table& t : m_tables) {
        // Reserved blank before the rows are laid out, because each data page names this page as
        // its owner.
        const int page = pages.add();
        definitionPages.push_back(page);
        layouts.push_back(file.rows(quint32(page), t.columns, t.rows));
    }

    std::vector<std::pair<QVariantList, RowState>> catalog;
    catalog.push_back({{2, 0, QStringLiteral("MSysObjects"), 1, qint32(kSystemObject), QVariant()}, RowState::Live});
    // A table's Id is the number of its definition page, which is how a reader gets from the name
    // to the columns; the first table added has Id 3.
    for (size_t i = 0; i < m_tables.size(); ++i)
        catalog.push_back({{definitionPages[i], 0, m_tables[i].name, 1, 0, QVariant()}, RowState::Live});
    Layout catalogLayout = file.rows(2, CatalogColumns(), catalog);

    file.maps(catalogLayout, 2);
    for (size_t i = 0; i < m_tables.size(); ++i)
        file.maps(layouts[i], definitionPages[i]);

    file.definition(2, QStringLiteral("MSysObjects"), CatalogColumns(), int(catalog.size()), catalogLayout, true);
    for (size_t i = 0; i < m_tables.size(); ++i)
        file.definition(
            definitionPages[i], m_tables[i].name, m_tables[i].columns, LiveRows(m_tables[i].rows), layouts[i], false);
    file.databasePage();

    QByteArray all;
    all.reserve(qsizetype(pages.pages.size()) * pages.size);
    // Joined in order, so page n starts at n times the page size, as the pointers assume.
    for (const QByteArray& p : pages.pages)
        all += p;
    return all;
}

bool JetWriter::write(const QString& path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // answers false and leaves an existing file as it was.
    f.write(bytes());
    return f.commit();
}
