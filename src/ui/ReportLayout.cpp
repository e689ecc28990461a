#include "ui/ReportLayout.h"

#include "ui/IconService.h"
#include "ui/QtPicturePort.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

QFont ReportLayout::GridFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    return font;
}

ReportLayout::ReportLayout(const ReportDocument& document, double dpi)
    : m_document(document), m_dpi(dpi)
{
    LayOutColumns();
    LayOutRows();
}

ReportLayout::ReportLayout(const ReportDocument& document, const QSizeF& page)
    : m_document(document), m_dpi(ScreenDpi)
{
    LayOutColumns();
    // The columns keep their proportions on paper; only the rows depend on
    // the page, through the texts that wrap and the pictures that shrink.
    const double sheet = Width() - ColumnLeft(ReportDocument::MarginColumn);
    m_pageScale = sheet > 0 && page.width() > 0 ? page.width() / sheet : 1.0;
    m_pageHeight = std::max(1.0, page.height() / m_pageScale);
    LayOutRows();
}

void ReportLayout::LayOutColumns()
{
    QFont grid = GridFont();
    grid.setPixelSize(qRound(PixelsFromPoints(grid.pointSizeF())));
    const double columnWidth = ReportDocument::ColumnWidthInCharacters * QFontMetricsF(grid).averageCharWidth();

    m_columnWidth.assign(ReportDocument::ColumnCount + 1, 0.0);
    for (int c = ReportDocument::MarginColumn; c <= ReportDocument::ColumnCount; ++c)
        m_columnWidth[c] = columnWidth;
    WidenColumnsToTheirTexts(1);
    PlaceColumns();
}

void ReportLayout::PlaceColumns()
{
    m_columnLeft.assign(ReportDocument::ColumnCount + 2, 0.0);
    for (int c = 1; c <= ReportDocument::ColumnCount; ++c)
        m_columnLeft[c + 1] = m_columnLeft[c] + m_columnWidth[c];
}

bool ReportLayout::Extend()
{
    const int laidOut = int(m_rowTop.size()) - 2;
    if (laidOut >= m_document.RowCount())
        return false;
    if (WidenColumnsToTheirTexts(laidOut + 1)) {
        PlaceColumns();
        LayOutRows();
        return true;
    }
    LayOutRows(laidOut + 1);
    return false;
}

const QFontMetricsF& ReportLayout::Metrics(const ReportCellStyle& style) const
{
    std::unique_ptr<QFontMetricsF>& metrics = m_metrics[&style];
    if (!metrics)
        metrics = std::make_unique<QFontMetricsF>(BlockFont(style));
    return *metrics;
}

void ReportLayout::LayOutRows(int first)
{
    m_rowTop.resize(std::size_t(m_document.RowCount()) + 2, 0.0);
    for (int r = first; r <= m_document.RowCount(); ++r) {
        const ReportRow& row = m_document.Row(r);
        double height = PixelsFromPoints(row.Height.Units);
        if (row.Height.HeightRule == ReportRowHeight::Rule::FitContent)
            height = FittedHeight(row);
        else if (row.Height.HeightRule == ReportRowHeight::Rule::Default)
            height = PixelsFromPoints(ReportDocument::DefaultRowHeight);
        m_rowTop[r + 1] = m_rowTop[r] + std::max(0.0, height);
    }
}

bool ReportLayout::WidenColumnsToTheirTexts(int first)
{
    // The grid's columns are sized in average characters, but a bold label
    // or a date in another font can be wider than the columns it was given.
    // Each such text widens its own columns by what it lacks, spread evenly,
    // so the text reads whole and the columns right of it move over with
    // every row. A memo or a heading needs room for its longest word only.
    // A one-line text that runs to the last column is the rest of its row
    // and is left as it is; so is a word there that would more than double
    // its columns (a link in a note), which breaks instead of widening the
    // whole report.
    // A report uses a handful of fonts.
    const auto sameFont = [](const ReportCellStyle& a, const ReportCellStyle& b) {
        return a.FontSize == b.FontSize && a.Bold == b.Bold && a.Italic == b.Italic && a.MultiLine == b.MultiLine
               && a.FontName == b.FontName;
    };
    std::vector<double>& widths = m_columnWidth;
    bool widened = false;
    Measured* last = nullptr;
    for (int r = first; r <= m_document.RowCount(); ++r) {
        for (const ReportBlock& block : m_document.Row(r).Blocks) {
            const bool toTheEnd = block.LastColumn() >= ReportDocument::LastContentColumn;
            if (block.Style.CellType == ReportCellType::Picture || block.Text.isEmpty()
                || (toTheEnd && !block.Style.MultiLine))
                continue;
            if (!last || !sameFont(*last->Style, block.Style)) {
                last = nullptr;
                for (Measured& font : m_measured) {
                    if (sameFont(*font.Style, block.Style))
                        last = &font;
                }
                if (!last)
                    last = &m_measured.emplace_back(
                        Measured{&block.Style, std::make_unique<QFontMetricsF>(BlockFont(block.Style)), {}});
            }
            auto width = last->Needed.constFind(block.Text);
            if (width == last->Needed.cend()) {
                double advance = 0;
                if (block.Style.MultiLine) {
                    static const QRegularExpression blanks(QStringLiteral("\\s+"));
                    for (QStringView word : QStringView(block.Text).split(blanks, Qt::SkipEmptyParts))
                        advance = std::max(advance, last->Metrics->horizontalAdvance(word.toString()));
                } else
                    advance = last->Metrics->horizontalAdvance(block.Text);
                width = last->Needed.insert(block.Text, std::ceil(advance) + 2 * Padding);
            }
            const int lastColumn = block.LastColumn();
            double have = 0;
            for (int c = block.FirstColumn; c <= lastColumn; ++c)
                have += widths[c];
            if (*width <= have || (toTheEnd && *width > 2 * have))
                continue;
            const double more = (*width - have) / block.Span;
            for (int c = block.FirstColumn; c <= lastColumn; ++c)
                widths[c] += more;
            widened = true;
        }
    }
    // The texts measured are let go: a long report holds every text once,
    // in its document.
    for (Measured& font : m_measured)
        font.Needed.clear();
    return widened;
}

std::vector<double> ReportLayout::RowHeights() const
{
    std::vector<double> heights;
    for (int r = 1; r <= m_document.RowCount(); ++r)
        heights.push_back(RowHeight(r));
    return heights;
}

QRectF ReportLayout::CellRect(int firstColumn, int firstRow, int lastColumn, int lastRow) const
{
    const int last = std::min(lastColumn, ReportDocument::ColumnCount);
    return QRectF(QPointF(m_columnLeft[firstColumn], m_rowTop[firstRow]),
                  QPointF(m_columnLeft[last + 1], m_rowTop[lastRow + 1]));
}

QFont ReportLayout::BlockFont(const ReportCellStyle& style) const
{
    QFont font = GridFont();
    if (!style.FontName.isEmpty())
        font.setFamily(style.FontName);   // a family the system lacks falls to its substitute
    const double points = style.FontSize > 0 ? style.FontSize : font.pointSizeF();
    font.setPixelSize(std::max(1, qRound(PixelsFromPoints(points))));
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    return font;
}

namespace {

// Line breaks as a text layout takes them: a paragraph's own breaks become
// line separators in a wrapped text and spaces on a single line.
QString LinesOf(const QString& text, bool wraps)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QChar separator = wraps ? QChar(QChar::LineSeparator) : QChar(QLatin1Char(' '));
    for (QChar& c : lines) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = separator;
    }
    return lines;
}

} // namespace

double ReportLayout::LayOutText(QTextLayout& lines, const ReportBlock& block, double width) const
{
    const QFont font = BlockFont(block.Style);
    const QFontMetricsF& metrics = Metrics(block.Style);
    const bool wraps = block.Style.MultiLine || metrics.horizontalAdvance(block.Text) > width;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (block.Style.Alignment == ReportAlignment::Right)
        alignment = Qt::AlignRight;
    else if (block.Style.Alignment == ReportAlignment::Centre)
        alignment = Qt::AlignHCenter;
    QTextOption option(alignment);
    // A word is broken only where it alone is longer than the line; any
    // shorter word moves whole to the next line.
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    lines.setFont(font);
    lines.setText(LinesOf(block.Text, wraps));
    lines.setTextOption(option);
    double height = 0;
    lines.beginLayout();
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        if (line.lineNumber() > 0)
            height += metrics.leading();
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    lines.endLayout();
    return height;
}

const QPixmap& ReportLayout::LoadedPicture(const QString& picture) const
{
    auto found = m_pictures.find(picture);
    if (found == m_pictures.end())
        found = m_pictures.emplace(picture, LoadPicture(picture)).first;
    return found->second;
}

QSizeF ReportLayout::PictureSize(const ReportBlock& block) const
{
    if (!ForPages())
        return QSizeF(BlockPicture(block).size());
    if (block.Picture.isEmpty())
        return {};
    const QPixmap& picture = LoadedPicture(block.Picture);
    if (picture.isNull())
        return {};
    const QSizeF own(picture.size());
    const double span = CellRect(block.FirstColumn, 1, block.LastColumn(), 1).width();
    // A pixel short of the page, so that the rows' sums never carry a
    // picture of a page's height over a break.
    const double tallest = std::max(1.0, m_pageHeight - 1);
    return own * std::min({1.0, span / own.width(), tallest / own.height()});
}

QPixmap ReportLayout::BlockPicture(const ReportBlock& block) const
{
    if (block.Picture.isEmpty())
        return {};
    const QPixmap& picture = LoadedPicture(block.Picture);
    if (picture.isNull() || ForPages())
        return picture;
    const double span = CellRect(block.FirstColumn, 1, block.LastColumn(), 1).width();
    if (picture.width() <= span)
        return picture;
    return picture.scaledToWidth(std::max(1, int(span)), Qt::SmoothTransformation);
}

QPixmap ReportLayout::LoadPicture(const QString& picture) const
{
    const QString program = ReportPicture::ProgramName(picture);
    if (program.isEmpty())
        return QPixmap::fromImage(QtPicturePort::Read(picture));
    // The program's markers are drawn at the layout's resolution, so a
    // printed marker is as sharp as the text beside it.
    const int size = std::max(1, qRound(IconService::PictureSize(program) * m_dpi / ScreenDpi));
    return IconService::instance().Picture(program).pixmap(QSize(size, size));
}

double ReportLayout::FittedHeight(const ReportRow& row) const
{
    double height = 0;
    for (const ReportBlock& block : row.Blocks) {
        if (block.Style.CellType == ReportCellType::Picture) {
            height = std::max(height, PictureSize(block).height());
            continue;
        }
        const QFontMetricsF& metrics = Metrics(block.Style);
        double needed = metrics.height();
        if (block.Text.isEmpty()) {
            height = std::max(height, needed + 2 * Padding);
            continue;
        }
        const double width =
            std::max(1.0, CellRect(block.FirstColumn, 1, block.LastColumn(), 1).width() - 2 * Padding);
        // A one-line text longer than its cell wraps as well, on the screen
        // as on paper, rather than being cut at the cell's right edge.
        if (block.Style.MultiLine || metrics.horizontalAdvance(block.Text) > width) {
            QTextLayout lines;
            needed = std::max(needed, LayOutText(lines, block, width));
        }
        height = std::max(height, needed + 2 * Padding);
    }
    return row.Blocks.empty() ? PixelsFromPoints(ReportDocument::DefaultRowHeight) : height;
}

ReportHit ReportLayout::HitAt(const QPointF& point) const
{
    ReportHit hit;
    if (point.y() < 0 || point.y() >= Height())
        return hit;
    const auto row = std::upper_bound(m_rowTop.begin() + 1, m_rowTop.end(), point.y()) - m_rowTop.begin() - 1;
    hit.Row = int(row);
    if (point.x() >= 0 && point.x() < Width()) {
        const auto column = std::upper_bound(m_columnLeft.begin() + 1, m_columnLeft.end(), point.x())
                            - m_columnLeft.begin() - 1;
        hit.Column = int(column);
    }
    const ReportRow& r = m_document.Row(hit.Row);
    hit.Kind = r.Kind;
    hit.ItemId = r.ItemId;
    hit.Marker = r.Marker;
    return hit;
}

std::vector<double> ReportLayout::CleanCuts(int row) const
{
    // The bands of the row that a cut must not cross: each line of each
    // text as the painter places it, and each picture.
    std::vector<std::pair<double, double>> bands;
    const double rowHeight = RowHeight(row);
    for (const ReportBlock& block : m_document.Row(row).Blocks) {
        if (block.Style.CellType == ReportCellType::Picture) {
            bands.emplace_back(0, PictureSize(block).height());
            continue;
        }
        if (block.Text.isEmpty())
            continue;
        const double width =
            std::max(1.0, CellRect(block.FirstColumn, row, block.LastColumn(), row).width() - 2 * Padding);
        QTextLayout lines;
        const double height = LayOutText(lines, block, width);
        const double top = block.Style.MultiLine ? Padding : Padding + (rowHeight - 2 * Padding - height) / 2;
        for (int i = 0; i < lines.lineCount(); ++i) {
            const QTextLine line = lines.lineAt(i);
            bands.emplace_back(top + line.y(), top + line.y() + line.height());
        }
    }
    std::vector<double> cuts;
    for (const auto& [bandTop, bandBottom] : bands) {
        for (const double cut : {bandTop, bandBottom}) {
            if (cut <= 0 || cut >= rowHeight)
                continue;
            const bool clean = std::none_of(bands.begin(), bands.end(),
                                            [cut](const auto& band) { return band.first < cut && cut < band.second; });
            if (clean)
                cuts.push_back(cut);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}
