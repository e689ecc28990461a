/*
 * Lays out report rows on a ReportDocument: titles, label and value pairs, item texts with
 * markers, pictures, and the statistics and tracking tables. A public method turns its arguments
 * into TextBlocks styled from the routine's preferences, AppendTextRow or a table method puts them
 * on a new row through WriteBlock, and the row is then tagged with the item's type and id. Indents
 * move the content columns to the right, and the document decides how much of a cell still fits.
 * Rows are only appended, so the order of calls is the order of the report. The composer keeps
 * little state of its own: the document, an optional preferences pointer and the dates formatted
 * so far.
 */
#include "reports/ReportComposer.h"

#include "platform/PicturePort.h"
#include "reports/ReportAttachments.h"
#include "routine/OpenRoutine.h"
#include "schema/RoutinePreferences.h"
#include "services/modFuncs.h"

#include <cmath>

namespace {

// The limit AreaBlock gives a text cell. Callers whose text can run longer, such as memos and
// recurrences, must replace it with one taken from the text's own length.
constexpr int TextCellLength = 100;
constexpr int LabelSpan = 9;
constexpr int ValueColumn = 15;   // the label's column is 5; column 14 stays empty between them
constexpr int DateSpan = 10;

// The set-up of a picture cell.
const ReportCellStyle& PictureStyle()
{
    // The lambda runs on the first call only. Later calls return the same style object, so a
    // report with many pictures does not build the style again for each cell.
    static const ReportCellStyle& picture = ReportCellStyle::Shared([] {
        ReportCellStyle style;
        style.CellType = ReportCellType::Picture;
        return style;
    }());
    return picture;
}

} // namespace

// Without preferences of its own the composer follows the open routine, which Preferences asks for
// at each call.
ReportComposer::ReportComposer(ReportDocument& document)
    : m_document(document)
    , m_styles(nullptr)
{
}

// The preferences are kept by address and not copied, so they must outlive the composer. Changes
// made to them show in the rows written afterwards.
ReportComposer::ReportComposer(ReportDocument& document, const RoutinePreferences& styles)
    : m_document(document)
    , m_styles(&styles)
{
}

// The formatted dates go together with the rows, so the cache lasts for one report and the next
// one formats its dates afresh.
void ReportComposer::ClearReport()
{
    m_document.Clear();
    m_shortDates.clear();
}

const RoutinePreferences& ReportComposer::Preferences() const
{
    return m_styles ? *m_styles : OpenRoutinePreferences();
}

// Worked out anew from the preferences at each call and returned by value, so there is no stored
// style to refresh when the preferences change.
ReportAreaStyle ReportComposer::Area(ReportArea area) const
{
    return ReportAreaStyle::Of(Preferences(), area);
}

// Builds a cell without writing it: font, colours and frame come from the area, position and text
// from the caller. Callers adjust the returned block, for example its text colour or length limit,
// before handing it to AppendTextRow; changing it after that has no effect on the row.
ReportComposer::TextBlock ReportComposer::AreaBlock(ReportArea area, int firstColumn, int span,
                                                    ReportAlignment alignment, const QString& text) const
{
    const ReportAreaStyle a = Area(area);
    TextBlock block;
    block.FirstColumn = firstColumn;
    block.Span = span;
    block.Style.CellType = ReportCellType::Text;
    block.Style.MaxLength = TextCellLength;
    block.Style.Alignment = alignment;
    block.Style.FontName = a.Font;
    block.Style.FontSize = a.Size;
    block.Style.Bold = a.Bold;
    block.Style.Italic = a.Italic;
    block.Style.Underline = a.Underline;
    block.Style.TextColor = a.Color;
    block.Style.BackColor = a.BackColor;
    block.FrameStyle = a.BorderStyle;
    block.FrameColor = a.BorderColor;
    block.Text = text;
    return block;
}

// Appends one row and writes the blocks on it from left to right as given. The row number is
// returned because tagging is left to the caller; a row that stands for an item needs a SetTags
// call after this one.
int ReportComposer::AppendTextRow(std::initializer_list<TextBlock> blocks)
{
    const int row = m_document.AppendRow();
    for (const TextBlock& block : blocks)
        WriteBlock(row, block);
    m_document.SetHeight(row, ReportRowHeight::FitContent());
    return row;
}

// Takes the block by value because its text is moved into the document. The position, style and
// frame fields are still read after the move, but Text must not be.
void ReportComposer::WriteBlock(int row, TextBlock block)
{
    // Every block starts at a content column, whatever its indent; one that
    // an indent pushes past the last column has no span and writes nothing.
    Q_ASSERT(block.FirstColumn >= ReportDocument::FirstContentColumn);
    if (!m_document.AddBlock(row, {block.FirstColumn, block.Span, std::move(block.Text), {}, false, block.Style}))
        return;   // no column left: no cell and no frame
    // The right edge is read back from the stored block instead of being computed from the span,
    // so the frame ends where the cell really ends. FrameExtra then widens the frame alone, not
    // the cell.
    const int lastColumn = m_document.Row(row).Blocks.back().LastColumn();
    m_document.AddBorder({block.FirstColumn, row, lastColumn + block.FrameExtra, row, block.FrameStyle,
                          block.FrameColor});
}

// --- Row primitives

void ReportComposer::AddTitle(const QString& theTitle)
{
    // Both end columns belong to the title, hence the plus one in the span.
    AppendTextRow({AreaBlock(ReportArea::Title, ReportDocument::FirstContentColumn,
                             ReportDocument::LastContentColumn - ReportDocument::FirstContentColumn + 1,
                             ReportAlignment::Default, theTitle)});
}

// The shared form of the label and value rows. The label moves with the indent, and callers must
// have placed the value at ValueColumn plus the same indent to keep the gap: at indent 2 the label
// covers columns 7 to 15, 16 stays empty and the value starts at 17.
void ReportComposer::AppendLabelValueRow(const QString& theHeader, ReportArea labelArea, TextBlock value,
                                         qint32 theType, qint32 theId, qint16 theIndent)
{
    const int row = AppendTextRow({AreaBlock(labelArea, ReportDocument::FirstContentColumn + theIndent, LabelSpan,
                                             ReportAlignment::Right, theHeader),
                                   value});
    m_document.SetTags(row, theType, theId);
}

void ReportComposer::AddHeader(const QString& theHeader, const QString& theData, qint32 theType, qint32 theId,
                               qint16 theIndent)
{
    // The span shrinks by one column for each step of indent, so the right edge of the data stays
    // at the last content column. The same sum is used for the other values that fill the rest of
    // their row.
    const int first = ValueColumn + theIndent;
    AppendLabelValueRow(theHeader, ReportArea::Header,
                        AreaBlock(ReportArea::HeaderData, first, ReportDocument::LastContentColumn - first + 1,
                                  ReportAlignment::Default, theData),
                        theType, theId, theIndent);
}

void ReportComposer::AddTitleHeader(const QString& theHeader, const QString& theData, qint32 theType,
                                    qint32 theId, qint16 theIndent, qint32 theColor)
{
    const int first = ValueColumn + theIndent;
    TextBlock value = AreaBlock(ReportArea::HeaderData, first, ReportDocument::LastContentColumn - first + 1,
                                ReportAlignment::Default, theData);
    // Only the data takes the given colour; the label keeps that of the Header area.
    value.Style.TextColor = theColor;
    AppendLabelValueRow(theHeader, ReportArea::Header, value, theType, theId, theIndent);
}

void ReportComposer::AddDate(const QString& theHeader, DayNumber theDate, qint32 theType, qint32 theId,
                             qint16 theIndent)
{
    // Thousands of items share a few hundred dates: each is formatted once a
    // report and its rows share the text.
    auto date = m_shortDates.constFind(theDate);
    if (date == m_shortDates.constEnd())
        date = m_shortDates.insert(theDate, modFuncs::FormatShortDate(theDate));
    // The cached text is passed on by reference. That holds because nothing below this call adds
    // to or clears m_shortDates.
    AddDateString(theHeader, *date, theType, theId, theIndent);
}

// For a date that is already text. The cell has a fixed width: at indent 0 it covers columns 15 to
// 24, and the extra frame column takes the border to 25.
void ReportComposer::AddDateString(const QString& theHeader, const QString& theDateString, qint32 theType,
                                   qint32 theId, qint16 theIndent)
{
    TextBlock value =
        AreaBlock(ReportArea::DateData, ValueColumn + theIndent, DateSpan, ReportAlignment::Default, theDateString);
    value.FrameExtra = 1;
    AppendLabelValueRow(theHeader, ReportArea::Date, value, theType, theId, theIndent);
}

void ReportComposer::AddEventRecurrence(const QString& theHeader, const QString& theRecurrence, qint32 theType,
                                        qint32 theId, qint16 theIndent)
{
    const int first = ValueColumn + theIndent;
    TextBlock value = AreaBlock(ReportArea::DateData, first, ReportDocument::LastContentColumn - first + 1,
                                ReportAlignment::Default, theRecurrence);
    // A recurrence can be longer than the usual 100 characters, so the limit follows the text: 130
    // characters give a limit of 132.
    value.Style.MaxLength = int(theRecurrence.size()) + 2;
    AppendLabelValueRow(theHeader, ReportArea::Date, value, theType, theId, theIndent);
}

// theSize is the width of the value in columns, not a limit on its characters, which stays at 100.
// thePriorityColor is ignored unless isPriority is set.
void ReportComposer::AddData(const QString& theHeader, const QString& theData, qint16 theSize, qint32 theType,
                             qint32 theId, bool isPriority, qint32 thePriorityColor, qint16 theIndent)
{
    TextBlock value =
        AreaBlock(ReportArea::MiscData, ValueColumn + theIndent, theSize, ReportAlignment::Default, theData);
    if (isPriority)
        value.Style.TextColor = thePriorityColor;
    value.FrameExtra = 1;
    AppendLabelValueRow(theHeader, ReportArea::Misc, value, theType, theId, theIndent);
}

// Two label and value pairs on one row, the second shifted right by theSize plus 15 columns. With
// size 5 and indent 0 the first label starts at column 5 and its value at 15, the second label at
// 25 and its value at 35, so both pairs keep the same gap. The priority colour applies to the
// first value only.
void ReportComposer::AddSupportData(const QString& theHeader, const QString& theData, const QString& theHeader2,
                                    const QString& theData2, qint16 theSize, qint32 theType, qint32 theId,
                                    bool isPriority, qint32 thePriorityColor, qint16 theIndent)
{
    const int first = ReportDocument::FirstContentColumn + theIndent;
    TextBlock desired = AreaBlock(ReportArea::MiscData, ValueColumn + theIndent, theSize, ReportAlignment::Default,
                                  theData);
    if (isPriority)
        desired.Style.TextColor = thePriorityColor;
    desired.FrameExtra = 1;
    TextBlock actual = AreaBlock(ReportArea::MiscData, ValueColumn + theIndent + theSize + 15, theSize,
                                 ReportAlignment::Default, theData2);
    // The texts are compared as whole numbers, so "10" counts as more than "9", and equal numbers
    // count as met. A text that is not a whole number counts as 0 here, because toLongLong returns
    // 0 when it cannot convert.
    actual.Style.TextColor = theData2.toLongLong() >= theData.toLongLong() ? SupportMetColor : SupportShortColor;
    const int row = AppendTextRow(
        {AreaBlock(ReportArea::Misc, first, LabelSpan, ReportAlignment::Right, theHeader), desired,
         AreaBlock(ReportArea::Misc, first + theSize + 15, LabelSpan, ReportAlignment::Right, theHeader2), actual});
    m_document.SetTags(row, theType, theId);
}

// An empty row of fixed height. It carries the item's tags too, so the gap belongs to the item
// just like its text rows.
void ReportComposer::AddSpace(qint32 theType, qint32 theId, qint16 theHeight)
{
    const int row = m_document.AppendRow();
    m_document.SetHeight(row, ReportRowHeight::Fixed(theHeight));
    m_document.SetTags(row, theType, theId);
}

// --- An item's texts, attachment markers and picture

namespace {

constexpr int MemoRoom = 10;        // a text cell holds its text and this many characters more
constexpr int MarkerSpan = 2;
constexpr qint16 MarkerSpacerHeight = 2;
constexpr qint16 PictureSpacerHeight = 1;

} // namespace

// The limit grows with the text, so a memo of 250 characters gets a cell for 260. Wrapping goes
// with a row height that fits the content, which AppendTextRow sets.
ReportComposer::TextBlock ReportComposer::MemoBlock(ReportArea area, const QString& text, qint16 theIndent) const
{
    const int first = ValueColumn + theIndent;
    TextBlock block = AreaBlock(area, first, ReportDocument::LastContentColumn - first + 1, ReportAlignment::Default,
                                text);
    block.Style.MultiLine = true;
    block.Style.MaxLength = int(text.size()) + MemoRoom;
    return block;
}

void ReportComposer::AddMemo(const QString& theLabel, const QString& theMemo, qint32 theType, qint32 theId,
                             qint16 theIndent)
{
    AppendLabelValueRow(theLabel, ReportArea::Memo, MemoBlock(ReportArea::MemoData, theMemo, theIndent), theType,
                        theId, theIndent);
}

// The text has the look of the Goal area under a Header label. Unlike AppendItemText, this leaves
// the frame on the block, since there is no marker row that would have to share it.
void ReportComposer::AddEventMemo(const QString& theHeader, const QString& theMemo, qint32 theType, qint32 theId,
                                  qint16 theIndent, qint32 theColor)
{
    TextBlock text = MemoBlock(ReportArea::Goal, theMemo, theIndent);
    text.Style.TextColor = theColor;
    AppendLabelValueRow(theHeader, ReportArea::Header, text, theType, theId, theIndent);
}

void ReportComposer::AddGoalMemo(const QString& theMemo, const QString& theSound, const QString& theVideo,
                                 const QString& theLink, qint32 theType, qint32 theId, qint16 theIndent,
                                 qint32 theColor)
{
    // The null header leaves out the label cell altogether; an empty string would still write a
    // framed cell with no text in it.
    AppendItemText(nullptr, theMemo, theSound, theVideo, theLink, theType, theId, theIndent, theColor);
}

void ReportComposer::AddEnhancementMemo(const QString& theHeader, const QString& theMemo, const QString& theSound,
                                        const QString& theVideo, const QString& theLink, qint32 theType,
                                        qint32 theId, qint16 theIndent, qint32 theColor)
{
    AppendItemText(&theHeader, theMemo, theSound, theVideo, theLink, theType, theId, theIndent, theColor);
}

// Writes the item's text, then a row of attachment markers and a spacer if there are any, and last
// one frame around all of them. With the text on row 12 the markers are on 13 and the spacer on
// 14, and the frame runs from row 12 to 14; without attachments it covers row 12 alone.
void ReportComposer::AppendItemText(const QString* theHeader, const QString& theMemo, const QString& theSound,
                                    const QString& theVideo, const QString& theLink, qint32 theType, qint32 theId,
                                    qint16 theIndent, qint32 theColor)
{
    using namespace ReportAttachments;

    // The text's frame waits until it is known whether the markers join it.
    TextBlock text = MemoBlock(ReportArea::Goal, theMemo, theIndent);
    text.Style.TextColor = theColor;
    // WriteBlock would otherwise frame the text row by itself and draw a line between the text and
    // its markers.
    text.FrameStyle = BorderStyle::None;
    int textRow = 0;
    if (theHeader)
        textRow = AppendTextRow({AreaBlock(ReportArea::Header, ReportDocument::FirstContentColumn + theIndent,
                                           LabelSpan, ReportAlignment::Right, *theHeader),
                                 text});
    else
        textRow = AppendTextRow({text});
    m_document.SetTags(textRow, theType, theId);

    int lastRow = textRow;
    const Markers markers = MarkersOf(theSound, theVideo, theLink);
    if (markers.Any()) {
        const int markerRow = m_document.AppendRow();
        // Markers have fixed columns of their own that move with the indent, so a missing sound
        // leaves its place empty and the others do not close up. The result of AddBlock is not
        // needed: a marker that finds no column is left out.
        const auto place = [&](Marker marker) {
            m_document.AddBlock(markerRow, {MarkerColumn(marker) + theIndent, MarkerSpan, {},
                                            ReportPicture::Program(PictureName(marker)), false, PictureStyle()});
        };
        if (markers.Sound)
            place(Marker::Sound);
        if (markers.Video)
            place(Marker::Video);
        // The link entry holds which marker to show, not just whether there is one, so it is
        // dereferenced after the test.
        if (markers.Link)
            place(*markers.Link);
        m_document.SetHeight(markerRow, ReportRowHeight::FitContent());
        m_document.SetTags(markerRow, theType, theId);
        m_document.SetMarker(markerRow, MarkerText(theIndent));
        AddSpace(theType, theId, MarkerSpacerHeight);
        // Row numbers start at 1, so the row count is the number of the spacer just added, and the
        // frame closes below it.
        lastRow = m_document.RowCount();
    }

    // An indent that leaves the text no column leaves nothing to frame.
    const int first = ValueColumn + theIndent;
    if (first > ReportDocument::LastContentColumn)
        return;
    const ReportAreaStyle goal = Area(ReportArea::Goal);
    m_document.AddBorder({first, textRow, ReportDocument::LastContentColumn, lastRow, goal.BorderStyle,
                          goal.BorderColor});
}

void ReportComposer::AddGoalImage(const QString& theImage, qint32 theType, qint32 theId, qint16 theIndent)
{
    // A file that is no readable picture, or one beyond the reader's limit,
    // counts as no picture: one bad file never ends the report.
    if (modFuncs::FileExists(theImage) && PicturePort::current().pictureSize(theImage)) {
        AddSpace(theType, theId, PictureSpacerHeight);
        const int row = m_document.AppendRow();
        const int first = ValueColumn + theIndent;
        m_document.AddBlock(row, {first, ReportDocument::LastContentColumn - first + 1, {}, theImage, false,
                                  PictureStyle()});
        m_document.SetHeight(row, ReportRowHeight::FitContent());
    }
    // Runs with or without a picture. After a picture the last row is the picture's own; without
    // one nothing was appended, and the tags go to the row that was last before the call. Call it
    // after the item's other rows.
    m_document.SetTags(m_document.RowCount(), theType, theId);
}

// --- Statistics rows

namespace {

// The label covers columns 15 to 46 and the value 47 to 54, so the two cells touch. A change to
// the label's column or span must move the value column with it.
constexpr int StatisticsColumn = 15;
constexpr int StatisticsLabelSpan = 32;
constexpr int StatisticsValueColumn = 47;
constexpr int StatisticsValueSpan = 8;
constexpr int StatisticsValueLength = 10;
const QString StatisticsFont = QStringLiteral("Arial");
constexpr int StatisticsFontSize = 10;

} // namespace

// Font, size and white background are fixed here and do not follow the routine's preferences; only
// the frame does, through the Header area. With framed false the block keeps the frame settings a
// new TextBlock starts with.
ReportComposer::TextBlock ReportComposer::StatisticsBlock(int firstColumn, int span, int maxLength,
                                                          ReportAlignment alignment, bool bold, qint32 textColor,
                                                          bool framed, const QString& text) const
{
    TextBlock block;
    block.FirstColumn = firstColumn;
    block.Span = span;
    block.Style.CellType = ReportCellType::Text;
    block.Style.MaxLength = maxLength;
    block.Style.Alignment = alignment;
    block.Style.FontName = StatisticsFont;
    block.Style.FontSize = StatisticsFontSize;
    block.Style.Bold = bold;
    block.Style.TextColor = textColor;
    block.Style.BackColor = 0x00FFFFFF;
    if (framed) {
        const ReportAreaStyle header = Area(ReportArea::Header);
        block.FrameStyle = header.BorderStyle;
        block.FrameColor = header.BorderColor;
    }
    block.Text = text;
    return block;
}

// The heading does follow the preferences, as it is an AreaBlock, and it starts at the statistics
// column so that it stands above the figures. Kind None with id 0 marks a row that stands for no
// item, as for the other statistics rows.
void ReportComposer::AddPerfStatHeader(const QString& theTitle)
{
    const int row = AppendTextRow({AreaBlock(ReportArea::Header, StatisticsColumn,
                                             ReportDocument::LastContentColumn - StatisticsColumn + 1,
                                             ReportAlignment::Centre, theTitle)});
    m_document.SetTags(row, ReportRowKind::None, 0);
}

void ReportComposer::AddRecStatHeader(const QString& theTitle) { AddPerfStatHeader(theTitle); }

// The number is written as plain digits without group separators. The cell's limit of 10
// characters holds the largest qint32, 2147483647.
void ReportComposer::AddPerfStat(const QString& theTitle, qint32 theNumber)
{
    const int row = AppendTextRow(
        {StatisticsBlock(StatisticsColumn, StatisticsLabelSpan, TextCellLength, ReportAlignment::Right, false, 0,
                         true, theTitle),
         StatisticsBlock(StatisticsValueColumn, StatisticsValueSpan, StatisticsValueLength, ReportAlignment::Centre,
                         false, 0, true, QString::number(theNumber))});
    m_document.SetTags(row, ReportRowKind::None, 0);
}

void ReportComposer::AddRecStat(const QString& theTitle, qint32 theNumber) { AddPerfStat(theTitle, theNumber); }

// theTotal is already a percentage and not a fraction: 66.5 shows as 67%, while 0.5 shows as 1%.
// The label has no frame, and theColor applies to the figure only.
void ReportComposer::AddPerfStatTotal(const QString& theText, float theTotal, bool IsNumerical, qint32 theColor)
{
    Q_UNUSED(IsNumerical);   // both callers' forms show the same percentage
    // The nearest whole number, halves away from zero; adding 0 turns a
    // rounded -0 into 0.
    const QString percent = QString::number(std::round(double(theTotal)) + 0.0, 'f', 0) + QLatin1Char('%');
    const int row = AppendTextRow(
        {StatisticsBlock(StatisticsColumn, StatisticsLabelSpan, TextCellLength, ReportAlignment::Right, true, 0,
                         false, theText),
         StatisticsBlock(StatisticsValueColumn, StatisticsValueSpan, StatisticsValueLength, ReportAlignment::Centre,
                         true, theColor, true, percent)});
    m_document.SetTags(row, ReportRowKind::None, 0);
}

// --- The performance tracking table

namespace {

using TableCell = ReportComposer::TableCell;
// The cells touch one another: 15 to 17, 18 to 30, 31 to 38, 39 to 46 and 47 to 54. Heading,
// record and total rows all take their columns from these constants, so a changed width has to be
// carried through to the cells on its right.
constexpr TableCell MarkCell{15, 3};
constexpr TableCell DateCell{18, 13};
constexpr TableCell GoalCell{31, 8};
constexpr TableCell ActualCell{39, 8};
constexpr TableCell TotalCell{47, 8};
constexpr int HeadingLength = 20;
constexpr int DateLength = 60;
constexpr int AmountLength = 10;

} // namespace

QString ReportComposer::Amount(float theAmount, bool IsNumerical) const
{
    // Two decimals; the sign leads the currency symbol ("-$10.00"), and an
    // amount that rounds to nothing shows no sign.
    QString digits = QString::number(std::fabs(double(theAmount)), 'f', 2);
    // Tested on the rounded digits and before the currency symbol is put in front, since the
    // comparison would fail on "$0.00". An amount of -0.004 gives "0.00" and so no sign, while
    // -0.006 gives "-0.01".
    const bool negative = theAmount < 0 && digits != QStringLiteral("0.00");
    if (!IsNumerical)
        digits.prepend(Preferences().CurrencyChar);
    return negative ? QLatin1Char('-') + digits : digits;
}

// Writes one heading row in the look of the Header area. Length limit and wrapping come from each
// cell and replace what AreaBlock set.
void ReportComposer::AddTableHeading(std::initializer_list<std::pair<TableCell, QString>> cells)
{
    const int row = m_document.AppendRow();
    for (const auto& [c, text] : cells) {
        TextBlock block = AreaBlock(ReportArea::Header, c.FirstColumn, c.Span, c.Alignment, text);
        block.Style.MaxLength = c.MaxLength;
        block.Style.MultiLine = c.MultiLine;
        const ReportAreaStyle header = Area(ReportArea::Header);
        block.FrameStyle = header.BorderStyle;
        block.FrameColor = header.BorderColor;
        WriteBlock(row, std::move(block));
    }
    m_document.SetHeight(row, ReportRowHeight::FitContent());
    m_document.SetTags(row, ReportRowKind::None, 0);
}

// Writes one framed row of texts and pictures, tagged with the given type and id. An entry with a
// picture shows that and its text is not used; the others get theFont and theSize in place of the
// statistics font.
void ReportComposer::AddTableRow(std::initializer_list<TableEntry> entries, const QString& theFont, int theSize,
                                 qint32 theType, qint32 theId)
{
    const ReportAreaStyle header = Area(ReportArea::Header);
    const int row = m_document.AppendRow();
    for (const TableEntry& e : entries) {
        // A table's cells are laid out by the report, never pushed by an
        // indent: each lies whole inside the content columns.
        Q_ASSERT(e.Cell.FirstColumn >= ReportDocument::FirstContentColumn && e.Cell.Span >= 1 &&
                 e.Cell.FirstColumn + e.Cell.Span - 1 <= ReportDocument::LastContentColumn);
        // Pictures do not pass through WriteBlock, which writes texts, so they get their border
        // here, again only when the document took the cell.
        if (e.Picture) {
            if (m_document.AddBlock(row, {e.Cell.FirstColumn, e.Cell.Span, {},
                                          ReportPicture::Program(QString::fromLatin1(e.Picture)), true,
                                          PictureStyle()}))
                m_document.AddBorder({e.Cell.FirstColumn, row, m_document.Row(row).Blocks.back().LastColumn(), row,
                                      header.BorderStyle, header.BorderColor});
            continue;
        }
        TextBlock block = StatisticsBlock(e.Cell.FirstColumn, e.Cell.Span, e.Cell.MaxLength, e.Cell.Alignment, false,
                                          0, true, e.Text);
        block.Style.FontName = theFont;
        block.Style.FontSize = theSize;
        block.Style.MultiLine = e.Cell.MultiLine;
        WriteBlock(row, std::move(block));
    }
    m_document.SetHeight(row, ReportRowHeight::FitContent());
    m_document.SetTags(row, theType, theId);
}

void ReportComposer::AddPerformanceTrackingHeader(const QString& theDateHeader, const QString& theGoalHeader,
                                                  const QString& theActualHeader, const QString& theTotalHeader)
{
    // Takes just the position and width from the shared cell and adds the heading's own limit,
    // alignment and wrapping, which keeps each heading exactly above its column.
    const auto heading = [](TableCell c, int maxLength, ReportAlignment alignment, bool multiLine) {
        return TableCell{c.FirstColumn, c.Span, maxLength, alignment, multiLine};
    };
    AddTableHeading({{heading(MarkCell, 5, ReportAlignment::Centre, false), QStringLiteral("?")},
                     {heading(DateCell, DateLength, ReportAlignment::Left, false), theDateHeader},
                     {heading(GoalCell, HeadingLength, ReportAlignment::Centre, true), theGoalHeader},
                     {heading(ActualCell, HeadingLength, ReportAlignment::Centre, true), theActualHeader},
                     {heading(TotalCell, HeadingLength, ReportAlignment::Centre, true), theTotalHeader}});
}

// One line of the table, with its cells in the same order as the headings. It is the only row of
// the table tagged with a record's id; heading and total rows carry kind None.
void ReportComposer::AddPerformanceTrackingRecord(qint32 theId, bool IsChecked, DayNumber theDate, float theGoal,
                                                  float theActual, float theTotal, bool IsNumerical)
{
    const auto amount = [&](TableCell c, float value) {
        return TableEntry{{c.FirstColumn, c.Span, AmountLength, ReportAlignment::Centre}, Amount(value, IsNumerical)};
    };
    AddTableRow({{MarkCell, {}, IsChecked ? ReportPicture::TickedBox : ReportPicture::EmptyBox},
                 {{DateCell.FirstColumn, DateCell.Span, DateLength}, LongDate(theDate)},
                 amount(GoalCell, theGoal),
                 amount(ActualCell, theActual),
                 amount(TotalCell, theTotal)},
                StatisticsFont, StatisticsFontSize, ReportRowKind::PerformanceRecord, theId);
}

// Not kept in m_shortDates: that cache is keyed by the day alone, so a long form stored there
// would turn up in the short date rows.
QString ReportComposer::LongDate(DayNumber theDate)
{
    return modFuncs::FormatShortDate(theDate, QStringLiteral("dddd MMM. dd, yyyy"));
}

// The text stands in the actual amount's column, aligned right, and the sum in the total column
// below the running totals. Amount formats it as in the records, so the figures in the column look
// alike.
void ReportComposer::AddPerformanceTrackingTotal(const QString& theText, float theTotal, bool IsNumerical,
                                                 qint32 theColor)
{
    const int row = AppendTextRow(
        {StatisticsBlock(ActualCell.FirstColumn, ActualCell.Span, DateLength, ReportAlignment::Right, true, 0, false,
                         theText),
         StatisticsBlock(TotalCell.FirstColumn, TotalCell.Span, AmountLength, ReportAlignment::Centre, true, theColor,
                         true, Amount(theTotal, IsNumerical))});
    m_document.SetTags(row, ReportRowKind::None, 0);
}
