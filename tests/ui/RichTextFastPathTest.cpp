// The quick check that lets rich text skip being judged: what Qt writes for
// typed, formatted text passes it; every text it passes, of a few hundred
// generated and mutated markups, of runs each in a font of its own and of
// deep nests, takes Qt's own parse and layout a small fraction of the
// judge's limit of time and memory; and nothing that stands
// inside a quoted value or a comment, nor the shapes that walked around the
// markup count, passes.

#include "testsupport/TypedRichText.h"
#include "ui/FileTextDocument.h"
#include "ui/RichTextFastPath.h"

#include <QAbstractTextDocumentLayout>
#include <QPen>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <malloc.h>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using Source = MarkupCount::Source;
using namespace typedrichtext;

// The tests ask the check through this one door. The source given here has to match the setter
// CostOf uses later, setHtml or setMarkdown, or the cost measured would be that of another reading
// of the same characters.
bool Passes(const QString& text, Source source = Source::Html)
{
    return RichTextFastPath::Passes(text, source);
}

// Reads the processor time of the calling thread alone, so waiting and other programs' work do not
// count, and neither does work done on another thread. Seconds and nanoseconds are joined into one
// number: 1 s and 500,000,000 ns give 1.5. Only the difference of two readings says anything.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Bytes malloc counts as in use in the whole process, not in this thread or document only. Callers
// therefore take a reading before the work and subtract it; blocks already freed have left the
// count, so a peak must be read while the objects still stand.
qint64 HeapBytes()
{
    return qint64(mallinfo2().uordblks);
}

// The same pages, made once for each seed: a case grown step by step asks
// for them again.
const QString& TypedPagesOnce(int pages, quint32 seed, bool tableAndPicture)
{
    // The key holds the three arguments that decide the text, so two different requests never
    // share an entry. A std::map does not move its entries when others are added, which keeps a
    // reference returned earlier good for the rest of the run.
    static std::map<std::tuple<int, quint32, bool>, QString> made;
    // Asking the map for a missing key puts an empty string there, and that emptiness is the sign
    // that the pages are still to be made. The reference lets the line below fill the entry in
    // place.
    QString& page = made[{pages, seed, tableAndPicture}];
    if (page.isEmpty())
        page = TypedPages(pages, seed, tableAndPicture);
    return page;
}

// What Qt's own parse and layout of a text take: shown in an editor 150
// pixels wide, in the program's document, laid out whole, and parsed again
// and laid out at a page's width with its pictures decoded, as a printout
// does. Thread CPU time, and the most memory held at once.
struct QtCost {
    // Covers both documents, the editor's and the page's, and their destruction.
    double seconds = 0;
    // The larger of two readings above the heap's level at the start, one with the editor alone
    // and one with the page document beside it.
    qint64 bytes = 0;
};

// Follows a text through the two ways the program uses it, screen and print, and measures both as
// one cost. It needs a running QApplication, as it makes a widget. The steps cannot be dropped
// singly: Qt puts off layout, drawing and the loading of pictures until something asks for them,
// so each call whose result is thrown away is there to make that work happen inside the measured
// time.
QtCost CostOf(const QString& text, Source source)
{
    QtCost cost;
    // The heap is read before the editor exists, so the widget's own memory is part of the figure.
    // The clock starts after that reading, which keeps the counting itself out of the time.
    const qint64 heap = HeapBytes();
    const double start = ThreadSeconds();
    {
        QTextEdit editor;
        // The program's document has to be in place before the text is set, since the calls below
        // reach the text through editor.document().
        FileTextDocument::Hold(editor);
        // A narrow view breaks the words into many short lines, which gives the layout more to do
        // than a wide one would.
        editor.resize(150, 400);
        editor.show();
        if (source == Source::Html)
            editor.document()->setHtml(text);
        else
            editor.document()->setMarkdown(text);
        // Qt may lay a long text out in steps, the rest when it is needed. Asking for the size of
        // the whole makes it finish now, so the time is not merely that of the first screenful.
        editor.document()->documentLayout()->documentSize();
        // Draws the visible part at once into a picture that is dropped; no event loop has to run
        // for the painting to take place.
        editor.viewport()->grab();
        // Read while the editor and its document still stand. The next reading, taken with the
        // second document beside them, may be higher or lower, as layout can free what it used on
        // the way.
        cost.bytes = HeapBytes() - heap;
        FileTextDocument page;
        if (source == Source::Html)
            page.setHtml(text);
        else
            page.setMarkdown(text);
        // A document with a page size is laid out in pages at that width, so the lines are broken
        // anew and differ from those of the narrow editor. Counting the pages then makes Qt
        // complete this layout too.
        page.setPageSize(QSizeF(794, 1123));
        page.pageCount();
        // Pictures stand in the text as fragments whose format holds the picture's name. The walk
        // goes block by block and run by run, passes over runs that are plain text, and asks the
        // document for each picture, so that its loading falls within the measured time and
        // memory.
        for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
            for (auto run = block.begin(); !run.atEnd(); ++run) {
                if (run.fragment().charFormat().isImageFormat())
                    page.resource(QTextDocument::ImageResource, QUrl(run.fragment().charFormat().toImageFormat().name()));
            }
        }
        // Both documents are alive here, so this reading holds the two together; the larger of the
        // two readings is kept.
        cost.bytes = std::max(cost.bytes, HeapBytes() - heap);
    }
    // Taken after the inner scope has ended, so that taking the editor and both documents apart
    // counts as well. Freeing a text of many thousand fragments is work Qt does for it too.
    cost.seconds = ThreadSeconds() - start;
    return cost;
}

// The bounds of Qt's work on a passed text: an eighth of the judge's limit
// of time (2 s) and memory (300 MB), with room for a slow machine.
constexpr double kMostSeconds = 0.25;
// Counted in units of 1,024 x 1,024 bytes: 150 << 20 is 157,286,400. The failure message divides
// by the same unit, so a text just over the bound is reported as 150 MB.
constexpr qint64 kMostBytes = qint64(150) << 20;

// The texts here are made by Qt's own writers instead of being spelled out by hand, so the test
// follows whatever the installed Qt puts into its head, styles and empty paragraphs. A row that
// fails means ordinary entries would take the slower way through the judge.
TEST(RichTextFastPath, WhatQtWritesForTypedTextPasses)
{
    const QString page = TypedPages(1, 1, false);
    const QString withTable = TypedPages(1, 2, true);
    const QString pages = TypedPages(5, 3, true);
    FileTextDocument copied;
    // The five pages are read back into a document so that a selection can be cut from them. The
    // second setPosition keeps the anchor at 200 and moves only the far end to 4000, which selects
    // 3,800 characters; the cut falls at fixed places, whether or not a paragraph or run ends
    // there. The document must outlive the cursor's use in the rows.
    copied.setHtml(pages);
    QTextCursor selection(&copied);
    selection.setPosition(200);
    selection.setPosition(4000, QTextCursor::KeepAnchor);
    // Markdown is only the way in: the row takes what toHtml writes of the document, so it is
    // checked as HTML like the rows around it.
    FileTextDocument fromMarkdown;
    fromMarkdown.setMarkdown(QStringLiteral("# Spring\n\nSome *seeds* and **soil**, `notes` and [a link](https://e.org)."
                                            "\n\n- one\n- two\n  1. nested\n\n> a quote\n\n```\ncode\n```\n"));
    FileTextDocument nested;
    QTextCursor cursor(&nested);
    cursor.insertText(QStringLiteral("before"));
    // cellAt(1, 1) is the last cell of the two by two table, and a second table goes inside it.
    // The document owns both, so the pointers need no care here.
    cursor.insertTable(2, 2)->cellAt(1, 1).firstCursorPosition().insertTable(2, 2);
    struct Row {
        const char* what;
        QString text;
        Source source = Source::Html;
    };
    const Row rows[] = {
        {"a page of typed, formatted text", page},
        {"a page with a list, a small table and a picture", withTable},
        {"five pages", pages},
        {"an empty entry", QTextDocument().toHtml()},
        {"a piece of an entry copied, as the clipboard holds it",
         QTextDocumentFragment(selection).toHtml()},
        {"a text written as Markdown, stored as Qt writes it", fromMarkdown.toHtml()},
        {"a table within a table", nested.toHtml()},
        {"a typed page with a line in a <font> of its own",
         QString(page).replace(QStringLiteral("</body>"),
                               QStringLiteral("<p><font face=\"Georgia\" color=\"#336699\">A line of its own.</font></p>"
                                              "<p><font size=\"+1\" face=\"Verdana, Arial\" color=\"navy\">Another.</font></p>"
                                              "</body>"))},
        {"a note in Markdown",
         QStringLiteral("# Today\n\nA *walk* and **two** chapters, see [notes](https://e.org/a_b).\n\n"
                        "- seeds\n- soil\n  - compost\n\n1. water\n2. wait\n\n> patience\n\n```\nlog line\n```\n"),
         Source::Markdown},
    };
    // Keeps the first row from being a trifle: a typed page shorter than 8,000 characters would
    // pass without saying much about real entries. It stops the test before the rows are tried.
    ASSERT_GE(page.size(), 8000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(Passes(row.text, row.source)) << row.text.left(3000).toStdString();
    }
}

// Each format Qt's own editing gives a text, as its toHtml writes it,
// passes: the journal's editor may store any of them.
TEST(RichTextFastPath, EachFormatQtWritesPasses)
{
    using Make = std::function<void(QTextCursor&)>;
    // Each of the three helpers turns a small setter into a function that edits a document. The
    // setter is captured by value, since the function returned is kept in the table and runs long
    // after the helper's own argument is gone. This one puts a single letter with the format at
    // the cursor, beside the plain words already there, so the format has to be written on a run
    // and not on the paragraph.
    const auto run = [](std::function<void(QTextCharFormat&)> set) -> Make {
        return [set](QTextCursor& cursor) {
            QTextCharFormat format;
            set(format);
            cursor.insertText(QStringLiteral("x"), format);
        };
    };
    // The format is given to a new block, so the paragraph already holding "start " keeps its
    // plain form and the two differ in what Qt writes. The letter keeps the new paragraph from
    // being an empty one, which Qt marks in a way of its own.
    const auto paragraph = [](std::function<void(QTextBlockFormat&)> set) -> Make {
        return [set](QTextCursor& cursor) {
            QTextBlockFormat format;
            set(format);
            cursor.insertBlock(format);
            cursor.insertText(QStringLiteral("x"));
        };
    };
    // insertList begins a new block and makes it the first item of the list, so the letter lands
    // in an item and not behind "start ".
    const auto list = [](std::function<void(QTextListFormat&)> set) -> Make {
        return [set](QTextCursor& cursor) {
            QTextListFormat format;
            set(format);
            cursor.insertList(format);
            cursor.insertText(QStringLiteral("x"));
        };
    };
    // Declared before the table because two of the forms below hold it by reference and use it
    // when they run.
    const QString picture = PictureName(QSize(16, 16), false, "PNG");
    // One format a form, so a refusal names the very property the check does not know. A format
    // newly offered in the journal's editor belongs here as a row: if the check does not know the
    // markup Qt writes for it, entries using it no longer take the short way.
    const std::pair<const char*, Make> forms[] = {
        {"a wave underline", run([](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); })},
        {"an underline's colour", run([](QTextCharFormat& f) { f.setFontUnderline(true), f.setUnderlineColor(Qt::red); })},
        {"overline and strike", run([](QTextCharFormat& f) { f.setFontOverline(true), f.setFontStrikeOut(true); })},
        {"a background", run([](QTextCharFormat& f) { f.setBackground(Qt::yellow); })},
        {"capitals", run([](QTextCharFormat& f) { f.setFontCapitalization(QFont::AllUppercase); })},
        {"small capitals", run([](QTextCharFormat& f) { f.setFontCapitalization(QFont::SmallCaps); })},
        {"a fixed pitch", run([](QTextCharFormat& f) { f.setFontFixedPitch(true); })},
        {"a tool tip", run([](QTextCharFormat& f) { f.setToolTip(QStringLiteral("tip & <b>")); })},
        {"an anchor's name", run([](QTextCharFormat& f) { f.setAnchor(true), f.setAnchorNames({QStringLiteral("here")}); })},
        {"a stretch", run([](QTextCharFormat& f) { f.setFontStretch(150); })},
        {"no kerning", run([](QTextCharFormat& f) { f.setFontKerning(false); })},
        {"a size in pixels", run([](QTextCharFormat& f) {
             // The character format's own size setter takes points, so a size in pixels has to
             // come in through a whole QFont. That sets the other font properties along with the
             // size, and Qt writes the ones it finds set.
             QFont font;
             font.setPixelSize(20);
             f.setFont(font);
         })},
        {"a weight of 350", run([](QTextCharFormat& f) { f.setFontWeight(350); })},
        {"an outline", run([](QTextCharFormat& f) { f.setTextOutline(QPen(Qt::red)); })},
        {"a subscript", run([](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); })},
        {"a middle alignment", run([](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignMiddle); })},
        {"families", run([](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Color Emoji")}); })},
        {"oblique", run([](QTextCharFormat& f) {
             QFont font;
             font.setStyle(QFont::StyleOblique);
             f.setFont(font);
         })},
        {"letters spaced by a percentage", run([](QTextCharFormat& f) {
             // The type decides how the number that follows is read: 150 here means 150 percent of
             // the usual spacing, not 150 pixels.
             f.setFontLetterSpacingType(QFont::PercentageSpacing);
             f.setFontLetterSpacing(150);
         })},
        {"lines never broken", paragraph([](QTextBlockFormat& b) { b.setNonBreakableLines(true); })},
        {"a paragraph's background", paragraph([](QTextBlockFormat& b) { b.setBackground(Qt::green); })},
        {"a heading", paragraph([](QTextBlockFormat& b) { b.setHeadingLevel(3); })},
        {"right to left", paragraph([](QTextBlockFormat& b) { b.setLayoutDirection(Qt::RightToLeft); })},
        {"a fixed line height", paragraph([](QTextBlockFormat& b) { b.setLineHeight(30, QTextBlockFormat::FixedHeight); })},
        {"a distance between lines",
         paragraph([](QTextBlockFormat& b) { b.setLineHeight(10, QTextBlockFormat::LineDistanceHeight); })},
        {"margins right and below", paragraph([](QTextBlockFormat& b) {
             b.setRightMargin(30);
             b.setBottomMargin(30);
             b.setAlignment(Qt::AlignRight);
         })},
        {"a checked item", [](QTextCursor& cursor) {
             // The mark belongs to the block, not to the list, so a block carrying it is made
             // first; createList then turns that current block into the first item.
             QTextBlockFormat checked;
             checked.setMarker(QTextBlockFormat::MarkerType::Checked);
             cursor.insertBlock(checked);
             cursor.createList(QTextListFormat::ListDisc);
             cursor.insertText(QStringLiteral("x"));
         }},
        {"a list numbered by letters in brackets", list([](QTextListFormat& l) {
             l.setStyle(QTextListFormat::ListLowerAlpha);
             l.setNumberPrefix(QStringLiteral("("));
             l.setNumberSuffix(QStringLiteral(")"));
         })},
        {"a list of squares", list([](QTextListFormat& l) { l.setStyle(QTextListFormat::ListSquare); })},
        {"a table's head row, widths, alignment and background", [](QTextCursor& cursor) {
             // Two columns and two width constraints, one for each in order: 30 percent, then a
             // fixed 100. With one head row of the two, Qt writes a head and a body part.
             QTextTableFormat table;
             table.setHeaderRowCount(1);
             table.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 30),
                                              QTextLength(QTextLength::FixedLength, 100)});
             table.setAlignment(Qt::AlignHCenter);
             table.setBackground(Qt::gray);
             table.setWidth(QTextLength(QTextLength::PercentageLength, 80));
             cursor.insertTable(2, 2, table);
         }},
        {"a table's borders", [](QTextCursor& cursor) {
             QTextTableFormat table;
             table.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
             table.setBorderBrush(Qt::red);
             table.setBorderCollapse(true);
             cursor.insertTable(2, 2, table);
         }},
        {"a cell's format, merged", [](QTextCursor& cursor) {
             // The cell is given its format before the merge. mergeCells takes the row, the
             // column, then how many rows and columns: 0, 0, 1, 2 joins the two cells of the top
             // row and leaves the lower row as it was, so the written table holds a spanning cell
             // beside ordinary ones.
             QTextTable* table = cursor.insertTable(2, 2);
             QTextTableCellFormat cell;
             cell.setBackground(Qt::blue);
             cell.setPadding(5);
             cell.setVerticalAlignment(QTextCharFormat::AlignMiddle);
             cell.setTopBorder(2);
             cell.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
             table->cellAt(0, 0).setFormat(cell);
             table->mergeCells(0, 0, 1, 2);
         }},
        {"a picture floating", [&](QTextCursor& cursor) {
             // The picture's format holds only its name; the second argument of insertImage is
             // what makes it float.
             QTextImageFormat image;
             image.setName(picture);
             cursor.insertImage(image, QTextFrameFormat::FloatRight);
         }},
        {"a picture sized", [&](QTextCursor& cursor) {
             QTextImageFormat image;
             image.setName(picture);
             // A width that is not a whole number, so the check meets a fraction where sizes in
             // picture attributes are mostly whole.
             image.setWidth(40.5);
             image.setHeight(20);
             image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
             cursor.insertImage(image);
         }},
        {"a rule", [](QTextCursor& cursor) { cursor.insertHtml(QStringLiteral("<hr />")); }},
        {"a tab, a fixed space and a line break", [](QTextCursor& cursor) {
             // The line separator breaks the line inside the paragraph, where a new block would
             // start another. Qt writes it as an element, while the tab and the fixed space stay
             // characters of the text, so the three reach the check in different ways.
             cursor.insertText(QStringLiteral("a\tb") + QChar(0xa0) + u'c' + QChar(QChar::LineSeparator) + u'd');
         }},
        {"a title", [](QTextCursor& cursor) {
             // A title goes into the head of the written document, so this form tries the check on
             // something outside the body.
             cursor.document()->setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("My & title"));
         }},
    };
    // A fresh document for each form keeps one form's formats from showing up in the next. The
    // failure text starts at the body, since the head is much the same for them all and would hide
    // the markup that matters.
    for (const auto& [what, make] : forms) {
        SCOPED_TRACE(what);
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("start "));
        make(cursor);
        const QString html = document.toHtml();
        EXPECT_TRUE(Passes(html)) << html.mid(html.indexOf(QStringLiteral("<body"))).left(1500).toStdString();
    }
}

// What stands inside a quoted value or a comment is read as strictly as
// what stands outside: each row passes as it is plain, and not with markup,
// a style or a size hidden there.
TEST(RichTextFastPath, NothingInsideAQuotedValueOrACommentIsSkipped)
{
    // Two thousand elements with nothing else: far deeper than a typed text goes, so a check that
    // looked inside the quotes or the comment cannot take it for ordinary.
    const QString deep = QStringLiteral("<b>").repeated(2000);
    const QString picture = PictureName(QSize(4, 4), false, "PNG");
    // The pair is what makes a row prove something. The plain text has the same kind of frame and
    // must pass; the refusal of its partner then comes from what was put inside and not from the
    // attribute or the comment itself.
    struct Row {
        const char* what;
        QString plain;
        QString hidden;
    };
    // The three sizes in disguise come out the same. In a style, \37 is the character 7 and the
    // blank after it only ends the escape, so "\37 20pt" reads as 720pt; the entity &#55; is the
    // character 7 as well, which gives 720pt again; and a comment in front of the number drops
    // out. A check comparing bare characters would see no size it knows to be too large.
    const Row rows[] = {
        {"elements nested deep in a title", QStringLiteral("<p><span title=\"seeds\">x</span></p>"),
         QStringLiteral("<p><span title=\"%1\">x</span></p>").arg(deep)},
        {"elements nested deep in single quotes", QStringLiteral("<p dir='rtl'><span title='seeds'>x</span></p>"),
         QStringLiteral("<p dir='rtl'><span title='%1'>x</span></p>").arg(deep)},
        {"a table in a link", QStringLiteral("<p><a href=\"https://e.org/\">x</a></p>"),
         QStringLiteral("<p><a href=\"https://e.org/<table><tr><td>\">x</a></p>")},
        {"a style rule in a title", QStringLiteral("<p><span title=\"seeds\">x</span></p>"),
         QStringLiteral("<p><span title=\"<style>q0 b{color:red}</style>\">x</span></p>")},
        {"a closing quote's stand-in in a title", QStringLiteral("<p><span title=\"seeds\">x</span></p>"),
         QStringLiteral("<p><span title=\"&quot;><b>%1\">x</span></p>").arg(deep)},
        {"an element in a picture's words",
         QStringLiteral("<p><img src=\"%1\" alt=\"a seed\" /></p>").arg(picture),
         QStringLiteral("<p><img src=\"%1\" alt=\"<pre>%2</pre>\" /></p>").arg(picture, QString(u'\n').repeated(5000))},
        {"a size behind a comment in a style", QStringLiteral("<p style=\"font-size:12pt\">x</p>"),
         QStringLiteral("<p style=\"font-size:/* */720pt\">x</p>")},
        {"a size behind an escape in a style", QStringLiteral("<p style=\"font-size:12pt\">x</p>"),
         QStringLiteral("<p style=\"font-size:\\37 20pt\">x</p>")},
        {"a size behind an entity in a style", QStringLiteral("<p style=\"font-size:12pt\">x</p>"),
         QStringLiteral("<p style=\"font-size:&#55;20pt\">x</p>")},
        {"elements in a comment", QStringLiteral("<!--StartFragment--><p>x</p><!--EndFragment-->"),
         QStringLiteral("<!--%1--><p>x</p>").arg(deep)},
        {"a style rule in a comment", QStringLiteral("<!--StartFragment--><p>x</p>"),
         QStringLiteral("<!--<style>q0 b{color:red}</style>--><p>x</p>")},
        {"a comment never closed", QStringLiteral("<!--EndFragment--><p>x</p>"),
         QStringLiteral("<!--<p>x</p>")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(Passes(row.plain)) << row.plain.left(300).toStdString();
        EXPECT_FALSE(Passes(row.hidden)) << row.hidden.left(300).toStdString();
    }
}

// The shapes that took Qt seconds while the markup count said "within", and
// the ordinary heavy texts, which go to the judge.
TEST(RichTextFastPath, ShapesThatWalkedAroundTheCountDoNotPass)
{
    // The rule speaks of a b somewhere inside a q0, so for each bold run the elements around it
    // have to be looked through for a q0. There is none, and the search goes up to the top each
    // time: over 1,000 nested runs that comes to about 500,000 looks for 1,000 elements.
    const QString head = QStringLiteral("<html><head><style>q0 b{color:red}</style></head><body>");
    // Whole numbers divide here: 4990 / 4 is 1247, so the four segments hold 4,988 <div> in all,
    // none of them closed. Each <body> stands in front of its share, inside the blocks left open
    // before it.
    QString bodies;
    for (int segment = 0; segment < 4; ++segment)
        bodies += QStringLiteral("<body>") + QStringLiteral("<div>").repeated(4990 / 4);
    // Eight thousand words of one letter, 16,000 characters: short as text, yet with a place to
    // break the line after each letter, so a large size turns it into a great many lines.
    const QString words = QStringLiteral("a ").repeated(8000);
    // Keeps what Qt writes in front of its body, so the row that uses it differs from a genuine
    // document by one selector only. That row changes this string in place and relies on the head
    // holding "p, li {" exactly as spelled there; no other row may use the string after it.
    QString qtHead = TypedPages(1, 4, false).section(QStringLiteral("<body"), 0, 0);
    struct Row {
        const char* what;
        QString text;
    };
    // Several shapes come in two sizes on purpose. The style rule is refused over 20 nested runs
    // as well as over 1,000, which shows that the rule decides and not the depth; in the same way
    // 20,000 preformatted lines are refused like 500,000. The table comes to 5,100 cells, and the
    // photograph is a short piece of markup around 12,000,000 pixels.
    const Row rows[] = {
        {"a style rule over 1,000 nested bold runs",
         head + QStringLiteral("<b>").repeated(1000) + u'x' + QStringLiteral("</b>").repeated(1000) + "</body></html>"},
        {"a style rule over 20 nested runs", head + QStringLiteral("<b>").repeated(20) + u'x'
                                                   + QStringLiteral("</b>").repeated(20) + "</body></html>"},
        {"a rule Qt does not write, in its own head",
         qtHead.replace(QStringLiteral("p, li {"), QStringLiteral("p, li, q0 b {")) + "<body><p>x</p></body></html>"},
        {"<body> four times over 4,990 blocks", bodies},
        {"<body> twice, each closed", QStringLiteral("<html><body><p>x</p></body><body><p>y</p></body></html>")},
        {"a size behind 100 blanks",
         QStringLiteral("<p style=\"font-size:") + QString(100, u' ') + QStringLiteral("720pt\">") + words + "</p>"},
        {"a size behind a comment", QStringLiteral("<p style=\"font-size:/**/720pt\">%1</p>").arg(words)},
        {"a size past the largest", QStringLiteral("<p style=\"font-size:720pt\">%1</p>").arg(words)},
        {"500,000 lines of <pre>", QStringLiteral("<pre>") + QStringLiteral("a line\n").repeated(500000) + "</pre>"},
        {"20,000 lines of <pre>", QStringLiteral("<pre>") + QStringLiteral("a line\n").repeated(20000) + "</pre>"},
        {"a 510 x 10 table",
         QStringLiteral("<table border=\"1\">%1</table>")
             .arg(QStringLiteral("<tr>%1</tr>").arg(QStringLiteral("<td>cell</td>").repeated(10)).repeated(510))},
        {"tables three deep",
         QStringLiteral("<table><tr><td>").repeated(3) + u'x' + QStringLiteral("</td></tr></table>").repeated(3)},
        {"a <font> size Qt reads past its seven", QStringLiteral("<p><font size=\"+40\">%1</font></p>").arg(words)},
        {"a <font> attribute of no font", QStringLiteral("<p><font face=\"Georgia\" class=\"x\">%1</font></p>").arg(words)},
        {"a photograph of 12 megapixels",
         QStringLiteral("<p><img src=\"%1\" /></p>").arg(PictureName(QSize(4000, 3000), false, "JPEG"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Passes(row.text)) << row.text.left(300).toStdString();
    }
    // These have to be asked about as Markdown: read as HTML, the pipes, dashes and carriage
    // returns would be mere text and the rows would show nothing. HTML within a note and a picture
    // are refused even when tiny, so the kind of content decides there and not its amount.
    const Row markdown[] = {
        {"6,000 items", QStringLiteral("- an item\n").repeated(6000)},
        {"items ended by carriage returns alone", QStringLiteral("- an item\r").repeated(1000)},
        {"a table of 5,000 rows", QStringLiteral("| a | b |\n|---|---|\n") + QStringLiteral("| 1 | 2 |\n").repeated(5000)},
        {"HTML within", QStringLiteral("A line\n\n<div><b>bold</b></div>\n")},
        {"lists nested on one line", QStringLiteral("- - - - - - - - a\n").repeated(10)},
        {"a picture", QStringLiteral("![a seed](data:image/png;base64,AAAA)\n")},
    };
    for (const Row& row : markdown) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Passes(row.text, Source::Markdown)) << row.text.left(300).toStdString();
    }
}

// ----- The generated and mutated texts.

// Pictures made once, shared by the cases.
const std::vector<QString>& Pictures()
{
    // The order is part of the contract. A random document picks from the first three, a modest
    // one from the first two (16 x 16 and 320 x 240), and the bare elements repeat the first. A
    // large picture put at the front would therefore make documents heavy that are meant to be
    // light; new ones belong at the end.
    static const std::vector<QString> pictures = {
        PictureName(QSize(16, 16), false, "PNG"),    PictureName(QSize(320, 240), true, "PNG"),
        PictureName(QSize(640, 480), true, "JPEG"),  PictureName(QSize(2000, 1900), false, "PNG"),
        PictureName(QSize(1200, 900), false, "JPEG"),
    };
    return pictures;
}

// What a piece of a case is made with: its random numbers, and whether it
// may take the forms past the bounds or spelled as Qt reads only part.
struct Making {
    // Held by reference, so the pieces of one case draw from a single stream. One draw more or
    // less anywhere shifts what comes after it, which changes the cases of the seeds that reach
    // that place.
    Random& random;
    // Set once for a case. It opens the second list in Pick and widens some of the ranges, of
    // depth, spans, cell padding and picture sizes among them.
    bool dirty;

    // One of the ordinary forms, or where dirty now and then one of the
    // others.
    template <size_t N, size_t M>
    const char* Pick(const char* const (&ordinary)[N], const char* const (&other)[M])
    {
        // For a clean case the first test already fails, so no number is drawn for it; a rough one
        // spends a draw there and takes the other list one time in three. A rough text is thus
        // still mostly ordinary, with the odd forms scattered through it.
        return dirty && OneIn(random, 3) ? AnyOf(random, other) : AnyOf(random, ordinary);
    }
};

// Joins a few declarations into one style value, ready to stand between double quotes; the family
// names therefore use single ones. The same property may be picked twice, "font-size:9pt" and then
// "font-size:72pt", in which case the later one counts, as in any style sheet.
QString AnyStyle(Making& making)
{
    // Forms at the upper end of what a text may ask for are kept here, such as 72pt or a margin of
    // 200px. Their larger cousins, 720pt or 2000px, stand in the second list with the spellings
    // that hide or twist a value.
    static const char* const ordinary[] = {
        "font-size:9pt", "font-size:36pt", "font-size:72pt", "font-size:96px", "font-size:xx-large",
        "font-weight:700", "font-style:italic", "text-decoration: underline line-through", "color:#ff0000",
        "background-color:rgba(0,0,255,0.5)", "font-family:'DejaVu Serif'", "margin-top:12px",
        "margin-bottom:200px", "margin-left:40px", "margin-left:200px", "margin-right:200px", "text-indent:-200px",
        "-qt-block-indent:8", "line-height:300%", "-qt-line-height-type:fixed; line-height:200px",
        "letter-spacing:20px", "word-spacing:-20px", "vertical-align:super", "white-space:pre-wrap",
        "padding:50px", "border-width:10px", "font-variant:small-caps", "text-transform:uppercase", "float:left",
        "-qt-paragraph-type:empty",
    };
    static const char* const other[] = {
        "font-size:720pt", "font-size:          720pt", "font-size:/**/72pt", "font-size:3em", "font-size:150%",
        "margin-left:2000px", "-qt-block-indent:80", "line-height:3000%", "letter-spacing:200px",
        "white-space:pre", "font-size:72pt !important", "margin:0px", "font-size:\\37 2pt", "color:red}b{x:y",
    };
    // Each declaration goes in with a blank before it and a semicolon after it, so any two can
    // follow one another. One style in four also names a family out of 100,000 made-up ones, which
    // Qt cannot serve from a font it has already found.
    QString style;
    for (int count = Between(making.random, 1, 4); count > 0; --count)
        style += QStringLiteral(" %1;").arg(QLatin1String(making.Pick(ordinary, other)));
    // A family of a name the fonts do not know, each looked up anew.
    if (OneIn(making.random, 4))
        style += QStringLiteral(" font-family:'Face %1';").arg(making.random() % 100000);
    return style;
}

// Elements within elements: blocks outside, runs within, each perhaps
// styled.
QString Nested(Making& making, int blocks, int runs, const QString& inner)
{
    // Blocks are drawn from this list in clean and rough cases alike; only the runs go through
    // Pick and may meet an element from the third list, a heading or a paragraph inside a run for
    // instance.
    static const char* const outer[] = {"div", "blockquote", "ul", "table"};
    static const char* const phrasing[] = {"span", "b", "i", "u", "em", "strong", "sub", "sup", "code", "s"};
    static const char* const other[] = {"font", "q0", "center", "p", "h1", "pre", "a"};
    QString open;
    QString close;
    // The opening goes on at the end and the closing at the front, so the two halves mirror each
    // other. A div and then a list give "<div><ul><li>" and "</li></ul></div>", and what is
    // returned is properly nested whatever was drawn.
    const auto add = [&](const QString& opening, const QString& closing) {
        open += opening;
        close.prepend(closing);
    };
    // Called anew for each element, so two neighbours rarely carry the same style. An empty answer
    // leaves the tag bare, as the blank before the attribute is part of the styled answer.
    const auto styled = [&] {
        return OneIn(making.random, 3) ? QStringLiteral(" style=\"%1\"").arg(AnyStyle(making)) : QString();
    };
    for (int level = 0; level < blocks; ++level) {
        const QString tag = QString::fromLatin1(AnyOf(making.random, outer));
        if (tag == u"ul")
            add(QStringLiteral("<ul><li%1>").arg(styled()), QStringLiteral("</li></ul>"));
        else if (tag == u"table")
            add(QStringLiteral("<table><tr><td%1>").arg(styled()), QStringLiteral("</td></tr></table>"));
        else
            add(QStringLiteral("<%1%2>").arg(tag, styled()), QStringLiteral("</%1>").arg(tag));
    }
    // One paragraph always stands between the blocks and the runs, even where there are no blocks
    // at all.
    add(QStringLiteral("<p%1>").arg(styled()), QStringLiteral("</p>"));
    for (int level = 0; level < runs; ++level) {
        const QString tag = QString::fromLatin1(making.Pick(phrasing, other));
        add(QStringLiteral("<%1%2>").arg(tag, styled()), QStringLiteral("</%1>").arg(tag));
    }
    return open + inner + close;
}

// A document typed and formatted at random with Qt's own editing (lists in
// lists, tables in tables, pictures, sizes, margins, spacing), as Qt
// writes it. A modest one holds only small pictures, and no lines that
// are never broken (which Qt writes as a list item it leaves open).
QString QtWritten(Making& making, int n, bool modest = false)
{
    // Each of the `n` steps draws a character and a paragraph format and then puts in a list, a
    // table, a picture or a paragraph. The result is what Qt itself writes, so its markup is well
    // formed however odd the formats are, and it stays in bounds only as far as the ranges drawn
    // here do.
    Random& random = making.random;
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < n; ++i) {
        // Both formats are drawn at the head of the step whether or not its branch uses them: a
        // table has no use for the paragraph's, a picture none for the character's. The draws are
        // made all the same, which keeps this part of the stream alike for the branches.
        QTextCharFormat format;
        format.setFontPointSize(Between(random, 6, 72));
        format.setFontWeight(OneIn(random, 3) ? QFont::Bold : QFont::Normal);
        if (OneIn(random, 4))
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing), format.setFontLetterSpacing(Between(random, 0, 20));
        if (OneIn(random, 4))
            format.setFontWordSpacing(Between(random, 0, 20));
        if (OneIn(random, 5))
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (OneIn(random, 6))
            format.setFontCapitalization(OneIn(random, 2) ? QFont::SmallCaps : QFont::AllUppercase);
        if (OneIn(random, 8))
            format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        if (OneIn(random, 8))
            format.setTextOutline(QPen(Qt::red));
        // The ranges lean towards heavy layout: indents up to 8 steep, text indents to both sides,
        // lines up to three times their height.
        QTextBlockFormat block;
        block.setLeftMargin(Between(random, 0, 200));
        block.setTopMargin(Between(random, 0, 40));
        block.setTextIndent(Between(random, -100, 100));
        block.setIndent(Between(random, 0, 8));
        if (OneIn(random, 3))
            block.setLineHeight(Between(random, 100, 300), QTextBlockFormat::ProportionalHeight);
        else if (OneIn(random, 3))
            block.setLineHeight(Between(random, 0, 200), OneIn(random, 2) ? QTextBlockFormat::FixedHeight
                                                                          : QTextBlockFormat::LineDistanceHeight);
        // For a modest document the draw is skipped, not made and ignored, so the same seed gives
        // quite another document with `modest` than without it.
        block.setNonBreakableLines(!modest && OneIn(random, 8));
        // Level 0 is Qt's way of saying that a paragraph is no heading.
        block.setHeadingLevel(OneIn(random, 6) ? Between(random, 1, 6) : 0);
        if (OneIn(random, 6))
            block.setLayoutDirection(Qt::RightToLeft);
        // Of six equal outcomes the first three lead to a list, a table and a picture, one each;
        // the remaining three fall to the default, so about half of the steps write an ordinary
        // paragraph.
        switch (random() % 6) {
        case 0: {
            QTextListFormat list;
            list.setIndent(Between(random, 1, 8));
            list.setStyle(OneIn(random, 2) ? QTextListFormat::ListCircle : QTextListFormat::ListUpperRoman);
            if (OneIn(random, 3))
                list.setNumberPrefix(QStringLiteral("(")), list.setNumberSuffix(QStringLiteral(")"));
            // insertList starts the list with the block it makes, and each insertBlock after an
            // item's words carries the list on to the next. The last of them leaves an empty item
            // behind, from which the next step goes on.
            cursor.insertList(list);
            for (int item = Between(random, 1, 12); item > 0; --item)
                cursor.insertText(Words(random, Between(random, 1, 20)), format), cursor.insertBlock();
            break;
        }
        case 1: {
            QTextTableFormat table;
            table.setBorder(Between(random, 0, 10));
            table.setCellPadding(Between(random, 0, 50));
            table.setCellSpacing(Between(random, 0, 50));
            // The grid may be a single cell. Where it has two columns or more, half of the time it
            // is merged whole into one, so a table of six rows and six columns can end as one cell
            // spanning 36 places.
            QTextTable* grid = cursor.insertTable(Between(random, 1, 6), Between(random, 1, 6), table);
            QTextTableCell cell = grid->cellAt(0, 0);
            QTextTableCellFormat padded;
            padded.setPadding(Between(random, 0, 50));
            padded.setTopBorder(Between(random, 0, 10));
            cell.setFormat(padded);
            if (grid->columns() > 1 && OneIn(random, 2))
                grid->mergeCells(0, 0, grid->rows(), grid->columns());
            cell.firstCursorPosition().insertText(Words(random, Between(random, 1, 30)), format);
            if (OneIn(random, 3))
                cell.firstCursorPosition().insertTable(2, 2);
            // insertTable leaves the cursor in the first cell. Without the move to the end the
            // next step would write inside this table, and tables would pile up within one
            // another. The block added after it is given empty formats, so that nothing of the
            // step's formats carries over.
            cursor.movePosition(QTextCursor::End);
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            break;
        }
        case 2: {
            // A width without a height leaves the height to Qt. The new block after the picture
            // takes the step's paragraph format, so what follows starts on a line of its own.
            QTextImageFormat picture;
            picture.setName(Pictures()[random() % (modest ? 2 : 3)]);
            if (OneIn(random, 2))
                picture.setWidth(Between(random, 1, 2000));
            cursor.insertImage(picture);
            cursor.insertBlock(block);
            break;
        }
        default:
            cursor.insertBlock(block);
            cursor.insertText(Words(random, Between(random, 1, 80)), format);
            break;
        }
    }
    // Cuts out what stands between the end of the <body ...> tag and </body>. Framed puts a head
    // and a body around the piece later; with those of this document still on, a case would hold
    // two bodies, which is a shape with a test of its own.
    const QString html = document.toHtml();
    return html.mid(html.indexOf(u'>', html.indexOf(QStringLiteral("<body"))) + 1).section(QStringLiteral("</body>"), 0, 0);
}

// The pieces a generated text is made of: each given an amount `n`, so that
// a case can be grown until the check refuses it.
using Piece = std::function<QString(Making&, int n)>;

// Generated picks from this list by a random index, so adding a piece or changing the order gives
// most seeds another text. Pieces that could grow beyond reason cap `n` for themselves: pages at
// 6, pictures at 12, rows at 1,000. Past its cap a piece stays the same size, and the halving then
// runs up to its highest amount.
const std::vector<std::pair<const char*, Piece>>& HtmlPieces()
{
    static const std::vector<std::pair<const char*, Piece>> pieces = {
        {"typed paragraphs",
         [](Making& making, int n) {
             // At most six pages, so the halving, which asks for up to 4,096, meets only a few
             // lengths for one seed and finds them already made.
             const QString& page = TypedPagesOnce(std::min(n, 6), making.random(), OneIn(making.random, 2));
             return page.mid(page.indexOf(u'>', page.indexOf(QStringLiteral("<body"))) + 1)
                 .section(QStringLiteral("</body>"), 0, 0);
         }},
        {"Qt's own markup of a random document",
         [](Making& making, int n) { return QtWritten(making, std::min(n, 200)); }},
        {"nested elements",
         [](Making& making, int n) {
             // The depth is drawn once and `n` only repeats the nest, so growing the case adds
             // width and not depth. Clean nests stay at 4 blocks and 20 runs; rough ones go to 24
             // and 40.
             const int blocks = Between(making.random, 0, making.dirty ? 24 : 4);
             const int runs = Between(making.random, 0, making.dirty ? 40 : 20);
             QString text;
             for (int i = 0; i < std::min(n, 1000); ++i)
                 text += Nested(making, blocks, runs, Words(making.random, Between(making.random, 1, 20)));
             return text;
         }},
        {"a style rule over nesting",
         [](Making& making, int n) {
             // Here `n` is the depth itself: one single nest, closed as often as it was opened.
             // The words stand at the very bottom, under every bold run.
             return QStringLiteral("<style>q0 b{color:red}</style>") + QStringLiteral("<b>").repeated(n)
                    + Words(making.random, 3) + QStringLiteral("</b>").repeated(n);
         }},
        {"styled runs",
         [](Making& making, int n) {
             // The runs share one paragraph, so the layout has to fit letters of many sizes into
             // the same lines; the next piece gives each style a paragraph of its own.
             QString text = QStringLiteral("<p>");
             for (int i = 0; i < n; ++i)
                 text += QStringLiteral("<span style=\"%1\">%2 </span>").arg(AnyStyle(making), Words(making.random, 3));
             return text + QStringLiteral("</p>");
         }},
        {"styled paragraphs",
         [](Making& making, int n) {
             QString text;
             for (int i = 0; i < n; ++i)
                 text += QStringLiteral("<p style=\"%1\">%2</p>\n")
                             .arg(AnyStyle(making), Words(making.random, Between(making.random, 0, 60)));
             return text;
         }},
        {"preformatted lines",
         [](Making& making, int n) {
             // Each line ends with a newline that counts inside <pre>, and some lines are empty.
             // The amount of lines is what grows here while the count of elements stays at one.
             QString text = QStringLiteral("<pre>");
             for (int i = 0; i < n; ++i)
                 text += Words(making.random, Between(making.random, 0, 8)) + u'\n';
             return text + QStringLiteral("</pre>");
         }},
        {"line breaks",
         [](Making& making, int n) {
             QString text = QStringLiteral("<p>");
             for (int i = 0; i < n; ++i)
                 text += Words(making.random, Between(making.random, 0, 6)) + QStringLiteral("<br />");
             return text + QStringLiteral("</p>");
         }},
        {"lists",
         [](Making& making, int n) {
             QString text;
             // How many inner lists are open. Opening one leaves its item open as well, so the two
             // are closed together by "</ul></li>".
             int depth = 0;
             for (int i = 0; i < n; ++i) {
                 if (depth < 8 && OneIn(making.random, 6)) {
                     text += QStringLiteral("<li>%1<ul style=\"-qt-list-indent: %2;\">").arg(Words(making.random, 2)).arg(depth + 1);
                     ++depth;
                 } else if (depth > 0 && OneIn(making.random, 6)) {
                     text += QStringLiteral("</ul></li>");
                     --depth;
                 }
                 text += QStringLiteral("<li>%1</li>").arg(Words(making.random, Between(making.random, 1, 10)));
             }
             // Closes what the loop left open: with a depth of 3 at the end, three times
             // "</ul></li>", then the outer list. The elements balance for any `n`, so a refusal
             // is not owed to a missing end tag.
             return QStringLiteral("<ol>") + text + QStringLiteral("</ul></li>").repeated(depth) + QStringLiteral("</ol>");
         }},
        {"tables",
         [](Making& making, int n) {
             // Columns and the greatest depth hold for the whole table, and `n` adds rows, at most
             // 1,000 of them, so that a table reaches 12,000 cells at the most before any inner
             // ones.
             Random& random = making.random;
             const int columns = Between(random, 1, 12);
             const int within = Between(random, 0, making.dirty ? 4 : 1);
             QString text = QStringLiteral("<table border=\"%1\" cellpadding=\"%2\" cellspacing=\"%3\">")
                                .arg(Between(random, 0, 10))
                                .arg(Between(random, 0, making.dirty ? 60 : 50))
                                .arg(Between(random, 0, 30));
             for (int row = 0; row < std::min(n, 1000); ++row) {
                 text += QStringLiteral("<tr>");
                 for (int column = 0; column < columns; ++column) {
                     QString cell = Words(random, Between(random, 1, 12));
                     // The loop stops at the first miss, so a deeper table needs a hit for each
                     // level: one cell in four holds an inner table, and in a rough case about one
                     // in sixteen holds two, one within the other.
                     for (int level = 0; level < within && OneIn(random, 4); ++level)
                         cell = QStringLiteral("<table><tr><td>%1</td><td>x</td></tr></table>").arg(cell);
                     // One cell in ten spans. The span may be far wider than the table's own 1 to
                     // 12 columns, in which case Qt has to widen the whole grid for it.
                     const QString span = OneIn(random, 10)
                                              ? QStringLiteral(" colspan=\"%1\" rowspan=\"%2\"")
                                                    .arg(Between(random, 1, making.dirty ? 40 : 32))
                                                    .arg(Between(random, 1, 4))
                                              : QString();
                     text += QStringLiteral("<td%1>%2</td>").arg(span, cell);
                 }
                 text += QStringLiteral("</tr>");
             }
             return text + QStringLiteral("</table>");
         }},
        {"a spanning cell over rows of one",
         [](Making& making, int n) {
             // Little markup, much grid: a first cell 32 columns wide over 2,000 rows of one cell
             // each makes a table of 32 x 2,001, or 64,032 places, out of 2,001 written cells. A
             // count of the cells alone would miss that.
             const QString span = QStringLiteral(" colspan=\"%1\" rowspan=\"%2\"")
                                      .arg(Between(making.random, 1, making.dirty ? 64 : 32))
                                      .arg(Between(making.random, 1, 4));
             return QStringLiteral("<table><tr><td%1>x</td></tr>%2</table>")
                 .arg(span, QStringLiteral("<tr><td>x</td></tr>").repeated(std::min(n, 2000)));
         }},
        {"pictures",
         [](Making& making, int n) {
             // Twelve pictures at most, from any of the five. Half of them are also given a size,
             // independent of the picture's own, so a small one may be blown up to thousands of
             // pixels and lose its proportions.
             Random& random = making.random;
             QString text = QStringLiteral("<p>");
             for (int i = 0; i < std::min(n, 12); ++i) {
                 const QString& name = Pictures()[random() % Pictures().size()];
                 const int most = making.dirty ? 5000 : 4000;
                 const QString size = OneIn(random, 2) ? QStringLiteral(" width=\"%1\" height=\"%2\"")
                                                             .arg(Between(random, 1, most))
                                                             .arg(Between(random, 1, most))
                                                       : QString();
                 text += QStringLiteral("<img src=\"%1\"%2 />%3").arg(name, size, Words(random, 2));
             }
             return text + QStringLiteral("</p>");
         }},
        {"entities",
         [](Making& making, int n) {
             // The ordinary ones are those Qt understands by name and a typed text needs. The
             // others are numbers, one of them a paragraph separator, and forms written
             // incompletely or in capitals.
             static const char* const ordinary[] = {"&amp;", "&nbsp;", "&lt;", "&gt;", "&quot;", "&apos;"};
             static const char* const other[] = {"&#1234;", "&#x2029;", "&copy;", "&amp", "&", "&NBSP;"};
             QString text = QStringLiteral("<p>");
             for (int i = 0; i < n; ++i)
                 text += Words(making.random, 2) + QLatin1String(making.Pick(ordinary, other));
             return text + QStringLiteral("</p>");
         }},
        {"quoted values",
         [](Making& making, int n) {
             // Values a link or a tool tip may hold, the empty one included. In the other list, x"
             // onclick="y ends the quoted value early and starts an attribute of its own, so the
             // element's reading goes on differently from there.
             static const char* const ordinary[] = {"seeds", "a &amp; b", "https://e.org/?a=1&amp;b=2",
                                                    "'single'", "&quot;quoted&quot;", ""};
             static const char* const other[] = {"<b>", "x\" onclick=\"y", "&lt;p&gt;", "<!-- -->", "a\nb"};
             QString text = QStringLiteral("<p>");
             for (int i = 0; i < n; ++i)
                 text += QStringLiteral("<a href=\"%1\"><span title=\"%2\">%3</span></a> ")
                             .arg(QLatin1String(making.Pick(ordinary, other)), QLatin1String(making.Pick(ordinary, other)),
                                  Words(making.random, 2));
             return text + QStringLiteral("</p>");
         }},
        {"bodies",
         [](Making& making, int n) {
             // The blocks are left open, so each further segment stands inside those before it.
             // With four segments and `n` at 1,000 the last word is 4,000 blocks deep.
             QString text;
             for (int segments = Between(making.random, 1, 4); segments > 0; --segments)
                 text += QStringLiteral("<body>") + QStringLiteral("<div>").repeated(n);
             return text + Words(making.random, 2);
         }},
        {"long runs",
         [](Making& making, int n) {
             // One letter repeated without a blank gives Qt no word end at which to break the
             // line. The letter changes from run to run and starts over after 26.
             const int longest = Between(making.random, 1, making.dirty ? 5000 : 1000);
             QString text = QStringLiteral("<p>");
             for (int i = 0; i < std::min(n, 400); ++i)
                 text += QString(Between(making.random, 1, longest), QChar(u'a' + i % 26)) + u' ';
             return text + QStringLiteral("</p>");
         }},
        {"big letters",
         [](Making& making, int n) {
             // The text is a plain row of one-letter words; the cost comes from the single style
             // on the paragraph, which multiplies the height and width of each. Size and line
             // height are picked apart, so a usual size may meet an unusual height.
             static const char* const sizes[] = {"12pt", "36pt", "72pt", "96px", "xx-large"};
             static const char* const other[] = {"100px", "720pt", "9em"};
             static const char* const heights[] = {"100%", "300%", "200px"};
             static const char* const otherHeights[] = {"1000%", "2000px"};
             return QStringLiteral("<p style=\"font-size:%1; line-height:%2; margin-left:%3px; letter-spacing:%4px\">%5</p>")
                 .arg(QLatin1String(making.Pick(sizes, other)), QLatin1String(making.Pick(heights, otherHeights)))
                 .arg(Between(making.random, 0, 200))
                 .arg(Between(making.random, 0, 20))
                 .arg(QStringLiteral("a ").repeated(n));
         }},
        {"bare elements",
         [](Making& making, int n) {
             // One form is picked and repeated `n` times, so a cost of its own, for an empty
             // paragraph, a rule or a spanning cell, adds up undiluted. Nothing but the form and
             // `n` varies.
             static const char* const ordinary[] = {
                 "<p></p>", "<br>", "<br />", "<ul><li></li></ul>", "<ol><li>x</li><li></li></ol>", "<hr>",
                 "<span></span>", "<b>x</b>", "<table><tr><td></td></tr></table>", "<div></div>", "<pre>\n</pre>",
                 "<p>\n\n\n</p>", "&nbsp;", "<a href=\"x\">x</a>", "<p style=\"margin-bottom:200px\"></p>",
                 "<table><tr><td colspan=\"32\" rowspan=\"32\"></td></tr><tr><td></td></tr></table>",
             };
             static const char* const other[] = {"<p>", "<li></li>", "<td></td>", "<br></br>", "<p/>", "<B>x</B>"};
             // The form is drawn first and then, one time in eight, set aside for the small
             // picture, so both outcomes use the same form of draw before the last one.
             const QString bare = QLatin1String(making.Pick(ordinary, other));
             const QString picture = QStringLiteral("<img src=\"%1\" />").arg(Pictures()[0]);
             return (OneIn(making.random, 8) ? picture : bare).repeated(n);
         }},
        {"blank and comment noise",
         [](Making& making, int n) {
             // Each bit of noise is followed by a short paragraph, so there is always content on
             // either side that must not be swallowed by a comment or a declaration read too far.
             static const char* const ordinary[] = {"<!--StartFragment-->", "<!--EndFragment-->", "   ", "\n"};
             static const char* const other[] = {"<!---->", "<!-- <b> -->", "<!DOCTYPE html>", "<?xml version=\"1.0\"?>"};
             QString text;
             for (int i = 0; i < n; ++i)
                 text += QLatin1String(making.Pick(ordinary, other)) + QStringLiteral("<p>%1</p>").arg(Words(making.random, 3));
             return text;
         }},
    };
    return pieces;
}

// Markdown: the light forms a note takes, and the heavy ones.
QString MarkdownText(Making& making, int n)
{
    // The three backquotes stand alone on their line: the first such line opens a block of code
    // and the next closes it, so lines between the two lose their own meaning. With lines drawn
    // freely, a block may also stay open to the end of the text.
    static const char* const ordinary[] = {
        "# A heading", "## Another", "Plain words of a line", "Some *emphasis* and **strong** words",
        "A `code` span and [a link](https://e.org)", "- an item", "  - a nested item", "    - deeper still",
        "1. numbered", "> a quote", "> > a quote in a quote", "```", "    indented code", "---", "",
    };
    static const char* const other[] = {
        "| a | b |", "|---|---|", "<b>html</b>", "&amp; entity", "![picture](data:image/png;base64,AAAA)",
        "***many*** __marks__ ~~struck~~ `a` `b` `c` `d` *e* *f* *g* *h* *i* *j* *k*",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "                                        deep", "> > > > > > deep quote",
    };
    QString text;
    for (int i = 0; i < n; ++i) {
        text += QLatin1String(making.Pick(ordinary, other));
        // Words put behind a line may change what it is: a row of dashes followed by words is no
        // longer a rule but text. The pieces are therefore more varied than the lists above.
        if (OneIn(making.random, 3))
            text += u' ' + Words(making.random, Between(making.random, 1, 30));
        text += u'\n';
    }
    return text;
}

// A change such as copying, typing or a hand's edit makes: a piece repeated,
// a piece put in, a number grown, a piece cut out.
void Mutate(Random& random, QString& text)
{
    // Most of these are halves: an opening without its end, a lone quote, a single angle bracket.
    // Put in at a random place they break an element, a value or a comment in two, which a text
    // made of whole pieces would not show.
    static const char* const insertions[] = {
        "<b>", "</b>", "<body>", "<p>", "</p>", "<!-- <table> -->", "<style>q0 b{color:red}</style>", "&nbsp;",
        "\"", "<br />", "font-size:720pt", "<pre>", "\n\n\n\n\n\n\n\n", "<table><tr><td>", "<li>", "&#8232;",
        "<img src=\"x\">", "<span style=\"font-size:          720pt\">", "<!--StartFragment-->", "*", "|", "<",
    };
    if (text.isEmpty())
        return;
    // The empty text has been turned away above, since the remainder by a size of 0 has no value.
    // The place may fall anywhere, within a tag as well as between words.
    const qsizetype at = qsizetype(random() % quint32(text.size()));
    switch (random() % 4) {
    case 0: {
        // The piece ends at the end of the text at the latest. Up to 200 characters repeated up to
        // 2,000 times add as many as 400,000, so this change alone can carry a small case past the
        // bounds.
        const qsizetype length = std::min<qsizetype>(text.size() - at, Between(random, 1, 200));
        text.insert(at, text.mid(at, length).repeated(Between(random, 2, 2000)));
        break;
    }
    case 1:
        text.insert(at, QLatin1String(AnyOf(random, insertions)));
        break;
    case 2: {
        // Looks for the first digit from the chosen place on and puts the zeros in front of it. In
        // "12pt" that makes 012pt where the digit found is the 1, and 102pt or 1002pt where it is
        // the 2. Without a digit ahead the text stays as it is.
        static const QRegularExpression digits(QStringLiteral("[0-9]"));
        const qsizetype digit = text.indexOf(digits, at);
        if (digit >= 0)
            text.insert(digit, OneIn(random, 2) ? QStringLiteral("0") : QStringLiteral("00"));
        break;
    }
    default:
        // remove stops at the end of the text by itself, so the length needs no limit here.
        text.remove(at, Between(random, 1, 50));
        break;
    }
}

// The frames a piece of HTML arrives in: as Qt writes a document, as a
// clipboard wraps a copied piece, or bare.
QString Framed(Random& random, const QString& body)
{
    // An empty document's markup up to and including the > that ends its <body ...> tag, made
    // once. It brings Qt's own head and style rules, which the pieces cut from Qt's documents have
    // lost.
    static const QString qt = [] {
        const QString html = QTextDocument().toHtml();
        return html.left(html.indexOf(u'>', html.indexOf(QStringLiteral("<body"))) + 1);
    }();
    switch (random() % 3) {
    case 0:
        return qt + body + QStringLiteral("</body></html>");
    case 1:
        return QStringLiteral("<html><body>\n<!--StartFragment-->") + body + QStringLiteral("<!--EndFragment-->\n</body>\n</html>");
    default:
        return body;
    }
}

// One generated case: its pieces grown by `n`, framed and perhaps changed,
// the same for the same seed. A quarter of the cases may take the forms
// past the bounds, a third are changed after.
QString Generated(quint32 seed, int n, Source source, std::string& what)
{
    // Whether the case is rough, how often it is changed, how many pieces it has and which comes
    // first are settled before `n` plays a part, so they hold while a case is grown. The first
    // piece then draws as many numbers as its amount needs, so a second piece may turn out to be
    // another one at a different `n`.
    Random random(seed);
    Making making{random, OneIn(random, 4)};
    const int changes = OneIn(random, 3) ? Between(random, 1, 3) : 0;
    // Set anew, not added to, because the halving hands in the same string again and again.
    what = making.dirty ? "rough " : "";
    if (source == Source::Markdown) {
        what += "markdown";
        // A note stands as it is: the frames are HTML and have no place around Markdown.
        QString text = MarkdownText(making, n);
        for (int change = 0; change < changes; ++change)
            Mutate(random, text);
        return text;
    }
    QString body;
    const int pieces = OneIn(random, 3) ? Between(random, 2, 3) : 1;
    for (int count = 0; count < pieces; ++count) {
        const auto& [name, piece] = HtmlPieces()[random() % HtmlPieces().size()];
        what += std::string(count > 0 ? " + " : "") + name;
        body += piece(making, n);
    }
    // The changes come after the frame, so they may hit the head, the style rules or the closing
    // tags and not only the piece inside.
    QString text = Framed(random, body);
    for (int change = 0; change < changes; ++change)
        Mutate(random, text);
    if (changes > 0)
        what += ", changed " + std::to_string(changes) + " times";
    return text;
}

// Documents edited at random with Qt's own editing, a few paragraphs,
// lists, tables and small pictures each, pass as Qt writes them.
TEST(RichTextFastPath, DocumentsEditedAtRandomPassAsQtWritesThem)
{
    // Six steps each, never rough, and modest, so that nothing in the document is meant to exceed
    // a bound. The check must let all thirty through; the cost is the business of the next test,
    // which draws from the same writer.
    for (quint32 seed = 0; seed < 30; ++seed) {
        Random random(seed);
        Making making{random, false};
        const QString html = Framed(random, QtWritten(making, 6, true));
        SCOPED_TRACE(seed);
        EXPECT_TRUE(Passes(html)) << html.left(3000).toStdString();
    }
}

// Every text the check passes, of a few hundred generated and mutated ones
// (half of them grown until the check is about to refuse them), takes Qt's
// own parse and layout no more than a fraction of the judge's limit.
TEST(RichTextFastPath, EveryPassedTextTakesQtAFractionOfTheLimit)
{
    // Of the 360 cases, each sixth is Markdown, which makes 60 notes and 300 HTML texts. Those
    // notes have the indices 5, 11, 17 and so on, all odd, so each of them is also among the 180
    // that are grown.
    constexpr int kCases = 360;
    int passed = 0;
    int grown = 0;
    double costliest = 0;
    std::string costliestWhat;
    qint64 largest = 0;
    for (int index = 0; index < kCases; ++index) {
        const quint32 seed = 1000 + quint32(index);
        const Source source = index % 6 == 5 ? Source::Markdown : Source::Html;
        std::string what;
        // The amount comes from a stream of its own, so that drawing it does not disturb the one
        // Generated starts from the seed.
        Random amounts(seed * 7919);
        // A power of two from 1 to 2,048, so small and large amounts are equally likely; drawn
        // evenly from the range, nearly all would be large.
        int n = 1 << Between(amounts, 0, 11);
        if (index % 2 == 1) {
            // The largest amount the check passes, found by halving.
            int low = 0;
            // The upper end is never tried itself, so 4,095 is the largest amount of HTML and
            // 1,023 that of Markdown. Twelve halvings settle the one, ten the other.
            int high = source == Source::Markdown ? 1024 : 4096;
            // Between rounds `low` is an amount that passed, or 0, and `high` one that was refused
            // or never tried. It ends with the two side by side. As a text is not bound to be
            // refused at each larger amount, what is found is an edge of the check, which need not
            // be its only one.
            while (high - low > 1) {
                const int middle = (low + high) / 2;
                (Passes(Generated(seed, middle, source, what), source) ? low : high) = middle;
            }
            if (low == 0)
                continue;
            // Reached only when some amount from 1 on passed. A case refused throughout has
            // nothing to measure and is counted neither as grown nor as passed.
            n = low;
            ++grown;
        }
        // Made again because the halving keeps only the amount, and its last try may have been a
        // refused one. The same seed and `n` give the same text, and `what` then describes the
        // text that is measured.
        const QString text = Generated(seed, n, source, what);
        if (!Passes(text, source))
            continue;
        ++passed;
        SCOPED_TRACE(QStringLiteral("case %1 (%2, n = %3, %4 characters)")
                         .arg(index)
                         .arg(QString::fromStdString(what))
                         .arg(n)
                         .arg(text.size())
                         .toStdString());
        // Only the time is measured twice where it is too long. The memory stays that of the first
        // run, since a busy machine does not change how many bytes a text takes.
        QtCost cost = CostOf(text, source);
        if (cost.seconds > kMostSeconds) {
            // A busy machine's stall is no cost of the text: the better of
            // two.
            cost.seconds = std::min(cost.seconds, CostOf(text, source).seconds);
        }
        EXPECT_LT(cost.seconds, kMostSeconds) << text.left(500).toStdString();
        EXPECT_LT(cost.bytes, kMostBytes) << cost.bytes / (1 << 20) << " MB";
        largest = std::max(largest, cost.bytes);
        if (cost.seconds > costliest) {
            costliest = cost.seconds;
            costliestWhat = what + ", n = " + std::to_string(n) + ", " + std::to_string(text.size()) + " characters";
        }
    }
    std::printf("%d of %d cases passed (%d grown to the edge); the costliest took %.3f s: %s; the most memory %lld MB\n",
                passed, kCases, grown, costliest, costliestWhat.c_str(), static_cast<long long>(largest >> 20));
    // Not trivially nothing: a good share of the cases pass, grown ones too.
    EXPECT_GE(passed, kCases / 4);
    // Ninety of the 360 cases have to pass, and 45 of the 180 grown ones have to find an edge.
    // Without these floors a check that refused everything would leave the bounds above untried
    // and the test green.
    EXPECT_GE(grown, kCases / 8);
}

// ----- Runs each in a font of its own.

// The largest amount of a shape the check passes, found by halving; 0 where
// it passes none.
int LargestPassed(const std::function<QString(int)>& shape, int most = 4096)
{
    // The upper end starts one past `most`, so `most` itself can still be the answer. The shape
    // has to grow with its amount, so that what is refused at one amount is refused at larger ones
    // too; the answer is then the true largest. For 4,096 about twelve texts are made.
    int low = 0;
    int high = most + 1;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (Passes(shape(middle)) ? low : high) = middle;
    }
    return low;
}

// What Qt's work on a passed shape takes: the better of two texts of it
// with values of their own, so that neither a busy machine's stall nor the
// fonts Qt keeps from the first make the figure.
double SecondsOf(const std::function<QString(int variant)>& text)
{
    // The second text is only built when the first took too long, so a shape in good order is
    // measured once. The callers answer variant 1 with other values than variant 0, which makes Qt
    // build its fonts afresh for it.
    double seconds = CostOf(text(0), Source::Html).seconds;
    if (seconds > kMostSeconds)
        seconds = std::min(seconds, CostOf(text(1), Source::Html).seconds);
    return seconds;
}

// A property by which Qt tells one run's font from another's, each of its
// values written as a declaration, or as an attribute of a <font> around
// the run; `values` 0 where they are as many as the runs.
struct FontProperty {
    // Also compared as text: "weight" and "line height" change how RunsOfTheirOwnFont builds its
    // runs, so those two cannot be renamed here alone.
    const char* name;
    // Where it is not 0, values run from 0 to one below it. Several declarations use the value
    // directly as an index into a fixed list, so the number must not exceed the length of that
    // list.
    int values;
    QString (*declaration)(int value);
    // Says where the declaration goes: into the tag of a <font> around the run, or into the run's
    // style.
    bool fontAttribute = false;
};

// The first two places are fixed: RunsOfTheirOwnFont takes its second property from index 0, the
// size, or index 1, the weight. The sizes run in steps of a hundredth from 6.00 to 71.99 points,
// so a value of 150 gives 7.50pt and 6,600 start over; the weights run from 1 to 1,000. The steps
// are small so that neighbouring runs differ in font yet cost about the same to draw.
const FontProperty kFontProperties[] = {
    {"size", 0, [](int v) { return QStringLiteral("font-size:%1pt").arg(6 + (v % 6600) * 0.01, 0, 'f', 2); }},
    {"weight", 0, [](int v) { return QStringLiteral("font-weight:%1").arg(1 + v % 1000); }},
    {"style", 3, [](int v) { return QStringLiteral("font-style:%1").arg(v == 0 ? "normal" : v == 1 ? "italic" : "oblique"); }},
    {"small capitals", 2, [](int v) { return QStringLiteral("font-variant:%1").arg(v == 0 ? "normal" : "small-caps"); }},
    {"capitals", 4, [](int v) {
         // Four kinds for the four values declared on the line above; the value is the index.
         static const char* const kinds[] = {"none", "uppercase", "lowercase", "capitalize"};
         return QStringLiteral("text-transform:%1").arg(kinds[v]);
     }},
    {"vertical alignment", 3, [](int v) {
         return QStringLiteral("vertical-align:%1").arg(v == 0 ? "baseline" : v == 1 ? "super" : "sub");
     }},
    {"family", 0, [](int v) {
         // Eight names, then made-up ones that carry the value itself. The start is drawn from a
         // wide range, so most texts use the made-up names, each of which Qt has to look up anew.
         static const char* const known[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Nimbus Roman",
                                             "Nimbus Sans", "URW Gothic", "C059", "P052"};
         return v < 8 ? QStringLiteral("font-family:'%1'").arg(known[v]) : QStringLiteral("font-family:'Face %1'").arg(v);
     }},
    {"letter spacing", 0, [](int v) { return QStringLiteral("letter-spacing:%1px").arg((v % 4000) * 0.005, 0, 'f', 3); }},
    {"word spacing", 0, [](int v) { return QStringLiteral("word-spacing:%1px").arg((v % 4000) * 0.005, 0, 'f', 3); }},
    {"line height", 0, [](int v) { return QStringLiteral("line-height:%1%").arg(100 + (v % 20000) * 0.01, 0, 'f', 2); }},
    {"<font> face", 12, [](int v) {
         // Twelve entries for twelve values. Some are lists of two families, so that the check
         // also meets a comma inside the attribute.
         static const char* const faces[] = {"DejaVu Sans", "DejaVu Serif", "Georgia", "Nimbus Roman",
                                             "Nimbus Sans, URW Gothic", "C059", "P052", "Face 1, DejaVu Sans Mono",
                                             "Face 2", "Face 3", "Verdana, Arial", "Face 4"};
         return QStringLiteral("face=\"%1\" color=\"#336699\"").arg(faces[v]);
     }, true},
    {"<font> faces each a list", 0, [](int v) {
         // Value 2 names Face 12 to Face 17 and value 3 starts at Face 18, so no two values share
         // a name and each list has to be looked up in full.
         QStringList names;
         for (int name = 0; name < 6; ++name)
             names << QStringLiteral("Face %1").arg(v * 6 + name);
         return QStringLiteral("face=\"%1\"").arg(names.join(QStringLiteral(", ")));
     }, true},
    {"<font> size", 7, [](int v) {
         // Sizes with a sign count from the size around them, the others stand for themselves. The
         // seven are the whole set, so further variety has to come from the weight beside them.
         static const char* const sizes[] = {"-2", "2", "3", "+1", "5", "+3", "7"};
         return QStringLiteral("size=\"%1\"").arg(sizes[v]);
     }, true},
};

// `n` one-letter runs, each taking the next value of `property` and, every
// round of its values (every 32 runs where they are as many as the
// runs), the next of another property Qt builds fonts by: an unusual
// weight, or where the property is the weight a size. The rest of the font
// is the same for the text: in small capitals and raised where the seed
// says, which Qt builds another font beside each for. Each paragraph a run
// of its own where the property is its line height.
QString RunsOfTheirOwnFont(const FontProperty& property, quint32 seed, int n)
{
    // The three draws come before the first run and do not depend on `n`. A longer text is
    // therefore the shorter one with runs added, which is what LargestPassed needs for its halving
    // to find the true largest.
    Random random(seed);
    const int offset = Between(random, 0, 8999);
    QString fixed;
    if (OneIn(random, 2))
        fixed += QStringLiteral(" font-variant:small-caps;");
    if (OneIn(random, 2))
        fixed += QStringLiteral(" vertical-align:super;");
    const bool paragraphs = std::string_view(property.name) == "line height";
    const bool byWeight = std::string_view(property.name) == "weight";
    // How many runs go by before the second property moves on. For a style with its 3 values that
    // is after each third run; for properties without a fixed set, after 32.
    const int round = property.values == 0 ? 32 : property.values;
    QString text = paragraphs ? QString() : QStringLiteral("<p>");
    for (int run = 0; run < n; ++run) {
        // With 3 values, run 7 takes value 1 and the second property stands 2 past the start. With
        // values as many as the runs, run 40 takes the start plus 40 and the second property the
        // start plus 1. No pair of the two comes twice until the numbers themselves go round.
        const int value = property.values == 0 ? offset + run : run % property.values;
        const int other = offset + run / round;
        const QString otherStyle = QStringLiteral(" %1;").arg(byWeight ? kFontProperties[0].declaration(other)
                                                                      : kFontProperties[1].declaration(other));
        // A <font> carries the first property in its own tag, so only the second goes into the
        // style of the run inside it.
        const QString style = property.fontAttribute ? otherStyle
                                                     : QStringLiteral(" %1;").arg(property.declaration(value)) + otherStyle;
        // A line height belongs to a paragraph and would say nothing on a run within one, so each
        // letter gets its own paragraph. The fixed part, small capitals or raised, stays on the
        // run in all three shapes.
        if (paragraphs)
            text += QStringLiteral("<p style=\"%1\"><span style=\"%2\">x</span></p>").arg(style, fixed);
        else if (property.fontAttribute)
            text += QStringLiteral("<font %1><span style=\"%2%3\">x</span></font> ").arg(property.declaration(value), style, fixed);
        else
            text += QStringLiteral("<span style=\"%1%2\">x</span> ").arg(style, fixed);
    }
    return paragraphs ? text : text + QStringLiteral("</p>");
}

// Runs each in a font of its own, by each property Qt tells fonts apart
// by: grown until the check is about to refuse them, what it passes takes
// Qt a fraction of the limit. Were any of these properties not weighed,
// the check would pass hundreds of fonts, whose building takes Qt seconds.
TEST(RichTextFastPath, RunsEachInAFontOfItsOwnTakeQtAFractionOfTheLimit)
{
    double costliest = 0;
    std::string costliestWhat;
    for (const FontProperty& property : kFontProperties) {
        for (quint32 seed = 1; seed <= 3; ++seed) {
            // Gives each property and seed a start of its own: the third property with seed 1 has
            // 2 x 104,729 + 7,919, which is 217,377. The same numbers come out on each run of the
            // test.
            const quint32 salt = seed * 7919 + quint32(&property - kFontProperties) * 104729;
            const int n = LargestPassed([&](int n) { return RunsOfTheirOwnFont(property, salt, n); });
            SCOPED_TRACE(QStringLiteral("%1, seed %2, %3 runs").arg(QLatin1String(property.name)).arg(seed).arg(n).toStdString());
            // Only the <font> properties have to pass for at least one run, as such text is
            // ordinary in older entries. A style property refused at any amount goes to the judge,
            // which leaves nothing to measure.
            EXPECT_TRUE(n > 0 || !property.fontAttribute) << "a <font> each is refused";
            if (n == 0)
                continue;
            // The variant moves the salt, so the second text starts from other values and cannot
            // live off the fonts Qt kept from the first.
            const double seconds = SecondsOf([&](int variant) {
                return RunsOfTheirOwnFont(property, salt + quint32(variant) * 31, n);
            });
            EXPECT_LT(seconds, kMostSeconds);
            if (seconds > costliest) {
                costliest = seconds;
                costliestWhat = std::string(property.name) + ", " + std::to_string(n) + " runs";
            }
        }
    }
    std::printf("the costliest took %.3f s: %s\n", costliest, costliestWhat.c_str());
}

// One-letter runs each of its own size, weight and small capitals, raised
// or not, as a hand or a program may write them: shown within the judge's
// limit of processor time, or left to the judge.
TEST(RichTextFastPath, RunsEachOfItsOwnSizeWeightAndCapitalsAreShownInTimeOrJudged)
{
    // Steps through sizes from 6.0 to 21.9 points and weights from 100 to 899. Run 0 at offset 0
    // is 6.0pt and 100, run 1 is 9.7pt and 113. As 37 shares no factor with 160, nor 13 with 800,
    // each of the 160 sizes and 800 weights comes up before one repeats.
    const auto runs = [](int count, bool raised, quint32 offset) {
        QString text = QStringLiteral("<p>");
        for (int run = 0; run < count; ++run) {
            const QString letter = QStringLiteral("<span style=\"font-size:%1pt;font-weight:%2;font-variant:small-caps\">%3</span>")
                                       .arg(6 + (offset + run * 37) % 160 * 0.1, 0, 'f', 1)
                                       .arg(100 + (offset + run * 13) % 800)
                                       .arg(QChar(u'a' + run % 26));
            text += (raised ? QStringLiteral("<sup>%1</sup>").arg(letter) : letter) + u' ';
        }
        return text + QStringLiteral("</p>");
    };
    struct Row {
        const char* what;
        int count;
        bool raised;
    };
    const Row rows[] = {{"1,625 runs raised", 1625, true}, {"2,011 runs", 2011, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString text = runs(row.count, row.raised, 0);
        // Makes sure that the rows are really long texts, over 102,400 characters, as a short one
        // would be quick whatever its fonts.
        ASSERT_GT(text.size(), 100 * 1024);
        // Either answer of the check is right here, so a refusal ends the row without a
        // measurement. A text that passes is held to the judge's full 2 seconds and not to the
        // stricter bound of the other tests.
        if (Passes(text))
            EXPECT_LT(SecondsOf([&](int variant) { return runs(row.count, row.raised, quint32(variant) * 3001); }), 2.0);
    }
}

// ----- Nesting.

// `n` nests `depth` deep of one kind of element, with words at every level
// and, within blocks, a small table at the bottom.
QString Nests(const QString& kind, int depth, int n)
{
    // Built from both ends like the nests above. Two div deep gives "<div>w <div>w ", the table,
    // then "</div></div>"; the words at each level keep Qt from treating an empty block as one
    // with the block inside it.
    QString open;
    QString close;
    for (int level = 0; level < depth; ++level) {
        if (kind == u"list") {
            open += QStringLiteral("<ul><li>w ");
            close.prepend(QStringLiteral("</li></ul>"));
        } else if (kind == u"numbered") {
            // An item is closed before the one that holds the next list, so each numbered list has
            // two items and the deeper one hangs on the second.
            open += QStringLiteral("<ol><li>x</li><li>w ");
            close.prepend(QStringLiteral("</li></ol>"));
        } else {
            open += QStringLiteral("<%1>w ").arg(kind);
            close.prepend(QStringLiteral("</%1>").arg(kind));
        }
    }
    // A run cannot properly hold a table, so the spans end in a letter.
    const QString bottom = kind == u"span" ? QStringLiteral("x")
                                           : QStringLiteral("<table><tr><td>a b</td><td>c</td></tr></table>");
    return (open + bottom + close).repeated(n);
}

// Elements nested deep, as many nests as the check passes: what it passes
// takes Qt a fraction of the limit, however deep it lets them stand.
TEST(RichTextFastPath, DeepNestsTakeQtAFractionOfTheLimit)
{
    const char* const kinds[] = {"span", "div", "blockquote", "list", "numbered"};
    for (const char* kind : kinds) {
        // The depths go from what a careful writer might reach to far beyond it. At the greater
        // ones the check may refuse even one nest; the amount is then 0 and there is nothing to
        // measure.
        for (int depth : {16, 31, 300, 1000}) {
            const auto nests = [&](int n) { return Nests(QLatin1String(kind), depth, n); };
            // The amount is the number of nests side by side, at most 2,000. The depth is fixed
            // for each search, so what is found is how many nests of that depth the check lets
            // through together.
            const int n = LargestPassed(nests, 2000);
            SCOPED_TRACE(QStringLiteral("%1 %2 deep, %3 times").arg(QLatin1String(kind)).arg(depth).arg(n).toStdString());
            if (n > 0)
                EXPECT_LT(CostOf(nests(n), Source::Html).seconds, kMostSeconds);
        }
    }
}

} // namespace
