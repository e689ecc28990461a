#include "ui/FileTextDocument.h"

#include <QByteArray>
#include <QImage>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>
#include <QUrl>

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

// What stands for a picture the text only names: never a null picture, or
// Qt's image handler would read the name as a file itself.
QImage MissingPicture()
{
    QImage missing(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (missing.isNull()) {
        missing = QImage(16, 16, QImage::Format_ARGB32);
        missing.fill(Qt::transparent);
    }
    return missing;
}

} // namespace

FileTextDocument::FileTextDocument(QObject* parent)
    : QTextDocument(parent)
{
}

void FileTextDocument::Hold(QTextEdit& editor)
{
    editor.setDocument(new FileTextDocument(&editor));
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

QVariant FileTextDocument::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    QImage picture;
    if (const std::optional<QByteArray> data = DataOf(name))
        picture = QImage::fromData(*data);
    if (picture.isNull())
        picture = MissingPicture();
    // Kept with the document, so that a picture is decoded once and not at
    // every drawing.
    addResource(type, name, picture);
    return picture;
}
