#pragma once
// One listing of the list view built a step at a time, for a window that
// shows it as it comes and answers the user between the steps. The first
// piece of work empties SortList2 (ListViewReadBack::EmptySortList), within
// the first step's time; until the first screen comes the list keeps what
// it shows. Then the builders append the rows; as soon as a screen of rows is settled in the
// chosen order (every row that sorts before them is in SortList2) that
// screen is read back, and once the builders have ended the rest follows
// in order, a step at a time. A new order is read back again from its
// first screen; the builders do not run again.
//
// The rows, their order and the failures are those of the one-call
// builders followed by the one-call read-back (ListViewBuilders.h,
// ListViewReadBack.h). Where the sort file fails on the way, the listing
// begins again with its rows in memory, and the list is told nothing but
// the entries of the listing made anew.

#include "listview/ListViewBuilders.h"
#include "listview/ListViewReadBack.h"

#include <QDeadlineTimer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ListViewListing {
public:
    // `screen`: how many entries fill the list's first screen. With no
    // builders the listing only reads SortList2 back, which it leaves as
    // it is.
    ListViewListing(std::vector<ListViewBuilders::Builder> builders, short sortColumn, short direction, int screen);
    ~ListViewListing();
    ListViewListing(const ListViewListing&) = delete;
    ListViewListing& operator=(const ListViewListing&) = delete;

    // What a step gives the list: entries that go after those it holds,
    // or, with Replace, in place of all of them. The first gain of a
    // listing or of a new order replaces; until it comes the list keeps
    // what it shows.
    struct Gain {
        bool Replace = false;
        std::vector<ListEntry> Entries;
    };
    // The work of one step, until the deadline has passed or the first
    // screen of the listing or of a new order has been read. A failure the
    // task builder passes on passes out of here; the listing then ends
    // where it stands.
    Gain Step(QDeadlineTimer deadline);
    // The rest at once, as one gain.
    Gain Finish();
    bool Done() const { return m_done; }
    bool Building() const { return !m_build->Done(); }

    // Reads the rows back in this order, from its first screen.
    void Sort(short sortColumn, short direction);

private:
    // One piece of the work: a run of the builders, the first screen or a
    // run of the read-back.
    void Advance(std::vector<ListEntry>& entries, QDeadlineTimer deadline);
    // The read-back let go of, to begin again at the first screen, which
    // then replaces what the list shows.
    void ReadFromFirstScreen();
    // The listing begun again, after the sort file lost its rows: the next
    // emptying puts them in memory.
    void Restart();

    std::vector<ListViewBuilders::Builder> m_builders;
    std::unique_ptr<ListViewBuilders::Steps> m_build;
    bool m_emptied;  // SortList2 emptied, or left as it is
    short m_sortColumn;
    short m_direction;
    int m_screen;
    int m_shown = 0;  // the entries of this order given so far
    bool m_replace = true;
    bool m_done = false;
    bool m_failed = false;
    // The builders' pending types when the settled rows were last counted.
    std::optional<std::pair<short, short>> m_checked;
    std::unique_ptr<ListViewReadBack::SortedRead> m_read;
};
