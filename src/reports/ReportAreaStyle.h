#pragma once
// The look of one area of a report (its title, the labels and values of its
// header, date, memo and other rows, an item's text), as the routine stores
// it in nine preferences named after the area: font, size, bold, italic,
// underline, text colour, back colour, border colour and border style.

#include <QString>
#include <QtGlobal>

struct RoutinePreferences;

enum class ReportArea { Title, Header, HeaderData, Goal, Date, DateData, Memo, MemoData, Misc, MiscData };

struct ReportAreaStyle {
    QString Font;
    qint16 Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    qint32 Color = 0;         // text colour, 0x00BBGGRR
    qint32 BackColor = 0;
    qint32 BorderColor = 0;
    qint16 BorderStyle = 0;   // a BorderStyle code

    // The area's nine preferences of a routine.
    static ReportAreaStyle Of(const RoutinePreferences& preferences, ReportArea area);
};
