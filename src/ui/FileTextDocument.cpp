#include "ui/FileTextDocument.h"

#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/LayoutBounds.h"
#include "ui/PictureCheck.h"
#include "ui/RichTextFastPath.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Plain words as a text past the limits puts them in, every line kept: the
// lines run in paragraphs of a hundred at most (or of some thousand
// characters), each ended by a line break within its paragraph. Qt puts,
// lays out and stores a paragraph at a cost a line within one does not
// have: a log of 500,000 short lines as as many paragraphs takes it
// several seconds to put into an editor and holds several times the
// memory, and its HTML stored is sixty megabytes.
QString InParagraphs(QString words)
{
    constexpr int kMostLines = 100;
    constexpr qsizetype kMostCharacters = 4000;
    int lines = 0;
    qsizetype begun = 0;
    for (qsizetype at = 0; at < words.size(); ++at) {
        if (words[at] != u'\n')
            continue;
        if (++lines < kMostLines && at - begun < kMostCharacters) {
            words[at] = QChar::LineSeparator;
            continue;
        }
        words[at] = QChar::ParagraphSeparator;
        lines = 0;
        begun = at + 1;
    }
    return words;
}

// The lines a printout lays out in one document at most: Qt lays out a
// document whose height passes some millions of the printer's pixels for
// minutes (2^23 is 580 feet at 1200 dots an inch), and a line of 9 points
// is some 190 of them there.
constexpr qint64 kPrintedPartLines = 15000;

// The lines of the paragraphs that stand outside any table, each line
// break within one a line.
qint64 LinesOutsideTables(const QTextDocument& document)
{
    qint64 lines = 0;
    for (auto at = document.rootFrame()->begin(); !at.atEnd(); ++at) {
        if (const QTextBlock block = at.currentBlock(); block.isValid())
            lines += 1 + block.text().count(QChar::LineSeparator);
    }
    return lines;
}

// The text put into the document as one change. Within an edit block Qt
// puts off what a cursor left after the text asks of the layout, which
// would lay out all of a long text at once.
void InsertWhole(QTextDocument& document, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
}

} // namespace

FileTextDocument::FileTextDocument(QObject* parent)
    : QTextDocument(parent)
{
    // Qt tells of a change before it lays the text out (and only once it
    // has a layout to do so).
    connect(this, &QTextDocument::contentsChange, this,
            TrappedSlot("FileTextDocument - contentsChange",
                        [this](int position, int removed, int added) { Changed(position, removed, added); }));
}

void FileTextDocument::Changed(int position, int, int added)
{
    if (position == 0 && added >= characterCount() - 1) {
        // A whole text put in place of the plain words; a format put over
        // all of them keeps them.
        if (m_standIn && toPlainText() != m_standIn->shown)
            StandDown();
        // Another text: Show says when it is the stored text it shows.
        m_shownRevision = -1;
        BreakAnywhere(LayoutBounds::LongRunsTooHeavy(*this));
        return;
    }
    if (m_ownWrap && defaultTextOption().wrapMode() == QTextOption::WrapAnywhere)
        return;
    // A long run through the changed text (or joined where text went)
    // holds more than the longest run within this reach of the change;
    // only then are the long runs of the whole text weighed.
    const int from = std::max(0, position - kLongestRun - 1);
    const int to = std::min(characterCount() - 1, position + added + kLongestRun + 1);
    if (LayoutBounds::LongRunWeight(*this, from, to) > 0 && LayoutBounds::LongRunsTooHeavy(*this))
        BreakAnywhere(true);
}

void FileTextDocument::BreakAnywhere(bool tooHeavy)
{
    QTextOption option = defaultTextOption();
    const QTextOption::WrapMode wrap = option.wrapMode();
    if (tooHeavy) {
        if (wrap != QTextOption::WordWrap && wrap != QTextOption::WrapAtWordBoundaryOrAnywhere)
            return;
        m_ownWrap = wrap;
        option.setWrapMode(QTextOption::WrapAnywhere);
    } else {
        const std::optional<QTextOption::WrapMode> own = std::exchange(m_ownWrap, std::nullopt);
        if (!own || wrap != QTextOption::WrapAnywhere)
            return;
        option.setWrapMode(*own);
    }
    setDefaultTextOption(option);
}

void FileTextDocument::Expect(QTextDocument& document, const QString& coming)
{
    if (auto* file = dynamic_cast<FileTextDocument*>(&document); file && LayoutBounds::LongRunsTooHeavy(coming))
        file->BreakAnywhere(true);
}

QVariant FileTextDocument::Answer(const QUrl& name)
{
    const QImage picture = PictureCheck::HeldPicture(name, kPictureBudget);
    return picture.isNull() ? PictureCheck::MissingPicture() : picture;
}

void FileTextDocument::clear()
{
    StandDown();
    m_shownRevision = -1;
    QTextDocument::clear();
    BreakAnywhere(false);
    *m_budgetSpent -= m_pictureBytes;
    m_pictureBytes = 0;
}

void FileTextDocument::Bound(QTextDocument& parsed)
{
    // Laid flat from the outermost too deep, whatever is within each: a
    // walk no deeper than the tables kept, however deep the text nests
    // (the frames of pictures hold nothing).
    std::vector<QTextTable*> tooDeep;
    LayoutBounds::TablesBelow(*parsed.rootFrame(), kDeepestTable + 1, tooDeep);
    // From the last, so that the places of those before stay as they are.
    for (auto table = tooDeep.rbegin(); table != tooDeep.rend(); ++table)
        LayoutBounds::LayFlat(**table);
    LayoutBounds::BoundFrames(*parsed.rootFrame());
    LayoutBounds::BoundBlocks(parsed);
    if (auto* file = dynamic_cast<FileTextDocument*>(&parsed))
        file->BreakAnywhere(LayoutBounds::LongRunsTooHeavy(parsed));
}

void FileTextDocument::Hold(QTextEdit& editor)
{
    editor.setDocument(new FileTextDocument(&editor));
    // The editor is about to show rich text.
    RichTextJudge::Ready();
}

void FileTextDocument::Show(QTextEdit& editor, const QString& contents)
{
    if (!dynamic_cast<FileTextDocument*>(editor.document()))
        Hold(editor);
    if (!Qt::mightBeRichText(contents)) {
        ShowPlain(editor, contents);
        return;
    }
    auto& document = static_cast<FileTextDocument&>(*editor.document());
    document.StandDown();
    if (const Plain why = Judged(contents, MarkupCount::Source::Html, RichTextJudge::Use::Shown,
                                 editor.viewport()->size());
        why != Plain::No) {
        // Shown read-only and never stored: a key, a close or a store
        // writes what was stored, not these words.
        const QString words = InParagraphs(MarkupCount::ShownPlain(contents));
        ShowPlain(editor, PlainLine(why) + QChar::ParagraphSeparator + words);
        document.m_standIn = StandIn{contents, document.toPlainText(), editor.isReadOnly()};
        editor.setReadOnly(true);
        return;
    }
    // Qt lays out what its setHtml parses into an editor before it returns,
    // so the text is parsed into a document no view lays out, bounded there,
    // and put into the editor whole.
    QTextDocument& shown = *editor.document();
    // What the editor's setHtml leaves for the next typed character.
    const QTextCharFormat typing = editor.textCursor().charFormat();
    FileTextDocument parsed;
    parsed.setDefaultFont(shown.defaultFont());
    ParseFormatted(parsed, contents, MarkupCount::Source::Html);
    // The editor's clear empties it as its setHtml would (nothing to undo,
    // unmodified) and drops the pictures of the text before, which its
    // setHtml keeps.
    editor.clear();
    const bool undo = shown.isUndoRedoEnabled();
    shown.setUndoRedoEnabled(false);
    static_cast<FileTextDocument&>(shown).BreakAnywhere(LayoutBounds::LongRunsTooHeavy(parsed));
    shown.rootFrame()->setFrameFormat(parsed.rootFrame()->frameFormat());
    shown.setMetaInformation(QTextDocument::DocumentTitle, parsed.metaInformation(QTextDocument::DocumentTitle));
    if (!parsed.isEmpty())
        QTextCursor(&shown).insertFragment(QTextDocumentFragment(&parsed));
    shown.setUndoRedoEnabled(undo);
    shown.setModified(false);
    QTextCursor start(&shown);
    start.setCharFormat(typing);
    editor.setTextCursor(start);
    document.m_shownText = contents;
    document.m_shownRevision = shown.revision();
}

void FileTextDocument::ShowPlain(QTextEdit& editor, const QString& text)
{
    if (!dynamic_cast<FileTextDocument*>(editor.document()))
        Hold(editor);
    auto& document = static_cast<FileTextDocument&>(*editor.document());
    document.StandDown();
    // Decided before the text comes in, so that Qt lays it out once.
    document.BreakAnywhere(LayoutBounds::LongRunsTooHeavy(text));
    editor.setPlainText(text);
}

FileTextDocument::Plain FileTextDocument::Judged(const QString& text, MarkupCount::Source source,
                                                 RichTextJudge::Use use, QSize view)
{
    if (const std::optional<Plain> decided = DecidedAhead(text, source))
        return *decided;
    switch (RichTextJudge::Judge(text, source, use, view)) {
    case RichTextJudge::Verdict::Formatted: return Plain::No;
    case RichTextJudge::Verdict::PastLimits: return Plain::PastLimits;
    case RichTextJudge::Verdict::NotJudged: return Plain::NotJudged;
    }
    return Plain::NotJudged;
}

void FileTextDocument::ParseFormatted(FileTextDocument& parsed, const QString& text, MarkupCount::Source source)
{
    parsed.setUndoRedoEnabled(false);
    if (source == MarkupCount::Source::Markdown)
        parsed.setMarkdown(text);
    else
        parsed.setHtml(text);
    Bound(parsed);
}

void FileTextDocument::ParsePlain(FileTextDocument& parsed, const QString& text, MarkupCount::Source source,
                                  const QString& line)
{
    parsed.setUndoRedoEnabled(false);
    const QString words = InParagraphs(MarkupCount::ShownPlain(text, source));
    InsertWhole(parsed, line.isEmpty() ? words : line + QChar::ParagraphSeparator + words);
    Bound(parsed);
}

void FileTextDocument::ParseComing(FileTextDocument& parsed, const QString& text, MarkupCount::Source source)
{
    if (source == MarkupCount::Source::Markdown) {
        ParseFormatted(parsed, text, source);
        return;
    }
    parsed.setUndoRedoEnabled(false);
    QTextCursor(&parsed).insertFragment(QTextDocumentFragment::fromHtml(text, &parsed));
    Bound(parsed);
}

QTextDocumentFragment FileTextDocument::Parse(const QString& html, Told told, Plain* plain, RichTextJudge::Use use,
                                              QSize view)
{
    // A fragment parsed without a document of its own asks a plain one,
    // whose loader reads every name.
    FileTextDocument parsed;
    const Plain why = Judged(html, MarkupCount::Source::Html, use, view);
    if (plain)
        *plain = why;
    if (why != Plain::No) {
        ParsePlain(parsed, html, MarkupCount::Source::Html,
                   told == Told::Not                     ? QString()
                   : use == RichTextJudge::Use::Printed ? PrintedPlainLine(why)
                                                         : PlainLine(why));
    } else {
        ParseComing(parsed, html, MarkupCount::Source::Html);
    }
    return QTextDocumentFragment(&parsed);
}

std::optional<FileTextDocument::Plain> FileTextDocument::DecidedAhead(const QString& text, MarkupCount::Source source)
{
    // The count refuses at once what is plainly too large to try; what the
    // quick check passes is plainly light; anything else Qt's own work on
    // it decides, in the judge's process, which remembers its verdicts.
    if (!MarkupCount::WithinBounds(text, source))
        return Plain::PastLimits;
    if (RichTextFastPath::Passes(text, source))
        return Plain::No;
    return std::nullopt;
}

void FileTextDocument::JudgeAhead(const QStringList& htmls, RichTextJudge::Use use)
{
    // Those the count or the quick check decide need no judge.
    QStringList judged;
    for (const QString& html : htmls) {
        if (!DecidedAhead(html, MarkupCount::Source::Html))
            judged << html;
    }
    RichTextJudge::JudgeAll(judged, MarkupCount::Source::Html, use);
}

QTextDocumentFragment FileTextDocument::PlainFragment(const QString& words)
{
    FileTextDocument parsed;
    parsed.setUndoRedoEnabled(false);
    InsertWhole(parsed, InParagraphs(words));
    Bound(parsed);
    return QTextDocumentFragment(&parsed);
}

QTextDocumentFragment FileTextDocument::ParseMarkdown(const QString& markdown, Plain* plain, QSize view)
{
    // The HTML written inside it is parsed as HTML.
    FileTextDocument parsed;
    const Plain why = Judged(markdown, MarkupCount::Source::Markdown, RichTextJudge::Use::Coming, view);
    if (plain)
        *plain = why;
    if (why != Plain::No)
        ParsePlain(parsed, markdown, MarkupCount::Source::Markdown, QString());
    else
        ParseFormatted(parsed, markdown, MarkupCount::Source::Markdown);
    return QTextDocumentFragment(&parsed);
}

std::optional<QString> FileTextDocument::StoredAsComing(const QString& text, MarkupCount::Source source)
{
    FileTextDocument coming;
    ParseComing(coming, text, source);
    FileTextDocument stored;
    stored.setUndoRedoEnabled(false);
    if (!coming.isEmpty())
        QTextCursor(&stored).insertFragment(QTextDocumentFragment(&coming));
    QString html = stored.toHtml();
    if (!MarkupCount::WithinBounds(html, MarkupCount::Source::Html))
        return std::nullopt;
    return html;
}

void FileTextDocument::LayOutAsJudged(const QString& text, MarkupCount::Source source, RichTextJudge::Use use,
                                      QSize view)
{
    FileTextDocument parsed;
    ParseFormatted(parsed, text, source);
    if (use == RichTextJudge::Use::Printed) {
        // As a printout copies the text, lays it out on its page at the
        // printer's resolution, and prints its first page: on a page of one
        // printout that goes on from text to text, as the texts of a
        // printout share one (a new printout would write its fonts out at
        // every text), and that writes nothing anywhere.
        static QFile nowhere(QStringLiteral("/dev/null"));
        static std::unique_ptr<QPdfWriter> printer;
        static std::unique_ptr<QPainter> page;
        static int pages = 0;
        constexpr int kMostPages = 100;
        if (!printer || !page->isActive() || ++pages > kMostPages) {
            page.reset();
            printer.reset();
            if (!nowhere.isOpen() && !nowhere.open(QIODevice::WriteOnly))
                return;
            printer = std::make_unique<QPdfWriter>(&nowhere);
            printer->setResolution(kPrintedResolution);
            page = std::make_unique<QPainter>(printer.get());
            pages = 0;
        } else {
            printer->newPage();
        }
        const std::unique_ptr<FileTextDocument> copy = Copied(parsed, nullptr);
        LayoutBounds::BoundPrintedPictures(*copy, printer->logicalDpiY() / 96.0);
        copy->setDocumentMargin(0);
        copy->setPageSize(QSizeF(0, 0));
        copy->documentLayout()->setPaintDevice(printer.get());
        copy->setTextWidth(kPrintedWidth * kPrintedResolution);
        (void)copy->documentLayout()->documentSize();
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, 0, kPrintedWidth * kPrintedResolution, kPrintedHeight * kPrintedResolution);
        copy->documentLayout()->draw(page.get(), context);
        return;
    }
    // As Show puts the text into an editor (put into the editor's document
    // whole, which its view lays out at its width), and as the view paints
    // its first screen.
    const QSize screen(std::clamp(view.width(), int(kNarrowestWidth), kWidestView),
                       std::clamp(view.height(), int(kNarrowestWidth), kWidestView));
    FileTextDocument shown;
    shown.setUndoRedoEnabled(false);
    shown.BreakAnywhere(LayoutBounds::LongRunsTooHeavy(parsed));
    shown.rootFrame()->setFrameFormat(parsed.rootFrame()->frameFormat());
    if (!parsed.isEmpty())
        QTextCursor(&shown).insertFragment(QTextDocumentFragment(&parsed));
    shown.setTextWidth(screen.width());
    (void)shown.documentLayout()->documentSize();
    // One screen painted into, again and again: a new one at every text
    // would cost more than most texts' painting.
    static QImage painted;
    if (painted.width() < screen.width() || painted.height() < screen.height())
        painted = QImage(screen.expandedTo(painted.size()), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&painted);
    painter.setClipRect(QRect(QPoint(0, 0), screen));
    painter.fillRect(QRect(QPoint(0, 0), screen), Qt::white);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), QSizeF(screen));
    shown.documentLayout()->draw(&painter, context);
}

std::optional<QString> FileTextDocument::StandsInFor(const QTextDocument& document)
{
    const auto* file = dynamic_cast<const FileTextDocument*>(&document);
    if (!file || !file->m_standIn)
        return std::nullopt;
    return file->m_standIn->stored;
}

int FileTextDocument::WordsBegin(const QTextDocument& document)
{
    const auto* file = dynamic_cast<const FileTextDocument*>(&document);
    if (!file || !file->m_standIn)
        return 0;
    return std::min(file->begin().length(), file->characterCount() - 1);
}

QString FileTextDocument::PlainLine(Plain why)
{
    return cTranslator().GetContents(why == Plain::NotJudged ? QStringLiteral("FileTextDocument.NotJudgedLine")
                                                             : QStringLiteral("FileTextDocument.PlainLine"));
}

QString FileTextDocument::PrintedPlainLine(Plain why)
{
    return cTranslator().GetContents(why == Plain::NotJudged ? QStringLiteral("FileTextDocument.NotJudgedPrintedLine")
                                                             : QStringLiteral("FileTextDocument.PrintedPlainLine"));
}

void FileTextDocument::StandDown()
{
    const std::optional<StandIn> standIn = std::exchange(m_standIn, std::nullopt);
    if (!standIn)
        return;
    if (auto* editor = qobject_cast<QTextEdit*>(parent()); editor && editor->document() == this)
        editor->setReadOnly(standIn->readOnly);
}

std::optional<QString> FileTextDocument::PrintedWords(const QTextDocument& document)
{
    const auto* file = dynamic_cast<const FileTextDocument*>(&document);
    if (file && file->m_standIn)
        return document.toPlainText();
    if (document.isEmpty())
        return std::nullopt;
    // More lines outside tables than a printout's part holds (plain words
    // past the limits of another text, in a printout composed of it) are
    // printed as words.
    if (LinesOutsideTables(document) > kPrintedPartLines)
        return PrintedPlainLine(Plain::PastLimits) + u'\n' + document.toPlainText();
    // A document of this class that no editor holds was composed of texts
    // parsed for printing.
    if (file && !qobject_cast<const QTextEdit*>(file->parent()))
        return std::nullopt;
    // The text shown, while nothing has changed since, is judged as it was
    // stored: Qt's own HTML of it is several times longer.
    const Plain why = file && file->revision() == file->m_shownRevision
                          ? Judged(file->m_shownText, MarkupCount::Source::Html, RichTextJudge::Use::Printed)
                          : Judged(document.toHtml(), MarkupCount::Source::Html, RichTextJudge::Use::Printed);
    if (why == Plain::No)
        return std::nullopt;
    return PrintedPlainLine(why) + u'\n' + document.toPlainText();
}

std::unique_ptr<FileTextDocument> FileTextDocument::PlainCopy(const QString& paragraphs, const QTextDocument& document,
                                                              const FileTextDocument* sharing)
{
    auto copy = std::make_unique<FileTextDocument>();
    if (sharing)
        copy->m_budgetSpent = sharing->m_budgetSpent;
    copy->setUndoRedoEnabled(false);
    copy->setDefaultFont(document.defaultFont());
    copy->setDocumentMargin(document.documentMargin());
    InsertWhole(*copy, paragraphs);
    Bound(*copy);
    return copy;
}

std::unique_ptr<FileTextDocument> FileTextDocument::CopyOf(const QTextDocument& document,
                                                           const FileTextDocument* sharing)
{
    if (const std::optional<QString> words = PrintedWords(document))
        return PlainCopy(InParagraphs(*words), document, sharing);
    return Copied(document, sharing);
}

std::vector<std::unique_ptr<FileTextDocument>> FileTextDocument::PrintedCopiesOf(const QTextDocument& document,
                                                                                 const FileTextDocument* sharing)
{
    std::vector<std::unique_ptr<FileTextDocument>> copies;
    const std::optional<QString> words = PrintedWords(document);
    if (!words) {
        copies.push_back(Copied(document, sharing));
        return copies;
    }
    const QString paragraphs = InParagraphs(*words);
    qsizetype from = 0;
    qint64 lines = 0;
    for (qsizetype at = 0; at <= paragraphs.size(); ++at) {
        const bool end = at == paragraphs.size();
        if (!end && paragraphs[at] != QChar::ParagraphSeparator) {
            lines += paragraphs[at] == QChar::LineSeparator;
            continue;
        }
        if (!end && ++lines < kPrintedPartLines)
            continue;
        const FileTextDocument* first = copies.empty() ? sharing : copies.front().get();
        copies.push_back(PlainCopy(paragraphs.mid(from, at - from), document, first));
        from = at + 1;
        lines = 0;
    }
    return copies;
}

std::unique_ptr<FileTextDocument> FileTextDocument::Copied(const QTextDocument& document,
                                                           const FileTextDocument* sharing)
{
    auto copy = std::make_unique<FileTextDocument>();
    if (sharing)
        copy->m_budgetSpent = sharing->m_budgetSpent;
    copy->setUndoRedoEnabled(false);
    copy->setDefaultFont(document.defaultFont());
    copy->setDefaultTextOption(document.defaultTextOption());
    // The wrap its owner set, which the copy keeps where it holds no long run.
    if (const auto* file = dynamic_cast<const FileTextDocument*>(&document))
        copy->m_ownWrap = file->m_ownWrap;
    copy->setDocumentMargin(document.documentMargin());
    copy->setIndentWidth(document.indentWidth());
    if (!document.isEmpty())
        QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(&document));
    copy->rootFrame()->setFrameFormat(document.rootFrame()->frameFormat());
    Bound(*copy);
    return copy;
}

// Qt asks this before anything else, at the parse (style sheets, @import,
// backgrounds) as at the layout (pictures); a resource provider is asked
// only after it, when it answers nothing, so a provider cannot stand guard.
// A clone of this document asks it too, through its parent.
QVariant FileTextDocument::loadResource(int, const QUrl& name)
{
    // Each name is decoded once (the answer is kept below), and charged
    // then against what the document may still hold.
    QImage picture = PictureCheck::HeldPicture(name, kPictureBudget - *m_budgetSpent);
    const qint64 cost = picture.isNull() ? 0 : PictureCheck::PictureBytes(picture.size(), picture.format());
    m_pictureBytes += cost;
    *m_budgetSpent += cost;
    if (picture.isNull()) {
        // A name the text shows as a picture is drawn as the missing
        // picture; any other (asked while parsing, before the text is in
        // the document) shows nothing, so that a background is not a wall
        // of missing pictures.
        if (!ShowsAsPicture(name))
            return PictureCheck::NothingShown();
        picture = PictureCheck::MissingPicture();
    }
    // Kept with the document, so that a picture is decoded once and not at
    // every drawing.
    addResource(QTextDocument::ImageResource, name, picture);
    return picture;
}

bool FileTextDocument::ShowsAsPicture(const QUrl& name) const
{
    const QList<QTextFormat> formats = allFormats();
    return std::any_of(formats.begin(), formats.end(), [&](const QTextFormat& format) {
        if (!format.isImageFormat())
            return false;
        QString picture = format.toImageFormat().name();
        // Qt's image handler reads ":/" as a resource.
        if (picture.startsWith(QLatin1String(":/")))
            picture.prepend(QLatin1String("qrc"));
        return baseUrl().resolved(QUrl(picture)) == name;
    });
}
