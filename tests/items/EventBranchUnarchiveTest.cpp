// An event's branch unarchive, through the event and through the selected
// item: the events below that were not archived keep every occurrence row;
// only an event whose flag comes off has its occurrences rebuilt.

#include "BranchUnarchiveFixture.h"

#include "selection/cCurItem.h"
#include "testsupport/StandInMainWindow.h"

namespace {

using branchunarchive::BranchUnarchive;

class NoRedraw : public StandInMainWindow {
    Override m_installed{*this};
};

TEST_F(BranchUnarchive, AnEventsBranchRebuildsOnlyTheEventsThatWereArchived)
{
    const Command eventWalk = [this] { LoadedEvent(P).BranchArchive(false); };
    const Command selectedEvent = [this] {
        NoRedraw redraw;
        cCurItem& item = cCurItem::instance();
        item.SetCurType(ItemTypeCode::Appointment);
        item.SetId(P);
        item.SetFileName(file);
        item.SetFiletype(1);
        item.BranchArchive(false);
        item.Clear();
    };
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
