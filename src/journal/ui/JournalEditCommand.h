#pragma once
// The edit commands of the journal's pop-up menu, run on an editor: a
// rich-text editor (QTextEdit) or a plain-text one (QPlainTextEdit,
// QLineEdit); any other widget is left alone. Codes: 1 copy, 2 cut,
// 3 paste, 4 delete, 5 select all, 6 undo, 8 insert the time of day; any
// other code does nothing, and so does any code but copy and select all on
// a read-only editor.
//
// A rich-text editor's copy puts its selection on the clipboard as HTML and
// as plain text (a text shown as its plain words as those words alone, as
// the editor's own copy does); its paste is the editor's own (FileTextEdit::Insert), the
// same as Ctrl+V and a drop: formatted text keeps its formatting wherever
// it was copied, a picture goes into the text, which keeps it.

class QMimeData;
class QWidget;

namespace JournalEditCommands {
enum Code : int { Copy = 1, Cut = 2, Paste = 3, Delete = 4, SelectAll = 5, Undo = 6, Nothing = 7, InsertTime = 8 };

// Whether a paste into a rich-text editor would insert something.
bool CanPaste(const QMimeData* clipboard);
} // namespace JournalEditCommands

void JournalEditCommand(QWidget* editor, int code);
