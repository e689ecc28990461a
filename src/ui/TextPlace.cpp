/*
 * Keeps the selection's ends and the scroll as plain numbers, so they outlast a reload of the
 * text.
 */
#include "ui/TextPlace.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

TextPlace::TextPlace(const QTextEdit& editor)
    : m_anchor(editor.textCursor().anchor())
    , m_position(editor.textCursor().position())
    , m_scroll(editor.verticalScrollBar()->value())
{
}

void TextPlace::Restore(QTextEdit& editor) const
{
    QTextCursor cursor(editor.document());
    // The last position lies before the document's closing paragraph mark.
    const int end = std::max(0, editor.document()->characterCount() - 1);
    // Anchor first, then position, keeps the selection's direction. In a text of 5 characters a
    // saved 9 becomes 5.
    cursor.setPosition(std::min(m_anchor, end));
    cursor.setPosition(std::min(m_position, end), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    // Comes last because setting the cursor may scroll the view.
    editor.verticalScrollBar()->setValue(m_scroll);
}
