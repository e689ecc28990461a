/*
 * Walks a report document row by row and builds the text lines that tests compare. ReportRowsText
 * and ReportRowText both go through AppendRow, which writes the row's head line, then a BlockLine
 * for each block, then the frames that begin on that row. The small helpers turn colours and enum
 * values into words. Optional parts are left out when unset, so a line grows only with what the
 * block really carries.
 */
#include "ReportDocumentText.h"

namespace {

// The cast to unsigned keeps a negative colour from printing with a minus sign: 128 gives
// 0x000080, -1 gives 0xFFFFFFFF. Padding fills up to six digits and never cuts longer values.
QString Colour(qint32 colour)
{
    return QStringLiteral("0x") + QString::number(quint32(colour), 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

// The words bring their own leading space because BlockLine appends them directly; the default
// alignment adds nothing.
QString Alignment(ReportAlignment alignment)
{
    switch (alignment) {
    case ReportAlignment::Default: return {};
    case ReportAlignment::Left: return QStringLiteral(" left");
    case ReportAlignment::Right: return QStringLiteral(" right");
    case ReportAlignment::Centre: return QStringLiteral(" centre");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QString CellType(ReportCellType type)
{
    switch (type) {
    case ReportCellType::Text: return QStringLiteral("text");
    case ReportCellType::StaticText: return QStringLiteral("static");
    case ReportCellType::Picture: return QStringLiteral("picture");
    }
    return {};
}

// Units is shown only under the Fixed rule; under the other two a value left in it does not reach
// the text.
QString Height(const ReportRowHeight& height)
{
    switch (height.HeightRule) {
    case ReportRowHeight::Rule::Default: return QStringLiteral("default");
    case ReportRowHeight::Rule::FitContent: return QStringLiteral("fit");
    case ReportRowHeight::Rule::Fixed: return QString::number(height.Units);
    }
    return {};
}

QString BlockLine(const ReportBlock& b)
{
    const ReportCellStyle& s = b.Style;
    QString line = QStringLiteral("  %1-%2 %3").arg(b.FirstColumn).arg(b.LastColumn()).arg(CellType(s.CellType));
    if (s.MaxLength)
        line += QStringLiteral(" max %1").arg(s.MaxLength);
    if (s.MultiLine)
        line += QStringLiteral(" multi");
    line += Alignment(s.Alignment);
    // Name and size are written as a pair when either is set, so a size of 10 without a name reads
    // "" 10.
    if (!s.FontName.isEmpty() || s.FontSize)
        line += QStringLiteral(" \"%1\" %2").arg(s.FontName).arg(s.FontSize);
    if (s.Bold)
        line += QStringLiteral(" bold");
    if (s.Italic)
        line += QStringLiteral(" italic");
    if (s.Underline)
        line += QStringLiteral(" underline");
    line += QStringLiteral(" fg %1 bg %2").arg(Colour(s.TextColor), Colour(s.BackColor));
    // Both values go into one arg call, so a percent sign followed by a digit in the picture's
    // name is not taken for a place marker.
    if (!b.Picture.isEmpty())
        line += QStringLiteral(" picture \"%1\"%2").arg(b.Picture, b.CentrePicture ? QStringLiteral(" centred") : QString());
    // A picture cell's Text is left out, even when it holds something.
    if (s.CellType != ReportCellType::Picture)
        line += QStringLiteral(" \"%1\"").arg(b.Text);
    return line;
}

void AppendRow(QStringList& lines, const ReportDocument& document, int row)
{
    const ReportRow& r = document.Row(row);
    QString head = QStringLiteral("row %1").arg(row);
    head += r.HasTags ? QStringLiteral(" kind %1 id %2").arg(r.Kind).arg(r.ItemId) : QStringLiteral(" untagged");
    if (!r.Marker.isEmpty())
        head += QStringLiteral(" marker \"%1\"").arg(r.Marker);
    head += QStringLiteral(" height ") + Height(r.Height);
    lines << head;
    for (const ReportBlock& b : r.Blocks)
        lines << BlockLine(b);
    // The frames belong to the document, not to the row, so the whole list is searched. A frame
    // over rows 2-4 appears once, under row 2, and is missing from a listing that starts at row 3.
    for (const ReportBorder& f : document.Borders()) {
        if (f.FirstRow == row)
            lines << QStringLiteral("  frame %1-%2 rows %3-%4 style %5 color %6")
                         .arg(f.FirstColumn).arg(f.LastColumn).arg(f.FirstRow).arg(f.LastRow).arg(f.Style)
                         .arg(Colour(f.Color));
    }
}

} // namespace

QStringList ReportRowsText(const ReportDocument& document, int firstRow)
{
    QStringList lines;
    // Rows count from 1 and the last is included; a firstRow beyond RowCount gives an empty list.
    for (int row = firstRow; row <= document.RowCount(); ++row)
        AppendRow(lines, document, row);
    return lines;
}

QString ReportRowText(const ReportDocument& document, int row)
{
    QStringList lines;
    AppendRow(lines, document, row);
    return lines.join(QLatin1Char('\n'));
}
