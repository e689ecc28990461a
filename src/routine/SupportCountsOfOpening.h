#pragma once
// The whole routine's actual support counts (active child goals and active
// tasks and appointments under each goal) shared by the reads of one
// opening of a routine: the login's statistics and the coach's checklist
// both need them, and nothing the opening does between them (the day's
// login row, the occurrences it catches up) changes a goal's or an event's
// status or parent. While one lives, the first count of a file is kept and
// handed to the later ones; without one, every caller counts afresh.

#include "items/GoalSupportComparison.h"

#include <QString>
#include <optional>

namespace db {
class Database;
}

class SupportCountsOfOpening {
public:
    SupportCountsOfOpening();
    ~SupportCountsOfOpening();
    SupportCountsOfOpening(const SupportCountsOfOpening&) = delete;
    SupportCountsOfOpening& operator=(const SupportCountsOfOpening&) = delete;

    // The counts of the routine: the opening's, when one is in progress and
    // has counted this file, or counted now (and kept for the opening).
    static GoalSupportComparison::ActualSupport Of(db::Database& routine);
    // The opening's counts of the routine when it has counted them already,
    // else none: a reader that can answer more cheaply from the rows asks
    // them itself.
    static const GoalSupportComparison::ActualSupport* Counted(const db::Database& routine);

private:
    bool m_outermost = false;
    QString m_file;
    std::optional<GoalSupportComparison::ActualSupport> m_counts;
};
