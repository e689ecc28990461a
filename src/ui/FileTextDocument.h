#pragma once
// The document of rich text that was read from a file (a journal entry, a
// scratch-pad page, an imported text): every view, printout, paste and drop
// of such text parses and lays it out in this class. It shows only the
// raster pictures the text itself holds (data: PNG, JPEG, GIF, BMP, and
// pictures put into the document); any other name (a file, a device, a
// pipe, a resource, a style sheet, a background, an SVG picture that could
// name a file) loads nothing, while parsing as while laying out: a picture
// it names is drawn as a missing picture, a background shows nothing.
//
// A plain QTextDocument reads any name its text carries, and Qt asks a
// resource provider only after that; so rich text is parsed only through
// this class (a test scans the sources for any other parse).

#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

class QTextEdit;

class FileTextDocument : public QTextDocument {
public:
    explicit FileTextDocument(QObject* parent = nullptr);

    // The editor shows its text through a document of this class, owned by
    // the editor. Its own paste and drop parse into that document.
    static void Hold(QTextEdit& editor);

    // The stored text shown in the editor, which is given a document of this
    // class first if it has another: rich text parsed, a text without markup
    // as it stands.
    static void Show(QTextEdit& editor, const QString& contents);

    // Rich text parsed for inserting into a document: the parse asks a
    // document of this class for every name, never Qt's loader.
    static QTextDocumentFragment Parse(const QString& html);

    // A copy of the document's text and formats in this class, for a
    // printout that lays it out again (QTextDocument::clone makes a plain
    // document, which would load what the text names).
    static std::unique_ptr<FileTextDocument> CopyOf(const QTextDocument& document);

    // What a picture of the text is drawn with: the picture a data: name
    // holds in a raster format, else the missing picture; never nothing,
    // since Qt reads a name itself when it is answered nothing. A style
    // sheet takes no picture, so a linked or imported sheet is empty.
    static QVariant Answer(const QUrl& name);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Whether the document holds a picture by this name.
    bool ShowsAsPicture(const QUrl& name) const;
};
