#include "ui/FileTextEdit.h"

#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/FileTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

enum class Taken { Nothing, Markdown, Picture, Html, Text };

// What of the source goes in. A picture copied from a program comes with
// no text of its own, and the HTML beside it (a browser's) names the
// picture where the text cannot load it; text copied with pictures in it
// comes with its text and goes in as HTML.
Taken WhatIsTaken(const QMimeData* source, bool richText)
{
    if (!source)
        return Taken::Nothing;
    if (richText) {
        const QStringList formats = source->formats();
        if (!formats.isEmpty() && formats.constFirst() == QLatin1String("text/markdown"))
            return Taken::Markdown;
    }
    if (richText && source->hasImage() && !source->hasText())
        return Taken::Picture;
    if (richText && source->hasHtml())
        return Taken::Html;
    if (source->hasText())
        return Taken::Text;
    return Taken::Nothing;
}

// The picture as the text keeps it: a PNG of its own size inside the HTML,
// bounded as any picture of a text is.
QTextDocumentFragment PictureFragment(const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return {};
    return FileTextDocument::Parse(QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" />")
                                       .arg(QString::fromLatin1(png.toBase64()))
                                       .arg(picture.width())
                                       .arg(picture.height()));
}

} // namespace

FileTextEdit::FileTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    FileTextDocument::Hold(*this);
}

bool FileTextEdit::Takes(const QMimeData* source, bool richText)
{
    return WhatIsTaken(source, richText) != Taken::Nothing;
}

void FileTextEdit::Insert(QTextEdit& editor, const QMimeData* source)
{
    if (editor.isReadOnly() || !dynamic_cast<FileTextDocument*>(editor.document()))
        return;
    QTextDocumentFragment fragment;
    // Whether rich text past a bound went in as its plain words.
    bool plainPastBounds = false;
    Taken taken = WhatIsTaken(source, editor.acceptRichText());
    if (taken == Taken::Markdown) {
        fragment = FileTextDocument::ParseMarkdown(QString::fromUtf8(source->data(QStringLiteral("text/markdown"))),
                                                   &plainPastBounds);
        // Past the bounds, the HTML or the plain text offered beside it;
        // its HTML says for itself whether it keeps its formatting.
        if (plainPastBounds && (source->hasHtml() || source->hasText())) {
            taken = source->hasHtml() ? Taken::Html : Taken::Text;
            plainPastBounds = taken != Taken::Html;
        }
    }
    switch (taken) {
    case Taken::Nothing: return;
    case Taken::Markdown: break;  // parsed above
    case Taken::Picture: fragment = PictureFragment(qvariant_cast<QImage>(source->imageData())); break;
    case Taken::Html:
        // Past the bounds, the plain text offered beside it where there is
        // one, else the words of the HTML.
        fragment = FileTextDocument::Parse(source->html(), FileTextDocument::Told::Not, &plainPastBounds);
        if (plainPastBounds && source->hasText())
            fragment = QTextDocumentFragment::fromPlainText(source->text());
        break;
    case Taken::Text: fragment = QTextDocumentFragment::fromPlainText(source->text()); break;
    }
    if (fragment.isEmpty())
        return;
    FileTextDocument::Expect(*editor.document(), fragment.toRawText());
    // The cursor stands after what came in, as after Qt's own paste.
    QTextCursor cursor = editor.textCursor();
    cursor.insertFragment(fragment);
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
    if (plainPastBounds) {
        cTranslator words;
        modFuncs::ShowInfoMessage(words.GetContents(QStringLiteral("FileTextEdit.PastedAsPlainMsg")),
                                  words.GetContents(QStringLiteral("FileTextEdit.PastedAsPlainTitle")));
    }
}

bool FileTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return Takes(source, acceptRichText());
}

void FileTextEdit::insertFromMimeData(const QMimeData* source)
{
    Insert(*this, source);
}
