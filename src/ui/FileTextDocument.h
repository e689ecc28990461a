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
//
// What Qt lays out is bounded too: Qt lays out without limit what a text
// asks (a cell padding of two billion pixels keeps it busy for minutes,
// every level of nested tables costs nearly twice the one inside it, and
// every picture is decoded whole). Every text is parsed apart from any
// view first, where nothing is laid out, and bounded there before it is
// shown, inserted or printed: lengths and font sizes are clamped to what a
// page can hold, tables nested past a few levels are laid out flat as
// their text, and the pictures of one document share one budget of
// decoded memory, past which a picture is drawn as the missing picture. A
// picture whose data holds more than its header tells, or that would be
// decoded again more times than a few dozen, is the missing picture too.
//
// What Qt's parse itself would take minutes over (elements nested
// thousands deep, a hundred thousand cells or paragraphs, a list of many
// thousand items, thousands of pictures, letters so large that each makes
// a page) is seen by a count over the markup before Qt parses it: such a
// text is taken as its plain words, the cells of a row on one line.
//
// A run of characters with no place to break a line (a link, a key, a
// hash) is bounded in the layout alone: its characters are never touched,
// so what is stored, copied, searched or printed is what was typed or
// read.

#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>

#include <memory>
#include <optional>

class QTextEdit;

class FileTextDocument : public QTextDocument {
public:
    explicit FileTextDocument(QObject* parent = nullptr);

    // The editor shows its text through a document of this class, owned by
    // the editor. Its own paste and drop parse into that document.
    static void Hold(QTextEdit& editor);

    // The stored text shown in the editor, which is given a document of this
    // class first if it has another: rich text parsed and bounded, a text
    // without markup as it stands. The editor is left as its setHtml leaves
    // it (nothing to undo, unmodified, the cursor at the start typing as it
    // typed before), but without the pictures of the text shown before,
    // which its setHtml keeps.
    static void Show(QTextEdit& editor, const QString& contents);

    // Text without markup shown in the editor as its setPlainText shows it,
    // laid out as a text of this class.
    static void ShowPlain(QTextEdit& editor, const QString& text);

    // Readies the editor's document for `coming`, about to be inserted at
    // the cursor (a paste, a drop), so that a long run in it is laid out
    // once, and cheaply. The document finds such a run itself too, but
    // only after Qt has laid out the text once as before.
    static void Expect(QTextDocument& document, const QString& coming);

    // Whether a text past a bound, parsed as its plain words, opens with
    // the plain line that says why (as a printout of a stored text does).
    enum class Told { Not, InText };

    // Rich text parsed and bounded for inserting into a document: the parse
    // asks a document of this class for every name, never Qt's loader.
    static QTextDocumentFragment Parse(const QString& html, Told told = Told::Not);

    // Markdown parsed and bounded the same way (HTML written inside it too).
    static QTextDocumentFragment ParseMarkdown(const QString& markdown);

    // Whether Qt may parse the text with its formatting, within every bound.
    static bool WithinBounds(const QString& html);
    static bool MarkdownWithinBounds(const QString& markdown);

    // The stored text the document stands in for, while an editor shows it
    // as its plain words because it is past a bound (read-only, under the
    // plain line); nothing otherwise. Every store of an editor's text takes
    // this in place of what the document shows, so that the plain form is
    // never written over what was stored: it stays byte for byte.
    static std::optional<QString> StandsInFor(const QTextDocument& document);

    // The line over a text shown as its plain words, saying why.
    static QString PlainLine();

    // A copy of the document's text and formats in this class, bounded, for
    // a printout that lays it out again (QTextDocument::clone makes a plain
    // document, which would load what the text names). The copies of one
    // printout share the picture budget of the first, given as `sharing`.
    static std::unique_ptr<FileTextDocument> CopyOf(const QTextDocument& document,
                                                    const FileTextDocument* sharing = nullptr);

    // The bounds. Lengths are in the document's pixels (1/96 inch): a page
    // is about 800 by 1100 of them.
    static constexpr double kLongestLength = 2000; // a width, height, margin or indent
    static constexpr double kWidestGap = 100;      // a cell's padding, spacing or border
    static constexpr double kLargestPointSize = 720; // a character as tall as a page
    static constexpr int kDeepestTable = 4;          // tables within tables
    // Characters without a place to break a line: where lines break at
    // words, and a word too long for a line anywhere in it, Qt measures
    // what is left of such a run at every line it breaks, so a run costs
    // its length times its lines, more the narrower the view. Up to this
    // length that stays a small multiple of the run's length: a million
    // characters in runs of 4,000 take Qt 0.3 s of CPU in a view 600
    // pixels wide (0.2 to 0.4 s with lines broken anywhere), 1.0 to 1.6 s
    // 150 pixels wide (0.4 to 0.6 s), 3 s 60 pixels wide; runs of 10,000
    // take three times as long, and one run of 100,000 0.8 s at 600 pixels.
    // Such a text keeps its lines broken between words, the run anywhere
    // within itself. Qt takes one wrap for the whole text, never one a
    // paragraph, so while the text holds a longer run, all its lines break
    // anywhere, in time linear in the text.
    static constexpr int kLongestRun = 4000;
    // Decoded picture memory a document holds at most: 16 megapixels, two
    // whole pages printed at 300 dots an inch, or one photograph of 12
    // megapixels with room to spare. Qt's own limit is for one picture.
    static constexpr qint64 kPictureBudget = qint64(64) << 20;
    // What Qt's parse and layout would take without limit, told by a count
    // over the markup before it parses (MarkupCount); a text past any is
    // shown as its plain words. Each is set where Qt's own parse and layout
    // of that shape, shown in an editor, take about a second here; the
    // figure measured beside each.
    // Elements of every kind (paragraphs, links, runs): 100,000 short
    // paragraphs take 1.4 s, 30,000 links in paragraphs of their own 0.8 s.
    static constexpr qint64 kMostElements = 50000;
    // Tables, which Qt parses in time that grows with the tables around
    // each: 1,000 nested 0.46 s, 3,000 nested 2.95 s; 10,000 side by side
    // 0.6 s.
    static constexpr qint64 kMostTables = 1000;
    // Cells of tables: 10,000 take 0.5 s, 30,000 1.4 s.
    static constexpr qint64 kMostCells = 20000;
    // Items of lists, which Qt adds in time that grows with the items
    // before each in its list: 5,000 in one list 0.6 s, 20,000 12.9 s.
    static constexpr qint64 kMostListItems = 5000;
    // Pictures: Qt puts each into its paragraph in time that grows with
    // the pictures before it (3,000 take seconds), and a thousand drawn as
    // large as one may be stand below what its layout takes at once.
    static constexpr qint64 kMostPictures = 1000;
    // Elements within elements: 3,000 nested 0.15 s, 10,000 nested 1.1 s.
    static constexpr qint64 kDeepestNesting = 5000;
    // The '|' of Markdown's tables, one beside each cell: Qt's Markdown
    // import takes 1.0 s over 10,000 cells, 6.9 s over 30,000.
    static constexpr qint64 kMostMarkdownCells = 11000;
    // Pixels of height the characters and lines ask for, counted over:
    // Qt prints a line of 720-point letters on a page of its own, 500 of
    // them in about a second; and lays out the lines of one paragraph past
    // about eight million pixels (8,000 such lines) for minutes.
    static constexpr double kMostHeight = 1000000;

    // Frees the pictures the document holds, and their share of the budget.
    void clear() override;

    // What a picture of the text is drawn with: the picture a data: name
    // holds in a raster format, within the budget of a document, else the
    // missing picture; never nothing, since Qt reads a name itself when it
    // is answered nothing. A style sheet takes no picture, so a linked or
    // imported sheet is empty.
    static QVariant Answer(const QUrl& name);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Bounds in place a document parsed apart, which Qt has not laid out.
    static void Bound(QTextDocument& parsed);

    // After a change of the text, before Qt lays it out: the text around the
    // change looked at for a long run, or the whole text when all of it is
    // new.
    void Changed(int position, int removed, int added);

    // Lines broken anywhere while the text holds a long run, and as the
    // document's owner set them otherwise. A wrap that never breaks a word,
    // or already breaks anywhere, costs no more than the text's length and
    // stays as it is.
    void BreakAnywhere(bool longRun);

    // Whether the document holds a picture by this name.
    bool ShowsAsPicture(const QUrl& name) const;

    // The shown document's text put in place of another's: it stands in
    // for nothing any more, and its editor takes keys as before.
    void StandDown();

    // The stored text shown as plain words, those words, and whether the
    // editor was read-only before.
    struct StandIn {
        QString stored;
        QString shown;
        bool readOnly = false;
    };
    std::optional<StandIn> m_standIn;

    // Bytes of the decoded pictures the documents sharing the budget hold,
    // and those of this one.
    std::shared_ptr<qint64> m_budgetSpent = std::make_shared<qint64>(0);
    qint64 m_pictureBytes = 0;

    // The wrap the owner set, while the document breaks lines anywhere in
    // its place.
    std::optional<QTextOption::WrapMode> m_ownWrap;
};
