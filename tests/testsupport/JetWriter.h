#pragma once
// Writes a small Jet database, Jet 3 (2 KB pages, code page 1252 text) or
// Jet 4 (4 KB pages, UCS-2 text, uncompressed), for tests that read such
// files: the database page, the catalog (MSysObjects), one definition page
// per table, data pages of rows, long-value pages for memos and the pages'
// usage maps. No indexes. Laid out from the format notes libmdb ships.
// Rows can also be written deleted, or moved to an overflow page as Jet
// leaves a row that outgrew its place.

#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

class JetWriter {
public:
    enum class Version { Jet3, Jet4 };
    struct Column {
        QString name;
        db::FieldType type;
        int size = 0; // Text: characters
    };

    // Live: an ordinary row. Deleted: its data left behind with the
    // deleted flag. Moved: in its place a pointer flagged overflow, and the
    // row itself on another data page of the table, flagged deleted so that
    // a scan finds it only through the pointer.
    enum class RowState { Live, Deleted, Moved };

    explicit JetWriter(Version version);

    void addTable(const QString& name, const std::vector<Column>& columns);
    // A row of the table in column order; a Null (or invalid) value is
    // Null. Yes/No takes a bool, Date/Time its day number with the time as
    // a fraction, Currency a number of units, Binary (type 9) a QByteArray.
    void addRow(const QString& table, const QVariantList& values, RowState state = RowState::Live);

    QByteArray bytes() const;
    // Writes the file; false when it cannot be written.
    bool write(const QString& path) const;

private:
    struct Table {
        QString name;
        std::vector<Column> columns;
        std::vector<std::pair<QVariantList, RowState>> rows;
    };
    Version m_version;
    std::vector<Table> m_tables;
};
