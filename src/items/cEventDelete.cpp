// Deleting a task or appointment removes it for good, bottom-up: every
// supporting event with its own branch, then the success items under it,
// then its recurrence with every occurrence, and its own row last. Export
// links that name it stay.

#include "items/cEvent.h"
#include "items/DeleteQuestion.h"

#include "items/EventWalks.h"
#include "items/RecurrenceEnginePort.h"
#include "items/cEnhancement.h"
#include "items/cRecurrence.h"
#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "platform/db/Database.h"
#include "services/cKVError.h"
#include "services/OpenRoutinePort.h"
#include "services/cTranslator.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kRemoveMeLabel[] = "cEvent - RemoveMe";

} // namespace

bool cEvent::Delete()
{
    const RoutineTerms terms = OpenRoutinePort::current().Terms();
    if (!AskToDelete(QStringLiteral("cEvent.Delete_confirmTitle"), QStringLiteral("cEvent.Delete_confirmMsg"),
                     EventStyle == ItemTypeCode::Appointment ? terms.Appointment : terms.Task, Contents))
        return false;
    // A removal that failed was reported, and the event is still there.
    return RemoveMe();
}

bool cEvent::RemoveMe()
{
    // Failures below this level pass up to the trap of the removal that
    // called them.
    Trail trail(kRemoveMeLabel, EventWalks::Failures::PassedOn);
    trail.Enter(RowKind::Event, Id);
    return RemoveMe(trail);
}

bool cEvent::RemoveMe(Trail& trail)
{
    bool removed = false;
    Trap(kRemoveMeLabel, [&] {
        // Held open across the branch: the removals below share it.
        db::Database d = db::Database::open(FileName);
        if (!d.scalar(QStringLiteral("SELECT Id FROM Events WHERE Id = ?"), {Id}).isValid()) {
            FeedbackPort::current().beep();
            return;
        }
        RemoveDescendants(trail);
        if (IsRecurrence) {
            cRecurrence r;
            r.SetDefaults();
            r.FileName = FileName;
            r.EventId = Id;
            r.LoadFromEventId();
            r.Delete([](const cRecurrence& removed) { RecurrenceEnginePort::current().RemoveAll(removed); });
        }
        removed = d.execute(QStringLiteral("DELETE FROM Events WHERE Id = ?"), {Id}) > 0;
    });
    return removed;
}

void cEvent::RemoveDescendants()
{
    Trail trail(kRemoveMeLabel, EventWalks::Failures::PassedOn);
    trail.Enter(RowKind::Event, Id);
    RemoveDescendants(trail);
}

void cEvent::RemoveDescendants(Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = FileName;
    level.ParentId = Id;
    level.ParentType = EventStyle;
    level.ItemOrder = EventWalks::Order::EventsFirst;
    level.Items = EventWalks::SuccessItems::All;
    level.Event = [&](cEvent& e) { e.RemoveMe(trail); };
    level.Question = [](cEnhancement& item) { item.RemoveMe(); };
    EventWalks::WalkDown(level, trail);
}
