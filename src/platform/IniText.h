#pragma once
// The forms of keys and values in a settings file of the INI form that
// QSettings reads and writes: its escapes of keys and section names, of
// values, its quotes and lists, and the kinds it marks with "@". Both ways:
// the text QSettings writes for a key or a value, and what it reads from a
// text, so that the program reads a file as Qt does and what it writes reads
// back in Qt as given.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <optional>

namespace IniText {

// A key or a section name as the file writes it: "/" as "\", every
// character but letters, digits, "_", "-" and "." as its code after "%"
// ("Files%20Folder", "Deep\Deeper\X").
QByteArray KeyText(const QString& key);

// The key or section name a file's text stands for: "\" is "/", "%XX" and
// "%UXXXX" the characters they code, anything else itself.
QString KeyOf(QByteArrayView text);

// The text of a value (quoted and escaped where it must be); nothing for a
// value this form has no text for.
std::optional<QByteArray> ValueText(const QVariant& value);

// The value a text stands for, as QSettings reads it: a text, a list of
// texts (or of values) where commas outside quotes part it, or a marked
// kind ("@ByteArray(...)", "@Variant(...)", "@Rect(...)", "@Invalid()").
QVariant ValueOf(QByteArrayView text);

} // namespace IniText
