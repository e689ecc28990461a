#pragma once
// Reads tables of a Jet database (an older routine file) through libmdb and
// writes them out as text, one JSON value a line: the reading half of
// JetReader, run in a process of its own (VantrelJetReader), because libmdb
// can loop or crash on a damaged file. The only code that touches libmdb;
// the Jet file is opened read-only.
//
// The lines, each a compact JSON value:
//   {"table": name, "columns": [[name, Jet type code], ...]}   a table, then
//   [value, ...]                                               each row of it
//   {"end": true}                                              all was read
// or, in place of the rest, {"refused": why} when the file cannot be read.
// A value is null, a bool (Yes/No), a number (whole numbers, Currency in
// units, Single, Double, a Date/Time as days with the time as a fraction)
// or a string (Text and Memo; Binary as hex; any other type as libmdb
// writes it). A table the file lacks is left out.

#include <QString>
#include <QStringList>

#include <cstdio>

namespace JetFileDump {

inline constexpr char kTable[] = "table";
inline constexpr char kColumns[] = "columns";
inline constexpr char kEnd[] = "end";
inline constexpr char kRefused[] = "refused";

// Writes the named tables of the file to out, in the form above.
void Dump(const QString& jetPath, const QStringList& tables, std::FILE* out);

} // namespace JetFileDump
