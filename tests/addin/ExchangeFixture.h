#pragma once
// Exchange databases for the add-in's tests, made with the program's golden
// exchange schema (tests/routine/data/exchange-schema.txt) so the add-in is
// tested on the columns the program writes; rows are added by column name
// and read back flag by flag.

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace addintest {

using Columns = std::vector<std::pair<QString, QVariant>>;

// The golden schema's tables as "table: column kind, ..." lines.
QStringList GoldenExchangeTables();

// Makes an empty exchange database at path with its tables and indexes as
// the program makes them.
void CreateExchangeDatabase(const QString& path);
// Makes the file one that an earlier version made: rows without their key
// column (and its index), and no table of the routines that sent rows.
void MakeOlder(const QString& path);
// Adds a row; Yes/No values are written -1 and 0 as the program writes them.
void AddRow(const QString& path, const QString& table, const Columns& columns);
// The RecordAdded of every row, in ID order.
std::vector<qint64> Flags(const QString& path, const QString& table);

} // namespace addintest
