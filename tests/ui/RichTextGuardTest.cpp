// What the program's rich text is given for a name: a data: picture only in
// a raster format (told by its bytes, whatever its type says), else the
// missing picture. Every way the document class parses and lays out a text
// reads nothing it names, and no source parses rich text another way.

#include "testsupport/OpenSpy.h"
#include "testsupport/TempFolder.h"
#include "ui/FileTextDocument.h"
#include "ui/FileTextEdit.h"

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
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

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
    const Case cases[] = {
        {"PNG", Data("image/png", Encoded(Small(), "PNG")), true},
        {"JPEG", Data("image/jpeg", Encoded(Small(), "JPEG")), true},
        {"BMP", Data("image/bmp", Encoded(Small(), "BMP")), true},
        {"GIF", Data("image/gif", kGif), true},
        {"PNG declared as SVG", Data("image/svg+xml", Encoded(Small(), "PNG")), true},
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
