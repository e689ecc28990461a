#include "ui/FileTextDocument.h"

#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/DrawnPictures.h"
#include "ui/LayoutBounds.h"
#include "ui/PictureCheck.h"
#include "ui/RichTextFastPath.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <cmath>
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
    m_drawnPictures.reset();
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
    m_drawnPictures.reset();
    m_decoded.clear();
    if (m_drawer)
        m_drawer->Forget();
    m_budgetSpent->bytes -= m_pictureCost.bytes;
    m_budgetSpent->decoded -= m_pictureCost.decoded;
    m_pictureCost = {};
}

void FileTextDocument::DrawPicturesItself()
{
    m_drawer = DrawnPictures::DrawFor(*this, [this](const QString& name) { return DrawnPicture(name); });
}

void FileTextDocument::DrawPicturesAt(double scale)
{
    m_pictureScale = scale;
    m_drawnPictures.reset();
}

bool FileTextDocument::ShowsPicture(const QTextDocument& document, const QByteArray& bytes, const QSizeF& drawn,
                                    QSize* own)
{
    const auto* file = dynamic_cast<const FileTextDocument*>(&document);
    if (!file)
        return false;
    // Its data, in base64, beside that of the pictures the text holds.
    file->Pictures();
    if (file->m_pictureData + (bytes.size() + 2) / 3 * 4 > PictureCheck::kMostData)
        return false;
    return PictureCheck::WouldDecode(bytes, file->DevicePixels(drawn), file->Room(), own);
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
    auto* document = new FileTextDocument(&editor);
    editor.setDocument(document);
    document->DrawPicturesItself();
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

FileTextDocument::Plain FileTextDocument::Judged(const QString& stored, MarkupCount::Source source,
                                                 RichTextJudge::Use use, QSize view)
{
    // Each step weighs what is drawn: the decoding of pictures is bounded
    // apart.
    const QString text = source == MarkupCount::Source::Html ? PictureCheck::DrawnOnly(stored) : stored;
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
    for (const QString& stored : htmls) {
        const QString html = PictureCheck::DrawnOnly(stored);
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

QTextDocumentFragment FileTextDocument::PictureFragment(const QString& name, const QSize& size)
{
    FileTextDocument parsed;
    parsed.setUndoRedoEnabled(false);
    QTextImageFormat picture;
    picture.setName(name);
    picture.setWidth(size.width());
    picture.setHeight(size.height());
    QTextCursor(&parsed).insertImage(picture);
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
    // A document of this class that no editor holds was composed of texts
    // parsed for printing, each past the limits already its plain words
    // under the line that says so.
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
    if (const auto* file = dynamic_cast<const FileTextDocument*>(&document))
        copy->m_pictureScale = file->m_pictureScale;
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
        // Formatted, in parts of whole paragraphs (a table with the part
        // it begins in) where it holds more lines outside tables than a
        // part: a printout composed of a text printed as its plain words.
        std::vector<int> ends;
        if (LinesOutsideTables(document) > kPrintedPartLines) {
            qint64 lines = 0;
            for (auto at = document.rootFrame()->begin(); !at.atEnd(); ++at) {
                const QTextBlock block = at.currentBlock();
                if (!block.isValid())
                    continue;
                lines += 1 + block.text().count(QChar::LineSeparator);
                if (lines >= kPrintedPartLines && block.next().isValid()) {
                    ends.push_back(block.position() + block.length() - 1);
                    lines = 0;
                }
            }
        }
        if (ends.empty()) {
            copies.push_back(Copied(document, sharing));
            return copies;
        }
        ends.push_back(document.characterCount() - 1);
        int from = 0;
        for (const int end : ends) {
            QTextCursor part(const_cast<QTextDocument*>(&document));
            part.setPosition(from);
            part.setPosition(end, QTextCursor::KeepAnchor);
            const FileTextDocument* first = copies.empty() ? sharing : copies.front().get();
            copies.push_back(Copied(document, first, part.selection()));
            from = end + 1;
        }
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
    return Copied(document, sharing, document.isEmpty() ? QTextDocumentFragment() : QTextDocumentFragment(&document));
}

std::unique_ptr<FileTextDocument> FileTextDocument::Copied(const QTextDocument& document,
                                                           const FileTextDocument* sharing,
                                                           const QTextDocumentFragment& text)
{
    auto copy = std::make_unique<FileTextDocument>();
    if (sharing)
        copy->m_budgetSpent = sharing->m_budgetSpent;
    if (const auto* file = dynamic_cast<const FileTextDocument*>(&document))
        copy->m_pictureScale = file->m_pictureScale;
    copy->setUndoRedoEnabled(false);
    copy->setDefaultFont(document.defaultFont());
    copy->setDefaultTextOption(document.defaultTextOption());
    // The wrap its owner set, which the copy keeps where it holds no long run.
    if (const auto* file = dynamic_cast<const FileTextDocument*>(&document))
        copy->m_ownWrap = file->m_ownWrap;
    copy->setDocumentMargin(document.documentMargin());
    copy->setIndentWidth(document.indentWidth());
    if (!text.isEmpty())
        QTextCursor(copy.get()).insertFragment(text);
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
    const QImage picture = Decoded(name.toString(QUrl::FullyEncoded), &name);
    // Kept with the document, so that a picture is decoded once and not at
    // every drawing.
    addResource(QTextDocument::ImageResource, name, picture);
    return picture;
}

QImage FileTextDocument::DrawnPicture(const QString& name)
{
    if (!name.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        // A name the text only carries, which is short: as Qt's own asks.
        QString asked = name;
        if (asked.startsWith(QLatin1String(":/")))
            asked.prepend(QLatin1String("qrc"));
        return qvariant_cast<QImage>(resource(QTextDocument::ImageResource, QUrl(asked)));
    }
    return Decoded(name, nullptr);
}

QImage FileTextDocument::Decoded(const QString& written, const QUrl* name)
{
    if (const auto decoded = m_decoded.constFind(written); decoded != m_decoded.cend())
        return *decoded;
    // Each name is decoded once (the answer is kept), for the size it is
    // drawn at, and charged then against what the document may still hold
    // and decode.
    const std::optional<QSize> drawn = DrawnSize(written, name);
    PictureCheck::Cost cost;
    QImage picture;
    if (const std::optional<QByteArray> data = PictureCheck::DataOf(QStringView(written)))
        picture = PictureCheck::Picture(*data, drawn.value_or(QSize()), Room(), &cost);
    m_pictureCost.bytes += cost.bytes;
    m_pictureCost.decoded += cost.decoded;
    m_budgetSpent->bytes += cost.bytes;
    m_budgetSpent->decoded += cost.decoded;
    if (picture.isNull()) {
        // A name the text shows as a picture is drawn as the missing
        // picture; any other (asked while parsing, before the text is in
        // the document) shows nothing, so that a background is not a wall
        // of missing pictures.
        if (!drawn)
            return PictureCheck::NothingShown();
        picture = PictureCheck::MissingPicture();
    }
    m_decoded.insert(written, picture);
    return picture;
}

PictureCheck::Cost FileTextDocument::Room() const
{
    return {kPictureBudget - m_budgetSpent->bytes, PictureCheck::kMostDecodedPixels - m_budgetSpent->decoded};
}

QSize FileTextDocument::DevicePixels(const QSizeF& drawn) const
{
    if (!drawn.isValid())
        return {};
    const double scale = m_pictureScale > 0 ? m_pictureScale : qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const auto side = [scale](double length) { return length > 0 ? int(std::ceil(length * scale)) : 0; };
    return QSize(side(drawn.width()), side(drawn.height()));
}

const QHash<QString, QSizeF>& FileTextDocument::Pictures() const
{
    // The pictures the text draws, by name, gathered once after a change
    // (Qt tells of none in a document no view lays out: its length and its
    // formats tell of those): a format no character takes any more (a
    // picture made narrower for a printout) draws nothing.
    const std::pair<int, qsizetype> now{characterCount(), allFormats().size()};
    if (m_drawnPictures && m_drawnAt == now)
        return *m_drawnPictures;
    m_drawnAt = now;
    m_drawnPictures.emplace();
    m_pictureData = 0;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run) {
            const QTextCharFormat format = run.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            // Each character of the run is a picture, its data written
            // out in full where the text is stored.
            if (image.name().startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                m_pictureData += image.name().size() * run.fragment().length();
            const bool wide = image.hasProperty(QTextFormat::ImageWidth) && image.width() > 0;
            const bool high = image.hasProperty(QTextFormat::ImageHeight) && image.height() > 0;
            const QSizeF size = wide || high ? QSizeF(wide ? image.width() : 0, high ? image.height() : 0) : QSizeF();
            const auto known = m_drawnPictures->find(image.name());
            if (known == m_drawnPictures->end())
                m_drawnPictures->insert(image.name(), size);
            else if (!size.isValid() || !known->isValid())
                *known = QSizeF();
            else
                *known = known->expandedTo(size);
        }
    }
    return *m_drawnPictures;
}

std::optional<QSize> FileTextDocument::DrawnSize(const QString& written, const QUrl* name) const
{
    const QHash<QString, QSizeF>& pictures = Pictures();
    // The name as the text writes it, looked up first: Qt reads a long one
    // (a photograph's data) slowly.
    auto drawn = pictures.constFind(written);
    if (drawn == pictures.cend() && name) {
        for (drawn = pictures.cbegin(); drawn != pictures.cend(); ++drawn) {
            QString picture = drawn.key();
            // Qt's image handler reads ":/" as a resource.
            if (picture.startsWith(QLatin1String(":/")))
                picture.prepend(QLatin1String("qrc"));
            if (baseUrl().resolved(QUrl(picture)) == *name)
                break;
        }
    }
    if (drawn == pictures.cend())
        return std::nullopt;
    return DevicePixels(*drawn);
}
