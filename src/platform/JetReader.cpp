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

// The value of one field of the row libmdb has just fetched.
QVariant FieldValue(MdbHandle* mdb, const MdbColumn* col, const MdbField& field, const char* bound)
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
    default:
        return MirrorValue(type, TextOf(bound));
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
    std::vector<std::vector<char>> buffers(count);
    for (unsigned i = 0; i < count; ++i) {
        MdbColumn* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        columns[i] = col;
        const QString colName = QString::fromUtf8(col->name);
        const db::FieldDef field = MirrorField(colName, db::FieldType(col->col_type));
        def.field(field.name, field.type, field.size);
        names << colName;
        // Only texts are taken from libmdb's conversion; numbers are read
        // from the row itself, so nothing is formatted and parsed again.
        const bool fixedValue = col->col_type >= MDB_BOOL && col->col_type <= MDB_DATETIME;
        if (!fixedValue) {
            buffers[i].assign(kBindSize, '\0');
            mdb_bind_column(table.get(), int(i) + 1, buffers[i].data(), nullptr);
        }
    }
    mirror.appendTable(def);

    mdb_rewind_table(table.get());
    std::vector<MdbField> fields(count > 0 ? count : 1);
    while (mdb_fetch_row(table.get())) {
        int rowStart = 0;
        size_t rowSize = 0;
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &rowStart, &rowSize) != 0)
            Fail(db::ErrNotADatabase, QStringLiteral("A row of table '%1' could not be read.").arg(name));
        if (mdb_crack_row(table.get(), rowStart, rowSize, fields.data()) < 0)
            Fail(db::ErrNotADatabase, QStringLiteral("A row of table '%1' could not be read.").arg(name));
        QVariantList values;
        for (unsigned i = 0; i < count; ++i)
            values << QVariant();
        // libmdb fills a field for every column, also for a row written
        // before a column was added (that field reads as Null).
        for (unsigned f = 0; f < count; ++f) {
            const int c = fields[f].colnum;
            if (c < 0 || unsigned(c) >= count)
                continue;
            values[c] = FieldValue(mdb, columns[c], fields[f], buffers[c].empty() ? "" : buffers[c].data());
        }
        mirror.append(name, names, values);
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
        // The whole day: a time of day is dropped, before and after 1899 alike.
        return qint64(std::floor(value.toDouble()));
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
