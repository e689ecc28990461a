#pragma once
// A report row's blocks, left to right: read as a vector is read, written
// only by the document. A report holds hundreds of thousands of rows, half
// of them spacers without blocks, so a row keeps one pointer (null for none)
// and its blocks sit in one allocation of exactly their number.

#include <QtGlobal>
#include <cstddef>

struct ReportBlock;

class ReportBlockList {
public:
    using value_type = ReportBlock;
    using size_type = std::size_t;
    using const_iterator = const ReportBlock*;
    using iterator = const_iterator;

    ReportBlockList() = default;
    ReportBlockList(const ReportBlockList& other);
    ReportBlockList(ReportBlockList&& other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }
    ReportBlockList& operator=(const ReportBlockList& other);
    ReportBlockList& operator=(ReportBlockList&& other) noexcept;
    ~ReportBlockList();

    size_type size() const { return m_data ? m_data->Size : 0; }
    bool empty() const { return size() == 0; }
    const ReportBlock* begin() const;
    const ReportBlock* end() const;
    const ReportBlock& operator[](size_type i) const;
    // As operator[], but a place past the end throws std::out_of_range.
    const ReportBlock& at(size_type i) const;
    const ReportBlock& front() const { return (*this)[0]; }
    const ReportBlock& back() const { return (*this)[size() - 1]; }
    bool operator==(const ReportBlockList& other) const;

    // Room for `count` blocks in all, so that appending them moves none.
    void reserve(size_type count);
    void push_back(ReportBlock&& block);

private:
    // The allocation's head; the blocks follow it.
    struct Head {
        quint32 Size;
        quint32 Capacity;
    };
    ReportBlock* Blocks() const;

    Head* m_data = nullptr;
};
