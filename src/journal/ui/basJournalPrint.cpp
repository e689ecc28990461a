#include "journal/ui/basJournalPrint.h"

#include "journal/DefaultJournalName.h"
#include "platform/MessagePort.h"
#include "services/OpenRoutinePort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextDocumentFragment>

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

void AddDateHeading(QTextCursor& cursor, DayNumber date)
{
    const QString longDate = modFuncs::FormatShortDate(date, QStringLiteral("dddd, MMMM d, yyyy"));
    cursor.insertText(longDate.toUpper(), HeadingFormat(true));
    cursor.insertBlock(QTextBlockFormat(), HeadingFormat(false));
    cursor.insertBlock(QTextBlockFormat(), HeadingFormat(false));
}

void AddTopicHeading(QTextCursor& cursor, const QString& topicText, const QString& name)
{
    cursor.insertText(topicText.trimmed() + QLatin1Char(' '), HeadingFormat(true));
    cursor.insertText(name.trimmed(), HeadingFormat(false));
    cursor.insertBlock(QTextBlockFormat(), HeadingFormat(false));
}

// The entry as the journal stored it, never edited as markup; text of
// earlier versions, without markup, stays plain text.
void AddEntry(QTextCursor& cursor, const QString& contents)
{
    if (Qt::mightBeRichText(contents))
        cursor.insertFragment(QTextDocumentFragment::fromHtml(contents));
    else
        cursor.insertText(contents, HeadingFormat(false));
    // The next heading starts on a line of its own, after an empty one.
    cursor.insertBlock(QTextBlockFormat(), HeadingFormat(false));
    cursor.insertBlock(QTextBlockFormat(), HeadingFormat(false));
}

// The document's pages as bands from top to bottom, each as high as fits
// in the page's height and ending after a whole line; a line higher than a
// page gets a page of its own. Always at least one page.
std::vector<std::pair<double, double>> PageBands(QTextDocument& document, double pageHeight)
{
    std::vector<std::pair<double, double>> lines;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF area = layout->blockBoundingRect(block);
        const QTextLayout* text = block.layout();
        for (int i = 0; text && i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            lines.emplace_back(area.top() + line.y(), area.top() + line.y() + line.height());
        }
    }
    std::vector<std::pair<double, double>> bands;
    double top = 0;
    double bottom = 0;
    for (const auto& [lineTop, lineBottom] : lines) {
        if (lineBottom - top > pageHeight && bottom > top) {
            bands.emplace_back(top, bottom);
            top = lineTop;
        }
        bottom = lineBottom;
    }
    bands.emplace_back(top, std::max(bottom, top + 1));
    return bands;
}

} // namespace

QFont HeadingFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    return font;
}

std::unique_ptr<QTextDocument> ComposeJob(const JournalPrintJob& job)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(HeadingFont());
    const QString topicText = cTranslator().GetContents(QStringLiteral("basJournalPrint.TopicText"));
    QTextCursor cursor(document.get());
    cursor.setCharFormat(HeadingFormat(false));
    for (const JournalPrintBlock& block : job) {
        if (block.DateHeading)
            AddDateHeading(cursor, block.Date);
        AddTopicHeading(cursor, topicText, block.Topic);
        AddEntry(cursor, block.Contents);
    }
    return document;
}

void PrintJournal(const JournalPrintChoice& choice, const PrintDocument& print)
{
    std::vector<std::unique_ptr<QTextDocument>> documents;
    const bool composed = Trap("basJournalPrint - PrintJournal", [&] {
        const QString defaultTopic = DefaultJournalName(OpenRoutinePort::current().Terms().First);
        for (const JournalPrintJob& job : PlanJournalPrint(choice, defaultTopic))
            documents.push_back(ComposeJob(job));
    });
    if (!composed)
        return;
    if (documents.empty()) {
        MessagePort::current().show(MsgIcon::None, QStringLiteral("Date(s) not found"),
                                    QCoreApplication::applicationName());
        return;
    }
    for (const auto& document : documents) {
        if (!print(*document))
            return;
    }
}

bool PrintRichText(const QTextDocument& document, QPrinter& printer, const PrintMargins& margins,
                   const PagePrinter::GoOn& goOn)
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

        // Laid out for the printer's resolution at the body's width, then cut
        // into pages between lines, so that no line is split over two pages.
        std::unique_ptr<QTextDocument> copy(document.clone());
        copy->documentLayout()->setPaintDevice(&printer);
        copy->setDocumentMargin(0);
        copy->setTextWidth(body.width());
        const std::vector<std::pair<double, double>> bands = PageBands(*copy, body.height());

        if (!pages.Begin(true, int(bands.size())))
            return;
        QPainter& painter = pages.Painter();
        for (const auto& [top, bottom] : bands) {
            if (!pages.NextPage())
                return;
            painter.save();
            const QRectF shown(0, top, body.width(), bottom - top);
            painter.translate(body.left(), body.top() - top);
            painter.setClipRect(shown);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = shown;
            context.palette.setColor(QPalette::Text, Qt::black);
            copy->documentLayout()->draw(&painter, context);
            painter.restore();
        }
        printed = pages.End();
    });
    return printed;
}

} // namespace basJournalPrint
