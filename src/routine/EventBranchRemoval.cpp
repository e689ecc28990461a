// Deleting a task or appointment removes it for good, bottom-up: every
// supporting event with its own branch, then the success items under it,
// then its recurrence with every occurrence, and its own row last. Export
// links that name it stay.

#include "routine/EventBranch.h"

#include "engine/Occurrences.h"
#include "items/DeleteQuestion.h"
#include "items/EventWalks.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "platform/db/Database.h"
#include "services/cKVError.h"
#include "services/OpenRoutinePort.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kRemoveMeLabel[] = "cEvent - RemoveMe";

} // namespace

bool EventBranch::Delete()
{
    const RoutineTerms terms = OpenRoutinePort::current().Terms();
    if (!AskToDelete(QStringLiteral("cEvent.Delete_confirmTitle"), QStringLiteral("cEvent.Delete_confirmMsg"),
                     m_event.EventStyle == ItemTypeCode::Appointment ? terms.Appointment : terms.Task,
                     m_event.Contents))
        return false;
    // The event goes with its whole branch in one action; a removal that
    // failed anywhere keeps all of it and is told once.
    UserAction action(UserAction::Repeat::RemovesOnly, m_event.FileName,
                      UserAction::Item(m_event.EventStyle == ItemTypeCode::Appointment ? terms.Appointment : terms.Task,
                                       m_event.Contents));
    bool removed = false;
    action.Run([&] { removed = RemoveMe(); });
    return action.Finish() && removed;
}

bool EventBranch::RemoveMe()
{
    // Failures below this level pass up to the trap of the removal that
    // called them.
    Trail trail(kRemoveMeLabel, EventWalks::Failures::PassedOn);
    trail.Enter(RowKind::Event, m_event.Id);
    return RemoveMe(trail);
}

bool EventBranch::RemoveMe(Trail& trail)
{
    bool removed = false;
    Trap(kRemoveMeLabel, [&] {
        // Held open across the branch: the removals below share it.
        db::Database d = db::Database::open(m_event.FileName);
        if (!d.scalar(QStringLiteral("SELECT Id FROM Events WHERE Id = ?"), {m_event.Id}).isValid()) {
            FeedbackPort::current().beep();
            return;
        }
        RemoveDescendants(trail);
        if (m_event.IsRecurrence) {
            cRecurrence r = m_event.LoadedRecurrence();
            r.Delete([](const cRecurrence& removed) { Occurrences::RemoveAll(removed); });
        }
        removed = d.execute(QStringLiteral("DELETE FROM Events WHERE Id = ?"), {m_event.Id}) > 0;
    });
    return removed;
}

void EventBranch::RemoveDescendants()
{
    Trail trail(kRemoveMeLabel, EventWalks::Failures::PassedOn);
    trail.Enter(RowKind::Event, m_event.Id);
    RemoveDescendants(trail);
}

void EventBranch::RemoveDescendants(Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = m_event.FileName;
    level.ParentId = m_event.Id;
    level.ParentType = m_event.EventStyle;
    level.ItemOrder = EventWalks::Order::EventsFirst;
    level.Items = EventWalks::SuccessItems::All;
    level.Event = [&](cEvent& e) { EventBranch(e).RemoveMe(trail); };
    level.Question = [](cEnhancement& item) { item.RemoveMe(); };
    EventWalks::WalkDown(level, trail);
}
