#include "ui/FileTextDocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFormat>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The bytes of a data: name ("data:[type][;base64],bytes"), or nothing when
// the name is no data: name.
std::optional<QByteArray> DataOf(const QUrl& name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray whole = name.toString(QUrl::FullyEncoded).toLatin1();
    const qsizetype comma = whole.indexOf(',');
    if (comma < 0)
        return QByteArray();
    const QByteArray header = whole.left(comma);
    const QByteArray bytes = QByteArray::fromPercentEncoding(whole.mid(comma + 1));
    if (header.toLower().endsWith(";base64"))
        return QByteArray::fromBase64(bytes);
    return bytes;
}

// The picture the bytes hold when they are in a raster format, which names
// nothing; any other (SVG draws pictures it names from disk) is no picture.
// The format is told by the bytes, never by the name's type, and the
// picture is read by that format's reader alone.
QImage RasterPicture(const QByteArray& bytes)
{
    static constexpr std::array<const char*, 4> raster{"png", "jpeg", "gif", "bmp"};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (std::find(raster.begin(), raster.end(), format) == raster.end())
        return {};
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The raster picture a data: name holds; null for any other name.
QImage HeldPicture(const QUrl& name)
{
    const std::optional<QByteArray> data = DataOf(name);
    return data ? RasterPicture(*data) : QImage();
}

// What stands for a picture the text only names: never a null picture, or
// Qt's image handler would read the name as a file itself.
const QImage& MissingPicture()
{
    static const QImage missing = [] {
        QImage picture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (picture.isNull()) {
            picture = QImage(16, 16, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
        return picture;
    }();
    return missing;
}

// What stands for a name that is no picture of the text (a background, a
// style sheet): nothing to see, yet not null, which Qt would read itself.
const QImage& NothingShown()
{
    static const QImage nothing = [] {
        QImage picture(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        return picture;
    }();
    return nothing;
}

} // namespace

FileTextDocument::FileTextDocument(QObject* parent)
    : QTextDocument(parent)
{
}

QVariant FileTextDocument::Answer(const QUrl& name)
{
    const QImage picture = HeldPicture(name);
    return picture.isNull() ? MissingPicture() : picture;
}

void FileTextDocument::Hold(QTextEdit& editor)
{
    editor.setDocument(new FileTextDocument(&editor));
}

void FileTextDocument::Show(QTextEdit& editor, const QString& contents)
{
    if (!dynamic_cast<FileTextDocument*>(editor.document()))
        Hold(editor);
    if (Qt::mightBeRichText(contents))
        editor.setHtml(contents);
    else
        editor.setPlainText(contents);
}

QTextDocumentFragment FileTextDocument::Parse(const QString& html)
{
    // A fragment parsed without a document of its own asks a plain one,
    // whose loader reads every name.
    const FileTextDocument asked;
    return QTextDocumentFragment::fromHtml(html, &asked);
}

std::unique_ptr<FileTextDocument> FileTextDocument::CopyOf(const QTextDocument& document)
{
    auto copy = std::make_unique<FileTextDocument>();
    copy->setUndoRedoEnabled(false);
    copy->setDefaultFont(document.defaultFont());
    copy->setDefaultTextOption(document.defaultTextOption());
    copy->setDocumentMargin(document.documentMargin());
    copy->setIndentWidth(document.indentWidth());
    if (!document.isEmpty())
        QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(&document));
    copy->rootFrame()->setFrameFormat(document.rootFrame()->frameFormat());
    return copy;
}

// Qt asks this before anything else, at the parse (style sheets, @import,
// backgrounds) as at the layout (pictures); a resource provider is asked
// only after it, when it answers nothing, so a provider cannot stand guard.
// A clone of this document asks it too, through its parent.
QVariant FileTextDocument::loadResource(int, const QUrl& name)
{
    QImage picture = HeldPicture(name);
    if (picture.isNull()) {
        // A name the text shows as a picture is drawn as the missing
        // picture; any other (asked while parsing, before the text is in
        // the document) shows nothing, so that a background is not a wall
        // of missing pictures.
        if (!ShowsAsPicture(name))
            return NothingShown();
        picture = MissingPicture();
    }
    // Kept with the document, so that a picture is decoded once and not at
    // every drawing.
    addResource(QTextDocument::ImageResource, name, picture);
    return picture;
}

bool FileTextDocument::ShowsAsPicture(const QUrl& name) const
{
    const QList<QTextFormat> formats = allFormats();
    return std::any_of(formats.begin(), formats.end(), [&](const QTextFormat& format) {
        if (!format.isImageFormat())
            return false;
        QString picture = format.toImageFormat().name();
        // Qt's image handler reads ":/" as a resource.
        if (picture.startsWith(QLatin1String(":/")))
            picture.prepend(QLatin1String("qrc"));
        return baseUrl().resolved(QUrl(picture)) == name;
    });
}
