#include "platform/JetFileDump.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <memory>
#include <vector>

#include <mdbtools.h>

namespace JetFileDump {

namespace {

// The room libmdb gets for the text of one field; a Memo longer than this
// is cut by libmdb itself.
constexpr size_t kBindSize = 1 << 20;

// Ends the dump: what was written so far is worth nothing to the reader.
struct Refusal {
    QString why;
};

[[noreturn]] void Refuse(const QString& why)
{
    throw Refusal{why};
}

void WriteLine(std::FILE* out, const QJsonDocument& line)
{
    const QByteArray bytes = line.toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
}

struct MdbCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TableCloser {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};

QString TextOf(const char* bytes)
{
    return QString::fromUtf8(bytes);
}

// The flags on a row's offset in a data page: a deleted row keeps its
// bytes; an overflow row holds a pointer to where the row now lives, on a
// page of the table where that row is flagged deleted. libmdb's own row
// loop (1.0) reads these two flags the other way round, so it returns
// deleted rows and drops moved ones; the copy walks the pages itself.
constexpr int kDeletedRow = 0x8000;
constexpr int kOverflowRow = 0x4000;
constexpr int kOffsetMask = 0x1fff;

// The value of one cracked field of the row in the page buffer, in the
// dump's form.
QJsonValue FieldValue(MdbHandle* mdb, const MdbColumn* col, const MdbField& field)
{
    // A Yes/No keeps its value in the row's null mask: a set bit is Yes.
    if (col->col_type == MDB_BOOL)
        return QJsonValue(!field.is_null);
    if (field.is_null)
        return QJsonValue(QJsonValue::Null);
    const int start = field.start;
    switch (col->col_type) {
    case MDB_BYTE:
        return int(quint8(mdb->pg_buf[start]));
    case MDB_INT:
        return int(qint16(mdb_get_int16(mdb->pg_buf, start)));
    case MDB_LONGINT:
        return qint64(qint32(mdb_get_int32(mdb->pg_buf, start)));
    case MDB_MONEY: {
        qint64 cents = 0;
        std::memcpy(&cents, mdb->pg_buf + start, sizeof cents);
        return double(cents) / 10000.0;
    }
    case MDB_FLOAT:
        return double(mdb_get_single(mdb->pg_buf, start));
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return mdb_get_double(mdb->pg_buf, start);
    case MDB_BINARY:
        // libmdb hands a Binary value over as its bytes, with no end mark.
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(mdb->pg_buf) + start, field.siz).toHex());
    default: {
        // Texts and memos through libmdb's conversion (code page or UCS-2,
        // compressed or not, memos from their long-value pages).
        std::unique_ptr<char, void (*)(void*)> text(
            mdb_col_to_string(mdb, mdb->pg_buf, start, col->col_type, field.siz), g_free);
        return TextOf(text ? text.get() : "");
    }
    }
}

void DumpTable(MdbHandle* mdb, const QString& name, std::FILE* out)
{
    QByteArray tableName = name.toUtf8();
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE));
    if (!table)
        return;
    if (!mdb_read_columns(table.get()))
        Refuse(QStringLiteral("The columns of table '%1' could not be read.").arg(name));

    const unsigned count = table->num_cols;
    QJsonArray declared;
    std::vector<MdbColumn*> columns(count);
    for (unsigned i = 0; i < count; ++i) {
        MdbColumn* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        columns[i] = col;
        declared.append(QJsonArray{QString::fromUtf8(col->name), int(col->col_type)});
    }
    WriteLine(out, QJsonDocument(QJsonObject{{QLatin1String(kTable), name}, {QLatin1String(kColumns), declared}}));

    const auto unreadable = [&name] {
        Refuse(QStringLiteral("A row of table '%1' could not be read.").arg(name));
    };
    const int pageSize = int(mdb->fmt->pg_size);
    std::vector<MdbField> fields(count > 0 ? count : 1);
    mdb_rewind_table(table.get());
    // The table's data pages in file order, from its usage map.
    while (table->num_rows > 0 && mdb_read_next_dpg(table.get())) {
        const unsigned long page = table->cur_phys_pg;
        const int rows = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
        for (int r = 0; r < rows; ++r) {
            if (mdb_read_pg(mdb, page) != pageSize)
                unreadable();
            int start = 0;
            size_t size = 0;
            if (mdb_find_row(mdb, r, &start, &size) != 0)
                unreadable();
            if (start & kDeletedRow)
                continue;
            if (start & kOverflowRow) {
                if (size < 4)
                    unreadable();
                const auto pointer = quint32(mdb_get_int32(mdb->pg_buf, start & kOffsetMask));
                if (mdb_read_pg(mdb, pointer >> 8) != pageSize || mdb->pg_buf[0] != MDB_PAGE_DATA
                    || mdb_find_row(mdb, int(pointer & 0xff), &start, &size) != 0)
                    unreadable();
            }
            start &= kOffsetMask;
            if (size == 0 || mdb_crack_row(table.get(), start, size, fields.data()) < 0)
                unreadable();
            QJsonArray values;
            for (unsigned i = 0; i < count; ++i)
                values.append(QJsonValue(QJsonValue::Null));
            // libmdb cracks a field for every column, also for a row written
            // before a column was added (that field reads as Null).
            for (unsigned f = 0; f < count; ++f) {
                const int c = fields[f].colnum;
                if (c < 0 || unsigned(c) >= count)
                    continue;
                values[c] = FieldValue(mdb, columns[c], fields[f]);
            }
            WriteLine(out, QJsonDocument(values));
        }
    }
}

void DumpAll(const QString& jetPath, const QStringList& tables, std::FILE* out)
{
    const QByteArray path = QFile::encodeName(jetPath);
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(path.constData(), MDB_NOFLAGS));
    if (!mdb)
        Refuse(QStringLiteral("The file could not be opened as a Jet database."));
    mdb_set_bind_size(mdb.get(), kBindSize);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        Refuse(QStringLiteral("The list of tables could not be read."));
    for (const QString& table : tables)
        DumpTable(mdb.get(), table, out);
}

} // namespace

void Dump(const QString& jetPath, const QStringList& tables, std::FILE* out)
{
    try {
        DumpAll(jetPath, tables, out);
        WriteLine(out, QJsonDocument(QJsonObject{{QLatin1String(kEnd), true}}));
    } catch (const Refusal& r) {
        WriteLine(out, QJsonDocument(QJsonObject{{QLatin1String(kRefused), r.why}}));
    }
    std::fflush(out);
}

} // namespace JetFileDump
