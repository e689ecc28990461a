/*
 * Turns a report document into pixel positions, kept as running sums of column widths and row
 * heights from which rectangles and hits are read. The constructor's order matters: columns are
 * widened, their left edges summed, and only then are rows fitted, because text wrapping and
 * picture scaling depend on the final column widths. Afterwards only the picture cache changes.
 * Row fitting measures with the same BlockFont, TextFlags and BlockPicture that callers can use,
 * so text drawn with them matches the height its row was given.
 */
#include "reports/ui/ReportLayout.h"

#include "ui/IconService.h"
#include "ui/QtPicturePort.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

QFont ReportLayout::GridFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    return font;
}

// The document is kept by reference, so it must outlive the layout, and rows added to it later
// have no entry in m_rowTop.
ReportLayout::ReportLayout(const ReportDocument& document, double dpi)
    : m_document(document), m_dpi(dpi)
{
    QFont grid = GridFont();
    grid.setPixelSize(qRound(PixelsFromPoints(grid.pointSizeF())));
    const double columnWidth = ReportDocument::ColumnWidthInCharacters * QFontMetricsF(grid).averageCharWidth();

    // Index 0 is unused, and columns before MarginColumn keep a width of zero, so they take no
    // room in the running sum.
    std::vector<double> widths(ReportDocument::ColumnCount + 1, 0.0);
    for (int c = ReportDocument::MarginColumn; c <= ReportDocument::ColumnCount; ++c)
        widths[c] = columnWidth;
    WidenColumnsToTheirTexts(widths);
    m_columnLeft.assign(ReportDocument::ColumnCount + 2, 0.0);
    for (int c = 1; c <= ReportDocument::ColumnCount; ++c)
        m_columnLeft[c + 1] = m_columnLeft[c] + widths[c];

    m_rowTop.assign(document.RowCount() + 2, 0.0);
    for (int r = 1; r <= document.RowCount(); ++r) {
        const ReportRow& row = document.Row(r);
        double height = PixelsFromPoints(row.Height.Units);
        if (row.Height.HeightRule == ReportRowHeight::Rule::FitContent)
            height = FittedHeight(row);
        else if (row.Height.HeightRule == ReportRowHeight::Rule::Default)
            height = PixelsFromPoints(ReportDocument::DefaultRowHeight);
        // A negative height counts as zero, so the row tops never decrease; the binary search in
        // HitAt relies on that order.
        m_rowTop[r + 1] = m_rowTop[r] + std::max(0.0, height);
    }
}

void ReportLayout::WidenColumnsToTheirTexts(std::vector<double>& widths) const
{
    // The grid's columns are sized in average characters, but a bold label
    // or a date in another font can be wider than the columns it was given.
    // Each such text widens its own columns by what it lacks, spread evenly,
    // so the text reads whole and the columns right of it move over with
    // every row. A text that runs to the last column is the rest of its row
    // and wraps there instead; a memo needs room for its longest word only.
    struct Measured {
        ReportCellStyle Style;
        QFontMetricsF Metrics;
        QHash<QString, double> Needed;   // by text
    };
    std::vector<Measured> fonts;   // a report uses a handful of fonts
    // Underline is left out because it does not change a text's width. MultiLine is compared
    // although it is no font property: it decides whether the cached width is that of the longest
    // word or of the whole text.
    const auto sameFont = [](const ReportCellStyle& a, const ReportCellStyle& b) {
        return a.FontSize == b.FontSize && a.Bold == b.Bold && a.Italic == b.Italic && a.MultiLine == b.MultiLine
               && a.FontName == b.FontName;
    };
    Measured* last = nullptr;
    for (const ReportRow& row : m_document.Rows()) {
        for (const ReportBlock& block : row.Blocks) {
            if (block.Style.CellType == ReportCellType::Picture || block.Text.isEmpty()
                || block.LastColumn() >= ReportDocument::LastContentColumn)
                continue;
            if (!last || !sameFont(last->Style, block.Style)) {
                // The search starts afresh whenever the style changes. Adding an entry may move
                // the vector's contents, so the pointer is taken again from the new entry and no
                // older one is used.
                last = nullptr;
                for (Measured& font : fonts) {
                    if (sameFont(font.Style, block.Style))
                        last = &font;
                }
                if (!last)
                    last = &fonts.emplace_back(Measured{block.Style, QFontMetricsF(BlockFont(block.Style)), {}});
            }
            auto width = last->Needed.constFind(block.Text);
            if (width == last->Needed.cend()) {
                double advance = 0;
                if (block.Style.MultiLine) {
                    static const QRegularExpression blanks(QStringLiteral("\\s+"));
                    for (QStringView word : QStringView(block.Text).split(blanks, Qt::SkipEmptyParts))
                        advance = std::max(advance, last->Metrics.horizontalAdvance(word.toString()));
                } else
                    advance = last->Metrics.horizontalAdvance(block.Text);
                // The width is rounded up before the padding of both sides is added: an advance of
                // 37.2 needs 38 + 4 = 42 pixels.
                width = last->Needed.insert(block.Text, std::ceil(advance) + 2 * Padding);
            }
            const int lastColumn = block.LastColumn();
            double have = 0;
            for (int c = block.FirstColumn; c <= lastColumn; ++c)
                have += widths[c];
            if (*width <= have)
                continue;
            // A text needing 100 pixels over four columns of 20 lacks 20, so each column grows by
            // 5. Blocks that come later see the widened columns and add only what is still
            // missing.
            const double more = (*width - have) / block.Span;
            for (int c = block.FirstColumn; c <= lastColumn; ++c)
                widths[c] += more;
        }
    }
}

std::vector<double> ReportLayout::RowHeights() const
{
    std::vector<double> heights;
    for (int r = 1; r <= m_document.RowCount(); ++r)
        heights.push_back(RowHeight(r));
    return heights;
}

// A last column beyond the grid is cut to ColumnCount, which keeps the index last + 1 inside
// m_columnLeft. The rows are not cut: the caller must pass rows that exist.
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
    // A size of zero or less means the grid's 10 points, which at 96 dpi is 13.33 and so 13
    // pixels. Sizing in pixels keeps the font in step with the column and row positions.
    const double points = style.FontSize > 0 ? style.FontSize : font.pointSizeF();
    font.setPixelSize(std::max(1, qRound(PixelsFromPoints(points))));
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    return font;
}

int ReportLayout::TextFlags(const ReportCellStyle& style, const QString& text, const QFont& font, double width)
{
    int flags = 0;
    switch (style.Alignment) {
    case ReportAlignment::Right: flags |= Qt::AlignRight; break;
    case ReportAlignment::Centre: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
    }
    if (style.MultiLine) {
        flags |= Qt::AlignTop | Qt::TextWordWrap;
        const QFontMetricsF metrics(font);
        // The width must be the one the text is drawn in, without padding, or the wrapping differs
        // from what was measured. The flag holds for the whole text, so the first word that is too
        // wide settles it.
        const auto words = QStringView(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (QStringView word : words) {
            if (metrics.horizontalAdvance(word.toString()) > width) {
                flags |= Qt::TextWrapAnywhere;
                break;
            }
        }
    } else
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    return flags;
}

QPixmap ReportLayout::BlockPicture(const ReportBlock& block) const
{
    if (block.Picture.isEmpty())
        return {};
    // The cache holds pictures at their loaded size, and scaling is done on each call. A picture
    // that failed to load is cached as null too, so it is not tried again during this layout's
    // life.
    auto found = m_pictures.find(block.Picture);
    if (found == m_pictures.end())
        found = m_pictures.emplace(block.Picture, LoadPicture(block.Picture)).first;
    const QPixmap& picture = found->second;
    const double span = m_columnLeft[std::min(block.LastColumn(), ReportDocument::ColumnCount) + 1]
                        - m_columnLeft[block.FirstColumn];
    if (picture.isNull() || picture.width() <= span)
        return picture;
    // The span is cut to whole pixels so that the picture stays inside it, and kept at 1 or more
    // because scaling to a width of zero would give a null pixmap.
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

// The tallest block sets the height. Text gets padding above and below while a picture gets none,
// and an empty text still counts as one line. A row without blocks takes the default height.
double ReportLayout::FittedHeight(const ReportRow& row) const
{
    double height = 0;
    for (const ReportBlock& block : row.Blocks) {
        if (block.Style.CellType == ReportCellType::Picture) {
            height = std::max(height, double(BlockPicture(block).height()));
            continue;
        }
        const QFont font = BlockFont(block.Style);
        const QFontMetricsF metrics(font);
        double needed = metrics.height();
        if (block.Style.MultiLine && !block.Text.isEmpty()) {
            // Row 1 serves only to get the column width from CellRect; the row tops are still
            // being filled in at this point, so the rectangle's height means nothing here.
            const double width = std::max(1.0, CellRect(block.FirstColumn, 1, block.LastColumn(), 1).width() - 2 * Padding);
            needed = metrics.boundingRect(QRectF(0, 0, width, 1e9), TextFlags(block.Style, block.Text, font, width),
                                          block.Text).height();
        }
        height = std::max(height, needed + 2 * Padding);
    }
    return row.Blocks.empty() ? PixelsFromPoints(ReportDocument::DefaultRowHeight) : height;
}

ReportHit ReportLayout::HitAt(const QPointF& point) const
{
    ReportHit hit;
    // This also covers an empty document, whose height is 0, and it ensures that the search below
    // ends at an existing row.
    if (point.y() < 0 || point.y() >= Height())
        return hit;
    // Finds the last row whose top is at or above the point. With tops 0, 20 and 50 for rows 1 to
    // 3, y = 20 gives row 2. A row of no height is never hit, as the next row's equal top is
    // passed over too.
    const auto row = std::upper_bound(m_rowTop.begin() + 1, m_rowTop.end(), point.y()) - m_rowTop.begin() - 1;
    hit.Row = int(row);
    // A point beside the columns keeps Column at 0 but still reports its row's kind, id and
    // marker.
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
