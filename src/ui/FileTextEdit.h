#pragma once
// The editor of rich text read from a file (the journal, the scratch pad):
// its text lives in a FileTextDocument, and what is pasted or dropped on it
// is parsed there too. Qt's own paste reads what the text names: it parses
// HTML written inside Markdown in a plain document of its own.
//
// Every way in (Ctrl+V, a pop-up menu's Paste, a command that pastes, a
// drop) takes the same things the same way, through Insert: Markdown when
// the source offers it first, a picture copied alone, HTML with its
// formatting, else plain text; and once rich text is refused, plain text
// alone. Every way out (Ctrl+C, the copy command, a drag) of a text shown
// as its plain words gives its words, line for line.

#include <QTextEdit>

class QMimeData;

class FileTextEdit : public QTextEdit {
public:
    explicit FileTextEdit(QWidget* parent = nullptr);

    // Whether Insert would put anything of `source` into an editor that
    // takes rich text or not.
    static bool Takes(const QMimeData* source, bool richText);

    // What `source` holds put in place of the editor's selection, parsed
    // and bounded in the editor's document, the cursor after it; nothing
    // in a read-only editor or one whose document is not of the guarded
    // class. A picture goes in as a PNG within the text (so storing the
    // text keeps it), the PNG the source offers kept byte for byte, and is
    // decoded for the view at the size it is drawn at; a picture the
    // document could not show is left out and the user told, and so are
    // the pictures of rich text that goes in as plain text.
    static void Insert(QTextEdit& editor, const QMimeData* source);

    // What a copy of the editor's selection holds while it shows a stored
    // text as its plain words: the selected words without the line over
    // them, as plain text; nothing (the editor's own copy) otherwise.
    static QMimeData* CopyOf(const QTextEdit& editor);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
