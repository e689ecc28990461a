#pragma once
// The document of rich text that was read from a file (a journal entry, a
// scratch-pad page, an imported text): every view and printout of such text
// holds it in this class. It shows only the pictures the text itself holds
// (data: names, and pictures put into the document); a name of a file, a
// device, a pipe or a resource loads nothing and is drawn as a missing
// picture, and a style sheet the text links to is not read.

#include <QTextDocument>

#include <memory>

class QTextEdit;

class FileTextDocument : public QTextDocument {
public:
    explicit FileTextDocument(QObject* parent = nullptr);

    // The editor shows its text through a document of this class, owned by
    // the editor.
    static void Hold(QTextEdit& editor);

    // A copy of the document's text and formats in this class, for a
    // printout that lays it out again (QTextDocument::clone makes a plain
    // document, which would load what the text names).
    static std::unique_ptr<FileTextDocument> CopyOf(const QTextDocument& document);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
