/*
 * Runs one numbered edit command on an editor widget. The entry point first drops the codes that
 * would change a read-only editor, then finds the kind of editor by cast and hands the code to
 * that kind's runner. The rich and plain runners deal with the clipboard codes and pass the rest
 * to one shared template that works through text cursors; a single-line editor has no document, so
 * its runner handles the codes itself.
 */
#include "journal/ui/JournalEditCommand.h"

#include "services/ProgramState.h"
#include "ui/FileTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace JournalEditCommands {

bool CanPaste(const QMimeData* clipboard)
{
    return FileTextEdit::Takes(clipboard, true);
}

} // namespace JournalEditCommands

namespace {

using namespace JournalEditCommands;

// The time comes from the program's own clock and is written in 12-hour form: 15:05 gives 3:05 PM
// in an English locale.
QString TimeOfDay()
{
    return QLocale().toString(ProgramState::current().clock().Now().time(), QStringLiteral("h:mm AP"));
}

void CopyRichSelection(QTextEdit& editor)
{
    if (QMimeData* words = FileTextEdit::CopyOf(editor)) {
        // The clipboard takes ownership of the data object, here and below, so neither is deleted
        // in this function.
        QApplication::clipboard()->setMimeData(words);
        return;
    }
    const QTextDocumentFragment selection = editor.textCursor().selection();
    auto* data = new QMimeData;
    data->setHtml(selection.toHtml());
    data->setText(selection.toPlainText());
    QApplication::clipboard()->setMimeData(data);
}

// Delete: nothing at the end of the text; without a selection the next
// character goes, a paragraph break (one character in a Qt document) whole.
template <typename Editor>
void DeleteForward(Editor& editor)
{
    QTextCursor cursor = editor.textCursor();
    if (!cursor.hasSelection()) {
        if (cursor.atEnd())
            return;
        // Extending the copied cursor by one selects a single character, from 4 to 5 for a cursor
        // at 4, so both cases end in the same removal.
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    editor.setTextCursor(cursor);
}

// Both editor classes offer these calls but share no base class that declares them, hence a
// template.
template <typename Editor>
void RunOnDocumentEditor(Editor& editor, int code)
{
    switch (code) {
    case Delete: DeleteForward(editor); break;
    case SelectAll: editor.selectAll(); break;
    case Undo:
        if (editor.document()->isUndoAvailable())
            editor.undo();
        break;
    case InsertTime: editor.textCursor().insertText(TimeOfDay()); break;
    default: break;
    }
}

void RunOnRichText(QTextEdit& editor, int code)
{
    switch (code) {
    case Copy: CopyRichSelection(editor); break;
    case Cut:
        // The copy has to come first, as the removal empties the selection it reads.
        CopyRichSelection(editor);
        editor.textCursor().removeSelectedText();
        break;
    // The same paste as Ctrl+V's and a drop's.
    case Paste: FileTextEdit::Insert(editor, QApplication::clipboard()->mimeData()); break;
    default: RunOnDocumentEditor(editor, code); break;
    }
}

void RunOnPlainText(QPlainTextEdit& editor, int code)
{
    switch (code) {
    case Copy: QApplication::clipboard()->setText(editor.textCursor().selectedText()); break;
    case Cut:
        QApplication::clipboard()->setText(editor.textCursor().selectedText());
        editor.textCursor().removeSelectedText();
        break;
    case Paste: editor.textCursor().insertText(QApplication::clipboard()->text()); break;
    default: RunOnDocumentEditor(editor, code); break;
    }
}

void RunOnLine(QLineEdit& editor, int code)
{
    switch (code) {
    case Copy: QApplication::clipboard()->setText(editor.selectedText()); break;
    case Cut:
        QApplication::clipboard()->setText(editor.selectedText());
        editor.del();
        break;
    case Paste: editor.insert(QApplication::clipboard()->text()); break;
    case Delete:
        // del() takes the selection if there is one, otherwise the character after the cursor; in
        // a three-letter text with the cursor at 3 there is neither, as 3 < 3 fails.
        if (editor.hasSelectedText() || editor.cursorPosition() < editor.text().size())
            editor.del();
        break;
    case SelectAll: editor.selectAll(); break;
    case Undo:
        if (editor.isUndoAvailable())
            editor.undo();
        break;
    case InsertTime: editor.insert(TimeOfDay()); break;
    default: break;
    }
}

} // namespace

// A null editor counts as writable, matches no cast and so does nothing.
void JournalEditCommand(QWidget* editor, int code)
{
    // A cursor changes a read-only editor's text all the same: there only
    // what leaves the text as it is runs.
    const bool readOnly = editor && editor->property("readOnly").toBool();
    if (readOnly && code != Copy && code != SelectAll)
        return;
    if (auto* rich = qobject_cast<QTextEdit*>(editor))
        RunOnRichText(*rich, code);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        RunOnPlainText(*plain, code);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        RunOnLine(*line, code);
}
