#include "ui/MarkupCount.h"

#include "ui/RichTextLimits.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace MarkupCount {

namespace {

bool IsOneOf(QStringView tag, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return tag == QLatin1String(name); });
}

// Elements Qt never puts another into: what follows stands beside them.
bool HoldsNothing(QStringView tag)
{
    return IsOneOf(tag, {"br", "img", "hr", "meta"});
}

// Elements Qt lays out as blocks: a paragraph ends at any of them.
bool IsBlock(QStringView tag)
{
    return IsOneOf(tag, {"p", "div", "table", "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "ul", "ol",
                         "li", "dl", "dt", "dd", "blockquote", "pre", "h1", "h2", "h3", "h4", "h5", "h6", "body",
                         "html", "center", "address", "hr", "br"});
}

// Whose words are never shown.
bool HoldsNoWords(QStringView tag)
{
    return IsOneOf(tag, {"head", "style", "script", "title"});
}

// The character of a named entity, of the few read here (Qt knows some two
// thousand); nothing for any other name.
std::optional<char16_t> NamedEntity(QStringView name)
{
    static constexpr std::pair<const char*, char16_t> named[] = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xa0}};
    for (const auto& [word, value] : named)
        if (name == QLatin1String(word))
            return value;
    return std::nullopt;
}

// Qt's reading of markup, step by step as its parser reads it: white space
// is what Qt eats, an entity is read up to its ';' within nine characters,
// a word is quoted only where it begins with a quote. What Qt reads
// differently from this is what the totals below count over.
class Reader {
public:
    explicit Reader(QStringView text)
        : m_text(text)
    {
    }

    bool AtEnd() const { return m_at >= m_text.size(); }
    qsizetype At() const { return m_at; }
    void MoveTo(qsizetype at) { m_at = at; }
    QChar Here() const { return m_text[m_at]; }
    bool Has(QChar c, qsizetype ahead = 0) const
    {
        return m_at + ahead < m_text.size() && m_text[m_at + ahead] == c;
    }
    void EatSpace()
    {
        while (!AtEnd() && Here().isSpace() && Here() != QChar::ParagraphSeparator)
            ++m_at;
    }
    // Past the next '>', whatever stands before it.
    void SkipPastClose(bool* slash = nullptr)
    {
        while (!AtEnd() && Here() != u'>') {
            if (slash && Here() == u'/')
                *slash = true;
            ++m_at;
        }
        ++m_at;
    }

    // An entity just past its '&': the characters Qt puts for it, or the
    // '&' itself where Qt reads none. A named entity this reader does not
    // know (Qt knows some two thousand) makes the word unreadable.
    QString Entity()
    {
        const qsizetype start = m_at;
        qsizetype length = 0;
        bool ended = false;
        while (!AtEnd()) {
            const QChar c = m_text[m_at++];
            if (c.isSpace() || m_at - start > 9)
                break;
            if (c == u';') {
                ended = true;
                break;
            }
            ++length;
        }
        if (ended && length > 0) {
            const QStringView name = m_text.mid(start, length);
            if (const std::optional<char16_t> character = NamedEntity(name))
                return QString(QChar(*character));
            if (length > 1 && name[0] == u'#') {
                QStringView digits = name.mid(1);
                int base = 10;
                if (digits.startsWith(u'x') || digits.startsWith(u'X')) {
                    digits = digits.mid(1);
                    base = 16;
                }
                bool ok = false;
                const uint code = digits.toUInt(&ok, base);
                if (ok)
                    return code > 0xffff && code <= 0x10ffff ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                                                             : QString(QChar(char16_t(code)));
            } else {
                m_unreadable = true;
            }
        }
        m_at = start;
        return QStringLiteral("&");
    }

    // A word as Qt's parser reads a tag's name, an attribute's name or its
    // value; no more of it than `longest` characters of the text.
    QString Word(qsizetype longest = -1)
    {
        QString word;
        const qsizetype end = longest < 0 ? m_text.size() : std::min(m_text.size(), m_at + longest);
        if (Has(u'"') || Has(u'\'')) {
            const QChar quote = Here();
            ++m_at;
            while (m_at < end) {
                const QChar c = m_text[m_at++];
                if (c == quote)
                    break;
                if (c == u'&')
                    word += Entity();
                else
                    word += c;
            }
            return word;
        }
        while (m_at < end) {
            const QChar c = Here();
            if (c == u'>' || (c == u'/' && Has(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace())
                break;
            ++m_at;
            if (c == u'&')
                word += Entity();
            else
                word += c;
        }
        return word;
    }

    // A word read past as Word reads it, without keeping it: whether it
    // holds anything.
    bool SkipWord()
    {
        const qsizetype start = m_at;
        if (Has(u'"') || Has(u'\'')) {
            const QChar quote = Here();
            const qsizetype end = m_text.indexOf(quote, m_at + 1);
            m_at = end < 0 ? m_text.size() : end + 1;
            return m_at - start > 2 || (end < 0 && m_at - start > 1);
        }
        while (!AtEnd()) {
            const QChar c = Here();
            if (c == u'>' || (c == u'/' && Has(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace())
                break;
            ++m_at;
        }
        return m_at > start;
    }

    // Whether a named entity Qt may read otherwise was met since asked last.
    bool Unreadable() { return std::exchange(m_unreadable, false); }

private:
    QStringView m_text;
    qsizetype m_at = 0;
    bool m_unreadable = false;
};

// One tag of the markup: its name in lower case as Qt reads it, whether
// it closes, whether it closes itself ("<b/>"), and whether it carries
// attributes (a style may make any element a block).
struct Tag {
    QString name;
    bool closing = false;
    bool closed = false;
    bool attributes = false;
};

// Walks the markup as Qt's parser reads it: every '<' begins a tag (Qt
// takes "<1>" or "< b>" for an element too), comments and declarations
// skipped, each tag and each run of text between handed on.
void WalkMarkup(QStringView html, const std::function<void(const Tag&)>& onTag,
                const std::function<void(QStringView)>& onText)
{
    Reader reader(html);
    while (!reader.AtEnd()) {
        if (reader.Here() != u'<') {
            qsizetype next = html.indexOf(u'<', reader.At());
            if (next < 0)
                next = html.size();
            onText(html.mid(reader.At(), next - reader.At()));
            reader.MoveTo(next);
            continue;
        }
        reader.MoveTo(reader.At() + 1);
        reader.EatSpace();
        if (reader.Has(u'!')) {
            reader.MoveTo(reader.At() + 1);
            if (reader.Has(u'-') && reader.Has(u'-', 1)) {
                const qsizetype end = html.indexOf(u"-->", reader.At() + 2);
                reader.MoveTo(end < 0 ? html.size() : end + 3);
            } else {
                reader.SkipPastClose();
            }
            continue;
        }
        Tag tag;
        if (reader.Has(u'/')) {
            reader.MoveTo(reader.At() + 1);
            tag.closing = true;
            tag.name = reader.Word().toLower().trimmed();
            reader.SkipPastClose();
            onTag(tag);
            continue;
        }
        tag.name = reader.Word().toLower();
        // The attributes, as Qt reads them: a name, and a value after '='.
        while (!reader.AtEnd()) {
            reader.EatSpace();
            if (reader.AtEnd() || reader.Has(u'>') || reader.Has(u'/'))
                break;
            if (!reader.SkipWord())
                break;
            tag.attributes = true;
            reader.EatSpace();
            if (reader.Has(u'=')) {
                reader.MoveTo(reader.At() + 1);
                reader.EatSpace();
                reader.SkipWord();
            }
        }
        reader.SkipPastClose(&tag.closed);
        onTag(tag);
    }
}

// The kinds of element that cost Qt more than any other.
struct Kinds {
    bool table = false;
    bool cell = false;
    bool item = false;
    bool picture = false;
};

Kinds KindsOf(const QString& name, bool unreadable)
{
    if (unreadable)
        return {true, true, true, true};
    return {name == QLatin1String("table"), name == QLatin1String("td") || name == QLatin1String("th"),
            name == QLatin1String("li"), name == QLatin1String("img")};
}

// Every element Qt could build from the text, wherever its '<' stands: in
// a quoted value, a comment, a style or a script too, so that no spelling
// hides one. An open or a close Qt ignores lowers nothing here.
void CountElements(QStringView text, Count& count)
{
    Reader reader(text);
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        reader.MoveTo(at + 1);
        reader.EatSpace();
        if (reader.Has(u'/') || reader.Has(u'!'))
            continue;
        reader.Unreadable();
        // The kinds counted have names of five letters at most, each an
        // entity of ten characters at most: a longer name is none of them.
        const QString name = reader.Word(64).toLower();
        const Kinds kinds = KindsOf(name, reader.Unreadable());
        ++count.elements;
        count.tables += kinds.table;
        count.cells += kinds.cell;
        count.items += kinds.item;
        count.pictures += kinds.picture;
    }
}

// How deep Qt nests the elements, counted over: an element leaves the
// walk's nesting only where Qt's leaves it too (its close right after what
// it holds, a paragraph or an item Qt ends, a cell or a row Qt puts higher
// up), so whatever Qt keeps open the walk keeps open.
qint64 Deepest(QStringView html)
{
    struct Open {
        QString name;
        bool inlinePlain;
    };
    std::vector<Open> open;
    qint64 deepest = 0;
    // Where an element of the names stands, the nearest first; the whole
    // nesting when none.
    const auto keepTo = [&](std::initializer_list<const char*> names) {
        size_t at = open.size();
        while (at > 0 && !IsOneOf(open[at - 1].name, names))
            --at;
        open.resize(at);
    };
    const auto onTag = [&](const Tag& tag) {
        const QString& name = tag.name;
        if (tag.closing) {
            if (!open.empty() && open.back().name == name)
                open.pop_back();
            return;
        }
        if (name == QLatin1String("p")) {
            // A paragraph ends the paragraph it stands in, over what is
            // surely inline within that.
            size_t at = open.size();
            while (at > 0 && open[at - 1].inlinePlain)
                --at;
            if (at > 0 && open[at - 1].name == QLatin1String("p"))
                open.resize(at - 1);
        } else if (name == QLatin1String("li")) {
            if (!open.empty() && open.back().name == QLatin1String("li"))
                open.pop_back();
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            keepTo({"tr"});
        } else if (name == QLatin1String("tr")) {
            keepTo({"table", "thead", "tbody", "tfoot"});
        } else if (IsOneOf(name, {"thead", "tbody", "tfoot", "caption"})) {
            keepTo({"table"});
        } else if (name == QLatin1String("dt")) {
            keepTo({"dl"});
        } else if (name == QLatin1String("dd")) {
            keepTo({"dl", "dt"});
        } else if (name == QLatin1String("body")) {
            open.clear();
        }
        if (!tag.closed && !HoldsNothing(name)) {
            open.push_back({name, !tag.attributes && !IsBlock(name)});
            deepest = std::max<qint64>(deepest, qint64(open.size()));
        }
    };
    WalkMarkup(html, onTag, [](QStringView) {});
    return deepest;
}

// The text as its sizes are read from it: numbered entities decoded and
// the escapes of a style sheet taken out, in lower case.
QString AsSizesRead(QStringView text)
{
    QString read;
    read.reserve(text.size());
    Reader reader(text);
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c != u'&' && c != u'\\')
            continue;
        read += text.mid(from, at - from);
        reader.MoveTo(at + 1);
        if (c == u'&') {
            read += reader.Entity();
            at = reader.At() - 1;
        }
        from = at + 1;
    }
    read += text.mid(from);
    return read.toLower();
}

// The largest length asked in the few characters after each place a word
// stands, in points (font sizes) or pixels (spacing, line heights): a
// number whose unit cannot be read is taken as `heaviest`.
template <typename Convert>
double LargestAfter(const QString& read, QLatin1String word, double heaviest, Convert convert)
{
    static const QRegularExpression number(QStringLiteral("([0-9]*\\.?[0-9]+)([a-z%]*)"));
    double largest = 0;
    for (qsizetype at = read.indexOf(word); at >= 0; at = read.indexOf(word, at + 1)) {
        qsizetype end = at + word.size();
        // A font's family, weight or style is no size.
        if (word == QLatin1String("font") && end < read.size() && read[end] == u'-'
            && !QStringView(read).mid(end).startsWith(u"-size"))
            continue;
        const qsizetype stop = std::min<qsizetype>(read.size(), end + 80);
        while (end < stop && !QStringView(u";<>{}").contains(read[end]))
            ++end;
        const QStringView window = QStringView(read).mid(at + word.size(), end - at - word.size());
        for (auto match = number.globalMatch(window); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const double value = found.capturedView(1).toDouble();
            const double length = convert(value, found.capturedView(2));
            largest = std::max(largest, std::isnan(length) ? heaviest : std::min(length, heaviest));
        }
    }
    return largest;
}

// Points of a length in a unit; NaN for a unit that is none of these.
double Points(double value, QStringView unit)
{
    if (unit.isEmpty() || unit == u"pt")
        return value;
    if (unit == u"px")
        return value * 0.75;
    if (unit == u"in")
        return value * 72;
    if (unit == u"cm")
        return value * 72 / 2.54;
    if (unit == u"mm")
        return value * 72 / 25.4;
    if (unit == u"pc")
        return value * 12;
    if (unit == u"em" || unit == u"rem" || unit == u"ex")
        return value * 12;
    if (unit == u"%")
        return value * 12 / 100;
    return std::nan("");
}

// What the text's characters ask to be laid out, counted over: every
// character as wide and high as the largest font it asks for anywhere, with
// the widest spacing and the tallest line it asks for, on a line no wider
// than a narrow editor's, and each element and line of the source a line of
// its own at least.
double HeightOf(QStringView text, qint64 lines)
{
    const QString read = AsSizesRead(text);
    constexpr double kMostPoints = RichTextLimits::kLargestPointSize;
    double points = 12;
    // Headings (of Markdown too), big letters and the font element's sizes
    // reach 36 points.
    bool larger = read.contains(QLatin1String("large")) || read.startsWith(u'#') || read.contains(QLatin1String("\n#"));
    for (qsizetype at = read.indexOf(u'<'); !larger && at >= 0; at = read.indexOf(u'<', at + 1)) {
        qsizetype name = at + 1;
        while (name < read.size() && read[name].isSpace())
            ++name;
        const QStringView rest = QStringView(read).mid(name, 3);
        larger = rest == u"big" || (rest.size() >= 2 && rest[0] == u'h' && rest[1] >= u'1' && rest[1] <= u'6');
    }
    if (larger)
        points = 36;
    points = std::max(points, LargestAfter(read, QLatin1String("font"), kMostPoints, [](double value, QStringView unit) {
        // A size without a unit: the font element's (one to seven), or
        // a weight within a style's font.
        return unit.isEmpty() ? 36 : Points(value, unit);
    }));
    const double pixels = points * 96 / 72;
    double width = 0.6 * pixels;
    // Letter and word spacing: pixels, or a percentage of the letter.
    const auto spacing = [&](double value, QStringView unit) {
        return unit == u"%" ? std::max(0.0, value / 100 - 1) * width : Points(value, unit) * 96 / 72;
    };
    width += LargestAfter(read, QLatin1String("letter-spacing"), std::max(RichTextLimits::kWidestGap, 9 * width), spacing)
             + LargestAfter(read, QLatin1String("word-spacing"), RichTextLimits::kWidestGap, spacing);
    double lineHeight = 1.25 * pixels;
    lineHeight = std::max(lineHeight, LargestAfter(read, QLatin1String("line-height"), RichTextLimits::kLongestLength,
                                                   [&](double value, QStringView unit) {
                                                       if (unit.isEmpty() || unit == u"em")
                                                           return value * pixels;
                                                       if (unit == u"%")
                                                           return value / 100 * pixels;
                                                       return Points(value, unit) * 96 / 72;
                                                   }));
    // The characters Qt lays out: those between the tags as Qt reads them.
    qint64 characters = 0;
    WalkMarkup(text, [](const Tag&) {}, [&](QStringView words) { characters += words.size(); });
    constexpr double kNarrowLine = 400;
    return (double(lines) + double(characters) * width / kNarrowLine) * lineHeight;
}

// The lines of Markdown that Qt's import makes blocks, list items or table
// cells of: every line may be a block, a line that begins with a list's
// mark an item, and each '|' stands beside a cell.
void CountMarkdown(QStringView markdown, Count& count)
{
    for (QStringView line : markdown.tokenize(u'\n')) {
        ++count.elements;
        count.markdownCells += line.count(u'|');
        qsizetype at = 0;
        while (at < line.size() && (line[at].isSpace() || line[at] == u'>'))
            ++at;
        const QStringView rest = line.mid(at);
        qsizetype digits = 0;
        while (digits < rest.size() && rest[digits].isDigit())
            ++digits;
        const bool bullet = !rest.isEmpty() && QStringView(u"-*+").contains(rest[0]) && (rest.size() == 1 || rest[1].isSpace());
        const bool numbered = digits > 0 && digits <= 9 && digits < rest.size()
                              && (rest[digits] == u'.' || rest[digits] == u')')
                              && (digits + 1 == rest.size() || rest[digits + 1].isSpace());
        count.items += bullet || numbered;
    }
}

} // namespace

namespace {

// The totals of a text, and its nesting and height only where the totals
// are within their bounds: the walks over those cost more.
Count CountedWhileWithin(QStringView text, Source source)
{
    using D = RichTextLimits;
    Count count;
    CountElements(text, count);
    if (source == Source::Markdown)
        CountMarkdown(text, count);
    if (count.elements > D::kMostElements || count.tables > D::kMostTables || count.cells > D::kMostCells
        || count.items > D::kMostListItems || count.pictures > D::kMostPictures
        || count.markdownCells > D::kMostMarkdownCells)
        return count;
    count.deepest = Deepest(text);
    if (count.deepest <= D::kDeepestNesting)
        count.height = HeightOf(text, count.elements);
    return count;
}

} // namespace

bool WithinBounds(const Count& count)
{
    using D = RichTextLimits;
    return count.elements <= D::kMostElements && count.tables <= D::kMostTables && count.cells <= D::kMostCells
           && count.items <= D::kMostListItems && count.pictures <= D::kMostPictures
           && count.deepest <= D::kDeepestNesting && count.markdownCells <= D::kMostMarkdownCells
           && count.height <= D::kMostHeight;
}

bool WithinBounds(QStringView text, Source source)
{
    return WithinBounds(CountedWhileWithin(text, source));
}

namespace {

// Some characters a text names as entities, which its plain words show as
// the characters; any other stays as written.
QString WithEntities(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(u'&', at);
        if (amp < 0) {
            plain += text.mid(at);
            break;
        }
        plain += text.mid(at, amp - at);
        const qsizetype semicolon = text.indexOf(u';', amp);
        const QStringView name = semicolon < 0 || semicolon - amp > 10 ? QStringView() : text.mid(amp + 1, semicolon - amp - 1);
        char32_t character = 0;
        if (name.startsWith(u"#x") || name.startsWith(u"#X"))
            character = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            character = name.mid(1).toUInt(nullptr, 10);
        else
            character = NamedEntity(name).value_or(0);
        if (character == 0 || character > 0x10ffff || QChar::isSurrogate(character)) {
            plain += u'&';
            at = amp + 1;
            continue;
        }
        plain += QStringView(QChar::fromUcs4(character));
        at = semicolon + 1;
    }
    return plain;
}

} // namespace

QString ShownPlain(QStringView text, Source source)
{
    QString plain;
    QString within; // an element whose words are not shown, while open
    // How many <pre> stand open; Markdown keeps its lines throughout.
    int pre = source == Source::Markdown ? 1 : 0;
    // Whether a <pre> has just opened: Qt drops a line break right after
    // its tag.
    bool opened = false;
    const auto trimLine = [&] {
        while (plain.endsWith(u' ') || plain.endsWith(u'\t'))
            plain.chop(1);
    };
    const auto newLine = [&] {
        trimLine();
        if (!plain.isEmpty() && !plain.endsWith(u'\n'))
            plain += u'\n';
    };
    const auto onTag = [&](const Tag& tag) {
        if (!within.isEmpty()) {
            if (tag.closing && tag.name == within)
                within.clear();
        } else if (!tag.closing && !tag.closed && HoldsNoWords(tag.name)) {
            within = tag.name;
        } else if (tag.name == QLatin1String("td") || tag.name == QLatin1String("th")) {
            // The cells of a row on its line, a space between each.
            while (plain.endsWith(u' '))
                plain.chop(1);
            if (!tag.closing && !plain.isEmpty() && !plain.endsWith(u'\n') && !plain.endsWith(u'\t'))
                plain += u' ';
        } else if (IsBlock(tag.name)) {
            newLine();
            if (tag.name == QLatin1String("pre") && source == Source::Html && !tag.closed) {
                pre = std::max(0, pre + (tag.closing ? -1 : 1));
                opened = !tag.closing;
            }
        }
    };
    const auto onText = [&](QStringView words) {
        if (!within.isEmpty())
            return;
        for (const QChar c : WithEntities(words)) {
            if (std::exchange(opened, false) && pre > 0 && (c == u'\n' || c == u'\r')) {
                opened = c == u'\r';
                continue;
            }
            if (pre > 0 && (c == u'\n' || c == u'\r')) {
                if (c == u'\r')
                    continue;
                trimLine();
                plain += u'\n';
            } else if (pre > 0 && c != u'\f') {
                plain += c;
            } else if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
                if (!plain.isEmpty() && !plain.endsWith(u' ') && !plain.endsWith(u'\n') && !plain.endsWith(u'\t'))
                    plain += u' ';
            } else {
                plain += c;
            }
        }
    };
    WalkMarkup(text, onTag, onText);
    newLine();
    return plain.trimmed();
}

} // namespace MarkupCount
