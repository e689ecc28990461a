#include "platform/IniFile.h"

#include "platform/IniText.h"

#include <QByteArrayView>

#include <algorithm>

namespace {

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool isLineEnd(char ch)
{
    return ch == '\n' || ch == '\r';
}

// The next line from `pos` on, as QSettings' reader cuts the file: from its
// first character that is not blank up to a line end or a ";" outside
// quotes (a quoted stretch and a backslash carry it over a line end), with
// its first "=" outside quotes. A line that starts with ";" is a comment,
// skipped to its end. False at the end of the bytes.
bool nextLine(QByteArrayView data, qsizetype& pos, IniFile::Line& line)
{
    const qsizetype size = data.size();
    qsizetype start = pos;
    while (start < size && isBlank(data[start]))
        ++start;
    qsizetype equals = -1;
    bool inQuotes = false;
    qsizetype i = start;
    while (i < size) {
        const char ch = data[i];
        if (isLineEnd(ch) && !inQuotes)
            break;
        if (ch == ';' && i == start) {
            while (i < size && !isLineEnd(data[i]))
                ++i;
            while (i < size && isBlank(data[i]))
                ++i;
            start = i;
            continue;
        }
        if (ch == ';' && !inQuotes)
            break;
        ++i;
        if (ch == '=' && !inQuotes && equals < 0) {
            equals = i - 1;
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == '\\' && i < size) {
            // The escaped character, a two-character line end whole.
            const char escaped = data[i++];
            if (i < size && isLineEnd(escaped) && isLineEnd(data[i]) && data[i] != escaped)
                ++i;
        }
    }
    pos = i;
    line = {start, i, equals};
    return i > start;
}

// The physical line the byte stands on, from 1.
int lineNumberAt(const QByteArray& bytes, qsizetype at)
{
    return int(std::count(bytes.begin(), bytes.begin() + at, '\n')) + 1;
}

// The settings' key prefix of a section named in a header: none for
// "General", "General/" for "%General" (in any case), else the name's
// escapes read, with a "/".
QString prefixOfSection(QByteArrayView name)
{
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + QLatin1Char('/');
    return IniText::KeyOf(name) + QLatin1Char('/');
}

// The header of the section whose keys start with the prefix.
QByteArray headerOf(const QString& prefix)
{
    const QByteArray name = IniText::KeyText(prefix.chopped(prefix.isEmpty() ? 0 : 1));
    if (name.isEmpty())
        return "[General]";
    // A section really named so is marked with "%", which the reader takes off.
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return "[%" + name + ']';
    return '[' + name + ']';
}

} // namespace

IniFile::IniFile(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    read();
}

void IniFile::read()
{
    const QByteArrayView data(m_bytes);
    // Qt looks for the sections past a byte-order mark, but reads the
    // settings before the first section from the file's first byte, the
    // mark at the head of their first line.
    const bool marked = data.startsWith("\xef\xbb\xbf");
    qsizetype pos = marked ? 3 : 0;
    m_sections.append(Section{QString(), false, 0, false});
    const auto readFirstSection = [&](qsizetype end) {
        qsizetype from = 0;
        Line own;
        while (nextLine(data.first(end), from, own))
            take(own);
    };
    Line line;
    bool first = true;
    while (nextLine(data, pos, line)) {
        const QByteArrayView text = data.sliced(line.start, line.end - line.start);
        if (m_firstLine < 0) {
            m_firstLine = line.start;
            m_firstLineHeads = text.startsWith('[');
        }
        if (text.startsWith('[')) {
            if (first && marked)
                readFirstSection(line.start);
            first = false;
            qsizetype close = text.indexOf(']');
            if (close < 0) {
                // Read as a section all the same, named by all the line holds.
                drop(line);
                close = text.size();
            }
            m_sections.append(Section{prefixOfSection(text.sliced(1, close - 1).trimmed()), true, line.end, false});
        } else if (!first || !marked) {
            take(line);
        }
    }
    if (first && marked)
        readFirstSection(data.size());
}

void IniFile::drop(const Line& line)
{
    if (m_droppedLine == 0)
        m_droppedLine = lineNumberAt(m_bytes, line.start);
    m_dropped.append(line);
}

void IniFile::take(const Line& line)
{
    Section& section = m_sections.last();
    section.end = line.end;
    if (section.firstLine < 0)
        section.firstLine = line.start;
    if (line.equals < 0) {
        drop(line);
        return;
    }
    const QByteArrayView key = QByteArrayView(m_bytes).sliced(line.start, line.equals - line.start).trimmed();
    m_settings.append(Setting{section.name + IniText::KeyOf(key), line.equals + 1, line.end});
    section.holdsSettings = true;
}

QStringList IniFile::keys() const
{
    QStringList keys;
    for (const Setting& setting : m_settings) {
        if (!keys.contains(setting.key))
            keys.append(setting.key);
    }
    return keys;
}

bool IniFile::contains(const QString& key) const
{
    return std::any_of(m_settings.begin(), m_settings.end(), [&](const Setting& s) { return s.key == key; });
}

QByteArray IniFile::valueText(const QString& key) const
{
    const auto last = std::find_if(m_settings.rbegin(), m_settings.rend(), [&](const Setting& s) { return s.key == key; });
    if (last == m_settings.rend())
        return QByteArray();
    // Not null where the text is empty: the key is there.
    QByteArray text(m_bytes.constData() + last->valueStart, last->valueEnd - last->valueStart);
    if (text.isNull())
        text = QByteArray("");
    return text;
}

QVariant IniFile::value(const QString& key) const
{
    const QByteArray text = valueText(key);
    return text.isNull() ? QVariant() : IniText::ValueOf(text);
}

QList<IniFile::Place> IniFile::placesFor(const QString& prefix) const
{
    // The last section of that name takes the line, after its last line; for
    // settings of no section, the lines before the first header do where
    // they hold some.
    const auto named = std::find_if(m_sections.rbegin(), m_sections.rend(), [&](const Section& s) {
        return s.name == prefix && (s.headed || s.holdsSettings);
    });
    // Where a value at the end runs on to it (a quote that never closes):
    // before the file's first line, the lines after it left in the section
    // they were in.
    const Place beforeAll{m_firstLine, !prefix.isEmpty(), !prefix.isEmpty() && !m_firstLineHeads};
    if (named == m_sections.rend()) {
        QList<Place> places{{m_bytes.size(), true}};
        if (m_firstLine >= 0)
            places.append(beforeAll);
        return places;
    }
    // After the line's end: a comment after its value runs on to it.
    qsizetype at = named->end;
    while (at < m_bytes.size() && !isLineEnd(m_bytes[at]))
        ++at;
    if (at < m_bytes.size())
        at += m_bytes.mid(at, 2) == "\r\n" ? 2 : 1;
    QList<Place> places{{at, false}};
    // Before its first line, where its last one runs on to the end.
    if (named->firstLine >= 0)
        places.append({named->firstLine, false});
    if (m_firstLine >= 0)
        places.append(beforeAll);
    return places;
}

std::optional<QByteArray> IniFile::withText(const QString& key, const QString& text) const
{
    const std::optional<QByteArray> valueText = IniText::ValueText(QVariant(text));
    if (!valueText)
        return std::nullopt;
    QByteArray replaced = m_bytes;
    bool found = false;
    // From the last, so that the places of the earlier ones hold.
    for (auto it = m_settings.rbegin(); it != m_settings.rend(); ++it) {
        if (it->key != key)
            continue;
        replaced.replace(it->valueStart, it->valueEnd - it->valueStart, *valueText);
        found = true;
    }
    if (found)
        return sameBut(IniFile(replaced), key, text) ? std::optional(replaced) : std::nullopt;

    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    const QString prefix = slash < 0 ? QString() : key.left(slash + 1);
    const QByteArray setting = IniText::KeyText(key.mid(prefix.size())) + '=' + *valueText + '\n';
    for (const Place& place : placesFor(prefix)) {
        QByteArray lines;
        if (place.at > 0 && !isLineEnd(m_bytes[place.at - 1]))
            lines += '\n';
        if (place.withHeader) {
            if (place.at == m_bytes.size() && place.at > 0)
                lines += '\n';
            lines += headerOf(prefix) + '\n';
        }
        lines += setting;
        if (place.generalAfter)
            lines += "[General]\n";
        QByteArray bytes = m_bytes;
        bytes.insert(place.at, lines);
        if (sameBut(IniFile(bytes), key, text))
            return bytes;
    }
    return std::nullopt;
}

bool IniFile::sameBut(const IniFile& changed, const QString& key, const QString& text) const
{
    // The lines passed over stay those lines, none joined to the new one.
    const auto passedOver = [](const IniFile& file) {
        QList<QByteArrayView> lines;
        for (const Line& line : file.m_dropped)
            lines.append(QByteArrayView(file.m_bytes).sliced(line.start, line.end - line.start));
        return lines;
    };
    if (passedOver(changed) != passedOver(*this))
        return false;
    const QVariant value = changed.value(key);
    if (value.userType() != QMetaType::QString || value.toString() != text)
        return false;
    // Every other value as it was, text for text, in the same order.
    const auto others = [&key](const IniFile& file) {
        QList<QPair<QString, QByteArrayView>> list;
        for (const Setting& s : file.m_settings) {
            if (s.key != key)
                list.append({s.key, QByteArrayView(file.m_bytes).sliced(s.valueStart, s.valueEnd - s.valueStart)});
        }
        return list;
    };
    const auto times = [&key](const IniFile& file) {
        return std::count_if(file.m_settings.begin(), file.m_settings.end(), [&](const Setting& s) { return s.key == key; });
    };
    const qsizetype before = times(*this);
    return others(changed) == others(*this) && times(changed) == std::max<qsizetype>(before, 1);
}
