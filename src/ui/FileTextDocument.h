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
// Whether a text is shown formatted is decided in one place every way in
// reaches (a text shown, pasted, dropped or copied for a printout): a count
// over the markup first refuses what Qt's parse would plainly take minutes
// over (elements nested thousands deep, a hundred thousand cells, many
// thousand list items, thousands of pictures); a quick check passes what
// is plainly light (RichTextFastPath); any other text is judged by Qt's own
// parse, layout and painting of it in a process the program holds to its
// limits (RichTextJudge): a stored text as a window shows or a printout
// prints it, a text coming in (a paste, a drop) on what the editor will
// store of it, within half the limit. A text past the limits, or one the judge could not
// judge, is taken as its plain words, every line kept, the cells of a row
// on one line.
//
// A run of characters with no place to break a line (a link, a key, a
// hash) is bounded in the layout alone: its characters are never touched,
// so what is stored, copied, searched or printed is what was typed or
// read.

#include "ui/MarkupCount.h"
#include "ui/PictureCheck.h"
#include "ui/RichTextJudge.h"
#include "ui/RichTextLimits.h"

#include <QHash>
#include <QPointer>
#include <QSizeF>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DrawnPictures;
class QTextEdit;

class FileTextDocument : public QTextDocument, public RichTextLimits {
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
    // the plain line that says why (as a printout of a stored text does,
    // in the words of a printout).
    enum class Told { Not, InText };

    // Why a text was taken as its plain words: not at all (it is
    // formatted), because Qt's work on it is past the limits, or because
    // the judge of rich text could not be run.
    enum class Plain { No, PastLimits, NotJudged };

    // Rich text parsed and bounded for inserting into a document: the parse
    // asks a document of this class for every name, never Qt's loader.
    // `plain`, where given, learns whether and why the text went in as its
    // plain words. It is judged as it comes into an editor (a paste, a
    // drop: on what the editor will store of it, shown in a view of the
    // editor's size, `view`), or as a printout lays it out: a printout
    // composes its documents of texts parsed for it.
    static QTextDocumentFragment Parse(const QString& html, Told told = Told::Not, Plain* plain = nullptr,
                                       RichTextJudge::Use use = RichTextJudge::Use::Coming, QSize view = {});

    // Plain words as a text past the limits goes in, every line kept (a
    // paste past the limits of the plain text offered beside it).
    static QTextDocumentFragment PlainFragment(const QString& words);

    // A picture of the data: name, drawn at the size (its own), as a paste
    // puts it in: bounded as any picture of a text is, and never parsed
    // from markup, which Qt reads slowly for a photograph's data.
    static QTextDocumentFragment PictureFragment(const QString& name, const QSize& size);

    // Texts about to be parsed one after another (the entries of a
    // printout) judged side by side beforehand, so that each parse finds its
    // verdict at once.
    static void JudgeAhead(const QStringList& htmls, RichTextJudge::Use use);

    // Markdown parsed and bounded the same way, as it comes into an editor
    // (HTML written inside it too); past the limits its own lines as plain
    // text.
    static QTextDocumentFragment ParseMarkdown(const QString& markdown, Plain* plain = nullptr, QSize view = {});

    // The stored text the document stands in for, while an editor shows it
    // as its plain words because it is past a bound (read-only, under the
    // plain line); nothing otherwise. Every store of an editor's text takes
    // this in place of what the document shows, so that the plain form is
    // never written over what was stored: it stays byte for byte.
    static std::optional<QString> StandsInFor(const QTextDocument& document);

    // Where the words of a document standing in for a stored text begin,
    // after the plain line; 0 for any other document. A copy of its text
    // takes the words from here, line for line.
    static int WordsBegin(const QTextDocument& document);

    // The line over a text shown as its plain words, saying why; and over
    // a printout of a text printed as its plain words.
    static QString PlainLine(Plain why = Plain::PastLimits);
    static QString PrintedPlainLine(Plain why = Plain::PastLimits);

    // A copy of the document's text and formats in this class, bounded, for
    // a printout that lays it out again (QTextDocument::clone makes a plain
    // document, which would load what the text names). The copies of one
    // printout share the picture budget of the first, given as `sharing`.
    // Every printout lays its text out through a copy, so the copy is where
    // a text not parsed for printing is judged as a printout lays it out:
    // an editor's (its text as last shown while unchanged since, else its
    // HTML) and a document of another class (its HTML). Past the limits
    // the copy holds its plain words, every line, under the line that says
    // why. A text shown as its plain words is copied as it is shown.
    static std::unique_ptr<FileTextDocument> CopyOf(const QTextDocument& document,
                                                    const FileTextDocument* sharing = nullptr);

    // The copies a printout lays out for the document, one after another:
    // CopyOf's, but in parts, each short enough for Qt's layout at a
    // printer's resolution, where it holds many lines (plain words, or a
    // printout composed of a text printed as its plain words).
    static std::vector<std::unique_ptr<FileTextDocument>> PrintedCopiesOf(const QTextDocument& document,
                                                                         const FileTextDocument* sharing = nullptr);

    // The judge's own work on a text, in the judge's process (the program
    // never calls these). What an editor would store of a text coming in
    // (parsed as a paste parses it; Qt's own HTML of the editor's document
    // holding it), or nothing when that is past the count's bounds. The
    // text parsed and bounded as it is shown: put into a document as an
    // editor's, laid out at the width of the view and its first screen
    // painted; or, to be printed, copied as for a printout, laid out on a
    // printer's page and its first page painted.
    static std::optional<QString> StoredAsComing(const QString& text, MarkupCount::Source source);
    static void LayOutAsJudged(const QString& text, MarkupCount::Source source, RichTextJudge::Use use, QSize view);

    // The bounds are RichTextLimits', which this class takes as its own
    // names.

    // Frees the pictures the document holds, and their share of the budget.
    void clear() override;

    // The device pixels to a pixel of the document (1/96 inch) its pictures
    // are decoded for: by default a screen's; a copy for the printer is
    // given the printer's, before it is laid out.
    void DrawPicturesAt(double scale);

    // The document's pictures drawn by the program from now on, not by
    // Qt, whose drawing reads a photograph's name (its data) at every
    // drawing: a view's document, and a copy once it has its printer.
    void DrawPicturesItself();

    // Whether a picture of these bytes, drawn `drawn` pixels of the
    // document large (an invalid size: at its own), would be shown in the
    // document among the pictures it holds: whether it passes the picture
    // checks within what the budget has left, its data beside theirs
    // within what a text's pictures may hold. `own` learns its own size.
    static bool ShowsPicture(const QTextDocument& document, const QByteArray& bytes, const QSizeF& drawn,
                             QSize* own = nullptr);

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

    // The one decision every way in reaches: whether the text is taken
    // formatted, or as its plain words and why, to be shown, taken in (a
    // paste, a drop) or printed. The count first, then the quick check
    // (DecidedAhead), then the judge, which remembers its verdicts.
    static Plain Judged(const QString& text, MarkupCount::Source source, RichTextJudge::Use use,
                        QSize view = {});

    // What the count or the quick check decide of a text without a judge;
    // nothing when the judge decides.
    static std::optional<Plain> DecidedAhead(const QString& text, MarkupCount::Source source);

    // Rich text parsed as it comes into an editor (HTML as a paste parses
    // it, Markdown as a whole document), and bounded.
    static void ParseComing(FileTextDocument& parsed, const QString& text, MarkupCount::Source source);

    // The copy CopyOf makes once the text may be laid out formatted: of
    // the whole document, or of a part of its text, in its formats.
    static std::unique_ptr<FileTextDocument> Copied(const QTextDocument& document, const FileTextDocument* sharing);
    static std::unique_ptr<FileTextDocument> Copied(const QTextDocument& document, const FileTextDocument* sharing,
                                                    const QTextDocumentFragment& text);

    // The document's plain words as a printout takes them, under the line
    // that says why (a text shown as its plain words as it is shown);
    // nothing while it may be printed formatted.
    static std::optional<QString> PrintedWords(const QTextDocument& document);

    // A copy of the paragraphs of plain words in the document's font.
    static std::unique_ptr<FileTextDocument> PlainCopy(const QString& paragraphs, const QTextDocument& document,
                                                       const FileTextDocument* sharing);

    // The text parsed formatted into a document no view lays out, as a
    // whole document (HTML as its setHtml parses it), and bounded there.
    static void ParseFormatted(FileTextDocument& parsed, const QString& text, MarkupCount::Source source);

    // The document holding the plain words of a text taken so, under the
    // line saying why where there is one.
    static void ParsePlain(FileTextDocument& parsed, const QString& text, MarkupCount::Source source,
                           const QString& line);

    // After a change of the text, before Qt lays it out: the text around the
    // change looked at for a long run, and where one is, the long runs of
    // the whole text weighed (as when all of it is new).
    void Changed(int position, int removed, int added);

    // Lines broken anywhere while the text's long runs weigh too much, and
    // as the document's owner set them otherwise. A wrap that never breaks a word,
    // or already breaks anywhere, costs no more than the text's length and
    // stays as it is.
    void BreakAnywhere(bool tooHeavy);

    // The size the document draws a picture by this name (as written, and
    // as Qt asks for it where it does) at, in the device's pixels, the
    // largest where it draws it more than once: an invalid size where it
    // draws it at its own size; nothing where it holds no picture by this
    // name.
    std::optional<QSize> DrawnSize(const QString& written, const QUrl* name) const;

    // The sizes the text draws its pictures at, by name (as DrawnSize's, in
    // the document's pixels); and the characters of their data the text
    // holds (m_pictureData).
    const QHash<QString, QSizeF>& Pictures() const;

    // The picture a name stands for, decoded once: within the budget, else
    // the missing picture, or nothing to see for a name the text does not
    // show as a picture. Read by the name as written, which Qt reads
    // slowly as a URL where it is a photograph's data.
    QImage Decoded(const QString& written, const QUrl* name);

    // The picture drawn for a name as the text writes it.
    QImage DrawnPicture(const QString& name);

    // What the budget has left for pictures, and what a picture drawn at
    // the size takes of it in device pixels.
    PictureCheck::Cost Room() const;
    QSize DevicePixels(const QSizeF& drawn) const;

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

    // The stored text an editor's document last showed formatted, and the
    // document's revision then.
    QString m_shownText;
    int m_shownRevision = -1;

    // What the decoded pictures of the documents sharing the budget took
    // (bytes held, pixels decoded), and those of this one.
    std::shared_ptr<PictureCheck::Cost> m_budgetSpent = std::make_shared<PictureCheck::Cost>();
    PictureCheck::Cost m_pictureCost;

    // The device pixels to a pixel of the document its pictures are
    // decoded for; 0 for a screen's.
    double m_pictureScale = 0;

    // The size each picture the text draws is drawn at, by its name (an
    // invalid size: its own), gathered at the first picture decoded after
    // a change.
    mutable std::optional<QHash<QString, QSizeF>> m_drawnPictures;
    mutable std::pair<int, qsizetype> m_drawnAt;
    mutable qsizetype m_pictureData = 0;

    // What draws the pictures, where the program does.
    QPointer<DrawnPictures> m_drawer;

    // The pictures decoded, by their names as written.
    QHash<QString, QImage> m_decoded;

    // The wrap the owner set, while the document breaks lines anywhere in
    // its place.
    std::optional<QTextOption::WrapMode> m_ownWrap;
};
