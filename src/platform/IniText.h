#pragma once
// The text of a settings file in the INI form that QSettings reads: the
// sections, keys and values of a whole store, written the way Qt writes them
// (its escapes of keys, section names and values, its forms of lists and of
// the values it marks with "@"), so that QSettings reads every key back with
// the value given.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace IniText {

// A key as QSettings names it ("Folders/Files Folder", "Deep/Deeper/X", or a
// key of no section), with its value.
using Entries = QList<QPair<QString, QVariant>>;

// The text of a file holding the entries; nothing for a value this text has
// no form for.
std::optional<QByteArray> Of(const Entries& entries);

} // namespace IniText
