// A report whose branch runs five levels deep, with long one-line values,
// a note holding a link longer than its line, a picture wider than the
// page, one taller than a page and the login history's headings, printed
// into a PDF: every word and every picture lies inside the page's margins,
// a picture is never cut by a page break, and headings break only between
// words. Checked with poppler's tools and on the page layout.

#include "ReportSampleRows.h"

#include "ui/ReportPrint.h"
#include "testsupport/TempFolder.h"
#include "testsupport/ui/PdfPictures.h"
#include "ui/UiTestSupport.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

using namespace reporttest;

constexpr QRgb WideColour = 0xFFFF00FF;   // magenta
constexpr QRgb TallColour = 0xFF00FFFF;   // cyan
// The report's margins on paper, left and right: 750 twips.
constexpr double MarginPoints = 750 / 20.0;

// The closing phrase "reminding a day ahead" is what the print test counts: finding it shows that
// the value was printed to its very end.
const QString Recurrence = QStringLiteral(
    "Every Monday, Wednesday and Friday, Start: Dec. 15, 2026, End by due date: Dec. 31, 2027, from 7:00 AM to "
    "8:30 AM, reminding a day ahead");
// 140 characters without a blank, so there is no place between words to wrap it. It is the one
// word the layout has to break.
const QString Link = QStringLiteral("https://example.org/") + QString(120, QLatin1Char('x'));
// The separate words of the three two-word table headings. "Review" stands in two of them and is
// listed once.
const QStringList HeadingWords = {QStringLiteral("Morning"), QStringLiteral("Review"), QStringLiteral("Evening"),
                                  QStringLiteral("Weekend"), QStringLiteral("Session")};

QString Picture(const QString& path, QSize size, QRgb colour)
{
    // A single flat colour in a format without transparency, so the picture can be found again on
    // the printed page by its colour alone.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

class DeepBranchOnPaper : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        uitest::useBuiltStrings(strings);
        // The printer is set up here, before the tests build a ReportPrint from it, so that the
        // page size is known when the rows are laid out.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf);

        // The composer is needed only while the rows are written. The document is a member and
        // keeps them for the tests.
        ReportComposer c(document, styles);
        c.ClearReport();
        c.AddTitle(QStringLiteral("Objective Support"));
        // Indents 0 to 5 give six sets of rows, from the top item down to five levels below it.
        // The print test counts on this number when it looks for six recurrences.
        for (qint16 indent = 0; indent <= 5; ++indent) {
            c.AddTitleHeader(QStringLiteral("Goal:"), QStringLiteral("Spend a week in Florence with the family"),
                             ItemTypeCode::Goal, indent + 1, indent, 0x00006400);
            c.AddDate(QStringLiteral("Accomplish By:"), Days::Make(2026, 12, 15), ItemTypeCode::Goal, indent + 1,
                      indent);
            c.AddEventRecurrence(QStringLiteral("Recurrence:"), Recurrence, ItemTypeCode::Task, indent + 1, indent);
            c.AddHeader(QStringLiteral("Report:"), Words(160), 0, 0, indent);
            c.AddSupportData(QStringLiteral("Objective Support:"), QStringLiteral("3"),
                             QStringLiteral("Actual Support:"), QStringLiteral("1"), 5, ItemTypeCode::Goal,
                             indent + 1, false, 0, indent);
        }
        // Placed at the deepest indent, where the text has the least width, with ordinary words
        // around the link so that both kinds of line break occur in one cell.
        c.AddMemo(QStringLiteral("Notes:"), QStringLiteral("See ") + Link + QStringLiteral(" for the tickets."),
                  ItemTypeCode::Goal, 6, 5);
        // 2400 by 300 pixels is far wider than it is high, so the width has to limit its size on
        // paper. The next picture, 200 by 4000, is the opposite case, limited by the height of a
        // page.
        AddPictureRow(document, Picture(dir.filePath(QStringLiteral("wide.png")), {2400, 300}, WideColour),
                      ItemTypeCode::Goal, 6, 5);
        AddPictureRow(document, Picture(dir.filePath(QStringLiteral("tall.png")), {200, 4000}, TallColour),
                      ItemTypeCode::Goal, 6, 4);
        // The headings start six columns apart, at 37, 43 and 49, and so fill the row up to column
        // 54. In cells this narrow they have to wrap, which tests that they do so only between
        // words.
        c.AddTableHeading({{{37, 6, 60, ReportAlignment::Centre, true}, QStringLiteral("Morning Review")},
                           {{43, 6, 60, ReportAlignment::Centre, true}, QStringLiteral("Evening Review")},
                           {{49, 6, 60, ReportAlignment::Centre, true}, QStringLiteral("Weekend Session")}});
    }

    TempFolder strings;
    QTemporaryDir dir;
    // Built from dir, which must therefore be declared first. The PDF lies in that folder and
    // disappears with it.
    const QString pdf = dir.filePath(QStringLiteral("deep.pdf"));
    QPrinter printer;
    const RoutinePreferences styles = NewRoutineStyles();
    ReportDocument document;
};

struct PdfWord {
    QString Text;
    QRectF Box;   // points
};

struct PdfPage {
    QSizeF Size;   // points
    std::vector<PdfWord> Words;
};

// The words of every page with their boxes, as poppler reads them.
std::vector<PdfPage> WordsOf(const QString& pdf)
{
    const QString html = pdftools::Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Matches either a page tag, filling groups 1 and 2 with its size, or a word, filling groups 3
    // to 6 with the corners of its box and 7 with its text.
    static const QRegularExpression tag(QString::fromLatin1(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    for (auto m = tag.globalMatch(html); m.hasNext();) {
        const auto t = m.next();
        // Group 1 is filled only by a page tag. A word belongs to the page opened last, so the
        // matches have to be taken in the order of the output. A page without words still gets its
        // entry.
        if (!t.captured(1).isEmpty())
            pages.push_back({QSizeF(t.captured(1).toDouble(), t.captured(2).toDouble()), {}});
        else if (!pages.empty())
            pages.back().Words.push_back(
                {t.captured(7), QRectF(QPointF(t.captured(3).toDouble(), t.captured(4).toDouble()),
                                       QPointF(t.captured(5).toDouble(), t.captured(6).toDouble()))});
    }
    return pages;
}

// The box of a page's pixels near a colour, in points; empty when none.
QRectF ColourBox(const QImage& page, QRgb colour, double pointsPerPixel)
{
    // The limits start the wrong way round, so the first matching pixel sets all four. If none
    // matches, right stays at -1, which is tested below.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // The summed distance allows for slight changes of colour in the rendering. It cannot
            // confuse the two pictures, whose colours are 510 apart, nor take white paper for
            // either of them, which is 255 away.
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour))
                    + std::abs(qBlue(p) - qBlue(colour)) < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right < 0)
        return {};
    // One is added because a pixel has a width: at 1.44 points per pixel, pixels 10 to 19 cover
    // 14.4 to 28.8 points.
    return QRectF(QPointF(left, top) * pointsPerPixel, QPointF(right + 1, bottom + 1) * pointsPerPixel);
}

TEST_F(DeepBranchOnPaper, EveryWordAndPictureLiesWithinThePrintedPage)
{
    ASSERT_TRUE(ReportPrint(document, printer, QStringLiteral("Objective Support")).Print(true, 0, 0, true));
    const std::vector<PdfPage> pages = WordsOf(pdf);
    // Confirms that no page was lost in parsing. The picture loop below uses page numbers to index
    // this list.
    ASSERT_EQ(int(pages.size()), pdftools::PageCount(pdf));
    ASSERT_GE(pages.size(), 2u);
    QString printed;
    const double slack = 1.5;   // points: poppler's boxes round the glyphs' own
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const PdfPage& page = pages[i];
        for (const PdfWord& word : page.Words) {
            // The margin is 37.5 points, so with the slack a word may start no further left than
            // 36 points.
            EXPECT_GE(word.Box.left(), MarginPoints - slack) << qPrintable(word.Text);
            EXPECT_LE(word.Box.right(), page.Size.width() - MarginPoints + slack) << qPrintable(word.Text);
            // The words are joined by single blanks across lines and pages, so a phrase that wraps
            // is still found in one piece.
            printed += word.Text + QLatin1Char(' ');
        }
    }
    // Each deep row's long value is there whole, wrapped on the page.
    EXPECT_EQ(printed.count(QStringLiteral("reminding a day ahead")), 6) << qPrintable(printed.left(2000));
    // The blanks on both sides ask for the whole word: a heading broken inside a word would leave
    // only its pieces in the text.
    for (const QString& word : HeadingWords)
        EXPECT_TRUE(printed.contains(QLatin1Char(' ') + word + QLatin1Char(' '))) << "a heading word was broken: "
                                                                                   << qPrintable(word);

    // The pictures, drawn in colours of their own: the wide one shrunk into
    // the margins, the tall one whole on a single page above its footer.
    const double dpi = 50;
    int tallPages = 0;
    bool wideSeen = false;
    for (int number = 1; number <= int(pages.size()); ++number) {
        SCOPED_TRACE(number);
        const QImage page = pdftools::PagePicture(pdf, number);
        ASSERT_FALSE(page.isNull());
        const QSizeF paper = pages[size_t(number - 1)].Size;
        // At 50 dots per inch one pixel is 1.44 points. The checks below allow two pixels, 2.88
        // points, because a picture's edge seldom falls exactly on a pixel.
        const double ptPerPixel = 72.0 / dpi;
        for (const QRgb colour : {WideColour, TallColour}) {
            const QRectF box = ColourBox(page, colour, ptPerPixel);
            if (box.isEmpty())
                continue;
            if (colour == WideColour)
                wideSeen = true;
            else
                ++tallPages;
            EXPECT_GE(box.left(), MarginPoints - 2 * ptPerPixel);
            EXPECT_LE(box.right(), paper.width() - MarginPoints + 2 * ptPerPixel);
            // The footer's line stays clear: the rows end above it.
            EXPECT_LE(box.bottom(), paper.height() - 25 - 10);
        }
    }
    // Pages without a picture are skipped above, so without this check the loop would also pass if
    // the wide picture were not printed at all.
    EXPECT_TRUE(wideSeen);
    // Counts the pages that show the colour: a picture cut by a page break would give 2, a missing
    // one 0.
    EXPECT_EQ(tallPages, 1) << "the tall picture is cut across pages";
}

TEST_F(DeepBranchOnPaper, EveryTextFitsItsCellAndBreaksOnlyBetweenWords)
{
    const ReportPrint print(document, printer, QStringLiteral("Objective Support"));
    const ReportLayout& layout = print.Layout();
    ASSERT_TRUE(layout.ForPages());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int wrapped = 0;
    int brokenWords = 0;
    for (int r = 1; r <= document.RowCount(); ++r) {
        for (const ReportBlock& block : document.Row(r).Blocks) {
            const QRectF cell = layout.CellRect(block.FirstColumn, r, block.LastColumn(), r);
            if (block.Style.CellType == ReportCellType::Picture) {
                const QSizeF drawn = layout.PictureSize(block);
                EXPECT_LE(drawn.width(), cell.width() + 0.01) << "row " << r;
                EXPECT_LE(drawn.height(), layout.PageHeight() + 0.01) << "row " << r;
                // Compares in both directions: the row may neither cut the picture nor leave space
                // below it.
                EXPECT_NEAR(drawn.height(), cell.height(), 0.01) << "the row holds its picture";
                continue;
            }
            if (block.Text.isEmpty())
                continue;
            SCOPED_TRACE(block.Text.left(40).toStdString());
            // The padding lies on both sides of the text, so it comes off the cell's width twice
            // before the lines are laid out.
            const double width = cell.width() - 2 * ReportLayout::Padding;
            QTextLayout lines;
            const double height = layout.LayOutText(lines, block, width);
            // Less than a line of slack: a line the row did not grow for shows.
            EXPECT_LE(height, cell.height() + 0.01) << "row " << r << " cuts its lines";
            // Each line is split by itself, so a word broken over two lines leaves two pieces
            // here. The list then differs from the words of the whole text, which is how a break
            // is noticed.
            QStringList lineWords;
            for (int i = 0; i < lines.lineCount(); ++i) {
                const QTextLine line = lines.lineAt(i);
                EXPECT_LE(line.naturalTextWidth(), width + 0.01) << "row " << r << " line " << i;
                lineWords += lines.text().mid(line.textStart(), line.textLength()).split(blanks, Qt::SkipEmptyParts);
            }
            wrapped += lines.lineCount() > 1;
            const QStringList words = block.Text.split(blanks, Qt::SkipEmptyParts);
            if (lineWords == words)
                continue;
            // Only a word longer than the whole line may be broken.
            ++brokenWords;
            const QFontMetricsF metrics(layout.BlockFont(block.Style));
            for (const QString& word : words) {
                // A word missing from the lines was broken. That is accepted only if the word,
                // measured in the block's own font, is wider than a full line.
                if (!lineWords.contains(word)) {
                    EXPECT_GT(metrics.horizontalAdvance(word), width) << "\"" << word.toStdString() << "\" was broken";
                }
            }
        }
    }
    // The recurrence and the long report text on each of the six levels account for these 12. If
    // the values did not wrap, the checks on broken words would show little.
    EXPECT_GE(wrapped, 12) << "the long one-line values wrap on paper";
    EXPECT_EQ(brokenWords, 1) << "the link alone is broken";
}

} // namespace
