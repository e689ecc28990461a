#include "ui/FileTextEdit.h"

#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/FileTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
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

// The PNG a source offers, byte for byte (an image viewer offers its
// picture so); else the picture it offers encoded as PNG. Decoding a
// photograph and encoding it again holds the window for seconds.
QByteArray OfferedPng(const QMimeData& source)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    QByteArray png = source.data(QStringLiteral("image/png"));
    if (png.startsWith(signature))
        return png;
    png.clear();
    const QImage picture = qvariant_cast<QImage>(source.imageData());
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return {};
    return png;
}

// Bytes as the text of a data: name holds them, in base64.
QString DataName(const QByteArray& bytes, QLatin1StringView type)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const QString prefix = QStringLiteral("data:%1;base64,").arg(type);
    QString name(prefix.size() + (bytes.size() + 2) / 3 * 4, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    std::copy(prefix.utf16(), prefix.utf16() + prefix.size(), out);
    out += prefix.size();
    const auto* in = reinterpret_cast<const quint8*>(bytes.constData());
    const qsizetype whole = bytes.size() - bytes.size() % 3;
    for (qsizetype at = 0; at < whole; at += 3) {
        const quint32 group = quint32(in[at]) << 16 | quint32(in[at + 1]) << 8 | in[at + 2];
        *out++ = char16_t(alphabet[group >> 18]);
        *out++ = char16_t(alphabet[(group >> 12) & 63]);
        *out++ = char16_t(alphabet[(group >> 6) & 63]);
        *out++ = char16_t(alphabet[group & 63]);
    }
    if (const qsizetype left = bytes.size() - whole) {
        const quint32 group = quint32(in[whole]) << 16 | (left == 2 ? quint32(in[whole + 1]) << 8 : 0);
        *out++ = char16_t(alphabet[group >> 18]);
        *out++ = char16_t(alphabet[(group >> 12) & 63]);
        *out++ = left == 2 ? char16_t(alphabet[(group >> 6) & 63]) : u'=';
        *out++ = u'=';
    }
    return name;
}

// The picture offered alone as the text keeps it: a PNG inside the HTML,
// drawn at its own size as any picture of a text is bounded; nothing where
// the document would not show it (past the picture checks, or past what
// its pictures may still take).
QTextDocumentFragment PictureFragment(const QTextDocument& into, const QMimeData& source)
{
    const QByteArray png = OfferedPng(source);
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    const QSize own = QImageReader(&buffer, "png").size();
    if (own.isEmpty())
        return {};
    const double longest = FileTextDocument::kLongestLength;
    const double scale = std::min({1.0, longest / own.width(), longest / own.height()});
    if (!FileTextDocument::ShowsPicture(into, png, QSizeF(own) * scale))
        return {};
    return FileTextDocument::PictureFragment(DataName(png, QLatin1StringView("image/png")), own);
}

// Whether HTML holds a picture, which its plain words leave out.
bool HoldsPicture(const QString& html)
{
    return html.contains(QLatin1String("<img"), Qt::CaseInsensitive);
}

// Tells the user in a message of the kind.
void Tell(const char* message, const char* title)
{
    cTranslator words;
    modFuncs::ShowInfoMessage(words.GetContents(QLatin1String(message)), words.GetContents(QLatin1String(title)));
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
    // The HTML taken, read from the source once.
    QString html;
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
    case Taken::Picture:
        fragment = PictureFragment(*editor.document(), *source);
        // Nothing goes in, and the user learns why.
        if (fragment.isEmpty()) {
            Tell("FileTextEdit.PictureLeftOutMsg", "FileTextEdit.PictureLeftOutTitle");
            return;
        }
        break;
    case Taken::Html:
        html = source->html();
        fragment = FileTextDocument::Parse(html, FileTextDocument::Told::Not, &plain, RichTextJudge::Use::Coming,
                                           editor.viewport()->size());
        break;
    case Taken::Text: fragment = QTextDocumentFragment::fromPlainText(source->text()); break;
    }
    // Past the limits, the plain text offered beside the rich text where
    // there is one, every line of it, else every line of its words; its
    // pictures are left out.
    const bool picturesLeftOut = plain != FileTextDocument::Plain::No && HoldsPicture(html);
    if (plain != FileTextDocument::Plain::No && source->hasText())
        fragment = FileTextDocument::PlainFragment(source->text());
    if (fragment.isEmpty()) {
        if (picturesLeftOut)
            Tell("FileTextEdit.PicturesLeftOutMsg", "FileTextEdit.PictureLeftOutTitle");
        return;
    }
    FileTextDocument::Expect(*editor.document(), fragment.toRawText());
    // The cursor stands after what came in, as after Qt's own paste.
    QTextCursor cursor = editor.textCursor();
    cursor.insertFragment(fragment);
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
    if (plain == FileTextDocument::Plain::NotJudged)
        Tell(picturesLeftOut ? "FileTextEdit.PastedNotJudgedPicturesMsg" : "FileTextEdit.PastedNotJudgedMsg",
             "FileTextEdit.PastedAsPlainTitle");
    else if (plain != FileTextDocument::Plain::No)
        Tell(picturesLeftOut ? "FileTextEdit.PastedAsPlainPicturesMsg" : "FileTextEdit.PastedAsPlainMsg",
             "FileTextEdit.PastedAsPlainTitle");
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
