#include "ui/FileTextEdit.h"

#include "ui/FileTextDocument.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

FileTextEdit::FileTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    FileTextDocument::Hold(*this);
}

void FileTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    const QString markdown = QStringLiteral("text/markdown");
    QTextDocumentFragment fragment;
    if (acceptRichText() && !source->formats().isEmpty() && source->formats().constFirst() == markdown) {
        fragment = FileTextDocument::ParseMarkdown(QString::fromUtf8(source->data(markdown)));
    } else if (acceptRichText() && source->hasHtml()) {
        fragment = FileTextDocument::Parse(source->html());
    } else if (source->hasText()) {
        fragment = QTextDocumentFragment::fromPlainText(source->text());
    } else {
        return;
    }
    // The cursor stands after what came in, as after Qt's own paste.
    QTextCursor cursor = textCursor();
    cursor.insertFragment(fragment);
    setTextCursor(cursor);
    ensureCursorVisible();
}
