// What the program's rich text is given for a name: a data: picture only in
// a raster format (told by its bytes, whatever its type says), within the
// budget of its document, else the missing picture. Every way the document
// class parses and lays out a text reads nothing it names and bounds what Qt
// would lay out without limit, and no source parses rich text another way.

#include "UiTestSupport.h"

#include "testsupport/CraftedPictures.h"
#include "testsupport/OpenSpy.h"
#include "testsupport/TempFolder.h"
#include "testsupport/UnbrokenRun.h"
#include "ui/FileTextDocument.h"
#include "ui/FileTextEdit.h"
#include "ui/MarkupCount.h"
#include "ui/PictureCheck.h"
#include "ui/RichTextJudge.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTextEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program's strings, for the line over a text shown as its plain words.
class BuiltStringsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { uitest::useBuiltStrings(m_tmp); }

private:
    TempFolder m_tmp;
};
const auto* const kStrings = ::testing::AddGlobalTestEnvironment(new BuiltStringsEnvironment);

QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QUrl Data(const char* type, const QByteArray& bytes)
{
    return QUrl(QStringLiteral("data:%1;base64,%2").arg(QLatin1String(type), QString::fromLatin1(bytes.toBase64())));
}

QImage AnswerTo(const QUrl& name)
{
    return qvariant_cast<QImage>(FileTextDocument::Answer(name));
}

// A picture of 3 x 2 pixels in a few formats: GIF as bytes, since Qt writes
// none.
QImage Small()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    return picture;
}
// The PNG with a chunk put in before its end.
QByteArray WithChunk(QByteArray png, const char* type, const QByteArray& data)
{
    return png.insert(png.size() - 12, craftedpictures::PngChunk(type, data));
}

const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAwACAIAAAAAAAAD/ACwAAAAAAwACAAACBEyYMCkAOw==");

class RichTextGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        named = tmp.file(QStringLiteral("named.png"));
        ASSERT_TRUE(Small().save(named, "PNG"));
    }
    QByteArray SvgNaming() const
    {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                              "width=\"9\" height=\"9\"><image width=\"9\" height=\"9\" xlink:href=\"%1\"/></svg>")
            .arg(named)
            .toUtf8();
    }
    TempFolder tmp;
    QString named;
};

TEST_F(RichTextGuard, OnlyARasterPictureTheNameHoldsIsDecoded)
{
    const QImage missing = AnswerTo(QUrl(QStringLiteral("nothing-here.png")));
    ASSERT_FALSE(missing.isNull());
    ASSERT_NE(missing.size(), QSize(3, 2));
    OpenSpy spy(named);
    ASSERT_TRUE(spy.watching());

    struct Case {
        const char* what;
        QUrl name;
        bool decoded;
    };
    // The same PNG in base64 of each padding (bytes after its end are no
    // part of it), and written as it may be written in a name.
    const QByteArray png = Encoded(Small(), "PNG");
    const auto base64 = [&](int padding) {
        QByteArray bytes = png;
        while (bytes.toBase64().count('=') != padding)
            bytes += '\0';
        return QString::fromLatin1(bytes.toBase64());
    };
    const auto inName = [](const QString& base64) { return QUrl(QStringLiteral("data:image/png;base64,") + base64); };
    QString inLines = base64(0);
    for (qsizetype at = 76; at < inLines.size(); at += 77)
        inLines.insert(at, u'\n');
    QString escaped = base64(1);
    escaped.replace(u'+', QStringLiteral("%2B")).replace(u'/', QStringLiteral("%2F")).replace(u'=', QStringLiteral("%3D"));
    const Case cases[] = {
        {"PNG", Data("image/png", png), true},
        {"PNG in base64 padded with one '='", inName(base64(1)), true},
        {"PNG in base64 padded with two '='", inName(base64(2)), true},
        {"PNG in base64 without its padding", inName(base64(2).chopped(2)), true},
        {"PNG in base64 broken into lines", inName(inLines), true},
        {"PNG in base64 with its signs percent-encoded", inName(escaped), true},
        {"PNG in base64 cut short", inName(base64(0).left(base64(0).size() / 2)), false},
        {"JPEG", Data("image/jpeg", Encoded(Small(), "JPEG")), true},
        {"BMP", Data("image/bmp", Encoded(Small(), "BMP")), true},
        {"GIF", Data("image/gif", kGif), true},
        {"PNG declared as SVG", Data("image/svg+xml", Encoded(Small(), "PNG")), true},
        {"interlaced PNG", Data("image/png", craftedpictures::Png(QSize(3, 2), 2, true, QByteArray(22, '\0'))), true},
        {"progressive JPEG", Data("image/jpeg", craftedpictures::JpegWithScanRepeated(QSize(3, 2), 1)), true},
        {"PNG whose data holds more rows than its header declares",
         Data("image/png", craftedpictures::PngHoldingMore(QSize(3, 2), 64)), false},
        {"PNG carrying a compressed text of 4 MB", Data("image/png", WithChunk(Encoded(Small(), "PNG"), "zTXt",
                                                                              QByteArray("Comment\0\0", 9)
                                                                                  + qCompress(QByteArray(4 << 20, ' '), 9).mid(4))),
         false},
        {"PNG carrying a compressed text of 1 KB", Data("image/png", WithChunk(Encoded(Small(), "PNG"), "zTXt",
                                                                               QByteArray("Comment\0\0", 9)
                                                                                   + qCompress(QByteArray(1024, ' '), 9).mid(4))),
         true},
        {"progressive JPEG with a scan repeated 1,000 times",
         Data("image/jpeg", craftedpictures::JpegWithScanRepeated(QSize(3, 2), 1000)), false},
        {"PNG as percent-encoded bytes", QUrl(QStringLiteral("data:image/png,")
                                                  + QString::fromLatin1(Encoded(Small(), "PNG").toPercentEncoding())),
         true},
        {"SVG naming a file", Data("image/svg+xml", SvgNaming()), false},
        {"SVG naming a file declared as PNG", Data("image/png", SvgNaming()), false},
        {"SVG without a type", QUrl(QStringLiteral("data:;base64,") + QString::fromLatin1(SvgNaming().toBase64())),
         false},
        {"XPM", Data("image/x-xpm", Encoded(Small(), "XPM")), false},
        {"PPM", Data("image/x-portable-pixmap", Encoded(Small(), "PPM")), false},
        {"bytes that are no picture", Data("image/png", QByteArray("not a picture")), false},
        {"a file by its path", QUrl(named), false},
        {"a file: URL", QUrl::fromLocalFile(named), false},
        {"a qrc: name", QUrl(QStringLiteral("qrc:/icons/vantrel.svg")), false},
        {"a relative name", QUrl(QStringLiteral("named.png")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage answer = AnswerTo(c.name);
        if (c.decoded) {
            EXPECT_EQ(answer.size(), QSize(3, 2));
        } else {
            EXPECT_EQ(answer.size(), missing.size());
            EXPECT_EQ(answer, missing);
        }
    }
    EXPECT_FALSE(spy.opened()) << "a named file was read";
}

// Every way the class parses or lays out a text, with every kind of name
// at once; a plain document, read the same way, shows that the watch sees
// a read.
TEST_F(RichTextGuard, TheClassReadsNothingNamedWhereAPlainDocumentDoes)
{
    const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">"
                                        "<style>@import url(\"%1\"); p { background-image: url('%1') }</style></head>"
                                        "<body background=\"%1\"><p>words <img src=\"%1\"></p>"
                                        "<table background=\"%1\"><tr><td background=\"%1\">cell</td></tr></table>"
                                        "<p style=\"background-image: url('%1')\">end</p></body></html>")
                             .arg(named);
    OpenSpy spy(named);
    ASSERT_TRUE(spy.watching());
    const auto laidOut = [](QTextDocument& document) {
        document.setTextWidth(300);
        QImage drawn(300, 300, QImage::Format_RGB32);
        QPainter painter(&drawn);
        document.drawContents(&painter);
    };

    QTextDocument plain;
    plain.setHtml(html);
    laidOut(plain);
    ASSERT_TRUE(spy.opened()) << "the watch sees no read";

    struct Way {
        const char* what;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"setHtml", [&] {
             FileTextDocument document;
             document.setHtml(html);
             laidOut(document);
         }},
        {"Parse into a document of the class", [&] {
             FileTextDocument document;
             QTextCursor(&document).insertFragment(FileTextDocument::Parse(html));
             laidOut(document);
         }},
        {"Parse for its words", [&] { EXPECT_TRUE(FileTextDocument::Parse(html).toPlainText().contains(u"words")); }},
        {"a copy of a plain document laid out", [&] {
             QTextDocument source;
             QTextCursor(&source).insertFragment(FileTextDocument::Parse(html));
             laidOut(*FileTextDocument::CopyOf(source));
         }},
        {"a clone laid out", [&] {
             FileTextDocument document;
             document.setHtml(html);
             const std::unique_ptr<QTextDocument> clone(document.clone(&document));
             laidOut(*clone);
         }},
        {"an editor shown", [&] {
             QTextEdit editor;
             FileTextDocument::Show(editor, html);
             editor.resize(300, 300);
             editor.viewport()->grab();
             EXPECT_NE(dynamic_cast<FileTextDocument*>(editor.document()), nullptr);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.run();
        EXPECT_FALSE(spy.opened()) << "the named file was read";
    }
}

// A name the text shows as a picture is the missing picture; a background
// it names shows nothing, in the view as through a parse for printing.
TEST_F(RichTextGuard, ANamedBackgroundShowsNothingAndANamedPictureIsMissing)
{
    const QString html = QStringLiteral("<body background=\"%1\"><p style=\"background-image: url('%1')\">words</p>"
                                        "<table background=\"%1\"><tr><td background=\"%1\">cell</td></tr></table>"
                                        "<p><img src=\"%2\"></p></body>")
                             .arg(named, tmp.file(QStringLiteral("other.png")));
    const auto backgroundsShown = [](const QTextDocument& document) {
        int shown = 0;
        for (const QTextFormat& format : document.allFormats()) {
            const QImage texture = format.background().textureImage();
            for (int y = 0; y < texture.height(); ++y)
                for (int x = 0; x < texture.width(); ++x)
                    shown += qAlpha(texture.pixel(x, y)) != 0;
        }
        return shown;
    };
    const QUrl picture = QUrl::fromLocalFile(tmp.file(QStringLiteral("other.png")));
    const QImage missing = AnswerTo(picture);

    FileTextDocument shown;
    shown.setHtml(html);
    shown.setTextWidth(300);
    (void)shown.size();
    EXPECT_EQ(backgroundsShown(shown), 0);
    EXPECT_EQ(qvariant_cast<QImage>(shown.resource(QTextDocument::ImageResource, QUrl(picture.toLocalFile()))), missing);

    FileTextDocument printed;
    QTextCursor(&printed).insertFragment(FileTextDocument::Parse(html));
    printed.setTextWidth(300);
    (void)printed.size();
    EXPECT_EQ(backgroundsShown(printed), 0);
    EXPECT_EQ(qvariant_cast<QImage>(printed.resource(QTextDocument::ImageResource, QUrl(picture.toLocalFile()))), missing);
}

// Each way the class takes a text in, with the document it made; a plain
// copy is looked at, so that nothing is laid out or loaded on the way.
struct Taking {
    const char* what;
    std::function<std::unique_ptr<QTextDocument>(const QString& html)> take;
    // Whether a picture comes through: Qt's Markdown drops an HTML block
    // holding one whole.
    bool pictures = true;
    // Whether the class takes the markup itself, not a document Qt parsed.
    bool markup = true;
};
const std::vector<Taking>& Takings()
{
    static const std::vector<Taking> takings{
        {"shown in an editor", [](const QString& html) {
             QTextEdit editor;
             FileTextDocument::Show(editor, html);
             return std::unique_ptr<QTextDocument>(editor.document()->clone());
         }},
        {"parsed for inserting", [](const QString& html) {
             auto document = std::make_unique<QTextDocument>();
             QTextCursor(document.get()).insertFragment(FileTextDocument::Parse(html));
             return document;
         }},
        {"written inside Markdown", [](const QString& html) {
             // An HTML block, as Markdown takes it whole.
             auto document = std::make_unique<QTextDocument>();
             QTextCursor(document.get()).insertFragment(FileTextDocument::ParseMarkdown(QStringLiteral("<p>md</p>") + html));
             return document;
         },
         false},
        {"copied for printing", [](const QString& html) {
             // A plain document, not laid out, holds what the text asks
             // unbounded; the copy alone bounds it.
             QTextDocument source;
             source.setHtml(html);
             return std::unique_ptr<QTextDocument>(FileTextDocument::CopyOf(source).release());
         },
         true, false},
    };
    return takings;
}

std::vector<QTextTable*> Tables(QTextFrame& frame)
{
    std::vector<QTextTable*> tables;
    for (QTextFrame* child : frame.childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
        const std::vector<QTextTable*> within = Tables(*child);
        tables.insert(tables.end(), within.begin(), within.end());
    }
    return tables;
}

// How deep the frame's tables nest (Qt gives each picture a frame of its
// own, which is no table).
int Depth(const QTextFrame& frame)
{
    int deepest = 0;
    for (const QTextFrame* child : frame.childFrames())
        deepest = std::max(deepest, (qobject_cast<const QTextTable*>(child) ? 1 : 0) + Depth(*child));
    return deepest;
}

// The character formats of the text's runs, the one of `word` first.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& word)
{
    const QTextCursor found = document.find(word);
    QTextCursor at(found);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

QTextImageFormat FirstPicture(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run)
            if (run.fragment().charFormat().isImageFormat())
                return run.fragment().charFormat().toImageFormat();
    return {};
}

// What a text holds as a user writes it comes through every way as it
// was: a table with a padding of 4, a 12-point word, a picture 20 wide.
TEST(RichTextBounds, OrdinaryFormattingIsKeptEveryWay)
{
    const QString picture = Data("image/png", Encoded(Small(), "PNG")).toString();
    const QString html = QStringLiteral("<p>plain <span style=\"font-size:12pt\">twelve</span> "
                                        "<span style=\"font-size:16px\">sixteen</span></p>"
                                        "<table border=\"1\" cellpadding=\"4\" cellspacing=\"2\" width=\"300\">"
                                        "<tr><td>cell<table border=\"1\"><tr><td>inner</td></tr></table></td></tr></table>"
                                        "<p style=\"margin-left:30px; text-indent:10px\">indented</p>");
    const QString shown = QStringLiteral("<p><img src=\"%1\" width=\"20\" height=\"10\"></p>").arg(picture);
    for (const Taking& taking : Takings()) {
        SCOPED_TRACE(taking.what);
        const std::unique_ptr<QTextDocument> document = taking.take(html + (taking.pictures ? shown : QString()));
        const std::vector<QTextTable*> tables = Tables(*document->rootFrame());
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(tables.front()->format().cellPadding(), 4);
        EXPECT_EQ(tables.front()->format().cellSpacing(), 2);
        EXPECT_EQ(tables.front()->format().border(), 1);
        EXPECT_EQ(tables.front()->format().width(), QTextLength(QTextLength::FixedLength, 300));
        EXPECT_EQ(FormatOf(*document, QStringLiteral("twelve")).fontPointSize(), 12);
        EXPECT_EQ(FormatOf(*document, QStringLiteral("sixteen")).intProperty(QTextFormat::FontPixelSize), 16);
        const QTextBlockFormat indented = document->find(QStringLiteral("indented")).blockFormat();
        EXPECT_EQ(indented.leftMargin(), 30);
        EXPECT_EQ(indented.textIndent(), 10);
        if (taking.pictures) {
            const QTextImageFormat drawn = FirstPicture(*document);
            EXPECT_EQ(drawn.width(), 20);
            EXPECT_EQ(drawn.height(), 10);
        }
    }
    // The small picture decodes.
    FileTextDocument document;
    document.setHtml(html + shown);
    EXPECT_EQ(qvariant_cast<QImage>(document.resource(QTextDocument::ImageResource, QUrl(picture))).size(), QSize(3, 2));
}

// Sizes no page holds are brought within one, every way; tables nested
// past the deepest kept are laid out flat, their words kept.
TEST(RichTextBounds, SizesNoPageHoldsAreClampedEveryWay)
{
    const QString huge = QStringLiteral("2000000000");
    // A picture in the deepest table kept stays in its cell.
    const QString picture = QStringLiteral("<img src=\"%1\">").arg(Data("image/png", Encoded(Small(), "PNG")).toString());
    const auto nested = [&](bool withPicture) {
        QString tables;
        for (int level = 0; level < 20; ++level)
            tables += QStringLiteral("<table border=\"1\"><tr><td>level%1 %2")
                          .arg(level)
                          .arg(withPicture && level == FileTextDocument::kDeepestTable - 1 ? picture : QString());
        tables += QStringLiteral("deepest");
        for (int level = 0; level < 20; ++level)
            tables += QStringLiteral("</td><td>after%1</td></tr></table>").arg(level);
        return tables;
    };
    const QString html =
        QStringLiteral("<table border=\"%1\" cellpadding=\"%1\" cellspacing=\"%1\" width=\"%1\" height=\"%1\" "
                       "style=\"margin-top:%1px\"><tr><td style=\"padding:%1px\">cell</td></tr></table>"
                       "<p style=\"font-size:100000000pt\">points</p><p style=\"font-size:100000000px\">pixels</p>"
                       "<p style=\"margin-left:%1px; text-indent:%1px; line-height:%1px; -qt-block-indent:%1\">"
                       "<span style=\"letter-spacing:%1px; word-spacing:%1px\">spaced</span></p>")
            .arg(huge);
    const QString shown = QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"1000000000\"></p>")
                              .arg(Data("image/png", Encoded(Small(), "PNG")).toString(), huge);
    for (const Taking& taking : Takings()) {
        SCOPED_TRACE(taking.what);
        const std::unique_ptr<QTextDocument> document = taking.take(html + (taking.pictures ? shown : QString()));
        const std::vector<QTextTable*> tables = Tables(*document->rootFrame());
        ASSERT_FALSE(tables.empty());
        const QTextTableFormat table = tables.front()->format();
        EXPECT_EQ(table.cellPadding(), FileTextDocument::kWidestGap);
        EXPECT_EQ(table.cellSpacing(), FileTextDocument::kWidestGap);
        EXPECT_EQ(table.border(), FileTextDocument::kWidestGap);
        EXPECT_EQ(table.width(), QTextLength(QTextLength::FixedLength, FileTextDocument::kLongestLength));
        EXPECT_EQ(table.topMargin(), FileTextDocument::kLongestLength);
        EXPECT_EQ(tables.front()->cellAt(0, 0).format().toTableCellFormat().leftPadding(), FileTextDocument::kWidestGap);
        EXPECT_EQ(FormatOf(*document, QStringLiteral("points")).fontPointSize(), FileTextDocument::kLargestPointSize);
        EXPECT_LE(FormatOf(*document, QStringLiteral("pixels")).intProperty(QTextFormat::FontPixelSize), 960);
        const QTextCharFormat spaced = FormatOf(*document, QStringLiteral("spaced"));
        EXPECT_LE(spaced.fontLetterSpacing(), FileTextDocument::kWidestGap);
        EXPECT_LE(spaced.fontWordSpacing(), FileTextDocument::kWidestGap);
        const QTextBlockFormat paragraph = document->find(QStringLiteral("spaced")).blockFormat();
        EXPECT_EQ(paragraph.leftMargin(), FileTextDocument::kLongestLength);
        EXPECT_EQ(paragraph.textIndent(), FileTextDocument::kLongestLength);
        EXPECT_LE(paragraph.lineHeight(), FileTextDocument::kLongestLength);
        EXPECT_LE(paragraph.indent() * 40, FileTextDocument::kLongestLength);
        if (taking.pictures) {
            // The picture shrinks whole.
            const QTextImageFormat picture = FirstPicture(*document);
            EXPECT_DOUBLE_EQ(picture.width(), FileTextDocument::kLongestLength);
            EXPECT_DOUBLE_EQ(picture.height(), FileTextDocument::kLongestLength / 2);
        }

        // Apart: the lines of letters this large are few enough only
        // without the words of the tables.
        const std::unique_ptr<QTextDocument> tablesWithin = taking.take(nested(taking.pictures));
        EXPECT_EQ(Depth(*tablesWithin->rootFrame()), FileTextDocument::kDeepestTable);
        if (taking.pictures)
            EXPECT_TRUE(FirstPicture(*tablesWithin).isValid());
        const QString words = tablesWithin->toPlainText();
        for (const QString& word : {QStringLiteral("level0"), QStringLiteral("level19"), QStringLiteral("deepest"),
                                    QStringLiteral("after19"), QStringLiteral("after0")})
            EXPECT_TRUE(words.contains(word)) << word.toStdString() << " in " << words.toStdString();
        EXPECT_LT(words.indexOf(u"level19"), words.indexOf(u"deepest"));
        EXPECT_LT(words.indexOf(u"deepest"), words.indexOf(u"after0"));
    }
}

// Whether every line of the document's paragraphs fits its width.
bool LinesFit(QTextDocument& document)
{
    return LinesWithinWidth(document).value_or(0) > 0;
}

// A long run comes through every way with none of its characters changed
// and nothing put into it.
TEST(RichTextBounds, ALongRunComesThroughAsItWas)
{
    const QString run = Unbroken(FileTextDocument::kLongestRun * 5 + 7);
    const QString html = QStringLiteral("<p>some words %1 more words</p>").arg(run);
    for (const Taking& taking : Takings()) {
        SCOPED_TRACE(taking.what);
        EXPECT_TRUE(taking.take(html)->toPlainText().endsWith(QStringLiteral("some words ") + run
                                                              + QStringLiteral(" more words")));
    }
}

// However long runs too heavy for lines broken between words come into the
// editor, its lines break anywhere before Qt lays them out, and the runs fit
// the view; a text whose long runs weigh less keeps the editor's lines
// broken between words. A printout's copy does the same.
TEST(RichTextBounds, HeavyLongRunsBreakLinesAnywhereWhereverTheyComeIn)
{
    // The longest run that weighs no more than the bound, and one longer.
    const int heaviestKept = int(std::sqrt(double(FileTextDocument::kMostLongRunWeight)));
    ASSERT_GT(heaviestKept, FileTextDocument::kLongestRun);
    const QString run = Unbroken(heaviestKept + 1);
    const QString longest = Unbroken(heaviestKept);
    // Two runs that weigh too much only together.
    const QString half = Unbroken(int(heaviestKept / std::sqrt(2.0)) + 100);
    const auto paste = [](QTextEdit& editor, QMimeData* data) {
        QApplication::clipboard()->setMimeData(data);
        editor.paste();
        QApplication::clipboard()->clear();
    };
    const struct {
        const char* name;
        std::function<void(QTextEdit&)> bring;
        bool anywhere;
    } cases[] = {
        {"shown as rich text", [&](QTextEdit& e) { FileTextDocument::Show(e, QStringLiteral("<p>a %1 b</p>").arg(run)); },
         true},
        {"shown as text without markup", [&](QTextEdit& e) { FileTextDocument::Show(e, QStringLiteral("a ") + run); },
         true},
        {"shown as plain text", [&](QTextEdit& e) { FileTextDocument::ShowPlain(e, QStringLiteral("<b> ") + run); },
         true},
        {"pasted as HTML",
         [&](QTextEdit& e) {
             auto* data = new QMimeData;
             data->setHtml(QStringLiteral("<i>%1</i>").arg(run));
             paste(e, data);
         },
         true},
        {"pasted as plain text",
         [&](QTextEdit& e) {
             auto* data = new QMimeData;
             data->setText(run);
             paste(e, data);
         },
         true},
        {"typed in after words",
         [&](QTextEdit& e) {
             QTextCursor cursor = e.textCursor();
             cursor.insertText(QStringLiteral("words "));
             cursor.insertText(run);
         },
         true},
        {"joined where a space went",
         [&](QTextEdit& e) {
             QTextCursor cursor = e.textCursor();
             cursor.insertText(run.left(600) + u' ' + run.mid(600));
             cursor.setPosition(601);
             cursor.deletePreviousChar();
         },
         true},
        {"two runs, the second typed in",
         [&](QTextEdit& e) {
             QTextCursor cursor = e.textCursor();
             cursor.insertText(half + QStringLiteral("\nwords "));
             cursor.insertText(half);
         },
         true},
        {"the heaviest run kept, shown", [&](QTextEdit& e) { FileTextDocument::Show(e, longest); }, false},
        {"the heaviest run kept, typed in a long paragraph",
         [&](QTextEdit& e) { e.textCursor().insertText(QStringLiteral("word ").repeated(400) + longest); }, false},
        {"one of the two runs, shown", [&](QTextEdit& e) { FileTextDocument::Show(e, QStringLiteral("<p>%1</p>").arg(half)); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileTextEdit editor;
        editor.resize(300, 200);
        editor.show();
        const QTextOption::WrapMode own = editor.document()->defaultTextOption().wrapMode();
        ASSERT_EQ(own, QTextOption::WrapAtWordBoundaryOrAnywhere);
        c.bring(editor);
        QTextDocument& document = *editor.document();
        EXPECT_EQ(document.defaultTextOption().wrapMode(), c.anywhere ? QTextOption::WrapAnywhere : own);
        EXPECT_TRUE(LinesFit(document));
        EXPECT_EQ(document.toPlainText().count(QChar(0x200B)), 0);

        // A printout's copy breaks lines as the editor does.
        const std::unique_ptr<FileTextDocument> copy = FileTextDocument::CopyOf(document);
        EXPECT_EQ(copy->defaultTextOption().wrapMode(), document.defaultTextOption().wrapMode());

        // A run broken in two by a space: a printout's copy breaks lines
        // between words again, and so does the editor once it shows a text anew.
        if (c.anywhere) {
            QTextBlock holding = document.begin();
            while (holding.isValid() && holding.length() <= FileTextDocument::kLongestRun)
                holding = holding.next();
            ASSERT_TRUE(holding.isValid());
            QTextCursor within(holding);
            within.setPosition(holding.position() + holding.length() / 2);
            within.insertText(QStringLiteral(" "));
            EXPECT_EQ(FileTextDocument::CopyOf(document)->defaultTextOption().wrapMode(), own);
        }
        FileTextDocument::Show(editor, QStringLiteral("<p>ordinary words</p>"));
        EXPECT_EQ(document.defaultTextOption().wrapMode(), own);
        // A whole text typed over it, too.
        c.bring(editor);
        editor.selectAll();
        editor.textCursor().insertText(QStringLiteral("ordinary words"));
        EXPECT_EQ(document.defaultTextOption().wrapMode(), own);
    }

    // A document that breaks lines only between words is given the same
    // break, so that the run is printed whole.
    QTextDocument source;
    QTextOption words;
    words.setWrapMode(QTextOption::WordWrap);
    source.setDefaultTextOption(words);
    source.setPlainText(run);
    EXPECT_EQ(FileTextDocument::CopyOf(source)->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
    source.setPlainText(longest);
    EXPECT_EQ(FileTextDocument::CopyOf(source)->defaultTextOption().wrapMode(), QTextOption::WordWrap);
}

// A picture of 1000 x 1000 pixels, its own colour for each number.
QUrl Square(int number)
{
    QImage picture(1000, 1000, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(number * 10, 255 - number * 10, 128));
    return Data("image/png", Encoded(picture, "PNG"));
}

bool Decoded(QTextDocument& document, const QUrl& name)
{
    const QVariant shown = document.resource(QTextDocument::ImageResource, name);
    return qvariant_cast<QImage>(shown).size() == QSize(1000, 1000);
}

// The pictures of one document share one budget: past it a picture is the
// missing picture. A text shown anew, a document cleared, gives theirs back;
// the copies of one printout share the one budget.
TEST(RichTextBounds, ThePicturesOfADocumentShareOneBudget)
{
    const qint64 each = 1000 * 1000 * 4;
    const int fit = int(FileTextDocument::kPictureBudget / each);
    ASSERT_LT(fit, 20);
    std::vector<QUrl> names;
    QString html;
    for (int number = 0; number < 20; ++number) {
        names.push_back(Square(number));
        html += QStringLiteral("<img src=\"%1\">").arg(names.back().toString());
    }
    const auto decodedOf = [&](QTextDocument& document) {
        int decoded = 0;
        for (const QUrl& name : names)
            decoded += Decoded(document, name);
        return decoded;
    };

    {
        FileTextDocument document;
        document.setHtml(html);
        EXPECT_EQ(decodedOf(document), fit);
        EXPECT_EQ(qvariant_cast<QImage>(document.resource(QTextDocument::ImageResource, names.back())).size(),
                  qvariant_cast<QImage>(FileTextDocument::Answer(QUrl(QStringLiteral("missing.png")))).size());
        document.clear();
        document.setHtml(html);
        EXPECT_EQ(decodedOf(document), fit);
    }
    {
        QTextEdit editor;
        for (int time = 1; time <= 2; ++time) {
            FileTextDocument::Show(editor, html);
            EXPECT_EQ(decodedOf(*editor.document()), fit) << "shown " << time << " times";
        }
    }
    FileTextDocument source;
    QTextCursor(&source).insertFragment(FileTextDocument::Parse(html));
    const auto first = FileTextDocument::CopyOf(source);
    const auto second = FileTextDocument::CopyOf(source, first.get());
    EXPECT_EQ(decodedOf(*first) + decodedOf(*second), fit);
}

// A picture is decoded at the size it is drawn at, the larger where the
// text draws it twice, its own where the text gives none; however a text
// asks for names while it is parsed (a background) before its pictures.
TEST(RichTextBounds, APictureIsDecodedAtTheSizeItIsDrawnAt)
{
    const QString square = Square(1).toString();
    struct Case {
        const char* what;
        QString html;
        QSize kept;
    };
    const Case cases[] = {
        {"drawn 100 x 100", QStringLiteral("<img src=\"%1\" width=\"100\" height=\"100\">").arg(square), {100, 100}},
        {"drawn 250 wide", QStringLiteral("<img src=\"%1\" width=\"250\">").arg(square), {250, 250}},
        {"drawn at its own size", QStringLiteral("<img src=\"%1\">").arg(square), {1000, 1000}},
        {"drawn 100 x 100 and at its own size",
         QStringLiteral("<img src=\"%1\" width=\"100\" height=\"100\"><img src=\"%1\">").arg(square), {1000, 1000}},
        {"drawn 100 x 100 after a background",
         QStringLiteral("<table background=\"named.png\"><tr><td>cell</td></tr></table>"
                        "<img src=\"%1\" width=\"100\" height=\"100\">")
             .arg(square),
         {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileTextDocument document;
        document.setHtml(c.html);
        EXPECT_EQ(qvariant_cast<QImage>(document.resource(QTextDocument::ImageResource, Square(1))).size(), c.kept);
    }

    // Drawn small, more pictures fit the budget than at their own size, up
    // to the pixels a document decodes at most.
    const int decodable = int(PictureCheck::kMostDecodedPixels / (1000 * 1000));
    std::vector<QUrl> names;
    QString html;
    for (int number = 0; number < decodable + 5; ++number) {
        QImage picture(1000, 1000, QImage::Format_RGB32);
        picture.fill(QColor::fromRgb(number * 4, 255 - number * 4, 128));
        names.push_back(Data("image/png", Encoded(picture, "PNG")));
        html += QStringLiteral("<img src=\"%1\" width=\"10\" height=\"10\">").arg(names.back().toString());
    }
    FileTextDocument document;
    document.setHtml(html);
    int decoded = 0;
    for (const QUrl& name : names)
        decoded += qvariant_cast<QImage>(document.resource(QTextDocument::ImageResource, name)).size() == QSize(10, 10);
    EXPECT_EQ(decoded, decodable);
}

// What Qt's parse would take minutes over (elements nested deep, many
// cells, a long list) is refused by the count up to the bound and not one
// past it, however the markup is spelt (a quote Qt takes as part of a
// value, a name written with entities, elements in a comment counted all
// the same), and taken as its plain words every way; the words come in
// their order, the head's and a style's not at all, the characters named
// as entities as the characters. (What the count lets through is judged
// by Qt's own work on it.)
TEST(RichTextBounds, MarkupPastTheBoundsIsTakenAsItsPlainWords)
{
    const auto nested = [](int depth) {
        return QStringLiteral("<div>").repeated(depth) + QStringLiteral("deep") + QStringLiteral("</div>").repeated(depth);
    };
    const auto cells = [](qint64 count, const QString& cell = QStringLiteral("<td>c</td>")) {
        return QStringLiteral("<table><tr>%1</tr></table>").arg(cell.repeated(count));
    };
    const auto items = [](qint64 count, const QString& item = QStringLiteral("<li>i</li>")) {
        return QStringLiteral("<ul>%1</ul>").arg(item.repeated(count));
    };
    const auto tables = [](qint64 count) { return QStringLiteral("<table><tr><td>t</td></tr></table>").repeated(count); };
    struct Case {
        const char* what;
        QString markup;
        bool plain;
    };
    // Within the body, which nests one.
    const int deepest = FileTextDocument::kDeepestNesting - 1;
    const qint64 most = FileTextDocument::kMostCells;
    const qint64 mostItems = FileTextDocument::kMostListItems;
    const Case cases[] = {
        {"elements nested to the deepest", nested(deepest), false},
        {"elements nested one deeper", nested(deepest + 1), true},
        {"the most cells", cells(most), false},
        {"one cell more", cells(most + 1), true},
        {"the longest list", items(mostItems), false},
        {"one item more", items(mostItems + 1), true},
        {"the most tables", tables(FileTextDocument::kMostTables), false},
        {"one table more", tables(FileTextDocument::kMostTables + 1), true},
        {"the most pictures", QStringLiteral("<img src=\"x.png\">").repeated(FileTextDocument::kMostPictures), false},
        {"one picture more", QStringLiteral("<img src=\"x.png\">").repeated(FileTextDocument::kMostPictures + 1), true},
        {"tables nested 10,000 deep", QStringLiteral("<table><tr><td>t").repeated(10000), true},
        // Qt takes the quote as part of the value, and nests what follows.
        {"a quote within a value before elements nested deep",
         QStringLiteral("<p title=a\"b>hi</p>") + nested(deepest + 1) + QStringLiteral("\""), true},
        {"cells named with entities", cells(most + 1, QStringLiteral("<t&#100;>c</t&#x64;>")), true},
        {"items named with an entity read no way but Qt's", items(mostItems + 1, QStringLiteral("<l&iota;>i")), true},
        {"cells within a comment", QStringLiteral("<!--") + cells(most + 1) + QStringLiteral("-->"), true},
        {"paragraphs past the most elements", QStringLiteral("<p>p</p>").repeated(FileTextDocument::kMostElements), true},
        // Qt nests these as it nests any element.
        {"paragraphs in blocks a style makes", QStringLiteral("<p><span style=\"display:block\">s").repeated(deepest), true},
        {"elements named by no letter", QStringLiteral("<1>").repeated(deepest + 1), true},
        {"elements Qt puts nothing beside", QStringLiteral("<input>").repeated(deepest + 1), true},
        {"letters of 720 points", QStringLiteral("<p style=\"font-size:720pt\">%1</p>").arg(QStringLiteral("x ").repeated(1000)), true},
        {"letters of 720 points written with escapes",
         QStringLiteral("<p style=\"f\\ont-si&#122;e:720pt\">%1</p>").arg(QStringLiteral("x ").repeated(1000)), true},
    };
    const QString around = QStringLiteral(
        "<html><head><title>heading</title><style>p { color: red }</style></head><body>"
        "<p>first &amp; &lt;second&gt; caf&#233; &#x263a;</p>%1<p>last    words\n here</p></body></html>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString html = around.arg(c.markup);
        EXPECT_EQ(MarkupCount::WithinBounds(html, MarkupCount::Source::Html), !c.plain);
        if (!c.plain)
            continue;
        for (const Taking& taking : Takings()) {
            if (!taking.markup)
                continue;
            SCOPED_TRACE(taking.what);
            const std::unique_ptr<QTextDocument> document = taking.take(html);
            const QString words = document->toPlainText();
            const bool tables = !Tables(*document->rootFrame()).empty();
            bool listed = false;
            bool pictured = false;
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                listed = listed || block.textList();
                for (auto run = block.begin(); !run.atEnd(); ++run)
                    pictured = pictured || run.fragment().charFormat().isImageFormat();
            }
            EXPECT_FALSE(tables);
            EXPECT_FALSE(listed);
            EXPECT_FALSE(pictured);
            EXPECT_FALSE(words.contains(u"heading"));
            EXPECT_FALSE(words.contains(u"color"));
            EXPECT_TRUE(words.contains(QStringLiteral("first & <second> caf\u00e9 \u263a"))) << words.left(200).toStdString();
            // Markdown keeps the lines of its text.
            EXPECT_TRUE(words.simplified().endsWith(u"last words here")) << words.right(200).toStdString();
        }
    }
}

// The count weighs what stands inside a quoted value or a comment as if it
// stood in the text, since Qt may read a quote or a comment's end where a
// reader of markup does not: a text whose only weight stands there is
// refused by the count at once, and no judge is asked.
TEST(RichTextBounds, TheCountWeighsWhatStandsInQuotedValuesAndComments)
{
    const QString cells = QStringLiteral("<td>c</td>").repeated(FileTextDocument::kMostCells + 1);
    const QString items = QStringLiteral("<li>i").repeated(FileTextDocument::kMostListItems + 1);
    const QString tables = QStringLiteral("<table>").repeated(FileTextDocument::kMostTables + 1);
    const struct {
        const char* what;
        QString html;
    } cases[] = {
        {"cells in a quoted value", QStringLiteral("<p title=\"%1\">words</p>").arg(cells)},
        {"cells in a value quoted with apostrophes", QStringLiteral("<p title='%1'>words</p>").arg(cells)},
        {"list items in a picture's words", QStringLiteral("<p>words<img alt=\"%1\"></p>").arg(items)},
        {"cells in a comment", QStringLiteral("<p>words</p><!--%1-->").arg(cells)},
        {"tables in a comment that never ends", QStringLiteral("<p>words</p><!--%1").arg(tables)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long started = RichTextJudge::Handed();
        FileTextDocument::Plain why = FileTextDocument::Plain::No;
        QTextDocument document;
        QTextCursor(&document).insertFragment(FileTextDocument::Parse(c.html, FileTextDocument::Told::Not, &why));
        EXPECT_EQ(why, FileTextDocument::Plain::PastLimits);
        EXPECT_TRUE(document.toPlainText().startsWith(u"words"));
        EXPECT_EQ(RichTextJudge::Handed(), started);
    }
}

// A text taken as its plain words keeps every line, however many: a
// paragraph, an item or a row of cells a line, the lines of a <pre> as
// they stand (but for the break right after its tag, which Qt drops too),
// and Markdown's own lines.
TEST(RichTextBounds, ThePlainWordsKeepEveryLine)
{
    QString paragraphs;
    QStringList lines;
    for (int line = 1; line <= 3000; ++line) {
        paragraphs += QStringLiteral("<p>line %1</p>").arg(line);
        lines << QStringLiteral("line %1").arg(line);
    }
    const struct {
        const char* what;
        QString text;
        MarkupCount::Source source;
        QString words;
    } cases[] = {
        {"3,000 paragraphs", paragraphs, MarkupCount::Source::Html, lines.join(u'\n')},
        {"items and rows", QStringLiteral("<ul><li>one<li>two</ul><table><tr><td>a</td><td>b</td></tr><tr><td>c</table>"),
         MarkupCount::Source::Html, QStringLiteral("one\ntwo\na b\nc")},
        {"a <pre>", QStringLiteral("<p>before</p><pre>\nfirst  line\n\n\tthird &amp; last\n</pre><p>after</p>"),
         MarkupCount::Source::Html, QStringLiteral("before\nfirst  line\n\n\tthird & last\nafter")},
        {"lines of a <pre> outside it run together", QStringLiteral("<pre>a\nb</pre>c\nd"), MarkupCount::Source::Html,
         QStringLiteral("a\nb\nc d")},
        {"Markdown", QStringLiteral("# Title\n\n- one <b>bold</b>\n- two\n\n| a | b |\n"), MarkupCount::Source::Markdown,
         QStringLiteral("# Title\n\n- one bold\n- two\n\n| a | b |")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MarkupCount::ShownPlain(c.text, c.source), c.words);
    }
}

// What Qt closes by itself (a paragraph, an item, a cell or a row left
// open) nests nothing: a long text written so keeps its paragraphs, its
// list and its table.
TEST(RichTextBounds, ElementsLeftOpenAreNotCountedAsNesting)
{
    const int count = 3000;
    const QString html = QStringLiteral("<p>para").repeated(count) + QStringLiteral("<ul>")
                         + QStringLiteral("<li>item").repeated(count / 10) + QStringLiteral("</ul><table>")
                         + QStringLiteral("<tr><td>a<td>b").repeated(count / 10) + QStringLiteral("</table><p>end");
    for (const Taking& taking : Takings()) {
        // Markdown breaks HTML written in it by rules of its own.
        if (!taking.pictures)
            continue;
        SCOPED_TRACE(taking.what);
        const std::unique_ptr<QTextDocument> document = taking.take(html);
        const std::vector<QTextTable*> tables = Tables(*document->rootFrame());
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables.front()->rows(), count / 10);
        EXPECT_EQ(tables.front()->columns(), 2);
        int listed = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            listed += block.textList() != nullptr;
        EXPECT_EQ(listed, count / 10);
        EXPECT_GE(document->blockCount(), count);
    }
}

// The editor's own paste keeps Qt's order (HTML while it takes rich text,
// else plain text) and leaves the cursor after what came in.
TEST(FileTextEditPaste, HtmlComesInRichAndTheCursorStandsAfterIt)
{
    FileTextEdit editor;
    editor.setPlainText(QStringLiteral("ab"));
    QTextCursor between = editor.textCursor();
    between.setPosition(1);
    editor.setTextCursor(between);
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("plain"));
    QApplication::clipboard()->setMimeData(data);
    editor.paste();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("aboldb"));
    EXPECT_EQ(editor.textCursor().position(), 5);
    QTextCursor bold(editor.document());
    bold.setPosition(3);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);

    editor.setAcceptRichText(false);
    editor.paste();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("aboldplainb"));
    QApplication::clipboard()->clear();
}

// Rich text is parsed nowhere but in the document class and its editor:
// Qt's parse into a plain document (setHtml, fromHtml, insertHtml, HTML in
// Markdown) and a plain editor's paste read what the text names. A line
// that puts HTML on the clipboard parses nothing.
TEST(RichTextParses, OnlyTheGuardedClassParsesRichText)
{
    const QString home = QStringLiteral(VANTREL_SOURCE_DIR "/src");
    const QRegularExpression parse(
        QStringLiteral("\\b(setHtml|fromHtml|insertHtml|setMarkdown|fromMarkdown)\\(|\\bnew QTextEdit\\("));
    const QRegularExpression clipboard(QStringLiteral("\\b(mime|data|clipboard)\\w*(->|\\.)setHtml\\("));
    QStringList found;
    QDirIterator files(home, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QLatin1String("/ui/FileTextDocument.cpp")) || path.endsWith(QLatin1String("/ui/FileTextEdit.cpp")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        int number = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            ++number;
            if (line.trimmed().startsWith(QLatin1String("//")))
                continue;
            if (parse.match(line).hasMatch() && !clipboard.match(line).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(path.mid(home.size() + 1)).arg(number).arg(line.trimmed());
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace
