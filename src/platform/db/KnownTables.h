#pragma once
// The tables a kind of file holds as this program makes them, to tell a file
// whose table of a known name has another shape (made or changed by another
// program) from one this program made, now or in an earlier version. The
// program reads and writes a known table by its columns' names: one that
// lacks a column, holds one more, or holds one of another type would be
// taken as the program's own and fail, or do something else, only later;
// one whose definition carries a rule the program never wrote (a check, a
// unique key, a reference to another table, a default, a collation, a Null
// refused) or that has an index the program never made (a unique one, one
// on an expression) would refuse the program's own writes in the engine's
// words. So a known table is taken only with the text the program writes
// of it, column by column, and with its indexes among those the program
// makes. A table of a name not declared here is not looked at; a trigger or
// a view of any name is not the program's.

#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace db {

class Database;

class KnownTables {
public:
    // Knows the commit stamp every durable file of the program may hold.
    KnownTables();

    // A table as the program makes it now. An older file may lack the
    // fields named in `mayLack` (the upgrade adds them), and hold a field
    // in the type of `older` in place of its type now (the upgrade widens
    // it). Declaring a name again replaces what was declared.
    KnownTables& table(const TableDef& def, const QStringList& mayLack = {}, const std::vector<FieldDef>& older = {});
    // An index the program makes on a declared table, now or in an earlier
    // version (Database::createIndex); a file may lack it (the upgrade adds
    // it, or an earlier one dropped it).
    KnownTables& index(const QString& table, const QStringList& columns, const QString& rows = {});

    // "sqlite_master" when a row of the file's definitions has a type, a
    // name or a table name that is no text or holds a NUL, or a text that
    // is neither a text nor Null (the engine reads such a row as another
    // text than a comparison of whole values sees); or else the first
    // trigger or view of the file (the program makes none), or
    // other row that is neither a table nor an index, its type read in any
    // case as the engine reads it; or else its first table of a known name
    // whose shape is not the program's;
    // an empty text when the file holds neither. Reads the file's
    // definitions once, and writes nothing.
    QString foreignTable(Database& file) const;
    // Throws the error of a file this program does not recognize when a
    // known table does not fit.
    void check(Database& file) const;

    // A column the program makes, now or in an earlier version: its name,
    // its declared type as the engine tells it, and the text the program
    // writes of it.
    struct Made {
        QString name;
        QString type;
        QString sql;
    };
    struct Known {
        TableDef def;
        QStringList mayLack;
        // The text of the table's definition up to its first column.
        QString opening;
        // Its columns now, then in their older types.
        std::vector<Made> made;
    };

private:
    const Known* find(const QString& table) const;
    std::vector<Known> m_tables;
    // The text of each index, by its table's name in lower case.
    std::vector<std::pair<QString, QString>> m_indexes;
};

} // namespace db
