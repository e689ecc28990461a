#pragma once
// A report as a stack of rows on a grid of 55 columns, held without a
// screen: what the reports window, the item viewer and the import viewer
// show and print. The composer (ReportComposer) writes it; a view draws it
// and a paginator prints it.
//
// The grid's shape is fixed:
// - columns 1 to 3 are tags that are never shown or printed: column 1 the
//   row's ReportRowKind, column 2 the id of the item the row belongs to,
//   column 3 a marker text ("A" and the indent on an attachment-marker row);
// - column 4 is a visible left margin that nothing writes;
// - columns 5 to 54 carry the content, each 1.5 character units wide;
// - column 55 stays empty (a frame may reach it).
// Rows are counted from 1 and only ever appended. A cleared document holds
// one empty row, so the first row of every report is row 2.
//
// A row holds its tags, its height and its blocks; a block is a span of
// columns on one row, written and styled as one cell. Frames are kept apart
// from the rows, as rectangles over columns and rows, because a frame may
// reach a column past its block or cover several rows.

#include "schema/ItemTypes.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

// The kind of item a row belongs to, as the hidden column 1 holds it: the
// ItemTypeCode of an item of a kind a report row may name (ItemKinds'
// ReportRow; the grid's readers select an objective or a goal for 1 and 2,
// and the composer writes only 2), or one of the codes below for a row that
// names no item.
namespace ReportRowKind {
enum : qint32 {
    None = 0,
    PerformanceRecord = 11,
};
// Whether a row may carry the kind: None, a performance record or an item
// kind whose rows a report names.
bool Allowed(qint32 kind);
} // namespace ReportRowKind

// A frame's line, as the routine stores it in its report area styles.
namespace BorderStyle {
enum : qint16 {
    None = 0,
    Solid = 1,
    Dash = 2,
    Dot = 3,
    DashDot = 4,
    DashDotDot = 5,
    FineSolid = 11,
    FineDash = 12,
    FineDot = 13,
    FineDashDot = 14,
    FineDashDotDot = 15,
};
} // namespace BorderStyle

enum class ReportCellType { Text, StaticText, Picture };

// Default leaves the grid's own alignment (the view's choice).
enum class ReportAlignment { Default, Left, Right, Centre };

// How a block's cell is set up. Colours are 0x00BBGGRR. An empty font name
// and a size of 0 stand for the grid's own font; the colours of a block that
// sets none are black on white.
//
// A report of a hundred thousand blocks uses a few dozen set-ups, so a
// document keeps each one once (Shared) and its blocks refer to it.
struct ReportCellStyle {
    ReportCellType CellType = ReportCellType::Text;
    int MaxLength = 0;        // the cell's limit; the text is kept whole
    bool MultiLine = false;
    ReportAlignment Alignment = ReportAlignment::Default;
    QString FontName;         // as the routine stores it; drawing substitutes
    int FontSize = 0;         // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    qint32 TextColor = 0x00000000;
    qint32 BackColor = 0x00FFFFFF;

    bool operator==(const ReportCellStyle&) const = default;

    // The one kept copy of a set-up equal to `style`, alive for the rest of
    // the program (there are only as many as distinct set-ups).
    static const ReportCellStyle& Shared(const ReportCellStyle& style);
    // The set-up of a block that sets none: a plain text cell.
    static const ReportCellStyle& Plain();
};

// A picture cell shows a file, or one of the program's own pictures (the
// attachment markers), written as "program:" and its name among them.
namespace ReportPicture {
QString Program(const QString& name);
// The program picture's name, or an empty text for a file.
QString ProgramName(const QString& picture);
// The main window's pictures 17 and 18 (13 by 13): an empty grey box and a
// box with a red tick, the marks of a performance record and of a session
// in the login history.
inline constexpr const char* EmptyBox = "ctImageList1-17";
inline constexpr const char* TickedBox = "ctImageList1-18";
} // namespace ReportPicture

// A text most rows and blocks leave empty and the others repeat (a row's
// marker, "A" and an indent; a block's picture), read as a QString: it
// holds a pointer to the one kept copy of its text, none for an empty one.
class ReportKeptText {
public:
    ReportKeptText() = default;
    // Not explicit: a block is written with its picture as a QString.
    ReportKeptText(const QString& text);

    operator const QString&() const;
    bool isEmpty() const { return !m_text; }
    std::string toStdString() const { return static_cast<const QString&>(*this).toStdString(); }
    bool operator==(const ReportKeptText& other) const { return m_text == other.m_text; }

private:
    const QString* m_text = nullptr;
};

// One cell made of Span columns of a row, from FirstColumn on.
//
// Its Style is a reference: a block read from a document refers to the
// shared copy of its set-up (ReportCellStyle::Shared), which the document's
// AddBlock puts in place of whatever the block was written with. A block
// built outside a document may refer to a temporary, so it is handed
// straight to AddBlock and never kept.
struct ReportBlock {
    int FirstColumn = 0;
    int Span = 1;
    QString Text;             // the content of a text cell
    ReportKeptText Picture;   // the picture of a picture cell (ReportPicture)
    bool CentrePicture = false;
    const ReportCellStyle& Style = ReportCellStyle::Plain();

    int LastColumn() const { return FirstColumn + Span - 1; }
    bool operator==(const ReportBlock& o) const
    {
        return FirstColumn == o.FirstColumn && Span == o.Span && Text == o.Text && Picture == o.Picture
               && CentrePicture == o.CentrePicture && Style == o.Style;
    }
};

class ReportDocument;

// An iterator over values that a document reads out by their index: a
// row's blocks by their place among the document's blocks, the rows by
// their number. Each is read by its list's ReadAt when asked for.
template <class List, class Value, class Index>
class ReportValueIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    ReportValueIterator() = default;
    Value operator*() const { return List::ReadAt(*m_document, m_index); }
    ReportValueIterator& operator++()
    {
        ++m_index;
        return *this;
    }
    ReportValueIterator operator++(int)
    {
        ReportValueIterator was = *this;
        ++m_index;
        return was;
    }
    bool operator==(const ReportValueIterator& other) const { return m_index == other.m_index; }

private:
    friend List;
    ReportValueIterator(const ReportDocument* document, Index index) : m_document(document), m_index(index) {}
    const ReportDocument* m_document = nullptr;
    Index m_index{};
};

// A row's blocks, left to right, read as a vector is read: each block is
// read out of the document as a value when asked for. A list is a view of
// its document, valid until the document is cleared.
class ReportBlockList {
public:
    using value_type = ReportBlock;
    using size_type = std::size_t;

    using const_iterator = ReportValueIterator<ReportBlockList, ReportBlock, quint32>;
    using iterator = const_iterator;

    ReportBlockList() = default;

    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const_iterator begin() const { return {m_document, m_first}; }
    const_iterator end() const { return {m_document, m_first + m_size}; }
    ReportBlock operator[](size_type i) const;
    // As operator[], but a place past the end throws std::out_of_range.
    ReportBlock at(size_type i) const;
    ReportBlock front() const { return (*this)[0]; }
    ReportBlock back() const { return (*this)[size() - 1]; }
    // Equal blocks, wherever they are kept.
    bool operator==(const ReportBlockList& other) const;

private:
    friend class ReportDocument;
    friend const_iterator;
    static ReportBlock ReadAt(const ReportDocument& document, quint32 index);
    ReportBlockList(const ReportDocument* document, quint32 first, quint32 size)
        : m_document(document), m_first(first), m_size(size)
    {
    }

    const ReportDocument* m_document = nullptr;
    quint32 m_first = 0;
    quint32 m_size = 0;
};

// A row's height: the grid's default (10.5 units), a fixed number of units,
// or whatever its content needs once drawn (the view measures it). Grid
// units are whole numbers and halves, which a float keeps exactly.
struct ReportRowHeight {
    enum class Rule : quint8 { Default, Fixed, FitContent };
    Rule HeightRule = Rule::Default;
    float Units = 10.5F;

    static ReportRowHeight Fixed(double units) { return {Rule::Fixed, float(units)}; }
    static ReportRowHeight FitContent() { return {Rule::FitContent, 10.5F}; }
    bool operator==(const ReportRowHeight&) const = default;
};

// A row as read out of a document: its tags, height and marker, and a view
// of its blocks.
struct ReportRow {
    // Columns 1 and 2. A row whose tags were never written (the empty first
    // row, a title) reads as kind 0 and id 0, as the grid's readers expect.
    qint16 Kind = ReportRowKind::None;
    bool HasTags = false;
    qint32 ItemId = 0;
    ReportRowHeight Height;
    ReportKeptText Marker;    // column 3
    ReportBlockList Blocks;   // left to right, never overlapping

    bool operator==(const ReportRow&) const = default;
};

// A document's rows from the first to the last, each read out as a value.
class ReportRowList {
public:
    using value_type = ReportRow;
    using size_type = std::size_t;

    using const_iterator = ReportValueIterator<ReportRowList, ReportRow, int>;
    using iterator = const_iterator;

    explicit ReportRowList(const ReportDocument& document) : m_document(&document) {}
    size_type size() const;
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return {m_document, 1}; }
    const_iterator end() const { return {m_document, int(size()) + 1}; }
    ReportRow front() const;
    ReportRow back() const;
    // Equal rows, row by row.
    bool operator==(const ReportRowList& other) const;

private:
    friend const_iterator;
    static ReportRow ReadAt(const ReportDocument& document, int row);
    const ReportDocument* m_document;
};

// An outline around columns FirstColumn..LastColumn of rows
// FirstRow..LastRow, with a BorderStyle code and a colour.
struct ReportBorder {
    int FirstColumn = 0;
    int FirstRow = 0;
    int LastColumn = 0;
    int LastRow = 0;
    qint16 Style = BorderStyle::None;
    qint32 Color = 0x00000000;

    bool operator==(const ReportBorder&) const = default;
};

// A report of hundreds of thousands of rows is held as compact values: a
// row in 16 bytes (its tags, its height and the index of its first block),
// a block in 12 (its columns and the indexes of its text, picture and
// set-up), each distinct text, picture, marker and set-up kept once. Rows
// and blocks are read out as values (ReportRow, ReportBlock) when asked for.
class ReportDocument {
public:
    static constexpr int ColumnCount = 55;
    static constexpr int KindColumn = 1;
    static constexpr int IdColumn = 2;
    static constexpr int MarkerColumn = 3;
    static constexpr int MarginColumn = 4;
    static constexpr int FirstContentColumn = 5;
    static constexpr int LastContentColumn = 54;
    static constexpr double DefaultRowHeight = 10.5;   // grid units
    static constexpr double ColumnWidthInCharacters = 1.5;

    ReportDocument();   // cleared
    // Its rows' block lists point at it.
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // Back to one empty row and no frames.
    void Clear();

    int RowCount() const { return int(m_rows.size()); }
    // Row 1 to RowCount(); the row must exist.
    ReportRow Row(int row) const;
    ReportRowList Rows() const { return ReportRowList(*this); }
    const std::deque<ReportBorder>& Borders() const { return m_borders; }

    // Appends an empty row of the default height and answers its number,
    // the new last row.
    int AppendRow();

    // These write into an existing row.
    void SetTags(int row, qint32 kind, qint32 itemId);
    void SetMarker(int row, const QString& marker);
    void SetHeight(int row, ReportRowHeight height);

    // Places a block on a row, which must be the last, cut at the last
    // content column (54).
    // A block that starts past it, or has no column, is not placed: the
    // answer is false. A block must start at a content column and lie right
    // of the row's other blocks.
    bool AddBlock(int row, ReportBlock block);

    // Adds a frame, cut at the grid's last column (55). A frame of style
    // None draws nothing and is not kept; neither is one that starts past
    // the grid. Rows must exist.
    void AddBorder(const ReportBorder& border);

private:
    friend class ReportBlockList;

    struct StoredRow {
        quint32 FirstBlock = 0;
        qint32 ItemId = 0;
        float Units = 10.5F;
        qint16 Kind = ReportRowKind::None;
        quint8 Marker = 0;   // in m_markers
        quint8 Flags = 0;    // HasTags, and the height's rule
    };
    struct StoredBlock {
        quint32 Text = 0;      // in m_texts
        quint32 Picture = 0;   // in m_pictures
        quint32 Style : 19;    // in m_styles
        quint32 FirstColumn : 6;
        quint32 Span : 6;
        quint32 CentrePicture : 1;
    };
    // The budget of a row and a block, which a report holds hundreds of
    // thousands of.
    static_assert(sizeof(StoredRow) == 16 && sizeof(StoredBlock) == 12);

    // Each distinct text once, by a number from 1 (0 is the empty text).
    class TextPool {
    public:
        TextPool() { Clear(); }
        quint32 Add(const QString& text);
        const QString& operator[](quint32 id) const { return m_texts[id]; }
        void Clear();

    private:
        void Grow();
        std::deque<QString> m_texts;
        // Open addressing over the texts' hashes: each slot 0 or a text's id.
        std::vector<quint32> m_slots;
    };

    StoredRow& Stored(int row);
    // Where the blocks of a row (0-based) end.
    quint32 BlocksEnd(size_t row) const;
    ReportBlock Block(quint32 index) const;

    std::deque<StoredRow> m_rows;
    std::deque<StoredBlock> m_blocks;
    std::deque<ReportBorder> m_borders;
    TextPool m_texts;
    std::vector<ReportKeptText> m_markers;    // [0] none
    std::vector<ReportKeptText> m_pictures;   // [0] none
    QHash<const QString*, quint32> m_pictureIds;
    std::vector<const ReportCellStyle*> m_styles;
    QHash<const ReportCellStyle*, quint32> m_styleIds;
};

inline ReportBlock ReportBlockList::ReadAt(const ReportDocument& document, quint32 index)
{
    return document.Block(index);
}

inline ReportRow ReportRowList::ReadAt(const ReportDocument& document, int row)
{
    return document.Row(row);
}
