#pragma once
// Rows the view and the print are tried on: memo, attachment-marker and
// picture rows written onto a report document as the reports window writes
// them (a label and a multi-line text fitted to its content, a marker row
// tagged "A" and the indent, a picture row), and a sample report with every
// kind of row in a new routine's styles.

#include "reports/ReportComposer.h"
#include "schema/RoutinePreferences.h"
#include "services/DayNumber.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace reporttest {

inline ReportCellStyle AreaCell(const RoutinePreferences& styles, ReportArea area, bool multiLine)
{
    const ReportAreaStyle a = ReportAreaStyle::Of(styles, area);
    ReportCellStyle cell;
    cell.MultiLine = multiLine;
    cell.Alignment = multiLine ? ReportAlignment::Default : ReportAlignment::Right;
    cell.MaxLength = 100;
    cell.FontName = a.Font;
    cell.FontSize = a.Size;
    cell.Bold = a.Bold;
    cell.Italic = a.Italic;
    cell.Underline = a.Underline;
    cell.TextColor = a.Color;
    cell.BackColor = a.BackColor;
    return cell;
}

// A label in the Memo style and the memo over columns 15+i to 54, framed.
// Answers the row.
inline int AddMemoRow(ReportDocument& d, const RoutinePreferences& styles, const QString& label, const QString& memo,
                      qint32 kind, qint32 id, int indent = 0)
{
    const int row = d.AppendRow();
    const ReportAreaStyle memoArea = ReportAreaStyle::Of(styles, ReportArea::Memo);
    const ReportAreaStyle dataArea = ReportAreaStyle::Of(styles, ReportArea::MemoData);
    d.AddBlock(row, {5 + indent, 9, label, {}, false, AreaCell(styles, ReportArea::Memo, false)});
    d.AddBorder({5 + indent, row, 13 + indent, row, memoArea.BorderStyle, memoArea.BorderColor});
    ReportCellStyle text = AreaCell(styles, ReportArea::MemoData, true);
    text.MaxLength = int(memo.size()) + 10;
    d.AddBlock(row, {15 + indent, 40 - indent, memo, {}, false, text});
    d.AddBorder({15 + indent, row, 54, row, dataArea.BorderStyle, dataArea.BorderColor});
    d.SetHeight(row, ReportRowHeight::FitContent());
    d.SetTags(row, kind, id);
    return row;
}

// A 16-by-16 marker picture in a colour of its own, written to a file.
inline QString WriteMarker(const QString& path, const QColor& colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// An item's text in the Goal style, then its marker row with the sound
// marker only and a spacer of 2, all three framed as one box. Answers the
// marker row.
inline int AddGoalMemoWithSound(ReportDocument& d, const RoutinePreferences& styles, const QString& memo,
                                const QString& soundMarker, qint32 kind, qint32 id, int indent, qint32 colour)
{
    const int row = d.AppendRow();
    ReportCellStyle text = AreaCell(styles, ReportArea::Goal, true);
    text.TextColor = colour;
    text.MaxLength = int(memo.size()) + 10;
    d.AddBlock(row, {15 + indent, 40 - indent, memo, {}, false, text});
    d.SetHeight(row, ReportRowHeight::FitContent());
    d.SetTags(row, kind, id);
    const int markers = d.AppendRow();
    ReportCellStyle picture;
    picture.CellType = ReportCellType::Picture;
    d.AddBlock(markers, {15 + indent, 2, {}, soundMarker, false, picture});
    d.SetHeight(markers, ReportRowHeight::FitContent());
    d.SetTags(markers, kind, id);
    d.SetMarker(markers, QStringLiteral("A") + QString::number(indent));
    const int spacer = d.AppendRow();
    d.SetHeight(spacer, ReportRowHeight::Fixed(2));
    d.SetTags(spacer, kind, id);
    const ReportAreaStyle goal = ReportAreaStyle::Of(styles, ReportArea::Goal);
    d.AddBorder({15 + indent, row, 54, spacer, goal.BorderStyle, goal.BorderColor});
    return markers;
}

// A spacer of 1 and a picture over columns 15+i to 54.
inline int AddPictureRow(ReportDocument& d, const QString& picturePath, qint32 kind, qint32 id, int indent = 0)
{
    const int spacer = d.AppendRow();
    d.SetHeight(spacer, ReportRowHeight::Fixed(1));
    d.SetTags(spacer, kind, id);
    const int row = d.AppendRow();
    ReportCellStyle picture;
    picture.CellType = ReportCellType::Picture;
    d.AddBlock(row, {15 + indent, 40 - indent, {}, picturePath, false, picture});
    d.SetHeight(row, ReportRowHeight::FitContent());
    d.SetTags(row, kind, id);
    return row;
}

// A new routine's looks, with every frame solid so that each one shows.
inline RoutinePreferences NewRoutineStyles()
{
    RoutinePreferences styles;
    styles.TitleBorderStyle = styles.HeaderBorderStyle = styles.HeaderDataBorderStyle = BorderStyle::Solid;
    styles.DateBorderStyle = styles.DateDataBorderStyle = BorderStyle::Solid;
    styles.MiscBorderStyle = styles.MiscDataBorderStyle = BorderStyle::Solid;
    styles.MemoBorderStyle = styles.MemoDataBorderStyle = BorderStyle::Solid;
    styles.GoalBorderStyle = BorderStyle::Solid;
    return styles;
}

inline QString Words(int characters)
{
    static const QString text = QStringLiteral("Run three times a week and keep a log of every run. ");
    QString out;
    while (out.size() < characters)
        out += text;
    out.truncate(characters);
    return out;
}

// Every kind of row: title, headers, date, data, spacers, an item's text
// with its marker row, a memo, a picture and the statistics rows.
inline void WriteSampleReport(ReportDocument& d, const RoutinePreferences& styles, const QString& soundMarker,
                              const QString& picture)
{
    ReportComposer c(d, styles);
    c.ClearReport();
    c.AddTitle(QStringLiteral("Goals Report"));
    c.AddSpace(0, 0, 10);
    c.AddHeader(QStringLiteral("Report:"), QStringLiteral("All Goals"), 0, 0, 0);
    c.AddDate(QStringLiteral("Date:"), Days::Make(2008, 1, 5), 0, 0, 0);
    c.AddSpace(0, 0, 10);
    c.AddTitleHeader(QStringLiteral("Goal:"), QStringLiteral("Run a marathon"), ItemTypeCode::Goal, 17, 1, 0x000000FF);
    c.AddSpace(ItemTypeCode::Goal, 17, 2);
    AddGoalMemoWithSound(d, styles, QStringLiteral("Finish the city marathon in under four hours."), soundMarker,
                         ItemTypeCode::Goal, 17, 1, 0x000000FF);
    c.AddSpace(ItemTypeCode::Goal, 17, 2);
    c.AddDateString(QStringLiteral("Accomplish By:"), QStringLiteral("None"), ItemTypeCode::Goal, 17, 1);
    c.AddSpace(ItemTypeCode::Goal, 17, 2);
    c.AddData(QStringLiteral("Priority:"), QStringLiteral("A"), 2, ItemTypeCode::Goal, 17, true, 0x0000C000, 1);
    c.AddSpace(ItemTypeCode::Goal, 17, 2);
    AddMemoRow(d, styles, QStringLiteral("Notes:"), Words(400), ItemTypeCode::Goal, 17, 1);
    if (!picture.isEmpty())
        AddPictureRow(d, picture, ItemTypeCode::Goal, 17, 1);
    c.AddSpace(0, 0, 10);
    c.AddPerfStatHeader(QStringLiteral("Support"));
    c.AddPerfStat(QStringLiteral("Active goals:"), 4);
    c.AddPerfStat(QStringLiteral("Sufficiently supported:"), 3);
    c.AddPerfStatTotal(QStringLiteral("Support:"), 75.0f, true, 0x00FF0000);
}

} // namespace reporttest
