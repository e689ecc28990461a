#include "reports/ReportDocument.h"

#include "items/ItemKinds.h"
#include "platform/AppError.h"

#include <QHash>

#include <algorithm>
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

QString ProgramName(const QString& picture)
{
    return picture.startsWith(ProgramPrefix) ? picture.mid(ProgramPrefix.size()) : QString();
}

} // namespace ReportPicture

// The budget of a row, which a report holds hundreds of thousands of.
static_assert(sizeof(void*) != 8 || sizeof(ReportRow) <= 32);

namespace {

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
    return *kept.insert(style).first;
}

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

static_assert(alignof(ReportBlock) <= 8, "the blocks follow an 8-byte head");

ReportBlock* ReportBlockList::Blocks() const
{
    return m_data ? reinterpret_cast<ReportBlock*>(m_data + 1) : nullptr;
}

ReportBlockList::ReportBlockList(const ReportBlockList& other)
{
    reserve(other.size());
    for (const ReportBlock& block : other)
        push_back(ReportBlock(block));
}

ReportBlockList& ReportBlockList::operator=(const ReportBlockList& other)
{
    if (this != &other)
        *this = ReportBlockList(other);
    return *this;
}

ReportBlockList& ReportBlockList::operator=(ReportBlockList&& other) noexcept
{
    std::swap(m_data, other.m_data);
    return *this;
}

ReportBlockList::~ReportBlockList()
{
    if (!m_data)
        return;
    std::destroy_n(Blocks(), m_data->Size);
    ::operator delete(m_data);
}

const ReportBlock* ReportBlockList::begin() const { return Blocks(); }

const ReportBlock* ReportBlockList::end() const { return Blocks() + size(); }

const ReportBlock& ReportBlockList::operator[](size_type i) const
{
    Q_ASSERT(i < size());
    return Blocks()[i];
}

const ReportBlock& ReportBlockList::at(size_type i) const
{
    if (i >= size())
        throw std::out_of_range("ReportBlockList::at");
    return Blocks()[i];
}

bool ReportBlockList::operator==(const ReportBlockList& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}

void ReportBlockList::reserve(size_type count)
{
    const size_type capacity = m_data ? m_data->Capacity : 0;
    if (count <= capacity)
        return;
    Head* grown = new (::operator new(sizeof(Head) + count * sizeof(ReportBlock))) Head{0, quint32(count)};
    auto* to = reinterpret_cast<ReportBlock*>(grown + 1);
    if (m_data) {
        // A block moves without throwing: two strings and a reference.
        std::uninitialized_move_n(Blocks(), m_data->Size, to);
        grown->Size = m_data->Size;
        std::destroy_n(Blocks(), m_data->Size);
        ::operator delete(m_data);
    }
    m_data = grown;
}

void ReportBlockList::push_back(ReportBlock&& block)
{
    if (size() == (m_data ? m_data->Capacity : 0))
        reserve(std::max<size_type>(1, 2 * size()));
    new (Blocks() + m_data->Size) ReportBlock(std::move(block));
    ++m_data->Size;
}

const ReportBlock* ReportRow::BlockAt(int column) const
{
    for (const ReportBlock& block : Blocks) {
        if (column >= block.FirstColumn && column <= block.LastColumn())
            return &block;
    }
    return nullptr;
}

ReportDocument::ReportDocument() { Clear(); }

void ReportDocument::Clear()
{
    // Rows are not assigned: a block's style is a reference.
    m_rows.clear();
    m_rows.emplace_back();
    m_borders.clear();
}

const ReportRow& ReportDocument::Row(int row) const
{
    if (row < 1 || row > RowCount())
        OutOfRange(QStringLiteral("row %1 of %2").arg(row).arg(RowCount()));
    return m_rows[size_t(row - 1)];
}

ReportRow& ReportDocument::RowRef(int row)
{
    return const_cast<ReportRow&>(std::as_const(*this).Row(row));
}

int ReportDocument::AppendRow(int blocks)
{
    m_rows.emplace_back().Blocks.reserve(size_t(std::max(0, blocks)));
    return RowCount();
}

void ReportDocument::SetTags(int row, qint32 kind, qint32 itemId)
{
    // The grid's readers select an item by this kind; any other code would
    // name a row that no reader opens.
    Q_ASSERT(ReportRowKind::Allowed(kind));
    ReportRow& r = RowRef(row);
    r.HasTags = true;
    r.Kind = qint16(kind);
    r.ItemId = itemId;
}

void ReportDocument::SetMarker(int row, const QString& marker) { RowRef(row).Marker = ReportKeptText(marker); }

void ReportDocument::SetHeight(int row, ReportRowHeight height) { RowRef(row).Height = height; }

bool ReportDocument::AddBlock(int row, ReportBlock block)
{
    ReportRow& r = RowRef(row);
    if (block.FirstColumn < FirstContentColumn)
        OutOfRange(QStringLiteral("block at column %1").arg(block.FirstColumn));
    if (block.FirstColumn > LastContentColumn || block.Span < 1)
        return false;
    block.Span = std::min(block.LastColumn(), LastContentColumn) - block.FirstColumn + 1;
    if (!r.Blocks.empty() && r.Blocks.back().LastColumn() >= block.FirstColumn)
        OutOfRange(QStringLiteral("block at column %1 over another block").arg(block.FirstColumn));
    // The view and the paginator draw a block's columns without checking
    // them again.
    Q_ASSERT(block.Span >= 1 && block.FirstColumn >= FirstContentColumn && block.LastColumn() <= LastContentColumn);
    r.Blocks.push_back(ReportBlock{block.FirstColumn, block.Span, std::move(block.Text), std::move(block.Picture),
                                   block.CentrePicture, ReportCellStyle::Shared(block.Style)});
    return true;
}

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
