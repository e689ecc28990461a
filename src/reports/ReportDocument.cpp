/*
 * Keeps a report in flat vectors: a row stores the index of its first block, and a block stores
 * small ids into pools of texts, pictures and cell styles. Rows and blocks are only ever appended,
 * blocks left to right on the last row, so a row's blocks are the unbroken run up to the next
 * row's first block. Reading goes the other way: Row() and Block() put full values together from
 * the ids on demand. Tags, marker and height can be set again on any existing row. A row or column
 * the document cannot accept throws error 9.
 */
#include "reports/ReportDocument.h"

#include "items/ItemKinds.h"
#include "platform/AppError.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_set>

namespace {

// The grid answers a row or column outside itself as the runtime's
// "Subscript out of range", which the report's trap reports.
constexpr int SubscriptOutOfRange = 9;

[[noreturn]] void OutOfRange(const QString& what)
{
    throw AppError(SubscriptOutOfRange, QStringLiteral("Subscript out of range (%1)").arg(what));
}

} // namespace

namespace ReportRowKind {

bool Allowed(qint32 kind)
{
    if (kind == None || kind == PerformanceRecord)
        return true;
    const ItemKinds::Kind* item = ItemKinds::OfType(short(kind));
    return item && item->ReportRow;
}

} // namespace ReportRowKind

namespace ReportPicture {

namespace {
const QLatin1String ProgramPrefix("program:");
} // namespace

QString Program(const QString& name) { return ProgramPrefix + name; }

// An empty answer means the picture lacks the prefix and so is not one of the program's own:
// "program:tick" gives "tick".
QString ProgramName(const QString& picture)
{
    return picture.startsWith(ProgramPrefix) ? picture.mid(ProgramPrefix.size()) : QString();
}

} // namespace ReportPicture

namespace {

// Equal styles must hash alike, so a field may be hashed here only if the style's equality
// compares it too.
struct CellStyleHash {
    size_t operator()(const ReportCellStyle& s) const
    {
        return qHashMulti(0, int(s.CellType), s.MaxLength, s.MultiLine, int(s.Alignment), s.FontName, s.FontSize,
                          s.Bold, s.Italic, s.Underline, s.TextColor, s.BackColor);
    }
};

} // namespace

const ReportCellStyle& ReportCellStyle::Shared(const ReportCellStyle& style)
{
    // Never emptied: documents and the blocks read out of them refer to
    // these copies for as long as they live. A set's elements stay where
    // they are as it grows.
    static std::mutex guard;
    static std::unordered_set<ReportCellStyle, CellStyleHash> kept;
    const std::lock_guard<std::mutex> lock(guard);
    // For a style already held, insert answers the existing element, so equal styles share one
    // address. AddBlock relies on this when it looks styles up by pointer.
    return *kept.insert(style).first;
}

// Equal texts end up at one address, which lets AddBlock identify pictures by pointer. An empty
// text is not stored; the conversion below answers a shared empty string for it.
ReportKeptText::ReportKeptText(const QString& text)
{
    if (text.isEmpty())
        return;
    // Kept for the rest of the program, as the cell styles are: markers
    // and pictures are a few texts.
    static std::mutex guard;
    static std::unordered_set<QString> kept;
    const std::lock_guard<std::mutex> lock(guard);
    m_text = &*kept.insert(text).first;
}

ReportKeptText::operator const QString&() const
{
    static const QString none;
    return m_text ? *m_text : none;
}

const ReportCellStyle& ReportCellStyle::Plain()
{
    static const ReportCellStyle& plain = Shared(ReportCellStyle{});
    return plain;
}

// --- A row's blocks

ReportBlock ReportBlockList::operator[](size_type i) const
{
    Q_ASSERT(i < size());
    return m_document->Block(m_first + quint32(i));
}

ReportBlock ReportBlockList::at(size_type i) const
{
    if (i >= size())
        throw std::out_of_range("ReportBlockList::at");
    return (*this)[i];
}

bool ReportBlockList::operator==(const ReportBlockList& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}

// --- The rows

ReportRowList::size_type ReportRowList::size() const { return size_type(m_document->RowCount()); }

ReportRow ReportRowList::front() const { return m_document->Row(1); }

ReportRow ReportRowList::back() const { return m_document->Row(m_document->RowCount()); }

bool ReportRowList::operator==(const ReportRowList& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}

// --- The document

namespace {

// A row's flags byte holds the tag bit in bit 0 and the height rule in bits 1 and 2: a tagged row
// with rule value 2 stores 1 + (2 << 1) = 5.
constexpr quint8 HasTagsFlag = 1;
constexpr int RuleShift = 1;
constexpr quint8 RuleMask = 3;
constexpr quint32 MaxStyles = 1U << 19;

} // namespace

static_assert(sizeof(ReportRowHeight::Rule) == 1 && int(ReportRowHeight::Rule::FitContent) <= RuleMask);

// Answers the id of an equal text, adding it if new, by probing slot after slot from the hash. Id
// 0 is the empty text and also marks a free slot, so real texts start at 1. With 64 slots, the
// call made when 31 texts are held grows the table first.
quint32 ReportDocument::TextPool::Add(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Kept at most half full, so a probe ends soon at a free slot.
    if (2 * m_texts.size() >= m_slots.size())
        Grow();
    // The mask works as a remainder because Grow() keeps the slot count a power of two.
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = qHash(text) & mask;; slot = (slot + 1) & mask) {
        const quint32 id = m_slots[slot];
        if (id == 0) {
            m_slots[slot] = quint32(m_texts.size());
            m_texts.push_back(text);
            return m_slots[slot];
        }
        if (m_texts[id] == text)
            return id;
    }
}

// Only slots move; ids stay as they are, so blocks already stored still find their texts. The held
// texts are all different, so the first free slot will do without comparing.
void ReportDocument::TextPool::Grow()
{
    std::vector<quint32> grown(std::max<size_t>(64, 2 * m_slots.size()), 0);
    const size_t mask = grown.size() - 1;
    for (quint32 id = 1; id < m_texts.size(); ++id) {
        size_t slot = qHash(m_texts[id]) & mask;
        while (grown[slot] != 0)
            slot = (slot + 1) & mask;
        grown[slot] = id;
    }
    m_slots.swap(grown);
}

void ReportDocument::TextPool::Clear()
{
    m_texts.clear();
    m_texts.emplace_back();
    // Leaves no slots at all, so the next non-empty Add() starts by growing to 64.
    std::vector<quint32>().swap(m_slots);
}

ReportDocument::ReportDocument() { Clear(); }

void ReportDocument::Clear()
{
    m_rows.clear();
    m_rows.emplace_back();
    m_blocks.clear();
    m_borders.clear();
    m_texts.Clear();
    // Index 0 is the empty text here and in the pictures, so a block without a picture needs no
    // special case when read.
    m_markers.assign(1, ReportKeptText());
    m_pictures.assign(1, ReportKeptText());
    m_pictureIds.clear();
    m_styles.clear();
    m_styleIds.clear();
}

ReportRow ReportDocument::Row(int row) const
{
    if (row < 1 || row > RowCount())
        OutOfRange(QStringLiteral("row %1 of %2").arg(row).arg(RowCount()));
    const size_t index = size_t(row - 1);
    const StoredRow& s = m_rows[index];
    ReportRow r;
    r.Kind = s.Kind;
    r.HasTags = (s.Flags & HasTagsFlag) != 0;
    r.ItemId = s.ItemId;
    r.Height = {ReportRowHeight::Rule((s.Flags >> RuleShift) & RuleMask), s.Units};
    r.Marker = m_markers[s.Marker];
    // The list refers to this document and a range of blocks, not to copies, so it must not be
    // used after the document is cleared or destroyed.
    r.Blocks = ReportBlockList(this, s.FirstBlock, BlocksEnd(index) - s.FirstBlock);
    return r;
}

// With first blocks 0, 2, 2 and five blocks in all, the three rows hold 2, 0 and 3 blocks.
quint32 ReportDocument::BlocksEnd(size_t row) const
{
    return row + 1 < m_rows.size() ? m_rows[row + 1].FirstBlock : quint32(m_blocks.size());
}

ReportBlock ReportDocument::Block(quint32 index) const
{
    const StoredBlock& s = m_blocks[index];
    return ReportBlock{int(s.FirstColumn), int(s.Span), m_texts[s.Text], m_pictures[s.Picture],
                       s.CentrePicture != 0, *m_styles[s.Style]};
}

// The reference is good only until the next AppendRow(), which may move the rows.
ReportDocument::StoredRow& ReportDocument::Stored(int row)
{
    if (row < 1 || row > RowCount())
        OutOfRange(QStringLiteral("row %1 of %2").arg(row).arg(RowCount()));
    return m_rows[size_t(row - 1)];
}

int ReportDocument::AppendRow()
{
    StoredRow& r = m_rows.emplace_back();
    // Also closes the previous row, whose blocks end where this one's begin.
    r.FirstBlock = quint32(m_blocks.size());
    return RowCount();
}

void ReportDocument::SetTags(int row, qint32 kind, qint32 itemId)
{
    // The grid's readers select an item by this kind; any other code would
    // name a row that no reader opens.
    Q_ASSERT(ReportRowKind::Allowed(kind));
    StoredRow& r = Stored(row);
    // Tells a row tagged 0 and 0 from one never tagged.
    r.Flags |= HasTagsFlag;
    r.Kind = qint16(kind);
    r.ItemId = itemId;
}

void ReportDocument::SetMarker(int row, const QString& marker)
{
    StoredRow& r = Stored(row);
    const ReportKeptText kept(marker);
    // A report's markers are "A" and an indent: a few dozen at most.
    const auto found = std::find(m_markers.begin(), m_markers.end(), kept);
    if (found != m_markers.end()) {
        r.Marker = quint8(found - m_markers.begin());
        return;
    }
    // Indexes are one byte, so the list holds at most 256 markers, the empty one included.
    if (m_markers.size() > std::numeric_limits<quint8>::max())
        OutOfRange(QStringLiteral("marker %1").arg(marker));
    r.Marker = quint8(m_markers.size());
    m_markers.push_back(kept);
}

void ReportDocument::SetHeight(int row, ReportRowHeight height)
{
    StoredRow& r = Stored(row);
    // Replaces the rule bits but keeps the tag bit, so SetTags() and SetHeight() may come in
    // either order.
    r.Flags = quint8((r.Flags & HasTagsFlag) | (quint8(height.HeightRule) << RuleShift));
    r.Units = height.Units;
}

// Answers false, storing nothing, when no column of the block is left to show; a wrong row, a
// start left of the content or an overlap throws instead.
bool ReportDocument::AddBlock(int row, ReportBlock block)
{
    Stored(row);
    if (row != RowCount())
        OutOfRange(QStringLiteral("block on row %1 above the last").arg(row));
    if (block.FirstColumn < FirstContentColumn)
        OutOfRange(QStringLiteral("block at column %1").arg(block.FirstColumn));
    if (block.FirstColumn > LastContentColumn || block.Span < 1)
        return false;
    // With 54 as the last content column, a block at 50 spanning 10 would end at 59 and is cut to
    // a span of 5.
    block.Span = std::min(block.LastColumn(), LastContentColumn) - block.FirstColumn + 1;
    const StoredRow& r = m_rows.back();
    // The first test makes sure the last stored block belongs to this row. Comparing with that one
    // alone is enough because blocks arrive left to right: after one over 5 to 13, the next may
    // start at 14.
    if (r.FirstBlock < m_blocks.size()
        && int(m_blocks.back().FirstColumn + m_blocks.back().Span - 1) >= block.FirstColumn)
        OutOfRange(QStringLiteral("block at column %1 over another block").arg(block.FirstColumn));
    // The view and the paginator draw a block's columns without checking
    // them again.
    Q_ASSERT(block.Span >= 1 && block.FirstColumn >= FirstContentColumn && block.LastColumn() <= LastContentColumn);

    const ReportCellStyle* style = &ReportCellStyle::Shared(block.Style);
    auto styleId = m_styleIds.constFind(style);
    if (styleId == m_styleIds.constEnd()) {
        if (m_styles.size() >= MaxStyles)
            OutOfRange(QStringLiteral("cell set-up %1").arg(m_styles.size()));
        styleId = m_styleIds.insert(style, quint32(m_styles.size()));
        m_styles.push_back(style);
    }
    quint32 picture = 0;
    if (!block.Picture.isEmpty()) {
        const QString* kept = &static_cast<const QString&>(block.Picture);
        auto pictureId = m_pictureIds.constFind(kept);
        if (pictureId == m_pictureIds.constEnd()) {
            pictureId = m_pictureIds.insert(kept, quint32(m_pictures.size()));
            m_pictures.push_back(block.Picture);
        }
        picture = *pictureId;
    }
    // The refusals all come before this append, so a refused block leaves the row's blocks as they
    // were.
    StoredBlock& b = m_blocks.emplace_back();
    b.Text = m_texts.Add(block.Text);
    b.Picture = picture;
    b.Style = *styleId;
    b.FirstColumn = quint32(block.FirstColumn);
    b.Span = quint32(block.Span);
    b.CentrePicture = block.CentrePicture ? 1 : 0;
    return true;
}

// The framed rows must exist already, since both Row() calls are made for their range check alone.
// A frame without a style or starting beyond the last column is dropped quietly, but only after
// its rows and column order have passed.
void ReportDocument::AddBorder(const ReportBorder& border)
{
    Row(border.FirstRow);
    Row(border.LastRow);
    if (border.FirstColumn < 1 || border.LastColumn < border.FirstColumn || border.LastRow < border.FirstRow)
        OutOfRange(QStringLiteral("frame over columns %1 to %2").arg(border.FirstColumn).arg(border.LastColumn));
    if (border.Style == BorderStyle::None || border.FirstColumn > ColumnCount)
        return;
    ReportBorder kept = border;
    kept.LastColumn = std::min(kept.LastColumn, ColumnCount);
    Q_ASSERT(kept.FirstRow >= 1 && kept.FirstRow <= kept.LastRow && kept.LastRow <= RowCount());
    Q_ASSERT(kept.FirstColumn >= 1 && kept.FirstColumn <= kept.LastColumn && kept.LastColumn <= ColumnCount);
    m_borders.push_back(kept);
}
