// One listing of the list view built in steps (ListViewListing.h).

#include "listview/ListViewListing.h"

#include "routine/SortDatabase.h"

ListViewListing::ListViewListing(std::vector<ListViewBuilders::Builder> builders, short sortColumn, short direction,
                                 int screen)
    : m_builders(std::move(builders))
    , m_build(std::make_unique<ListViewBuilders::Steps>(m_builders))
    , m_emptied(m_build->Done())
    , m_sortColumn(sortColumn)
    , m_direction(direction)
    , m_screen(screen)
{
}

ListViewListing::~ListViewListing() = default;

void ListViewListing::Sort(short sortColumn, short direction)
{
    if (m_failed)
        return;
    m_sortColumn = sortColumn;
    m_direction = direction;
    ReadFromFirstScreen();
}

void ListViewListing::ReadFromFirstScreen()
{
    m_read.reset();
    m_shown = 0;
    m_checked.reset();
    m_replace = true;
    m_done = false;
}

void ListViewListing::Restart()
{
    // The old openings go first: the sort file is let go of before the
    // rows are put in memory.
    ReadFromFirstScreen();
    m_build.reset();
    m_build = std::make_unique<ListViewBuilders::Steps>(m_builders);
    m_emptied = false;
}

ListViewListing::Gain ListViewListing::Step(QDeadlineTimer deadline)
{
    Gain gain;
    bool first = true;
    // The first screen of a listing or of a new order goes to the list as
    // soon as it is read, whatever time the step has left.
    const auto firstScreenRead = [&] { return m_replace && !gain.Entries.empty(); };
    while (!m_done && (first || !deadline.hasExpired()) && !firstScreenRead()) {
        first = false;
        const size_t before = gain.Entries.size();
        Advance(gain.Entries, deadline);
        m_shown += int(gain.Entries.size() - before);
        if (SortDatabase::Lost(true) && !m_builders.empty()) {
            // What was read of the lost rows is dropped with them.
            Restart();
            gain.Entries.clear();
        }
    }
    gain.Replace = m_replace && (!gain.Entries.empty() || m_done);
    if (gain.Replace)
        m_replace = false;
    return gain;
}

void ListViewListing::Advance(std::vector<ListEntry>& entries, QDeadlineTimer deadline)
{
    using ListViewReadBack::SortedRead;
    const QDeadlineTimer noLimit(QDeadlineTimer::Forever);
    if (m_failed) {
        m_done = true;
    } else if (!m_emptied) {
        m_emptied = true;
        try {
            ListViewReadBack::EmptySortList();
        } catch (...) {
            m_failed = true;
            m_done = true;
            throw;
        }
    } else if (!m_build->Done()) {
        try {
            m_build->Step(deadline);
        } catch (...) {
            m_failed = true;
            m_done = true;
            m_read.reset();
            throw;
        }
        // The first screen as soon as it is settled: counted again only
        // when a builder has ended since the last count.
        const auto pending = m_build->PendingTypes();
        if (m_shown == 0 && pending && pending != m_checked) {
            m_checked = pending;
            std::vector<ListEntry> screen;
            SortedRead(m_sortColumn, m_direction, {.Limit = m_screen, .Before = pending}).Read(screen, noLimit);
            if (int(screen.size()) == m_screen)
                entries = std::move(screen);
        }
    } else if (m_shown == 0 && !m_read) {
        // The first screen before the rest: the engine picks the first rows
        // without ordering the whole table.
        SortedRead(m_sortColumn, m_direction, {.Limit = m_screen}).Read(entries, noLimit);
        if (int(entries.size()) < m_screen)
            m_done = true;
    } else {
        if (!m_read)
            m_read = std::make_unique<SortedRead>(m_sortColumn, m_direction, SortedRead::Range{.Skip = m_shown});
        const bool ended = m_read->Read(entries, deadline);
        // The read holds the sort file from here (or has ended with it):
        // the builders' openings go, and the pages of the routine and of
        // the sort file go with the last of them, before the list takes
        // the rest of its entries.
        m_build->LetGo();
        if (ended) {
            m_done = true;
            m_read.reset();
        }
    }
}

ListViewListing::Gain ListViewListing::Finish()
{
    Gain all;
    while (!m_done) {
        Gain gain = Step(QDeadlineTimer(QDeadlineTimer::Forever));
        if (gain.Replace) {
            all.Replace = true;
            all.Entries.clear();
        }
        all.Entries.insert(all.Entries.end(), std::make_move_iterator(gain.Entries.begin()),
                           std::make_move_iterator(gain.Entries.end()));
    }
    return all;
}
