#pragma once
// The editor of rich text read from a file (the journal, the scratch pad):
// its text lives in a FileTextDocument, and what is pasted or dropped on it
// is parsed there too. Qt's own paste reads what the text names: it parses
// HTML written inside Markdown in a plain document of its own.

#include <QTextEdit>

class FileTextEdit : public QTextEdit {
public:
    explicit FileTextEdit(QWidget* parent = nullptr);

protected:
    // As Qt's: Markdown offered first, then HTML while rich text is taken,
    // then plain text; each parsed with nothing it names loaded.
    void insertFromMimeData(const QMimeData* source) override;
};
