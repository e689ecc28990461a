#include "ui/FileTextDocument.h"

#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/LayoutBounds.h"
#include "ui/PictureCheck.h"
#include "ui/RichTextFastPath.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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
    if (const Plain why = Judged(contents, MarkupCount::Source::Html); why != Plain::No) {
        // Shown read-only and never stored: a key, a close or a store
        // writes what was stored, not these words.
        const QString shown = PlainLine(why) + u'\n' + MarkupCount::ShownPlain(contents);
        ShowPlain(editor, shown);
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

FileTextDocument::Plain FileTextDocument::Judged(const QString& text, MarkupCount::Source source, RichTextJudge::Use use)
{
    // The count refuses at once what is plainly too large to try; what the
    // quick check passes is plainly light; anything else Qt's own work on
    // it decides, in the judge's process.
    if (!MarkupCount::WithinBounds(text, source))
        return Plain::PastLimits;
    if (RichTextFastPath::Passes(text, source))
        return Plain::No;
    switch (RichTextJudge::Judge(text, source, use)) {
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

void FileTextDocument::ParsePlain(FileTextDocument& parsed, const QString& text, MarkupCount::Source source, Plain why,
                                  Told told)
{
    parsed.setUndoRedoEnabled(false);
    const QString words = MarkupCount::ShownPlain(text, source);
    parsed.setPlainText(told == Told::InText ? PlainLine(why) + u'\n' + words : words);
    Bound(parsed);
}

QTextDocumentFragment FileTextDocument::Parse(const QString& html, Told told, Plain* plain)
{
    // A fragment parsed without a document of its own asks a plain one,
    // whose loader reads every name.
    FileTextDocument parsed;
    const Plain why = Judged(html, MarkupCount::Source::Html);
    if (plain)
        *plain = why;
    if (why != Plain::No) {
        ParsePlain(parsed, html, MarkupCount::Source::Html, why, told);
    } else {
        parsed.setUndoRedoEnabled(false);
        QTextCursor(&parsed).insertFragment(QTextDocumentFragment::fromHtml(html, &parsed));
        Bound(parsed);
    }
    return QTextDocumentFragment(&parsed);
}

QTextDocumentFragment FileTextDocument::ParseMarkdown(const QString& markdown, Plain* plain)
{
    // The HTML written inside it is parsed as HTML.
    FileTextDocument parsed;
    const Plain why = Judged(markdown, MarkupCount::Source::Markdown);
    if (plain)
        *plain = why;
    if (why != Plain::No)
        ParsePlain(parsed, markdown, MarkupCount::Source::Markdown, why, Told::Not);
    else
        ParseFormatted(parsed, markdown, MarkupCount::Source::Markdown);
    return QTextDocumentFragment(&parsed);
}

void FileTextDocument::LayOutAsJudged(const QString& text, MarkupCount::Source source, QPaintDevice* printer,
                                      double width)
{
    FileTextDocument parsed;
    ParseFormatted(parsed, text, source);
    if (printer) {
        // As a printout copies the text and lays it out on its page.
        const std::unique_ptr<FileTextDocument> copy = Copied(parsed, nullptr);
        LayoutBounds::BoundPrintedPictures(*copy, printer->logicalDpiY() / 96.0);
        copy->documentLayout()->setPaintDevice(printer);
        copy->setDocumentMargin(0);
        copy->setTextWidth(width);
        (void)copy->documentLayout()->documentSize();
        return;
    }
    // As Show puts the text into an editor: put into the editor's document
    // whole, which a view lays out.
    FileTextDocument shown;
    shown.setUndoRedoEnabled(false);
    shown.BreakAnywhere(LayoutBounds::LongRunsTooHeavy(parsed));
    shown.rootFrame()->setFrameFormat(parsed.rootFrame()->frameFormat());
    if (!parsed.isEmpty())
        QTextCursor(&shown).insertFragment(QTextDocumentFragment(&parsed));
    shown.setTextWidth(width);
    (void)shown.documentLayout()->documentSize();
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

std::unique_ptr<FileTextDocument> FileTextDocument::CopyOf(const QTextDocument& document,
                                                           const FileTextDocument* sharing)
{
    const auto* file = dynamic_cast<const FileTextDocument*>(&document);
    if ((file && file->m_standIn) || document.isEmpty())
        return Copied(document, sharing);
    // More paragraphs than any text may hold are past the limits without
    // a look at their HTML, which would be long.
    const Plain why = document.blockCount() > kMostElements
                          ? Plain::PastLimits
                          : Judged(document.toHtml(), MarkupCount::Source::Html, RichTextJudge::Use::Printed);
    if (why == Plain::No)
        return Copied(document, sharing);
    auto copy = std::make_unique<FileTextDocument>();
    if (sharing)
        copy->m_budgetSpent = sharing->m_budgetSpent;
    copy->setDefaultFont(document.defaultFont());
    copy->setDocumentMargin(document.documentMargin());
    copy->setUndoRedoEnabled(false);
    copy->setPlainText(PrintedPlainLine(why) + u'\n' + document.toPlainText());
    Bound(*copy);
    return copy;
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
