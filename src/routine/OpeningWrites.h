#pragma once
// What the opening of a routine writes past its upgrade (the day's login,
// the occurrences it catches up, the statistics and whatever the window's
// refresh stores) as one unit of the file: all of it is committed, or none
// of it and the file is left as it was. While it lives, every opening of
// the file shares its connection, and a failure that a step reports (in
// place of the error box) or throws is the unit's: the first one is kept,
// and from then on the file takes no more writes, so nothing the steps go
// on to do is committed on its own after the engine gave up the
// transaction. The opening then tells the user once, in its own words.
// It runs with the engine's own page cache: a larger one (db::PageCache)
// kept the pages a large routine's opening changes from going to the file
// before the commit, but saved little time, and the heap kept what it had
// held for as long as the program ran.

#include "platform/db/Database.h"
#include "services/FailureSink.h"

#include <QString>

#include <exception>

class OpeningWrites : private FailureSink {
public:
    explicit OpeningWrites(const QString& theFile);
    // A unit that was not finished keeps nothing.
    ~OpeningWrites();
    OpeningWrites(const OpeningWrites&) = delete;
    OpeningWrites& operator=(const OpeningWrites&) = delete;

    // Takes a failure that a step threw, for the unit.
    void Fail(std::exception_ptr theFailure) noexcept;
    bool Failed() const { return bool(m_failure); }

    // Commits the unit when no step failed; otherwise, or when the commit
    // fails, rolls all of it back. Answers the failure, none when the file
    // holds the whole unit. Throws nothing.
    std::exception_ptr Finish() noexcept;

private:
    void Take(const QString& traceLabel, int number, const QString& description) noexcept override;
    void Abandon() noexcept;

    db::Database m_db;
    FailureSink* m_outer = nullptr;
    std::exception_ptr m_failure;
    bool m_begun = false;
    bool m_writesRefused = false;
    bool m_finished = false;
};
