#include "ui/MarkupCount.h"

#include "ui/FileTextDocument.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace MarkupCount {

namespace {

bool IsOneOf(QStringView tag, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return tag == QLatin1String(name); });
}

// Elements that hold nothing, so never stand around another.
bool HoldsNothing(QStringView tag)
{
    return IsOneOf(tag, {"br", "img", "hr", "meta", "link", "input", "col", "area", "base", "basefont", "param",
                         "wbr", "embed", "source", "track", "frame", "keygen"});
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

// One tag of the markup: its name in lower case, whether it closes,
// whether it closes itself ("<b/>"), and whether it carries attributes
// (a style may make any element a block).
struct Tag {
    QString name;
    bool closing = false;
    bool closed = false;
    bool attributes = false;
};

// Walks the markup as Qt's parser reads it: every '<' begins a tag (Qt
// takes "<1>" or "< b>" for an element too), comments and declarations
// skipped, each tag (a quoted value may hold a '>') and each run of text
// between handed on, until a handler answers false.
void WalkMarkup(QStringView html, const std::function<bool(const Tag&)>& onTag,
                const std::function<bool(QStringView)>& onText)
{
    const qsizetype size = html.size();
    qsizetype at = 0;
    // What ends a tag's name, as Qt reads a word.
    const auto endsName = [](QChar c) { return c == u'>' || c == u'/' || c == u'<' || c == u'=' || c.isSpace(); };
    while (at < size) {
        if (html[at] != u'<') {
            qsizetype next = html.indexOf(u'<', at);
            if (next < 0)
                next = size;
            if (!onText(html.mid(at, next - at)))
                return;
            at = next;
            continue;
        }
        qsizetype name = at + 1;
        while (name < size && html[name].isSpace())
            ++name;
        if (name < size && html[name] == u'!') {
            const bool comment = html.mid(name).startsWith(u"!--");
            const qsizetype end = comment ? html.indexOf(u"-->", name + 3) : html.indexOf(u'>', name);
            at = end < 0 ? size : end + (comment ? 3 : 1);
            continue;
        }
        Tag tag;
        tag.closing = name < size && html[name] == u'/';
        if (tag.closing)
            ++name;
        qsizetype end = name;
        while (end < size && !endsName(html[end]))
            ++end;
        tag.name = html.mid(name, end - name).toString().toLower();
        // The attributes, to the '>' outside quotes.
        QChar quote;
        while (end < size) {
            const QChar c = html[end];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
                tag.attributes = true;
            } else if (c == u'>') {
                break;
            } else if (!c.isSpace() && c != u'/') {
                tag.attributes = true;
            }
            ++end;
        }
        tag.closed = end > 0 && end < size && html[end - 1] == u'/';
        at = end + 1;
        if (!onTag(tag))
            return;
    }
}

// An element open where the walk stands: its name, the tables around it
// and it, the items of the list it is, and whether it is inline for sure
// (no attributes, which could make it a block).
struct Open {
    QString name;
    int tables = 0;
    qint64 items = 0;
    bool inlinePlain = false;
};

} // namespace

// Whether Qt would parse and lay out the markup within the bounds.
bool MarkupWithinBounds(QStringView html)
{
    std::vector<Open> open{{QString(), 0, 0, false}}; // the document itself
    qint64 cells = 0;
    qint64 listWork = 0;
    qint64 pictures = 0;
    bool within = true;
    // Where an element of the name stands, the nearest first; 0 when none.
    const auto nearest = [&](std::initializer_list<const char*> names) -> size_t {
        for (size_t at = open.size() - 1; at > 0; --at)
            if (IsOneOf(open[at].name, names))
                return at;
        return 0;
    };
    const auto push = [&](const QString& name, bool inlinePlain = false) {
        open.push_back({name, open.back().tables + (name == QLatin1String("table")), 0, inlinePlain});
    };
    const auto onTag = [&](const Tag& tag) {
        const QString& name = tag.name;
        if (tag.closing) {
            // To the nearest open element of the name, or nothing.
            for (size_t at = open.size() - 1; at > 0; --at) {
                if (open[at].name == name) {
                    open.resize(at);
                    break;
                }
            }
            return true;
        }
        // Where Qt puts the element: a paragraph ends the paragraph it
        // stands in, and an item the item; a row, a cell, a part of a
        // table or of a list of terms stands in the nearest element it may
        // stand in (or a table and a row made for a cell, a table for a
        // row, that stand in none).
        if (name == QLatin1String("p")) {
            size_t at = open.size() - 1;
            while (at > 0 && open[at].inlinePlain)
                --at;
            if (at > 0 && open[at].name == QLatin1String("p"))
                open.resize(at);
        } else if (name == QLatin1String("li")) {
            if (open.back().name == QLatin1String("li"))
                open.pop_back();
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (const size_t row = nearest({"tr"}))
                open.resize(row + 1);
            else {
                push(QStringLiteral("table"));
                push(QStringLiteral("tr"));
            }
        } else if (name == QLatin1String("tr")) {
            if (const size_t table = nearest({"table", "thead", "tbody", "tfoot"}))
                open.resize(table + 1);
            else
                push(QStringLiteral("table"));
        } else if (IsOneOf(name, {"thead", "tbody", "tfoot", "caption"})) {
            open.resize(nearest({"table"}) + 1);
        } else if (name == QLatin1String("dt")) {
            open.resize(nearest({"dl"}) + 1);
        } else if (name == QLatin1String("dd")) {
            open.resize(nearest({"dl", "dt"}) + 1);
        }
        if (name == QLatin1String("td") || name == QLatin1String("th"))
            cells += qint64(1) << std::clamp(open.back().tables - 1, 0, FileTextDocument::kDeepestTable);
        if (name == QLatin1String("li")) {
            Open& list = open[nearest({"ul", "ol"})];
            listWork += ++list.items;
        }
        pictures += name == QLatin1String("img");
        if (!tag.closed && !HoldsNothing(name))
            push(name, !tag.attributes && !IsBlock(name));
        within = int(open.size()) - 1 <= FileTextDocument::kDeepestNesting && cells <= FileTextDocument::kMostCells
                 && listWork <= FileTextDocument::kMostListWork && pictures <= FileTextDocument::kMostPictures;
        return within;
    };
    WalkMarkup(html, onTag, [](QStringView) { return true; });
    return within;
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
        else {
            static const std::pair<const char*, char32_t> named[] = {
                {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xa0}};
            for (const auto& [word, value] : named)
                if (name == QLatin1String(word))
                    character = value;
        }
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

// The words of the markup as plain text: the text of each element, white
// space run together as Qt does, a new line where a block begins or ends,
// the cells of a row on one line; nothing of the head, a style or a script.
QString PlainWords(QStringView html)
{
    QString plain;
    QString within; // an element whose words are not shown, while open
    const auto newLine = [&] {
        while (plain.endsWith(u' ') || plain.endsWith(u'\t'))
            plain.chop(1);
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
        }
        return true;
    };
    const auto onText = [&](QStringView text) {
        if (!within.isEmpty())
            return true;
        for (const QChar c : WithEntities(text)) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
                if (!plain.isEmpty() && !plain.endsWith(u' ') && !plain.endsWith(u'\n') && !plain.endsWith(u'\t'))
                    plain += u' ';
            } else {
                plain += c;
            }
        }
        return true;
    };
    WalkMarkup(html, onTag, onText);
    newLine();
    return plain.trimmed();
}

// The markup as Qt would parse it, or its plain words when past the bounds.
std::optional<QString> PlainPastBounds(const QString& html)
{
    if (MarkupWithinBounds(html))
        return std::nullopt;
    return PlainWords(html);
}

} // namespace MarkupCount
