/*
 * Builds the grid's rows, turning an optional mark into both a picture and a letter, and reads
 * that letter back to tell whether a row was exported.
 */
#include "export/ExportGridRow.h"

bool ExportGridRow::IsExported() const
{
    return Exported.trimmed() == QLatin1String("Y");
}

ExportGridRow ExportGridRow::Write(std::optional<bool> exported, const QString& text, const QString& dateText,
                                   const QString& itemKey, const QString& secondKey, DayNumber day)
{
    ExportGridRow row;
    // Without a mark the defaults stay, no picture and an empty Exported, so IsExported answers
    // false and SelectNotExported selects the row.
    if (exported) {
        row.Picture = *exported ? ExportPicture::Checked : ExportPicture::Unchecked;
        row.Exported = *exported ? QStringLiteral("Y") : QStringLiteral("N");
    }
    row.Text = text.left(TextLength);
    row.DateText = dateText;
    row.ItemKey = itemKey;
    row.SecondKey = secondKey;
    row.Day = day;
    return row;
}

std::optional<bool> ExportGridRow::StoredMark(int exportOptions, bool toPalm, bool toOutlook, bool toAct)
{
    if (exportOptions == 1)
        return toPalm;
    if (exportOptions == 3)
        return toAct;
    if (exportOptions == 2)
        return toOutlook;
    return std::nullopt;
}

QString ExportGridRow::DayText(DayNumber day)
{
    return Days::ToDate(day).toString(QStringLiteral("yyyy-MM-dd"));
}
