#pragma once
// Every row of some tables of a file as text, for comparing what a file
// holds before and after an action: one line a row, "Table|value|value...",
// the rows of each table in the order they were added. The file is opened
// as the program opens it, so a journal a kill left is rolled back first.

#include <QString>
#include <QStringList>

#include <span>

// The rows of `tables`, in the order given.
QStringList TableRows(const QString& path, const QStringList& tables);
QStringList TableRows(const QString& path, std::span<const char* const> tables);
// The rows of every table of the file; none when there is no such file.
QStringList AllTableRows(const QString& path);
