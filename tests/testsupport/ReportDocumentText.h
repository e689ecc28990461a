#pragma once
// A report document written out as lines a person can read and a test can
// compare: one line a row (its number, tags, marker and height), then one
// line a block (columns, cell set-up, colours, content) and one a frame
// that starts on the row.
//
//   row 2 kind 2 id 17 height fit
//     5-13 text max 100 right "Verdana" 10 bold fg 0x000080 bg 0xFFFFFF "Name"
//     frame 5-13 rows 2-2 style 1 color 0x000000

#include "reports/ReportDocument.h"

#include <QStringList>

QStringList ReportRowsText(const ReportDocument& document, int firstRow = 1);
QString ReportRowText(const ReportDocument& document, int row);   // the row's lines, joined by line feeds
