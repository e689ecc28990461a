#pragma once
// A copy compared with its source column by column. The columns are read
// from each table itself, so a column added to a table is compared without
// a change here; only the columns a rule names are left out: the ids, the
// links to the parent and the dates the copy rule sets anew.
//
// A branch is compared row by row: the goal or event at its top, then under
// each goal its resources, challenges and requirements, its child goals,
// the tasks and appointments under it and its questions; under each event
// its recurrence, the events under it and its questions. Rows of one kind
// under one parent pair up in Id order, the order a copy writes them in.
//
// Each answer lists the differences as text ("Goals 4 -> 12: Notes 'Bring
// shoes' / ''"); an empty list means the copy is whole.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace CopiedRows {

// The columns left out of a comparison, by table; Id is always left out.
struct Rule {
    QHash<QString, QStringList> Skipped;

    QStringList SkippedIn(const QString& table) const;
    // The same rule with more columns of a table left out.
    Rule Without(const QString& table, const QStringList& columns) const;
};

// What a copy of a goal, event or question sets anew: the parent links, the
// creation day (the day of the copy), a goal's or event's due date (counted
// from its preset and fitted under the new parent) and its import id. A
// recurrence's dates are compared: its copy derives them from its own rule.
Rule CopyRule();

// Every column of a table of the file, in the table's order.
QStringList Columns(const QString& file, const QString& table);

// Every column of one row by name; Null is an invalid QVariant. Empty when
// there is no such row.
QVariantMap Row(const QString& file, const QString& table, qint64 id);

// The columns of `table` whose values differ between the two rows, every
// column of either row but `skipped` compared; `what` opens each line.
QStringList RowDifferences(const QString& what, const QString& table, const QVariantMap& source,
                           const QVariantMap& copy, const QStringList& skipped);

enum class Kind { Goal, Event };

// The branch under goal or event `sourceId` of sourceFile against the one
// under `copyId` of copyFile.
QStringList BranchDifferences(Kind kind, const QString& sourceFile, qint64 sourceId, const QString& copyFile,
                              qint64 copyId, const Rule& rule = CopyRule());

} // namespace CopiedRows
