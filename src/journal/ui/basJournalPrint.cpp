#include "journal/ui/basJournalPrint.h"

#include "journal/DefaultJournalName.h"
#include "platform/MessagePort.h"
#include "services/OpenRoutinePort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/FileTextDocument.h"
#include "ui/LayoutBounds.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace basJournalPrint {

namespace {

QTextCharFormat HeadingFormat(bool emphasised)
{
    QTextCharFormat format;
    format.setFont(HeadingFont());
    format.setFontWeight(emphasised ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(emphasised);
    return format;
}

// The job's two heading formats, made once for all its entries.
struct Formats {
    QTextCharFormat Plain = HeadingFormat(false);
    QTextCharFormat Emphasised = HeadingFormat(true);
};

void AddDateHeading(QTextCursor& cursor, const Formats& formats, DayNumber date)
{
    const QString longDate = modFuncs::FormatShortDate(date, QStringLiteral("dddd, MMMM d, yyyy"));
    cursor.insertText(longDate.toUpper(), formats.Emphasised);
    cursor.insertBlock(QTextBlockFormat(), formats.Plain);
    cursor.insertBlock(QTextBlockFormat(), formats.Plain);
}

void AddTopicHeading(QTextCursor& cursor, const Formats& formats, const QString& topicText, const QString& name)
{
    cursor.insertText(topicText.trimmed() + QLatin1Char(' '), formats.Emphasised);
    cursor.insertText(name.trimmed(), formats.Plain);
    cursor.insertBlock(QTextBlockFormat(), formats.Plain);
}

// The entry as the journal stored it, never edited as markup, judged as a
// printout lays it out (past the limits its plain words under the line that
// says so); text of earlier versions, without markup, stays plain text.
void AddEntry(QTextCursor& cursor, const Formats& formats, const QString& contents)
{
    if (Qt::mightBeRichText(contents))
        cursor.insertFragment(
            FileTextDocument::Parse(contents, FileTextDocument::Told::InText, nullptr, RichTextJudge::Use::Printed));
    else
        cursor.insertText(contents, formats.Plain);
    // The entry ends with an empty line: the next entry's heading, at the
    // top of its own document, follows it.
    cursor.insertBlock(QTextBlockFormat(), formats.Plain);
}

// The finest a picture is printed at, in dots an inch: a photograph's
// print, finer than the eye tells on paper.
constexpr double kPictureDpi = 300;

// A paragraph's layout forgets how its characters were shaped once laid
// out, and shapes them all again whenever it is drawn: a paragraph over
// many pages would be shaped again for each page. Those long enough to span
// pages keep their shaping (some tens of bytes a character) for the job.
void KeepLongParagraphsShaped(QTextDocument& copy)
{
    static constexpr int kLongParagraph = 10000;
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        if (block.length() > kLongParagraph)
            block.layout()->setCacheEnabled(true);
    }
}

// A document laid out for the printer, and where it starts in the text of
// the whole job.
struct Placed {
    std::unique_ptr<QTextDocument> Document;
    double Top = 0;
};

// The documents' pages as bands from top to bottom of the job's text, each
// as high as fits in the page's height and ending after a whole line; a
// line higher than a page gets a page of its own. Always at least one page.
std::vector<std::pair<double, double>> PageBands(const std::vector<Placed>& documents, double pageHeight)
{
    std::vector<std::pair<double, double>> bands;
    double top = 0;
    double bottom = 0;
    for (const Placed& placed : documents) {
        QAbstractTextDocumentLayout* layout = placed.Document->documentLayout();
        for (QTextBlock block = placed.Document->begin(); block.isValid(); block = block.next()) {
            const double blockTop = placed.Top + layout->blockBoundingRect(block).top();
            const QTextLayout* text = block.layout();
            for (int i = 0; text && i < text->lineCount(); ++i) {
                const QTextLine line = text->lineAt(i);
                const double lineTop = blockTop + line.y();
                const double lineBottom = lineTop + line.height();
                if (lineBottom - top > pageHeight && bottom > top) {
                    bands.emplace_back(top, bottom);
                    top = lineTop;
                }
                bottom = lineBottom;
            }
        }
    }
    bands.emplace_back(top, std::max(bottom, top + 1));
    return bands;
}

bool PrintDocuments(const std::vector<const QTextDocument*>& documents, QPrinter& printer,
                    const PrintMargins& margins, const PagePrinter::GoOn& goOn)
{
    bool printed = false;
    Trap("basJournalPrint - PrintRichText", [&] {
        printer.setPageOrientation(QPageLayout::Portrait);
        // The page printer draws from the printable area's corner; the
        // margins count from the paper's edge, so the unprintable strips
        // come off them.
        PagePrinter pages(printer);
        pages.SetGoOn(goOn);
        const double dpi = printer.resolution();
        const auto pixels = [dpi](int twips) { return twips * dpi / 1440.0; };
        const QRectF paper = printer.pageLayout().fullRectPixels(int(dpi));
        const QRectF printable = printer.pageLayout().paintRectPixels(int(dpi));
        const QPointF offset = printable.topLeft() - paper.topLeft();
        const QRectF body(QPointF(pixels(margins.Left), pixels(margins.Top)) - offset,
                          QPointF(paper.width() - pixels(margins.Right), paper.height() - pixels(margins.Bottom))
                              - offset);
        if (!body.isValid())
            return;

        // Each laid out for the printer's resolution at the body's width,
        // below the one before it, then the whole cut into pages between
        // lines, so that no line is split over two pages.
        std::vector<Placed> placed;
        placed.reserve(documents.size());
        double top = 0;
        // The pictures of the whole job share one budget.
        const FileTextDocument* budget = nullptr;
        std::vector<std::unique_ptr<FileTextDocument>> copies;
        for (const QTextDocument* document : documents) {
            for (std::unique_ptr<FileTextDocument>& copy : FileTextDocument::PrintedCopiesOf(*document, budget)) {
                if (!budget)
                    budget = copy.get();
                copies.push_back(std::move(copy));
            }
        }
        for (std::unique_ptr<FileTextDocument>& copy : copies) {
            // Pictures as wide as the page at most, decoded for the
            // printer, though never finer than a printed photograph needs.
            copy->DrawPicturesAt(std::min(dpi, kPictureDpi) / 96.0);
            LayoutBounds::BoundPrintedPictures(*copy, dpi / 96.0, body.width() * 96.0 / dpi);
            KeepLongParagraphsShaped(*copy);
            // In this order Qt lays the copy out once, for the printer: a
            // layout made for a document of no size lays nothing out, and
            // one made otherwise lays the whole text out, and again at a
            // change of the margin or the width.
            copy->setDocumentMargin(0);
            copy->setPageSize(QSizeF(0, 0));
            copy->documentLayout()->setPaintDevice(&printer);
            copy->DrawPicturesItself();
            copy->setTextWidth(body.width());
            const double height = copy->documentLayout()->documentSize().height();
            placed.push_back({std::move(copy), top});
            top += height;
        }
        const std::vector<std::pair<double, double>> bands = PageBands(placed, body.height());

        if (!pages.Begin(true, int(bands.size())))
            return;
        QPainter& painter = pages.Painter();
        // The documents are in order down the text: each page starts its
        // search where the page before it ended.
        size_t first = 0;
        for (const auto& [bandTop, bandBottom] : bands) {
            if (!pages.NextPage())
                return;
            while (first < placed.size()
                   && placed[first].Top + placed[first].Document->documentLayout()->documentSize().height() <= bandTop)
                ++first;
            for (size_t i = first; i < placed.size() && placed[i].Top < bandBottom; ++i) {
                const Placed& document = placed[i];
                painter.save();
                const QRectF shown(0, bandTop - document.Top, body.width(), bandBottom - bandTop);
                painter.translate(body.left(), body.top() - (bandTop - document.Top));
                painter.setClipRect(shown);
                QAbstractTextDocumentLayout::PaintContext context;
                // The layout draws every line that touches its clip: a line
                // ending where the page begins, or beginning where it ends,
                // would go into the page's text though the painter hides it.
                context.clip = shown.adjusted(0, 0.5, 0, -0.5);
                context.palette.setColor(QPalette::Text, Qt::black);
                document.Document->documentLayout()->draw(&painter, context);
                painter.restore();
            }
        }
        printed = pages.End();
    });
    return printed;
}

} // namespace

QFont HeadingFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    return font;
}

ComposedJob ComposeJob(const JournalPrintJob& job)
{
    const QString topicText = cTranslator().GetContents(QStringLiteral("basJournalPrint.TopicText"));
    const Formats formats;
    const QFont font = HeadingFont();
    QStringList entries;
    for (const JournalPrintBlock& block : job) {
        if (Qt::mightBeRichText(block.Contents))
            entries << block.Contents;
    }
    FileTextDocument::JudgeAhead(entries, RichTextJudge::Use::Printed);
    ComposedJob composed;
    composed.reserve(job.size());
    for (const JournalPrintBlock& block : job) {
        auto document = std::make_unique<FileTextDocument>();
        // Composed once and never edited: nothing to undo.
        document->setUndoRedoEnabled(false);
        document->setDefaultFont(font);
        QTextCursor cursor(document.get());
        cursor.setCharFormat(formats.Plain);
        if (block.DateHeading)
            AddDateHeading(cursor, formats, block.Date);
        AddTopicHeading(cursor, formats, topicText, block.Topic);
        AddEntry(cursor, formats, block.Contents);
        composed.push_back(std::move(document));
    }
    return composed;
}

void PrintJournal(const JournalPrintChoice& choice, const PrintDocument& print)
{
    std::vector<ComposedJob> jobs;
    const bool composed = Trap("basJournalPrint - PrintJournal", [&] {
        const QString defaultTopic = DefaultJournalName(OpenRoutinePort::current().Terms().First);
        for (const JournalPrintJob& job : PlanJournalPrint(choice, defaultTopic))
            jobs.push_back(ComposeJob(job));
    });
    if (!composed)
        return;
    if (jobs.empty()) {
        MessagePort::current().show(MsgIcon::None, QStringLiteral("Date(s) not found"),
                                    QCoreApplication::applicationName());
        return;
    }
    for (const ComposedJob& job : jobs) {
        if (!print(job))
            return;
    }
}

bool PrintRichText(const QTextDocument& document, QPrinter& printer, const PrintMargins& margins,
                   const PagePrinter::GoOn& goOn)
{
    return PrintDocuments({&document}, printer, margins, goOn);
}

bool PrintRichText(const ComposedJob& job, QPrinter& printer, const PrintMargins& margins,
                   const PagePrinter::GoOn& goOn)
{
    std::vector<const QTextDocument*> documents;
    documents.reserve(job.size());
    for (const auto& document : job)
        documents.push_back(document.get());
    return PrintDocuments(documents, printer, margins, goOn);
}

} // namespace basJournalPrint
