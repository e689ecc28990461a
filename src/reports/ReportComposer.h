#pragma once
// The one writer of report documents: the row operations out of which every
// report, item section and statistics block is built. The reports window,
// the item viewer and the import viewer each own a ReportDocument and write
// it through a composer. Every operation appends rows below the last one
// and never reads back or changes what is there.
//
// Text blocks are styled from the report area styles of a routine's
// preferences (ReportAreaStyle); the statistics cells keep "Arial" 10,
// black on white. Texts arrive translated, with the routine's terms put in:
// the composer looks up no text. Texts are kept whole; a cell's maximum
// length is a property for the view.
//
// Arguments, as every operation names them:
// - theType is the row's kind (an item's ItemTypeCode, or a ReportRowKind
//   for a row of no item) and theId the id of the item it belongs to (0
//   and 0 for a report's own head);
// - theIndent (one per level of the goal hierarchy) moves a row's blocks
//   that many columns right; a block pushed past column 54 ends there, and
//   one left with no column is not written, while its row and tags still are.

#include "reports/ReportAreaStyle.h"
#include "reports/ReportDocument.h"
#include "services/DayNumber.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <utility>

class ReportComposer {
public:
    // Styles come from the open routine's preferences, read at each call.
    explicit ReportComposer(ReportDocument& document);
    // Styles come from the given preferences, which outlive the composer;
    // a temporary would be gone before the first row is written.
    ReportComposer(ReportDocument& document, const RoutinePreferences& styles);
    ReportComposer(ReportDocument& document, RoutinePreferences&& styles) = delete;

    ReportDocument& Document() const { return m_document; }

    // Empties the document: one empty row, so the next row written is row 2.
    void ClearReport();

    // --- Row primitives; each appends one row.

    // The report's title over columns 5 to 54 in the Title style, untagged
    // and never indented.
    void AddTitle(const QString& theTitle);
    // A label (columns 5 to 13) in the Header style and a value (15 to 54)
    // in the HeaderData style.
    void AddHeader(const QString& theHeader, const QString& theData, qint32 theType, qint32 theId,
                   qint16 theIndent);
    // As AddHeader, with the value's text in theColor (an item's term,
    // title and display colour).
    void AddTitleHeader(const QString& theHeader, const QString& theData, qint32 theType, qint32 theId,
                        qint16 theIndent, qint32 theColor);
    // A label in the Date style and a 10-column value in the DateData
    // style, framed over 11 columns: theDate as "mmm. dd, yyyy" (the
    // program's short date), or a ready text.
    void AddDate(const QString& theHeader, DayNumber theDate, qint32 theType, qint32 theId, qint16 theIndent);
    void AddDateString(const QString& theHeader, const QString& theDateString, qint32 theType, qint32 theId,
                       qint16 theIndent);
    // A recurring task's or appointment's description: the label in the
    // Date style and the description on one line in the DateData style from
    // column 15 to 54, its cell as long as the description and 2 more.
    void AddEventRecurrence(const QString& theHeader, const QString& theRecurrence, qint32 theType, qint32 theId,
                            qint16 theIndent);
    // A label in the Misc style and a value of theSize columns in the
    // MiscData style, framed over theSize + 1 columns; with isPriority the
    // value's text takes thePriorityColor.
    void AddData(const QString& theHeader, const QString& theData, qint16 theSize, qint32 theType, qint32 theId,
                 bool isPriority, qint32 thePriorityColor, qint16 theIndent);
    // A support comparison: a label (5) and the desired number (15, framed
    // over theSize + 1 columns, in thePriorityColor with isPriority), then a
    // second label (theSize + 20) and the actual number (theSize + 30), each
    // label over 9 columns in the Misc style and each number over theSize
    // columns in the MiscData style. The actual number is green when it is
    // at least the desired one, else red.
    void AddSupportData(const QString& theHeader, const QString& theData, const QString& theHeader2,
                        const QString& theData2, qint16 theSize, qint32 theType, qint32 theId, bool isPriority,
                        qint32 thePriorityColor, qint16 theIndent);
    static constexpr qint32 SupportMetColor = 0x0000C000;
    static constexpr qint32 SupportShortColor = 0x000000FF;
    // An empty row of theHeight grid units (the default row is 10.5).
    void AddSpace(qint32 theType, qint32 theId, qint16 theHeight);

    // --- An item's texts, attachment markers and picture.

    // A label (5 to 13) in the Memo style and a multi-line text (15 to 54)
    // in the MemoData style, each framed in its area's border. A text cell
    // holds the text's length + 10 characters, so the whole text fits, and
    // the row grows to show all its lines.
    void AddMemo(const QString& theLabel, const QString& theMemo, qint32 theType, qint32 theId, qint16 theIndent);
    // A task's or appointment's own text: a label in the Header style and
    // the text in the Goal style, but in the item's colour theColor.
    void AddEventMemo(const QString& theHeader, const QString& theMemo, qint32 theType, qint32 theId,
                      qint16 theIndent, qint32 theColor);
    // An objective's or goal's own text in the Goal style and theColor, no
    // label, then its attachment markers (ReportAttachments): with none, the
    // text row is framed alone in the Goal border; with any, a marker row
    // (column 3 "A" and the indent) and a spacer of 2 follow, and one Goal
    // frame covers the three rows.
    void AddGoalMemo(const QString& theMemo, const QString& theSound, const QString& theVideo,
                     const QString& theLink, qint32 theType, qint32 theId, qint16 theIndent, qint32 theColor);
    // As AddGoalMemo, with a label in the Header style (a creed's, question's
    // or stimulant's text).
    void AddEnhancementMemo(const QString& theHeader, const QString& theMemo, const QString& theSound,
                            const QString& theVideo, const QString& theLink, qint32 theType, qint32 theId,
                            qint16 theIndent, qint32 theColor);
    // An item's picture: a spacer of 1, then the picture over columns 15 to
    // 54, its row as tall as the picture. A path that names no file, or a
    // file the picture port cannot read (or finds too large), adds no rows:
    // the last row's tags are rewritten with theType and theId instead, and
    // the report goes on.
    void AddGoalImage(const QString& theImage, qint32 theType, qint32 theId, qint16 theIndent);

    // --- Statistics rows over columns 15 to 54; each appends one row tagged
    // 0 and 0, framed in the Header border style and colour.

    // A block's heading: one centred cell in the Header style. The two
    // operations are the same row under the names their callers use.
    void AddPerfStatHeader(const QString& theTitle);
    void AddRecStatHeader(const QString& theTitle);
    // A right-aligned label (15 to 46) and the whole number centred (47 to
    // 54), both framed.
    void AddPerfStat(const QString& theTitle, qint32 theNumber);
    void AddRecStat(const QString& theTitle, qint32 theNumber);
    // A bold label, unframed, and the nearest whole number of theTotal
    // followed by "%" in bold theColor, framed. IsNumerical changes nothing.
    void AddPerfStatTotal(const QString& theText, float theTotal, bool IsNumerical, qint32 theColor);

    // --- Tables: rows of cells side by side, each cell a span of columns
    // framed in the Header border style and colour, the row fitted to its
    // content. The performance tracking table and the login history are
    // written with them.

    // Where a table's cell stands and how its text is set up.
    struct TableCell {
        int FirstColumn = 0;
        int Span = 1;
        int MaxLength = 0;
        ReportAlignment Alignment = ReportAlignment::Default;
        bool MultiLine = false;
    };
    // A cell of a table row: a text, or with Picture one of the program's
    // pictures (ReportPicture), centred.
    struct TableEntry {
        TableCell Cell;
        QString Text;
        const char* Picture = nullptr;
    };
    // A heading row: each cell's text in the Header style, tagged 0 and 0.
    void AddTableHeading(std::initializer_list<std::pair<TableCell, QString>> cells);
    // A row of entries; its texts plain, black on white, in the font given.
    void AddTableRow(std::initializer_list<TableEntry> entries, const QString& theFont, int theSize, qint32 theType,
                     qint32 theId);

    // --- The performance tracking table over columns 15 to 54, in five
    // cells: mark (15-17), date (18-30), goal (31-38), actual (39-46) and
    // total (47-54), each framed in the Header border style and colour.

    // The column headings in the Header style: "?" and the four texts.
    void AddPerformanceTrackingHeader(const QString& theDateHeader, const QString& theGoalHeader,
                                      const QString& theActualHeader, const QString& theTotalHeader);
    // One occurrence's record, tagged 11 and the occurrence's id: the
    // ticked box when its contribution was made (else the empty box), the
    // date as "dddd mmm. dd, yyyy", and the three amounts in "Arial" 10,
    // black on white. IsNumerical writes "0.00", else the routine's
    // currency symbol leads ("$12.50", "-$3.00").
    void AddPerformanceTrackingRecord(qint32 theId, bool IsChecked, DayNumber theDate, float theGoal,
                                      float theActual, float theTotal, bool IsNumerical);
    // A total: the bold label unframed in the actual cell, the amount in
    // bold theColor framed in the total cell, tagged 0 and 0; amounts as the
    // records write them.
    void AddPerformanceTrackingTotal(const QString& theText, float theTotal, bool IsNumerical, qint32 theColor);
    // An amount as the table writes it.
    QString Amount(float theAmount, bool IsNumerical) const;
    // A date as the tables write it, "dddd mmm. dd, yyyy" with the names of
    // the user's locale ("Monday Jan. 05, 2009").
    static QString LongDate(DayNumber theDate);

private:
    // A text block to be written: its columns before any cut, its cell set-up,
    // its frame (FrameExtra columns wider than the block) and its text.
    struct TextBlock {
        int FirstColumn = 0;
        int Span = 0;
        ReportCellStyle Style;
        qint16 FrameStyle = BorderStyle::None;
        qint32 FrameColor = 0;
        int FrameExtra = 0;
        QString Text;
    };

    const RoutinePreferences& Preferences() const;
    ReportAreaStyle Area(ReportArea area) const;
    TextBlock AreaBlock(ReportArea area, int firstColumn, int span, ReportAlignment alignment,
                        const QString& text) const;
    TextBlock StatisticsBlock(int firstColumn, int span, int maxLength, ReportAlignment alignment, bool bold,
                              qint32 textColor, bool framed, const QString& text) const;

    // Appends a row with the blocks, fitted to its content, and answers it.
    int AppendTextRow(std::initializer_list<TextBlock> blocks);
    void WriteBlock(int row, TextBlock block);
    void AppendLabelValueRow(const QString& theHeader, ReportArea labelArea, TextBlock value, qint32 theType,
                             qint32 theId, qint16 theIndent);
    // A multi-line text block over columns 15+i to 54 in an area's style.
    TextBlock MemoBlock(ReportArea area, const QString& text, qint16 theIndent) const;
    void AppendItemText(const QString* theHeader, const QString& theMemo, const QString& theSound,
                        const QString& theVideo, const QString& theLink, qint32 theType, qint32 theId,
                        qint16 theIndent, qint32 theColor);

    ReportDocument& m_document;
    const RoutinePreferences* m_styles;   // nullptr: the open routine's
    // The dates written since the report was cleared.
    QHash<DayNumber, QString> m_shortDates;
};
