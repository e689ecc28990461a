#include "platform/IniText.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringEncoder>
#include <QStringList>

namespace IniText {

namespace {

bool isHexDigit(uint ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

char upperHex(uint digit)
{
    return "0123456789ABCDEF"[digit & 0xF];
}

// Keys and section names keep letters, digits, "_", "-" and "."; "/" becomes
// "\", and every other character its code after "%" ("%20" for a space,
// "%U65E5" beyond Latin-1).
void appendKey(const QString& key, QByteArray& out)
{
    for (const QChar qch : key) {
        const uint ch = qch.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += upperHex(ch >> 4);
            out += upperHex(ch);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += upperHex(ch >> shift);
        }
    }
}

// A value's text with C escapes, in UTF-8 (Latin-1 escapes for the byte
// forms), quoted where a ";", "," or "=" or a space at either end would
// otherwise be read as something else. After "\0" or "\x..", a hex digit
// is escaped too, or the reader would take it into the escape.
void appendString(const QString& text, QByteArray& out)
{
    const bool utf8 = !(text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant(")) ||
                        text.startsWith(QLatin1String("@DateTime(")));
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (const QChar qch : text) {
        const uint ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !utf8)) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (utf8) {
                out += toUtf8(QStringView(&qch, 1));
            } else {
                out += char(ch);
            }
        }
    }
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A value as the text QSettings marks its kind with; nothing for a value
// that would not read back as itself.
std::optional<QString> textOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(bytes) + QLatin1Char(')');
    }
    case QMetaType::QString: {
        QString text = value.toString();
        // A text that begins with "@" would be read as a marked kind.
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        // What the store reads from "@Variant(...)" or "@DateTime(...)": the
        // value in Qt's data stream of the version the reader takes.
        const bool dateTime = value.metaType().id() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
            if (stream.status() != QDataStream::Ok)
                return std::nullopt;
        }
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QString::fromLatin1(bytes) + QLatin1Char(')');
    }
    }
}

bool appendValue(const QVariant& value, QByteArray& out)
{
    const int type = value.metaType().id();
    // A list of one is written as a marked value: its text alone would read
    // back as that one text, not as a list.
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList items = value.toList();
        if (items.isEmpty()) {
            out += "@Invalid()";
            return true;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            const std::optional<QString> text = textOf(items.at(i));
            if (!text)
                return false;
            if (i != 0)
                out += ", ";
            appendString(*text, out);
        }
        return true;
    }
    const std::optional<QString> text = textOf(value);
    if (!text)
        return false;
    appendString(*text, out);
    return true;
}

} // namespace

std::optional<QByteArray> Of(const Entries& entries)
{
    // The sections in the order their first keys come, each with its keys.
    QList<QPair<QString, Entries>> sections;
    for (const auto& [key, value] : entries) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : key.left(slash);
        const QString inner = slash < 0 ? key : key.mid(slash + 1);
        auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == section; });
        if (it == sections.end()) {
            sections.append({section, {}});
            it = std::prev(sections.end());
        }
        it->second.append({inner, value});
    }

    QByteArray text;
    for (const auto& [section, keys] : sections) {
        if (!text.isEmpty())
            text += '\n';
        QByteArray name;
        appendKey(section, name);
        // Keys of no section stand under "[General]"; a section of that name
        // is marked with "%", which the reader takes off again.
        if (name.isEmpty())
            text += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            text += "[%" + name + "]\n";
        else
            text += '[' + name + "]\n";
        for (const auto& [key, value] : keys) {
            appendKey(key, text);
            text += '=';
            if (!appendValue(value, text))
                return std::nullopt;
            text += '\n';
        }
    }
    return text;
}

} // namespace IniText
