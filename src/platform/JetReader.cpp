#include "platform/JetReader.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <mdbtools.h>

namespace JetReader {

namespace {

// The room libmdb gets for the text of one field; a Memo longer than this
// is cut by libmdb itself.
constexpr size_t kBindSize = 1 << 20;

[[noreturn]] void Fail(int number, const QString& description)
{
    throw db::DbError(number, description);
}

// libmdb trusts the file's first page; a file that is not a Jet database
// is refused here before it reads anything else of it.
void RequireJetHeader(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        Fail(db::ErrFileNotFound, QStringLiteral("The file '%1' could not be found.").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Fail(db::ErrCannotOpen, QStringLiteral("The file '%1' could not be opened for reading.").arg(path));
    const QByteArray head = f.read(0x18);
    const bool jetMagic = head.size() == 0x18 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
        && head.mid(4, 16) == QByteArray("Standard Jet DB\0", 16);
    const int version = jetMagic ? int(quint8(head[0x14])) : -1;
    const qint64 pageSize = version == 0 ? 2048 : 4096;
    if (!jetMagic || (version != 0 && version != 1) || info.size() < 2 * pageSize)
        Fail(db::ErrNotADatabase,
             QStringLiteral("The file '%1' is not a Vantrel 5.0 routine: it is not a database of that edition.")
                 .arg(path));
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

// The value of one cracked field of the row in the page buffer.
QVariant FieldValue(MdbHandle* mdb, const MdbColumn* col, const MdbField& field)
{
    const auto type = db::FieldType(col->col_type);
    // A Yes/No keeps its value in the row's null mask: a set bit is Yes.
    if (col->col_type == MDB_BOOL)
        return MirrorValue(type, QVariant(!field.is_null));
    if (field.is_null)
        return QVariant();
    const int start = field.start;
    switch (col->col_type) {
    case MDB_BYTE:
        return MirrorValue(type, int(quint8(mdb->pg_buf[start])));
    case MDB_INT:
        return MirrorValue(type, int(qint16(mdb_get_int16(mdb->pg_buf, start))));
    case MDB_LONGINT:
        return MirrorValue(type, qint64(qint32(mdb_get_int32(mdb->pg_buf, start))));
    case MDB_MONEY: {
        qint64 cents = 0;
        std::memcpy(&cents, mdb->pg_buf + start, sizeof cents);
        return MirrorValue(type, double(cents) / 10000.0);
    }
    case MDB_FLOAT:
        return MirrorValue(type, double(mdb_get_single(mdb->pg_buf, start)));
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return MirrorValue(type, mdb_get_double(mdb->pg_buf, start));
    case MDB_BINARY:
        // libmdb hands a Binary value over as its bytes, with no end mark;
        // the mirror keeps them as hex text.
        return MirrorValue(type,
            QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mdb->pg_buf) + start, field.siz).toHex()));
    default: {
        // Texts and memos through libmdb's conversion (code page or UCS-2,
        // compressed or not, memos from their long-value pages).
        std::unique_ptr<char, void (*)(void*)> text(
            mdb_col_to_string(mdb, mdb->pg_buf, start, col->col_type, field.siz), g_free);
        return MirrorValue(type, TextOf(text ? text.get() : ""));
    }
    }
}

void CopyTable(MdbHandle* mdb, const QString& name, db::Database& mirror)
{
    QByteArray tableName = name.toUtf8();
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE));
    if (!table)
        return;
    if (!mdb_read_columns(table.get()))
        Fail(db::ErrNotADatabase, QStringLiteral("The columns of table '%1' could not be read.").arg(name));

    const unsigned count = table->num_cols;
    db::TableDef def(name);
    QStringList names;
    std::vector<MdbColumn*> columns(count);
    for (unsigned i = 0; i < count; ++i) {
        MdbColumn* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        columns[i] = col;
        const QString colName = QString::fromUtf8(col->name);
        const db::FieldDef field = MirrorField(colName, db::FieldType(col->col_type));
        def.field(field.name, field.type, field.size);
        names << colName;
    }
    mirror.appendTable(def);

    const auto unreadable = [&name] {
        Fail(db::ErrNotADatabase,
            QStringLiteral("A row of table '%1' could not be read; the file may be damaged.").arg(name));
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
            QVariantList values;
            for (unsigned i = 0; i < count; ++i)
                values << QVariant();
            // libmdb cracks a field for every column, also for a row written
            // before a column was added (that field reads as Null).
            for (unsigned f = 0; f < count; ++f) {
                const int c = fields[f].colnum;
                if (c < 0 || unsigned(c) >= count)
                    continue;
                values[c] = FieldValue(mdb, columns[c], fields[f]);
            }
            mirror.append(name, names, values);
        }
    }
}

} // namespace

db::FieldDef MirrorField(const QString& name, db::FieldType jetType)
{
    switch (jetType) {
    case db::FieldType::YesNo:
        return {name, db::FieldType::YesNo};
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::DateTime:
        return {name, db::FieldType::Long};
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double:
        return {name, db::FieldType::Double};
    default:
        return {name, db::FieldType::Memo};
    }
}

QVariant MirrorValue(db::FieldType jetType, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (jetType) {
    case db::FieldType::YesNo:
        return value.toBool() ? -1 : 0;
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
        return value.toLongLong();
    case db::FieldType::DateTime:
        // The whole day: Jet keeps the day in the whole part and the time of
        // day as the fraction's size, so -1.25 is 29 December 1899 at 6:00,
        // day -1. The fraction is dropped towards zero.
        return qint64(std::trunc(value.toDouble()));
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double:
        return value.toDouble();
    default:
        return value.toString();
    }
}

void CopyTables(const QString& jetPath, const QStringList& tables, const QString& mirrorPath)
{
    RequireJetHeader(jetPath);
    const QByteArray path = QFile::encodeName(jetPath);
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(path.constData(), MDB_NOFLAGS));
    if (!mdb)
        Fail(db::ErrNotADatabase, QStringLiteral("The file '%1' could not be read as a Vantrel 5.0 routine.").arg(jetPath));
    mdb_set_bind_size(mdb.get(), kBindSize);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        Fail(db::ErrNotADatabase,
             QStringLiteral("The list of tables of '%1' could not be read; the file may be damaged.").arg(jetPath));

    db::Database mirror = db::Database::create(mirrorPath, db::Database::NewFile::WorkFile);
    db::Transaction all(mirror);
    for (const QString& table : tables)
        CopyTable(mdb.get(), table, mirror);
    all.commit();
    mirror.close();
}

} // namespace JetReader
