#include "ui/RichTextFastPath.h"

#include <QSize>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <QSize>

namespace RichTextFastPath {

namespace {

// What Qt's parse of a text and its layout (in a view 150 pixels wide and
// on a page) take, in microseconds of CPU on the machine these were
// measured on (8 cores, busy), each set at or above what one thing of its
// kind took there, so that their sum counts over. A text passes while the
// sum over what it holds stays within kBudget, a small fraction of what the
// judge allows: of a few hundred generated texts grown until they were
// about to be refused, the costliest took Qt 0.09 s there (the property
// tests of this check, runs each in a font of its own among them), so
// that a slow machine lays a passed text out in well under a quarter of a
// second.
struct Work {
    static constexpr double kBudget = 140000;
    // Every character of the markup read (tags, attributes, styles, text):
    // 1,000 paragraphs of typed words in the markup Qt writes, 355 KB,
    // take 0.19 s; 20,000 styled runs, 840 KB, 0.57 s.
    static constexpr double kMarkupCharacter = 0.7;
    // Every element opened, more the deeper it stands: Qt matches the
    // styles of each against the elements around it (200 x 200 nested
    // runs, 0.42 s).
    static constexpr double kElement = 2;
    static constexpr double kElementPerLevel = 0.15;
    // Every font family named for the first time in the text: Qt looks a
    // name it has not met up among the fonts (300 names, 0.12 s).
    static constexpr double kFamily = 500;
    // Every font the text asks for the first time: Qt finds and builds a
    // font for each size, weight, style, family, capitalization and
    // spacing it has not met, and another, smaller one for its small
    // capitals and for a raised or lowered run. 64 runs each of its own
    // size and weight take 0.02 s; raised and in small capitals too,
    // 0.18 s (256 of them 0.97 s, 800 2.8 s: past a few hundred fonts
    // Qt's cache of them is swept at every new one).
    static constexpr double kFont = 300;
    static constexpr double kSmallCapsFont = 600;
    static constexpr double kShiftedFont = 2700;
    // Every character of text laid out: 200,000 in one paragraph, 0.25 s.
    static constexpr double kTextCharacter = 0.6;
    // Every line the narrow view makes: 15,000 lines of one letter each,
    // 0.08 s.
    static constexpr double kLine = 6;
    // Every paragraph, line break and line of preformatted text: 10,000
    // line breaks in one paragraph take 0.4 s.
    static constexpr double kBreak = 45;
    // Every cell of a table, those Qt adds to make its rows even too:
    // 1,000 cells of words in padded tables of ten columns take 0.21 s, a
    // cell spanning 32 columns over 1,000 rows of one cell 3 s. What a
    // table holds is laid out again for the widths of its columns.
    static constexpr double kCell = 150;
    static constexpr double kWithinTable = 2;
    // Every item of a list, more the more items before it in its list:
    // 1,000 items take 0.06 s, 2,000 0.2 s.
    static constexpr double kItem = 20;
    static constexpr double kItemPerItemBefore = 0.07;
    // A run of characters with no place to break a line, by its length
    // squared: Qt measures what is left of it at every line it breaks
    // (50,000 characters in runs of 1,000, 0.22 s).
    static constexpr double kRunSquared = 0.004;
    // A picture's pixels decoded, and the characters of its data: the
    // program checks and decodes a picture for each document that shows
    // it, and Qt copies and reads its name whole each time it asks for it.
    // A drawing of 2000 x 1900 pixels in 56 KB of base64 takes 0.21 s, a
    // photograph of 1000 x 1000 pixels in 2.6 MB 0.42 s.
    static constexpr double kPixel = 0.08;
    static constexpr double kDataCharacter = 0.15;
};

// Bounds no passed text goes past, whatever its work: Qt's layout of a
// text some eight million pixels high takes minutes (15,000 lines of
// 96-pixel letters at three times their height take 0.08 s, 30,000 over
// 200 s), so the height a text asks for is kept well below that.
constexpr double kMostHeight = 2000000;
constexpr int kDeepest = 32;
constexpr int kDeepestTable = 2;
constexpr int kMostSpan = 32;
constexpr qsizetype kLongestRun = 1000;
constexpr int kMostPictures = 32;
constexpr int kMostFamilies = 16;
// Fonts (and paragraph formats of their own line height) asked for: well
// below where Qt's cache of fonts begins to sweep itself.
constexpr int kMostFaces = 96;
constexpr qint64 kMostPixels = 4000000;
constexpr qsizetype kMostData = qsizetype(16) << 20;

// Lengths in pixels of the document (1/96 inch).
constexpr double kLargestFont = 96;      // 72 points
constexpr double kLargestLineHeight = 3; // times a natural line
constexpr double kLongestLine = 200;     // a fixed line height
constexpr double kWidestMargin = 200;
constexpr double kWidestSpacing = 20;    // between letters or words
constexpr double kWidestGap = 50;        // a cell's padding or spacing
constexpr double kWidestBorder = 10;
constexpr double kLongestLength = 4000;  // a width or height
constexpr int kMostIndents = 8;          // a paragraph's or list's levels
constexpr double kIndentWidth = 40;
// A size Qt reads relative to the document's font (a heading, "x-large"),
// taken as 2.4 times a font of 16 points.
constexpr double kRelativeFont = 2.4 * 16 * 96 / 72;
// The document's own font, where the text gives none.
constexpr double kDefaultFont = 16.0 * 96 / 72;
// The natural height of a line, at most, in fonts.
constexpr double kNaturalLine = 1.5;
// The narrowest width a text is laid out at, less the document's margins.
constexpr double kNarrowest = 120;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsLowerLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsHex(QChar c)
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Letters of the scripts whose every character is at most as wide as the
// font is high (Latin, Greek, Cyrillic); any other character is taken to
// fill a line of its own.
bool IsNarrowLetter(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x20 && code < 0x7f) || (code >= 0xa0 && code < 0x250) || (code >= 0x370 && code < 0x530);
}

// Whether two words are the same, compared inline: the check compares
// short names many times a tag.
bool Is(QStringView text, QStringView word)
{
    return text.size() == word.size() && std::equal(word.begin(), word.end(), text.begin());
}

bool OneOf(QStringView text, std::initializer_list<QStringView> words)
{
    return std::any_of(words.begin(), words.end(), [&](QStringView word) { return Is(text, word); });
}

// A number as the markup writes it: digits, perhaps a fraction, perhaps a
// minus before; nothing for anything else.
std::optional<double> Number(QStringView text)
{
    qsizetype at = 0;
    const bool negative = text.startsWith(u'-');
    at += negative;
    const qsizetype digits = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    if (at == digits || at - digits > 6)
        return std::nullopt;
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fraction = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        if (at == fraction || at - fraction > 6)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    const double value = text.toDouble();
    return negative ? std::min(value, 0.0) : value;
}

// A length with its unit ("12pt", "40px", "0"), in pixels; nothing for a
// unit Qt reads relative to something else.
std::optional<double> Pixels(QStringView text)
{
    qsizetype unit = text.size();
    while (unit > 0 && IsLowerLetter(text[unit - 1]))
        --unit;
    const std::optional<double> value = Number(text.left(unit));
    if (!value)
        return std::nullopt;
    const QStringView name = text.mid(unit);
    if (Is(name, u"px") || (name.isEmpty() && *value == 0))
        return *value;
    if (Is(name, u"pt"))
        return *value * 96 / 72;
    return std::nullopt;
}

// A colour as Qt writes one: "#rgb" to "#aarrggbb", a name of letters, or
// rgb() and rgba() of numbers.
bool IsColour(QStringView text)
{
    if (text.startsWith(u'#')) {
        const QStringView digits = text.mid(1);
        return (digits.size() == 3 || digits.size() == 6 || digits.size() == 8)
               && std::all_of(digits.begin(), digits.end(), IsHex);
    }
    if (text.startsWith(u"rgb(") || text.startsWith(u"rgba(")) {
        if (!text.endsWith(u')'))
            return false;
        const QStringView inside = text.mid(text.indexOf(u'(') + 1).chopped(1);
        int parts = 0;
        for (QStringView part : inside.tokenize(u',')) {
            if (++parts > 4 || !Number(part.trimmed()))
                return false;
        }
        return parts >= 3;
    }
    return !text.isEmpty() && text.size() <= 24 && std::all_of(text.begin(), text.end(), IsLowerLetter);
}

bool IsCount(QStringView text, int least, int most)
{
    const std::optional<double> value = Number(text);
    return value && *value == std::floor(*value) && *value >= least && *value <= most;
}

// What the elements a text passes may hold.
enum class Holds : quint8 {
    Nothing,
    Phrasing, // text and the elements within a paragraph
    Flow,     // those and blocks
    Items,    // items of a list
    Sections, // rows of a table, or its head and body holding rows
    Rows,
    Cells,
    Document, // the head and the body
    Head,
    Title, // text only
};

// Where an element may stand.
enum class Place : quint8 { Phrasing, Flow, Item, Section, Row, Cell, Document, Head, Root };

enum Trait : quint16 {
    kNone = 0,
    kBlock = 1 << 0,     // a paragraph of its own
    kHeading = 1 << 1,   // in a font Qt takes relative to the document's
    kPre = 1 << 2,       // each line a paragraph, white space kept
    kTable = 1 << 3,
    kList = 1 << 4,
    kItem = 1 << 5,
    kCell = 1 << 6,
    kPicture = 1 << 7,
    kLineBreak = 1 << 8,
    kKeepsBlanks = 1 << 9, // white space kept (Qt's own style block says so)
    kAnchor = 1 << 10,
    kFontOfItsOwn = 1 << 11, // a size, weight, style, family or raise
};

struct Element {
    QStringView name;
    Place place;
    Holds holds;
    quint16 traits;
};

// The short list of elements passed.
constexpr Element kElements[] = {
    {u"html", Place::Root, Holds::Document, kNone},
    {u"head", Place::Document, Holds::Head, kNone},
    {u"body", Place::Document, Holds::Flow, kNone},
    {u"meta", Place::Head, Holds::Nothing, kNone},
    {u"title", Place::Head, Holds::Title, kNone},
    {u"p", Place::Flow, Holds::Phrasing, kBlock | kKeepsBlanks},
    {u"h1", Place::Flow, Holds::Phrasing, kBlock | kHeading | kFontOfItsOwn},
    {u"h2", Place::Flow, Holds::Phrasing, kBlock | kHeading | kFontOfItsOwn},
    {u"h3", Place::Flow, Holds::Phrasing, kBlock | kHeading | kFontOfItsOwn},
    {u"h4", Place::Flow, Holds::Phrasing, kBlock | kHeading | kFontOfItsOwn},
    {u"h5", Place::Flow, Holds::Phrasing, kBlock | kHeading | kFontOfItsOwn},
    {u"h6", Place::Flow, Holds::Phrasing, kBlock | kHeading | kFontOfItsOwn},
    {u"pre", Place::Flow, Holds::Phrasing, kBlock | kPre | kKeepsBlanks | kFontOfItsOwn},
    {u"div", Place::Flow, Holds::Flow, kBlock},
    {u"blockquote", Place::Flow, Holds::Flow, kBlock},
    {u"hr", Place::Flow, Holds::Nothing, kBlock},
    {u"ul", Place::Flow, Holds::Items, kBlock | kList},
    {u"ol", Place::Flow, Holds::Items, kBlock | kList},
    {u"li", Place::Item, Holds::Flow, kBlock | kItem | kKeepsBlanks},
    {u"table", Place::Flow, Holds::Sections, kBlock | kTable},
    {u"thead", Place::Section, Holds::Rows, kNone},
    {u"tbody", Place::Section, Holds::Rows, kNone},
    {u"tr", Place::Row, Holds::Cells, kNone},
    {u"td", Place::Cell, Holds::Flow, kBlock | kCell},
    {u"th", Place::Cell, Holds::Flow, kBlock | kCell | kFontOfItsOwn},
    {u"br", Place::Phrasing, Holds::Nothing, kLineBreak},
    {u"img", Place::Phrasing, Holds::Nothing, kPicture},
    {u"a", Place::Phrasing, Holds::Phrasing, kAnchor},
    {u"span", Place::Phrasing, Holds::Phrasing, kNone},
    // Its face, size and colour as attributes; the font they ask for is
    // weighed as any other.
    {u"font", Place::Phrasing, Holds::Phrasing, kNone},
    {u"b", Place::Phrasing, Holds::Phrasing, kFontOfItsOwn},
    {u"strong", Place::Phrasing, Holds::Phrasing, kFontOfItsOwn},
    {u"i", Place::Phrasing, Holds::Phrasing, kFontOfItsOwn},
    {u"em", Place::Phrasing, Holds::Phrasing, kFontOfItsOwn},
    {u"u", Place::Phrasing, Holds::Phrasing, kNone},
    {u"s", Place::Phrasing, Holds::Phrasing, kNone},
    {u"sub", Place::Phrasing, Holds::Phrasing, kFontOfItsOwn},
    {u"sup", Place::Phrasing, Holds::Phrasing, kFontOfItsOwn},
    {u"code", Place::Phrasing, Holds::Phrasing, kFontOfItsOwn},
};

const Element* ElementNamed(QStringView name)
{
    for (const Element& element : kElements) {
        if (Is(name, element.name))
            return &element;
    }
    return nullptr;
}

bool MayHold(Holds holds, Place place)
{
    switch (holds) {
    case Holds::Phrasing:
        return place == Place::Phrasing;
    case Holds::Flow:
        return place == Place::Phrasing || place == Place::Flow;
    case Holds::Items:
        return place == Place::Item;
    case Holds::Sections:
        return place == Place::Section || place == Place::Row;
    case Holds::Rows:
        return place == Place::Row;
    case Holds::Cells:
        return place == Place::Cell;
    case Holds::Document:
        return place == Place::Document;
    case Holds::Head:
        return place == Place::Head;
    case Holds::Nothing:
    case Holds::Title:
        return false;
    }
    return false;
}

bool HoldsText(Holds holds)
{
    return holds == Holds::Phrasing || holds == Holds::Flow || holds == Holds::Title;
}

// The style blocks Qt's toHtml writes into a document's head (Qt 6, and
// Qt 5 before it), and the doctype before them: no other rule passes.
constexpr QStringView kStyleBlocks[] = {
    u"<style type=\"text/css\">\n"
    u"p, li { white-space: pre-wrap; }\n"
    u"hr { height: 1px; border-width: 0; }\n"
    u"li.unchecked::marker { content: \"\\2610\"; }\n"
    u"li.checked::marker { content: \"\\2612\"; }\n"
    u"</style>",
    u"<style type=\"text/css\">\n"
    u"p, li { white-space: pre-wrap; }\n"
    u"</style>",
};
constexpr QStringView kDoctype =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">";
// What clipboards wrap a copied piece of a page in.
constexpr QStringView kComments[] = {u"<!--StartFragment-->", u"<!--EndFragment-->"};

// The face of a text where nothing chooses a font: the document's own.
constexpr quint64 kNoFace = 14695981039346656037ull;

// A face with one more thing that chooses the font mixed in.
quint64 Mixed(quint64 face, QStringView what)
{
    for (QChar c : what)
        face = (face ^ c.unicode()) * 1099511628211ull;
    // An end no character makes, so that "ab" then "c" is not "a" then "bc".
    return (face ^ 0x10000u) * 1099511628211ull;
}

// An open element, with what it asks of the layout of what it holds.
struct Open {
    const Element* element = nullptr;
    double font = kDefaultFont;     // the largest font in effect, in pixels
    double lineFactor = kNaturalLine;
    double lineHeight = 0;          // a fixed line height in pixels
    double letterSpacing = 0;
    double wordSpacing = 0;
    double inset = 0;               // the margins and indents around it
    double margins = 0;             // above and below it
    int tables = 0;                 // tables it stands in
    int items = 0;                  // of a list: items so far
    // Of a table: its rows, the most columns a row's cells take, the
    // columns of cells spanning rows, and the rows such spans reach.
    int rows = 0;
    int columns = 0;
    int spanned = 0;
    int reach = 0;
    int cells = 0;                  // of a row: the columns its cells take
    bool keepsBlanks = false;
    bool pre = false;
    // What tells the font of the text within apart from every other: the
    // declarations and elements that choose it, mixed into one number
    // from the outermost in, so that two runs of one font may differ here
    // but two fonts never share it. Whether the font is in small capitals,
    // and raised or lowered, for the smaller font Qt builds beside it.
    quint64 face = kNoFace;
    bool smallCaps = false;
    bool shifted = false;

    double LineHeight() const { return std::max(font * lineFactor, lineHeight); }
};

// The check of one HTML text: a strict reading from the first character to
// the last, which keeps no more than the elements open.
class HtmlCheck {
public:
    explicit HtmlCheck(QStringView text)
        : m_text(text)
    {
    }

    bool Passes()
    {
        if (m_text.startsWith(kDoctype))
            m_at = kDoctype.size();
        while (m_at < m_text.size()) {
            const bool read = m_text[m_at] == u'<' ? Markup() : Text();
            if (!read || m_work > Work::kBudget || m_height > kMostHeight)
                return false;
        }
        // Every element closed, as Qt writes them.
        return m_depth == 0;
    }

private:
    Open& Top() { return m_open[m_depth]; }
    Holds TopHolds() const
    {
        return m_depth == 0 ? (m_document ? Holds::Nothing : Holds::Flow) : m_open[m_depth].element->holds;
    }

    bool Markup()
    {
        const QStringView rest = m_text.mid(m_at);
        if (rest.startsWith(u"<!")) {
            for (QStringView comment : kComments) {
                if (rest.startsWith(comment)) {
                    m_at += comment.size();
                    m_work += comment.size() * Work::kMarkupCharacter;
                    return true;
                }
            }
            return false;
        }
        if (rest.startsWith(u"</"))
            return Close();
        if (rest.startsWith(u"<style")) {
            if (m_depth == 0 || Top().element->holds != Holds::Head)
                return false;
            for (QStringView block : kStyleBlocks) {
                if (rest.startsWith(block)) {
                    m_at += block.size();
                    m_work += block.size() * Work::kMarkupCharacter;
                    return true;
                }
            }
            return false;
        }
        return OpenElement();
    }

    // A name of lower-case letters and digits, starting with a letter.
    QStringView Name()
    {
        const qsizetype start = m_at;
        if (m_at < m_text.size() && IsLowerLetter(m_text[m_at]))
            ++m_at;
        while (m_at < m_text.size() && m_at - start < 16 && (IsLowerLetter(m_text[m_at]) || IsDigit(m_text[m_at])))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

    bool Close()
    {
        const qsizetype start = m_at;
        m_at += 2;
        const QStringView name = Name();
        if (m_at >= m_text.size() || m_text[m_at] != u'>' || m_depth == 0
            || !Is(name, Top().element->name))
            return false;
        ++m_at;
        m_work += (m_at - start) * Work::kMarkupCharacter;
        const Open closed = Top();
        --m_depth;
        if (closed.element->traits & kBlock)
            EndParagraph();
        if (Is(closed.element->name, u"tr")) {
            Open& table = TableAround();
            table.columns = std::max(table.columns, closed.cells);
        }
        if (closed.element->traits & kTable) {
            // Qt gives every row as many cells as the widest.
            const double grid = double(std::max(closed.rows, closed.reach)) * (closed.columns + closed.spanned);
            m_work += grid * Work::kCell * std::pow(Work::kWithinTable, closed.tables - 1);
        }
        return true;
    }

    // The table a row or a cell being read stands in.
    Open& TableAround()
    {
        int at = m_depth;
        while (at > 0 && !(m_open[at].element->traits & kTable))
            --at;
        return m_open[at];
    }

    // A paragraph's start or end, or a line's, where any run ends.
    void EndParagraph() { m_run = 0; }

    bool OpenElement()
    {
        const qsizetype start = m_at;
        ++m_at;
        const Element* element = ElementNamed(Name());
        if (!element)
            return false;
        // Where it stands: html first of all, or a piece of a page.
        if (element->place == Place::Root) {
            if (m_depth != 0 || m_document || m_content)
                return false;
            m_document = true;
        } else if (m_depth == 0 ? (m_document || !MayHold(Holds::Flow, element->place))
                                : !MayHold(Top().element->holds, element->place)) {
            return false;
        }
        if (element->place == Place::Document && (m_body || (element->holds == Holds::Head && m_head)))
            return false;
        m_body = m_body || (element->holds == Holds::Flow && element->place == Place::Document);
        m_head = m_head || element->holds == Holds::Head;
        if (m_depth != 0 && (Top().element->traits & kAnchor) && (element->traits & kAnchor))
            return false;
        m_content = true;

        if (m_depth + 1 >= kDeepest)
            return false;
        const Open& parent = Top();
        Open open = parent;
        open.element = element;
        open.margins = 0;
        open.items = 0;
        open.rows = open.columns = open.spanned = open.reach = open.cells = 0;
        open.keepsBlanks = parent.keepsBlanks || (element->traits & kKeepsBlanks);
        open.pre = parent.pre || (element->traits & kPre);
        if (element->traits & kHeading)
            open.font = std::max(open.font, kRelativeFont);
        if (element->traits & kFontOfItsOwn)
            open.face = Mixed(open.face, element->name);
        open.shifted = open.shifted || Is(element->name, u"sub") || Is(element->name, u"sup");
        Attributes attributes;
        if (!ReadAttributes(*element, open, attributes))
            return false;
        // Past the tag: "/>" or ">", as Qt writes them.
        const bool selfClosed = m_at < m_text.size() && m_text[m_at] == u'/';
        m_at += selfClosed;
        if (m_at >= m_text.size() || m_text[m_at] != u'>')
            return false;
        ++m_at;
        const bool empty = element->holds == Holds::Nothing;
        if (selfClosed && !empty)
            return false;

        const int depth = m_depth + 1;
        const double within = std::pow(Work::kWithinTable, open.tables);
        m_work += (m_at - start) * Work::kMarkupCharacter + (Work::kElement + Work::kElementPerLevel * depth) * within;
        if (element->traits & (kBlock | kLineBreak)) {
            EndParagraph();
            m_work += Work::kBreak * within;
            m_height += open.LineHeight() + open.margins;
        }
        if (element->traits & kItem) {
            Open& list = Top();
            m_work += (Work::kItem + Work::kItemPerItemBefore * list.items) * within;
            ++list.items;
        }
        if (Is(element->name, u"tr"))
            ++TableAround().rows;
        if (element->traits & kCell) {
            Open& table = TableAround();
            Top().cells += attributes.columns;
            if (attributes.rows > 1) {
                table.spanned += attributes.columns;
                table.reach = std::max(table.reach, table.rows - 1 + attributes.rows);
            }
        }
        if (element->traits & kTable) {
            if (++open.tables > kDeepestTable)
                return false;
            open.inset += 2 * (attributes.gaps + kWidestBorder);
        }
        if ((element->traits & kPicture) && !Picture(attributes))
            return false;
        if (open.face != parent.face && !Face(open))
            return false;
        if (empty)
            return true;
        m_open[depth] = open;
        m_depth = depth;
        return true;
    }

    // What an element's attributes say beyond its own looks.
    struct Attributes {
        QStringView source;
        std::optional<double> width;
        std::optional<double> height;
        int columns = 1;    // of a cell: the columns and rows it spans
        int rows = 1;
        double gaps = 0;    // of a table: its cells' padding and spacing
    };

    bool ReadAttributes(const Element& element, Open& open, Attributes& attributes)
    {
        while (m_at < m_text.size() && IsBlank(m_text[m_at])) {
            while (m_at < m_text.size() && IsBlank(m_text[m_at]))
                ++m_at;
            if (m_at >= m_text.size() || m_text[m_at] == u'/' || m_text[m_at] == u'>')
                break;
            const QStringView name = Name();
            if (name.isEmpty() || m_at + 1 >= m_text.size() || m_text[m_at] != u'='
                || (m_text[m_at + 1] != u'"' && m_text[m_at + 1] != u'\''))
                return false;
            const QChar quote = m_text[m_at + 1];
            m_at += 2;
            const qsizetype end = m_text.indexOf(quote, m_at);
            if (end < 0)
                return false;
            const QStringView value = m_text.mid(m_at, end - m_at);
            m_at = end + 1;
            // A blank, the tag's end or its slash after the value, as Qt
            // writes it; anything else Qt may read otherwise. A value in
            // single quotes (Qt writes a direction so) ends at the next.
            if (m_at >= m_text.size() || !(IsBlank(m_text[m_at]) || m_text[m_at] == u'>' || m_text[m_at] == u'/'))
                return false;
            if (Is(name, u"src") && (element.traits & kPicture)) {
                // Only its data is read as more than markup.
                if (!attributes.source.isNull())
                    return false;
                attributes.source = value;
                m_work += value.size() * Work::kDataCharacter;
                m_work -= value.size() * Work::kMarkupCharacter;
                continue;
            }
            if (!PlainValue(value))
                return false;
            if (!Attribute(element, name, value, open, attributes))
                return false;
        }
        return true;
    }

    // A quoted value holds nothing that could be markup, and no entity but
    // those Qt writes into a link.
    static bool PlainValue(QStringView value)
    {
        for (qsizetype at = 0; at < value.size(); ++at) {
            const QChar c = value[at];
            if (c == u'<' || c == u'>' || c.unicode() < 0x20)
                return false;
            if (c == u'&') {
                const QStringView rest = value.mid(at);
                if (rest.startsWith(u"&amp;"))
                    at += 4;
                else if (rest.startsWith(u"&quot;"))
                    at += 5;
                else
                    return false;
            }
        }
        return true;
    }

    bool Attribute(const Element& element, QStringView name, QStringView value, Open& open, Attributes& attributes)
    {
        const QStringView tag = element.name;
        const auto on = [&](std::initializer_list<QStringView> names) { return OneOf(tag, names); };
        if (Is(name, u"style"))
            return !value.contains(u'&') && Style(value, open);
        if (Is(tag, u"font"))
            return FontAttribute(name, value, open);
        if (Is(name, u"align"))
            return OneOf(value, {u"left", u"right", u"center", u"justify"});
        if (Is(name, u"dir"))
            return OneOf(value, {u"ltr", u"rtl"});
        if (Is(name, u"valign"))
            return on({u"td", u"th", u"tr"}) && OneOf(value, {u"top", u"middle", u"bottom", u"baseline"});
        if (Is(name, u"bgcolor"))
            return on({u"body", u"table", u"tr", u"td", u"th"}) && IsColour(value);
        if (Is(name, u"href") || Is(name, u"name"))
            return on({u"a"}) || (Is(tag, u"meta") && Is(name, u"name") && Is(value, u"qrichtext"));
        if (Is(name, u"title") || Is(name, u"alt"))
            return on({u"a", u"img", u"span"});
        if (Is(tag, u"meta"))
            return (Is(name, u"content") && Is(value, u"1")) || (Is(name, u"charset") && Is(value, u"utf-8"));
        if (Is(name, u"class"))
            return Is(tag, u"li") && OneOf(value, {u"checked", u"unchecked"});
        if (Is(name, u"type"))
            return on({u"ul", u"ol"}) && OneOf(value, {u"disc", u"circle", u"square", u"1", u"a", u"A", u"i", u"I"});
        if (Is(name, u"start"))
            return Is(tag, u"ol") && IsCount(value, -99999, 99999);
        if (Is(name, u"colspan") || Is(name, u"rowspan")) {
            if (!on({u"td", u"th"}) || !IsCount(value, 1, kMostSpan))
                return false;
            (Is(name, u"colspan") ? attributes.columns : attributes.rows) = int(value.toInt());
            return true;
        }
        if (Is(name, u"border"))
            return Is(tag, u"table") && IsCount(value, 0, int(kWidestBorder));
        if (Is(name, u"cellspacing") || Is(name, u"cellpadding")) {
            const std::optional<double> gap = Number(value);
            if (!Is(tag, u"table") || !gap || *gap < 0 || *gap > kWidestGap)
                return false;
            attributes.gaps += *gap;
            return true;
        }
        if (Is(name, u"width") || Is(name, u"height")) {
            if (!on({u"table", u"td", u"th", u"img", u"hr"}))
                return false;
            if (Is(name, u"width") && value.endsWith(u'%')) {
                const std::optional<double> percent = Number(value.chopped(1));
                return percent && *percent >= 0 && *percent <= 100;
            }
            const std::optional<double> length = Number(value);
            if (!length || *length < 0 || *length > kLongestLength)
                return false;
            (Is(name, u"width") ? attributes.width : attributes.height) = *length;
            return true;
        }
        return false;
    }

    // An attribute of <font> as Qt reads it: a colour, a list of families
    // each looked up in turn, or a size of its seven relative to the
    // document's font ("1" to "7", or "+n" and "-n" from the third).
    bool FontAttribute(QStringView name, QStringView value, Open& open)
    {
        if (Is(name, u"color"))
            return IsColour(value);
        if (Is(name, u"face")) {
            if (value.trimmed().isEmpty() || value.size() > 200 || value.contains(u'&') || value.contains(u'('))
                return false;
            open.face = Mixed(Mixed(open.face, name), value);
            for (QStringView family : value.tokenize(u',')) {
                if (family.trimmed().isEmpty() || !Family(family.trimmed()))
                    return false;
            }
            return true;
        }
        if (Is(name, u"size")) {
            const bool relative = value.startsWith(u'+') || value.startsWith(u'-');
            const QStringView digits = relative ? value.mid(1) : value;
            if (digits.size() != 1 || !IsDigit(digits[0]) || digits[0] == u'0'
                || (relative ? (value[0] == u'+' ? digits[0] > u'4' : digits[0] > u'2') : digits[0] > u'7'))
                return false;
            open.face = Mixed(Mixed(open.face, name), value);
            open.font = std::max(open.font, kRelativeFont);
            return true;
        }
        return false;
    }

    // The declarations of a style attribute, each of the short list with a
    // bounded value, read into what the element asks of its layout.
    bool Style(QStringView style, Open& open)
    {
        Declared declared;
        for (QStringView declaration : style.tokenize(u';')) {
            declaration = declaration.trimmed();
            if (declaration.isEmpty())
                continue;
            const qsizetype colon = declaration.indexOf(u':');
            if (colon < 0)
                return false;
            const QStringView property = declaration.left(colon).trimmed();
            const QStringView value = declaration.mid(colon + 1).trimmed();
            if (!StyleValueChars(value) || !Declaration(property, value, open, declared))
                return false;
        }
        // A line height without a unit is read in pixels only where the
        // style says its kind: Qt writes a fixed one so.
        return !declared.unitlessLineHeight || declared.lineHeightInPixels;
    }

    // What one declaration tells the others of a style.
    struct Declared {
        bool unitlessLineHeight = false;
        bool lineHeightInPixels = false;
    };

    // The characters a value may hold: none that Qt's style reader takes
    // as a comment, an escape, a block, a priority or a second property.
    static bool StyleValueChars(QStringView value)
    {
        bool quoted = false;
        for (QChar c : value) {
            if (c == u'\'') {
                quoted = !quoted;
                continue;
            }
            const char16_t code = c.unicode();
            const bool plain = (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') || IsDigit(c)
                               || code == u' ' || code == u'-' || code == u'.' || code == u',' || code == u'#'
                               || code == u'%' || code == u'(' || code == u')' || code == u'_';
            if (!plain && !(quoted && code >= 0xa0 && !QChar::isSurrogate(code)))
                return false;
        }
        return !quoted;
    }

    bool Declaration(QStringView property, QStringView value, Open& open, Declared& declared)
    {
        if (ChoosesFont(property)) {
            open.face = Mixed(Mixed(open.face, property), value);
            if (Is(property, u"font-variant"))
                open.smallCaps = Is(value, u"small-caps");
            if (Is(property, u"vertical-align"))
                open.shifted = OneOf(value, {u"sub", u"super"});
        }
        const auto keyword = [&](std::initializer_list<QStringView> words) { return OneOf(value, words); };
        // A length in pixels or points; in pixels without a unit too where
        // Qt writes it so (a cell's padding, a fixed line height).
        const auto length = [&](double least, double most, bool unitless = false) -> std::optional<double> {
            const std::optional<double> bare = unitless ? Number(value) : std::nullopt;
            const std::optional<double> pixels = bare ? bare : Pixels(value);
            if (!pixels || *pixels < least || *pixels > most)
                return std::nullopt;
            return pixels;
        };
        if (Is(property, u"font-family"))
            return value.size() <= 200 && !value.contains(u'(') && Family(value);
        if (Is(property, u"font-size")) {
            if (keyword({u"xx-small", u"x-small", u"small", u"medium", u"large", u"x-large", u"xx-large"})) {
                open.font = std::max(open.font, kRelativeFont);
                return true;
            }
            const std::optional<double> size = length(0, kLargestFont);
            if (!size)
                return false;
            open.font = std::max(open.font, *size);
            return true;
        }
        if (Is(property, u"font-weight"))
            return keyword({u"normal", u"bold"}) || IsCount(value, 1, 1000);
        if (Is(property, u"font-style"))
            return keyword({u"normal", u"italic", u"oblique"});
        if (Is(property, u"font-variant"))
            return keyword({u"normal", u"small-caps"});
        if (Is(property, u"text-transform"))
            return keyword({u"none", u"uppercase", u"lowercase", u"capitalize"});
        if (Is(property, u"text-decoration")) {
            for (QStringView word : value.tokenize(u' ', Qt::SkipEmptyParts)) {
                if (!OneOf(word, {u"none", u"underline", u"overline", u"line-through"}))
                    return false;
            }
            return true;
        }
        if (Is(property, u"color") || Is(property, u"background-color") || Is(property, u"border-color")
            || Is(property, u"text-decoration-color"))
            return IsColour(value);
        if (Is(property, u"vertical-align"))
            return keyword({u"baseline", u"sub", u"super", u"middle", u"top", u"bottom"});
        if (Is(property, u"text-align"))
            return keyword({u"left", u"right", u"center", u"justify"});
        if (Is(property, u"float"))
            return keyword({u"none", u"left", u"right"});
        if (Is(property, u"white-space")) {
            if (Is(value, u"pre-wrap"))
                open.keepsBlanks = true;
            return keyword({u"normal", u"pre-wrap"});
        }
        if (Is(property, u"border-style"))
            return keyword({u"none", u"solid", u"dotted", u"dashed", u"double", u"groove", u"ridge", u"inset", u"outset",
                            u"dot-dash", u"dot-dot-dash"});
        if (Is(property, u"border-collapse"))
            return keyword({u"collapse", u"separate"});
        if (Is(property, u"-qt-paragraph-type"))
            return keyword({u"empty"});
        if (Is(property, u"-qt-line-height-type")) {
            declared.lineHeightInPixels = keyword({u"fixed", u"minimum", u"line-distance"});
            return declared.lineHeightInPixels || keyword({u"proportional"});
        }
        if (Is(property, u"-qt-list-number-prefix") || Is(property, u"-qt-list-number-suffix"))
            return value.size() <= 16 && value.startsWith(u'\'') && value.endsWith(u'\'');
        if (Is(property, u"margin-top") || Is(property, u"margin-bottom")) {
            const std::optional<double> margin = length(0, kWidestMargin);
            open.margins += margin.value_or(0);
            return margin.has_value();
        }
        if (Is(property, u"margin-left") || Is(property, u"margin-right")) {
            const std::optional<double> margin = length(0, kWidestMargin);
            open.inset += margin.value_or(0);
            return margin.has_value();
        }
        if (Is(property, u"text-indent")) {
            const std::optional<double> indent = length(-kWidestMargin, kWidestMargin);
            open.inset += std::abs(indent.value_or(0));
            return indent.has_value();
        }
        if (Is(property, u"-qt-block-indent") || Is(property, u"-qt-list-indent")) {
            if (!IsCount(value, 0, kMostIndents))
                return false;
            open.inset += kIndentWidth * value.toInt();
            return true;
        }
        if (Is(property, u"padding") || Is(property, u"padding-left") || Is(property, u"padding-right")
            || Is(property, u"padding-top") || Is(property, u"padding-bottom")) {
            const std::optional<double> padding = length(0, kWidestGap, true);
            open.inset += 2 * padding.value_or(0);
            open.margins += 2 * padding.value_or(0);
            return padding.has_value();
        }
        if (OneOf(property, {u"border-top-style", u"border-right-style", u"border-bottom-style", u"border-left-style"}))
            return keyword({u"none", u"solid", u"dotted", u"dashed", u"double", u"groove", u"ridge", u"inset",
                            u"outset", u"dot-dash", u"dot-dot-dash"});
        if (OneOf(property, {u"border-top-color", u"border-right-color", u"border-bottom-color", u"border-left-color"}))
            return IsColour(value);
        if (Is(property, u"border-width")
            || OneOf(property, {u"border-top", u"border-right", u"border-bottom", u"border-left"})) {
            const std::optional<double> border = length(0, kWidestBorder);
            open.inset += 2 * border.value_or(0);
            return border.has_value();
        }
        if (Is(property, u"line-height")) {
            if (value.endsWith(u'%')) {
                const std::optional<double> percent = Number(value.chopped(1));
                if (!percent || *percent < 0 || *percent > 100 * kLargestLineHeight)
                    return false;
                open.lineFactor = std::max(open.lineFactor, *percent / 100 * kNaturalLine);
                return true;
            }
            const std::optional<double> height = length(0, kLongestLine, true);
            declared.unitlessLineHeight = declared.unitlessLineHeight || !Pixels(value);
            open.lineHeight = std::max(open.lineHeight, height.value_or(0) + open.font * kNaturalLine);
            return height.has_value();
        }
        if (Is(property, u"letter-spacing") || Is(property, u"word-spacing")) {
            const std::optional<double> spacing = length(-kWidestSpacing, kWidestSpacing);
            double& into = Is(property, u"letter-spacing") ? open.letterSpacing : open.wordSpacing;
            into = std::max(into, std::abs(spacing.value_or(0)));
            return spacing.has_value();
        }
        return false;
    }

    // The properties whose every value may have Qt build a font, or a
    // paragraph's lines a height of their own.
    static bool ChoosesFont(QStringView property)
    {
        return OneOf(property, {u"font-size", u"font-weight", u"font-style", u"font-variant", u"font-family",
                                u"text-transform", u"vertical-align", u"letter-spacing", u"word-spacing",
                                u"line-height", u"-qt-line-height-type"});
    }

    // A font asked for: weighed the first time, with the smaller one Qt
    // builds beside it for small capitals or a raised or lowered run, among
    // a few.
    bool Face(const Open& open)
    {
        const auto known = m_faces.begin() + m_faceCount;
        if (std::find(m_faces.begin(), known, open.face) != known)
            return true;
        if (m_faceCount == int(m_faces.size()))
            return false;
        m_faces[m_faceCount++] = open.face;
        m_work += Work::kFont + (open.smallCaps ? Work::kSmallCapsFont : 0) + (open.shifted ? Work::kShiftedFont : 0);
        return true;
    }

    // A font family named: weighed the first time, among a few.
    bool Family(QStringView name)
    {
        const auto named = m_families.begin() + m_familyCount;
        if (std::any_of(m_families.begin(), named, [&](QStringView family) { return Is(family, name); }))
            return true;
        if (m_familyCount == int(m_families.size()))
            return false;
        m_families[m_familyCount++] = name;
        m_work += Work::kFamily;
        return true;
    }

    // Text between tags: characters, the entities of the short list, and
    // what laying them out asks.
    bool Text()
    {
        const Holds holds = TopHolds();
        if (!HoldsText(holds)) {
            // Only blanks between the elements of a document's frame, a
            // list or a table.
            while (m_at < m_text.size() && IsBlank(m_text[m_at]))
                ++m_at;
            return m_at >= m_text.size() || m_text[m_at] == u'<';
        }
        if (holds == Holds::Title) {
            // Never laid out; Qt writes it as it stands, '&' and all.
            const qsizetype end = m_text.indexOf(u'<', m_at);
            const qsizetype stop = end < 0 ? m_text.size() : end;
            m_work += (stop - m_at) * Work::kMarkupCharacter;
            m_at = stop;
            return true;
        }
        const Open& open = Top();
        const double within = std::pow(Work::kWithinTable, open.tables);
        const double lineHeight = open.LineHeight();
        const double width = std::max(0.0, kNarrowest - open.inset);
        const bool breaksLines = open.keepsBlanks || open.pre;
        // The part of a line a character fills at most: all of it where the
        // text stands in a table, whose columns share the width, or for a
        // character of another script.
        const auto filled = [&](double advance) {
            return open.tables > 0 || width <= 0 ? 1.0 : std::min(1.0, advance / width);
        };
        const double letterFilled = filled(open.font + open.letterSpacing);
        const double blankFilled = filled(open.font + open.letterSpacing + open.wordSpacing);
        const qsizetype start = m_at;
        double lines = 0;
        double breaks = 0;
        double runs = 0;
        qsizetype characters = 0;
        while (m_at < m_text.size() && m_text[m_at] != u'<') {
            QChar c = m_text[m_at];
            if (c == u'>')
                return false;
            const qsizetype from = m_at;
            if (c == u'&') {
                const std::optional<QChar> entity = Entity();
                if (!entity)
                    return false;
                c = *entity;
            } else {
                ++m_at;
            }
            const char16_t code = c.unicode();
            if ((code < 0x20 && !IsBlank(c)) || code == 0xfffc || code == 0xfdd0 || code == 0xfdd1 || code == 0xfeff)
                return false;
            if (IsBlank(c) || code == 0x2028 || code == 0x2029) {
                m_run = 0;
                if (code == 0x2028 || code == 0x2029 || ((code == u'\n' || code == u'\r') && breaksLines)) {
                    ++breaks;
                    continue;
                }
            } else {
                // An entity is as long as it is written, should Qt read it
                // as its letters.
                m_content = true;
                for (qsizetype letter = from; letter < m_at; ++letter) {
                    if (++m_run > kLongestRun)
                        return false;
                    // The sum of a run's lengths squared, as it grows.
                    runs += double(2 * m_run - 1);
                }
            }
            ++characters;
            // A tab kept stands up to the next stop, most of a narrow line;
            // other blanks are spaces.
            if (IsBlank(c))
                lines += code == u'\t' && breaksLines ? 1.0 : blankFilled;
            else
                lines += IsNarrowLetter(c) ? letterFilled : 1.0;
        }
        m_work += (m_at - start) * Work::kMarkupCharacter
                  + (characters * Work::kTextCharacter + lines * Work::kLine + breaks * Work::kBreak
                     + runs * Work::kRunSquared)
                        * within;
        m_height += (lines + breaks) * lineHeight;
        return true;
    }

    // An entity of the short list, past its '&': the character it stands
    // for.
    std::optional<QChar> Entity()
    {
        static constexpr std::pair<QStringView, char16_t> kNamed[] = {
            {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}, {u"&nbsp;", 0xa0},
        };
        const QStringView rest = m_text.mid(m_at);
        for (const auto& [name, character] : kNamed) {
            if (rest.startsWith(name)) {
                m_at += name.size();
                return QChar(character);
            }
        }
        return std::nullopt;
    }

    // A picture of the text's own data, in PNG or JPEG, bounded by its
    // pixels as its header tells them and by the size it is shown at.
    bool Picture(const Attributes& attributes)
    {
        if (++m_pictures > kMostPictures)
            return false;
        const QStringView source = attributes.source;
        qsizetype data = -1;
        for (QStringView prefix : {QStringView(u"data:image/png;base64,"), QStringView(u"data:image/jpeg;base64,")}) {
            if (source.startsWith(prefix))
                data = prefix.size();
        }
        if (data < 0)
            return false;
        m_data += source.size();
        if (m_data > kMostData)
            return false;
        const std::optional<QSize> size = PictureSize(source.mid(data));
        if (!size || size->isEmpty())
            return false;
        const qint64 pixels = qint64(size->width()) * size->height();
        m_pixels += pixels;
        if (m_pixels > kMostPixels)
            return false;
        m_work += pixels * Work::kPixel;
        // Shown at the size the text gives, the other side kept in
        // proportion.
        double width = size->width();
        double height = size->height();
        if (attributes.width && attributes.height) {
            width = *attributes.width;
            height = *attributes.height;
        } else if (attributes.width) {
            height = height * *attributes.width / width;
            width = *attributes.width;
        } else if (attributes.height) {
            width = width * *attributes.height / height;
            height = *attributes.height;
        }
        if (width > kLongestLength || height > kLongestLength)
            return false;
        m_height += height;
        return true;
    }

    // The pixels a PNG's or a JPEG's header tells, read from its base64
    // without decoding the rest; nothing where the header cannot be read.
    static std::optional<QSize> PictureSize(QStringView base64);

    QStringView m_text;
    qsizetype m_at = 0;
    std::array<Open, kDeepest + 1> m_open;
    int m_depth = 0;
    bool m_document = false; // began with <html>
    bool m_head = false;
    bool m_body = false;
    bool m_content = false;  // text or an element seen
    double m_work = 0;
    double m_height = 0;
    qsizetype m_run = 0;
    int m_pictures = 0;
    std::array<QStringView, kMostFamilies> m_families;
    int m_familyCount = 0;
    std::array<quint64, kMostFaces> m_faces;
    int m_faceCount = 0;
    qint64 m_pixels = 0;
    qsizetype m_data = 0;
};

// Base64 read byte by byte where it stands.
class Base64Bytes {
public:
    explicit Base64Bytes(QStringView text)
        : m_text(text)
    {
    }

    // Whether the text is base64 in its plain form: its alphabet only, in
    // fours, ended by at most two '='.
    bool Plain() const
    {
        if (m_text.size() % 4 != 0 || m_text.isEmpty())
            return false;
        const qsizetype padding = m_text.endsWith(u"==") ? 2 : m_text.endsWith(u'=') ? 1 : 0;
        for (qsizetype at = 0; at < m_text.size() - padding; ++at) {
            if (Value(m_text[at]) < 0)
                return false;
        }
        return true;
    }

    qsizetype Size() const { return m_text.size() / 4 * 3; }

    // The byte at `at`, or -1 past the end.
    int At(qsizetype at) const
    {
        const qsizetype group = at / 3 * 4;
        if (at < 0 || group + 3 >= m_text.size())
            return -1;
        quint32 bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 6 | quint32(std::max(0, Value(m_text[group + i])));
        return int(bits >> (16 - 8 * (at % 3)) & 0xff);
    }

private:
    static int Value(QChar c)
    {
        static constexpr auto kValues = [] {
            std::array<qint8, 128> values{};
            values.fill(-1);
            constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
            for (int value = 0; value < 64; ++value)
                values[size_t(kAlphabet[value])] = qint8(value);
            return values;
        }();
        const char16_t code = c.unicode();
        return code < 128 ? kValues[code] : -1;
    }

    QStringView m_text;
};

std::optional<QSize> HtmlCheck::PictureSize(QStringView base64)
{
    const Base64Bytes bytes(base64);
    if (!bytes.Plain())
        return std::nullopt;
    // A big-endian word, or -1 past the end.
    const auto word = [&](qsizetype at) {
        const int high = bytes.At(at);
        const int low = bytes.At(at + 1);
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    };
    static constexpr int kPng[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    bool png = true;
    for (qsizetype at = 0; at < qsizetype(std::size(kPng)); ++at)
        png = png && bytes.At(at) == kPng[at];
    if (png) {
        // Four bytes each; more than 65,535 pixels a side is past every
        // bound anyway.
        if (word(16) != 0 || word(20) != 0 || word(18) < 0 || word(22) < 0)
            return std::nullopt;
        return QSize(word(18), word(22));
    }
    if (bytes.At(0) != 0xff || bytes.At(1) != 0xd8)
        return std::nullopt;
    // The segments of a JPEG up to its frame's header, as its decoder
    // walks them, a few dozen at most; a marker of any other kind there
    // (fill bytes, a restart, a second start) is not read on.
    qsizetype at = 2;
    for (int segments = 0; segments < 64; ++segments) {
        const int marker = bytes.At(at + 1);
        const int length = word(at + 2);
        if (bytes.At(at) != 0xff || marker < 0 || length < 2)
            return std::nullopt;
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            const int height = word(at + 5);
            const int width = word(at + 7);
            if (height < 0 || width < 0)
                return std::nullopt;
            return QSize(width, height);
        }
        const bool skipped = (marker >= 0xe0 && marker <= 0xef) || marker == 0xfe || marker == 0xdb || marker == 0xc4
                             || marker == 0xdd || marker == 0xcc;
        if (!skipped)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// Markdown that is plainly light: short, in few and short lines, nested
// little, with no HTML, entity, table or picture in it and few marks of
// emphasis, code or links on a line. Qt's import of it, headings, lists,
// quotes and code included, is then a small fraction of the judge's limit
// (200 lines of 8,000 characters in all take 0.04 s).
bool LightMarkdown(QStringView text)
{
    constexpr qsizetype kLongest = 8000;
    constexpr int kMostLines = 200;
    constexpr qsizetype kLongestLine = 400;
    constexpr int kMostIndent = 12; // columns, a tab taken as four
    constexpr int kMostNesting = 4; // quotes and lists a line opens
    constexpr int kMostMarks = 24;  // of emphasis, code and links, a line
    if (text.size() > kLongest)
        return false;
    int lines = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        // A line ends at any character Qt or its Markdown reader ends one
        // at.
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r' && text[end] != QChar(0x2028)
               && text[end] != QChar(0x2029))
            ++end;
        const QStringView line = text.mid(at, end - at);
        at = end + 1;
        if (++lines > kMostLines || line.size() > kLongestLine)
            return false;
        // What opens the line: blanks, quotes and the marks of list items.
        qsizetype from = 0;
        int indent = 0;
        int nesting = 0;
        while (from < line.size()) {
            const QChar c = line[from];
            qsizetype digits = 0;
            while (from + digits < line.size() && IsDigit(line[from + digits]))
                ++digits;
            const qsizetype mark = digits > 0 ? from + digits : from;
            const bool listMark = (digits > 0 ? (mark < line.size() && (line[mark] == u'.' || line[mark] == u')'))
                                              : (c == u'-' || c == u'*' || c == u'+'))
                                  && (mark + 1 >= line.size() || IsBlank(line[mark + 1]));
            if (c == u' ') {
                ++indent;
            } else if (c == u'\t') {
                indent += 4;
            } else if (c == u'>' || listMark) {
                ++nesting;
                from = mark;
            } else {
                break;
            }
            ++from;
        }
        if (indent > kMostIndent || nesting > kMostNesting)
            return false;
        int marks = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            const char16_t code = c.unicode();
            if (c == u'<' || c == u'&' || c == u'|' || (c == u'!' && i + 1 < line.size() && line[i + 1] == u'[')
                || (code < 0x20 && c != u'\t') || code == 0xfffc || code == 0xfdd0 || code == 0xfdd1)
                return false;
            if ((c == u'*' || c == u'_' || c == u'`' || c == u'[' || c == u']' || c == u'~' || c == u'(' || c == u')')
                && ++marks > kMostMarks)
                return false;
        }
    }
    return true;
}

} // namespace

bool Passes(QStringView text, MarkupCount::Source source)
{
    if (source == MarkupCount::Source::Markdown)
        return LightMarkdown(text);
    return HtmlCheck(text).Passes();
}

} // namespace RichTextFastPath
