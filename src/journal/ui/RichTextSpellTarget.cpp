#include "journal/ui/RichTextSpellTarget.h"

#include <QTextCursor>
#include <QTextEdit>

namespace {

QTextCursor Span(QTextEdit& editor, int start, int length)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

QString RichTextSpellTarget::text() const
{
    // One character a paragraph break, as in the document, so positions in
    // this text are positions in the editor.
    return m_editor.document()->toPlainText();
}

void RichTextSpellTarget::mark(int start, int length)
{
    m_editor.setTextCursor(Span(m_editor, start, length));
    m_editor.ensureCursorVisible();
}

void RichTextSpellTarget::replace(int start, int length, const QString& with)
{
    // The word's own format is that of its first character, which a cursor
    // reads from the character before its position.
    QTextCursor first(m_editor.document());
    first.setPosition(start + 1);
    const QTextCharFormat format = first.charFormat();
    QTextCursor cursor = Span(m_editor, start, length);
    cursor.insertText(with, format);
    m_editor.setTextCursor(cursor);
}
