/*
 * Converts text in two steps that callers chain: RTF is reduced to plain text by one left-to-right
 * scan over a stack of group states, and plain text becomes escaped HTML paragraphs. Callers ask
 * IsRtf first, because the reduction expects RTF and would treat backslashes and braces in
 * ordinary text as markup. Nothing is carried from one call to the next.
 */
#include "import/edition5/Edition5RichText.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace Edition5RichText {

namespace {

QString Paragraphs(const QString& plain)
{
    // The pair comes first in the pattern so that a Windows line break counts once; "a\r\n\r\nb"
    // gives a paragraph for a, one empty paragraph and a paragraph for b.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString html;
    for (const QString& line : plain.split(lineBreak))
        html += line.isEmpty() ? QStringLiteral("<p><br /></p>") : QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    return html;
}

// The characters 0x80-0x9F of code page 1252; the rest of the page is Latin-1.
QChar FromCodePage1252(int byte)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Byte 0x93, for example, takes entry 19 of the table, the left double quotation mark 0x201C.
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(high[byte - 0x80]);
    return QChar(byte);
}

// Groups whose text is no part of the document.
bool IsDestination(const QString& word)
{
    static const QStringList skipped{
        QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),   QStringLiteral("stylesheet"),
        QStringLiteral("info"),      QStringLiteral("pict"),       QStringLiteral("header"),
        QStringLiteral("footer"),    QStringLiteral("headerl"),    QStringLiteral("headerr"),
        QStringLiteral("footerl"),   QStringLiteral("footerr"),    QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("object"), QStringLiteral("generator"),
        QStringLiteral("themedata"), QStringLiteral("xmlnstbl"),   QStringLiteral("rsidtbl"),
        QStringLiteral("latentstyles"), QStringLiteral("filetbl"), QStringLiteral("revtbl")};
    return skipped.contains(word);
}

} // namespace

QString FromPlainText(const QString& plain)
{
    return Paragraphs(plain);
}

QString AppendParagraphs(const QString& rich, const QString& plain)
{
    const QString added = Paragraphs(plain);
    // A whole document from the editor ends with its body; the paragraphs
    // go inside it.
    const qsizetype end = rich.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    // Rich text without a body tag, such as FromPlainText returns, is a bare run of paragraphs, so
    // the new ones simply follow it.
    if (end < 0)
        return rich + added;
    QString merged = rich;
    merged.insert(end, added);
    return merged;
}

bool IsRtf(const QString& text)
{
    return text.startsWith(QStringLiteral("{\\rtf"));
}

QString RtfToPlainText(const QString& rtf)
{
    struct Group {
        bool skipped = false;
        int unicodeSkip = 1;  // characters after \uN that stand in for it
    };
    // The bottom state is never popped, so groups.back() stays valid even when the text has more
    // closing braces than opening ones.
    std::vector<Group> groups{Group{}};
    QString out;
    int pendingSkip = 0;  // stand-in characters of a \uN still to drop
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    auto put = [&](QChar c) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!groups.back().skipped)
            out += c;
    };
    while (i < n) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            // A new group starts with its parent's state: everything nested in a font table stays
            // dropped, and a change made inside a group ends with its closing brace.
            groups.push_back(groups.back());
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (groups.size() > 1)
                groups.pop_back();
            pendingSkip = 0;
            ++i;
            continue;
        }
        // Bare line breaks only lay out the RTF source; breaks in the text come from control words
        // or an escaped line break.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            put(c);
            ++i;
            continue;
        }
        // A control symbol or a control word.
        ++i;
        if (i >= n)
            break;
        const QChar s = rtf[i];
        if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) {
            put(s);
            ++i;
            continue;
        }
        if (s == QLatin1Char('\'')) {
            bool ok = false;
            const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
            // Steps over the quote and two digits even when they are no hex number, which then
            // yields nothing. The step may pass the end of the text, where the loop stops.
            i += 3;
            if (ok)
                put(FromCodePage1252(byte));
            continue;
        }
        if (s == QLatin1Char('*')) {
            // This mark opens a destination that a reader may ignore, so the rest of the group is
            // dropped whatever word follows.
            groups.back().skipped = true;
            ++i;
            continue;
        }
        if (s == QLatin1Char('~')) {
            put(QChar(0x00A0));
            ++i;
            continue;
        }
        if (!s.isLetter()) {
            // Other control symbols (\- \_ \| \:) and a backslash before a
            // line break (a paragraph in old writers).
            if (s == QLatin1Char('\n') || s == QLatin1Char('\r'))
                put(QLatin1Char('\n'));
            ++i;
            continue;
        }
        qsizetype start = i;
        while (i < n && rtf[i].isLetter())
            ++i;
        const QString word = rtf.mid(start, i - start);
        start = i;
        if (i < n && (rtf[i] == QLatin1Char('-') || rtf[i].isDigit())) {
            ++i;
            while (i < n && rtf[i].isDigit())
                ++i;
        }
        bool hasParam = i > start;
        const int param = hasParam ? rtf.mid(start, i - start).toInt() : 0;
        // One space after a control word ends the word and is not text; a second space would be
        // kept.
        if (i < n && rtf[i] == QLatin1Char(' '))
            ++i;
        if (IsDestination(word)) {
            groups.back().skipped = true;
        } else if (word == QLatin1String("par") || word == QLatin1String("line")) {
            put(QLatin1Char('\n'));
        } else if (word == QLatin1String("tab")) {
            put(QLatin1Char('\t'));
        } else if (word == QLatin1String("uc") && hasParam) {
            groups.back().unicodeSkip = param;
        } else if (word == QLatin1String("u") && hasParam) {
            if (!groups.back().skipped)
                out += QChar(char16_t(param < 0 ? param + 65536 : param));
            pendingSkip = groups.back().unicodeSkip;
        }
    }
    // RTF commonly closes its last paragraph with a break, which would otherwise show as an empty
    // paragraph at the end.
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

} // namespace Edition5RichText
