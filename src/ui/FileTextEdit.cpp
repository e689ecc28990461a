#include "ui/FileTextEdit.h"

#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/FileTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>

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
    // Whether, and why, rich text went in as its plain words.
    FileTextDocument::Plain plain = FileTextDocument::Plain::No;
    Taken taken = WhatIsTaken(source, editor.acceptRichText());
    if (taken == Taken::Markdown) {
        const QString markdown = QString::fromUtf8(source->data(QStringLiteral("text/markdown")));
        fragment = FileTextDocument::ParseMarkdown(markdown, &plain);
        // Past the limits, the HTML offered beside it, which says for
        // itself whether it keeps its formatting.
        if (plain != FileTextDocument::Plain::No && source->hasHtml()) {
            taken = Taken::Html;
            plain = FileTextDocument::Plain::No;
        }
    }
    switch (taken) {
    case Taken::Nothing: return;
    case Taken::Markdown: break;  // parsed above
    case Taken::Picture: fragment = PictureFragment(qvariant_cast<QImage>(source->imageData())); break;
    case Taken::Html:
        fragment = FileTextDocument::Parse(source->html(), FileTextDocument::Told::Not, &plain,
                                           RichTextJudge::Use::Coming, editor.viewport()->size());
        break;
    case Taken::Text: fragment = QTextDocumentFragment::fromPlainText(source->text()); break;
    }
    // Past the limits, the plain text offered beside the rich text where
    // there is one, every line of it, else every line of its words.
    if (plain != FileTextDocument::Plain::No && source->hasText())
        fragment = FileTextDocument::PlainFragment(source->text());
    if (fragment.isEmpty())
        return;
    FileTextDocument::Expect(*editor.document(), fragment.toRawText());
    // The cursor stands after what came in, as after Qt's own paste.
    QTextCursor cursor = editor.textCursor();
    cursor.insertFragment(fragment);
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
    if (plain != FileTextDocument::Plain::No) {
        cTranslator words;
        modFuncs::ShowInfoMessage(words.GetContents(plain == FileTextDocument::Plain::NotJudged
                                                        ? QStringLiteral("FileTextEdit.PastedNotJudgedMsg")
                                                        : QStringLiteral("FileTextEdit.PastedAsPlainMsg")),
                                  words.GetContents(QStringLiteral("FileTextEdit.PastedAsPlainTitle")));
    }
}

QMimeData* FileTextEdit::CopyOf(const QTextEdit& editor)
{
    const QTextCursor selection = editor.textCursor();
    const int words = FileTextDocument::WordsBegin(*editor.document());
    if (!FileTextDocument::StandsInFor(*editor.document()))
        return nullptr;
    // A text shown as its plain words gives those words, line for line,
    // and never the line over them that says why.
    QTextCursor taken(editor.document());
    taken.setPosition(std::max(selection.selectionStart(), words));
    taken.setPosition(std::max(selection.selectionEnd(), words), QTextCursor::KeepAnchor);
    auto* data = new QMimeData;
    data->setText(taken.selection().toPlainText());
    return data;
}

QMimeData* FileTextEdit::createMimeDataFromSelection() const
{
    if (QMimeData* words = CopyOf(*this))
        return words;
    return QTextEdit::createMimeDataFromSelection();
}

bool FileTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return Takes(source, acceptRichText());
}

void FileTextEdit::insertFromMimeData(const QMimeData* source)
{
    Insert(*this, source);
}
