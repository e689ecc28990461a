// An event's branch unarchive, through the event and through the selected
// item: the events below that were not archived keep every occurrence row;
// only an event whose flag comes off has its occurrences rebuilt.

#include "BranchUnarchiveFixture.h"
#include "routine/EventBranch.h"

namespace {

using branchunarchive::BranchUnarchive;

TEST_F(BranchUnarchive, AnEventsBranchRebuildsOnlyTheEventsThatWereArchived)
{
    const Command eventWalk = [this] { EventBranch(LoadedEvent(P)).BranchArchive(false); };
    const Command selectedEvent = [this] { UnarchiveSelected(ItemTypeCode::Appointment, P); };
    struct Case {
        const char* name;
        int BranchUnarchive::*archived;
        const Command& command;
    };
    const Case cases[] = {
        {"nothing archived", nullptr, eventWalk},
        {"an appointment below archived", &BranchUnarchive::PA, eventWalk},
        {"a task below archived", &BranchUnarchive::PT, eventWalk},
        {"selected event, nothing archived", nullptr, selectedEvent},
        {"selected event, a task below archived", &BranchUnarchive::PT, selectedEvent},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Check(++n, c.archived, c.command);
    }
}

} // namespace
