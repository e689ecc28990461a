/*
 * Keeps a row's blocks in one raw allocation, a head with size and capacity followed by the
 * blocks. The blocks are constructed in place behind the head, so their lifetimes are handled by
 * hand when the list grows or goes. Memory is obtained in reserve alone, which push_back and the
 * copy constructor go through.
 */
#include "reports/ReportBlockList.h"

#include "reports/ReportDocument.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

static_assert(alignof(ReportBlock) <= 8, "the blocks follow an 8-byte head");

ReportBlock* ReportBlockList::Blocks() const
{
    return m_data ? reinterpret_cast<ReportBlock*>(m_data + 1) : nullptr;
}

// Reserving first gives the copy room for exactly its blocks; an empty source reserves 0 and
// leaves the pointer null.
ReportBlockList::ReportBlockList(const ReportBlockList& other)
{
    reserve(other.size());
    for (const ReportBlock& block : other)
        push_back(ReportBlock(block));
}

ReportBlockList& ReportBlockList::operator=(const ReportBlockList& other)
{
    // The copy is complete before it is swapped in, so a copy that throws leaves this list as it
    // was.
    if (this != &other)
        *this = ReportBlockList(other);
    return *this;
}

// The old blocks pass to other, whose destructor frees them.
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
    // Capacity grows 1, 2, 4, 8, so a caller that wants no spare room reserves first.
    if (size() == (m_data ? m_data->Capacity : 0))
        reserve(std::max<size_type>(1, 2 * size()));
    new (Blocks() + m_data->Size) ReportBlock(std::move(block));
    ++m_data->Size;
}
