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

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

bool isOctalDigit(char ch)
{
    return ch >= '0' && ch <= '7';
}

// The character a simple escape ("\n", "\"", "\?"...) stands for; 0 for a
// letter that makes none.
char simpleEscape(char letter)
{
    switch (letter) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\': return letter;
    default: return 0;
    }
}

// A value's text as Qt's reader takes it apart: the parts a comma outside
// quotes ends (a list when there is one), each with its escapes read, the
// spaces and tabs before it skipped and those after it cut, where no quote
// and no escape stands after them. Answers whether commas made a list; the
// text of a value that is none is left in `single`.
//
// Where the text ends inside an escape (a lone "\" or "\x", or the digits of
// a code), nothing is cut from the end: the reader stops there.
bool readParts(QByteArrayView text, QString& single, QStringList& list)
{
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const qsizetype size = text.size();
    qsizetype i = 0;
    bool isList = false;
    bool inQuotes = false;
    bool partQuoted = false;
    // What an escape or a closing quote put in is never cut as a blank.
    qsizetype keep = 0;
    QString& part = single;

    const auto skipBlanks = [&] {
        while (i < size && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        keep = part.size();
    };
    const auto cutBlanks = [&] {
        qsizetype n = part.size();
        while (n > keep && (part[n - 1] == u' ' || part[n - 1] == u'\t'))
            --n;
        part.truncate(n);
    };
    const auto finish = [&](bool cut) {
        if (cut && !partQuoted)
            cutBlanks();
        if (isList)
            list.append(part);
        return isList;
    };

    skipBlanks();
    while (i < size) {
        const char ch = text[i];
        if (ch == '\\') {
            if (++i >= size)
                return finish(false);
            const char letter = text[i++];
            if (const char escaped = simpleEscape(letter)) {
                part += QLatin1Char(escaped);
            } else if (letter == 'x' || isOctalDigit(letter)) {
                const bool hex = letter == 'x';
                if (hex && (i >= size || hexValue(text[i]) < 0)) {
                    // "\x" without a digit stands for nothing.
                    if (i >= size)
                        return finish(false);
                } else {
                    // The code grows digit by digit in 16 bits, as the
                    // reader's own does, however many digits follow.
                    char16_t code = hex ? 0 : char16_t(letter - '0');
                    while (i < size && (hex ? hexValue(text[i]) >= 0 : isOctalDigit(text[i]))) {
                        code = char16_t(hex ? (code << 4) + hexValue(text[i]) : (code << 3) + (text[i] - '0'));
                        ++i;
                    }
                    part += QChar(code);
                    if (i >= size)
                        return finish(false);
                }
            } else if (letter == '\n' || letter == '\r') {
                // A backslash at a line's end goes on with the next line.
                if (i < size && (text[i] == '\n' || text[i] == '\r') && text[i] != letter)
                    ++i;
            }
            keep = part.size();
        } else if (ch == '"') {
            ++i;
            partQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (ch == ',' && !inQuotes) {
            if (!partQuoted)
                cutBlanks();
            isList = true;
            list.append(part);
            part.clear();
            partQuoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < size && text[end] != '\\' && text[end] != '"' && text[end] != ',')
                ++end;
            part += fromUtf8(text.sliced(i, end - i));
            i = end;
        }
    }
    return finish(true);
}

// The numbers of "@Rect(1 2 3 4)" and its kind, parted at each space.
QStringList markedNumbers(const QString& text, qsizetype open)
{
    return text.mid(open + 1, text.size() - open - 2).split(QLatin1Char(' '));
}

// A text as the value it marks: "@ByteArray(...)", "@Variant(...)" and
// "@DateTime(...)" (a data stream), "@Rect(...)", "@Size(...)",
// "@Point(...)", "@Invalid()"; "@@" for a text that begins with "@"; any
// other text is itself.
QVariant markedValue(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(text).sliced(11).chopped(1).toLatin1();
        const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
        if (dateTime || text.startsWith(QLatin1String("@Variant("))) {
            // The stream reads what its value needs; the ")" stays after it.
            QByteArray bytes = QStringView(text).sliced(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant value;
            stream >> value;
            return value;
        }
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList n = markedNumbers(text, 5);
            if (n.size() == 4)
                return QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList n = markedNumbers(text, 5);
            if (n.size() == 2)
                return QSize(n[0].toInt(), n[1].toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList n = markedNumbers(text, 6);
            if (n.size() == 2)
                return QPoint(n[0].toInt(), n[1].toInt());
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

// A list of texts stays one, each "@@" read as "@"; one whose texts mark a
// kind ("@" not doubled) is a list of values.
QVariant listValue(const QStringList& parts)
{
    QStringList texts = parts;
    for (QString& text : texts) {
        if (!text.startsWith(QLatin1Char('@')))
            continue;
        if (text.size() < 2 || text.at(1) != QLatin1Char('@')) {
            QVariantList values;
            values.reserve(parts.size());
            for (const QString& part : parts)
                values.append(markedValue(part));
            return values;
        }
        text.remove(0, 1);
    }
    return texts;
}

} // namespace

QByteArray KeyText(const QString& key)
{
    QByteArray out;
    out.reserve(key.size() + key.size() / 2);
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
    return out;
}

QString KeyOf(QByteArrayView text)
{
    const QString decoded = QString::fromUtf8(text);
    QString key;
    key.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar ch = decoded.at(i);
        if (ch == QLatin1Char('\\')) {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch == QLatin1Char('%') && i + 1 < decoded.size()) {
            const bool wide = decoded.at(i + 1) == QLatin1Char('U');
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            bool ok = false;
            const ushort code =
                first + digits <= decoded.size() ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
            if (ok) {
                key += QChar(code);
                i = first + digits;
                continue;
            }
        }
        key += ch;
        ++i;
    }
    return key;
}

std::optional<QByteArray> ValueText(const QVariant& value)
{
    QByteArray text;
    if (!appendValue(value, text))
        return std::nullopt;
    return text;
}

QVariant ValueOf(QByteArrayView text)
{
    QString single;
    QStringList list;
    if (readParts(text, single, list))
        return listValue(list);
    // An empty value is an empty text, never a null one.
    if (single.isNull())
        single = QString(QLatin1String(""));
    return markedValue(single);
}

} // namespace IniText
