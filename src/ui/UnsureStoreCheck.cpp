/*
 * Settles the doubtful stores of a list of borrowed tickets. Follow registers a ticket with a
 * watcher that notes any store found stored; FindOut asks the tickets in turn and turns their
 * answers into whether the dialog may go; TakeStoredMessage words the noted store and marks it
 * told.
 */
#include "ui/UnsureStoreCheck.h"

#include "platform/MessagePort.h"
#include "services/cTranslator.h"

#include <QDir>

void UnsureStoreCheck::Follow(UnsureAction& ticket, std::function<void(const UnsureAction::Turned&)> turned)
{
    m_tickets.push_back(&ticket);
    // The watcher holds this, so the check must stay in place for as long as the ticket can call
    // it.
    ticket.Watch([this, turned = std::move(turned)](const UnsureAction::Turned& learnt) {
        if (learnt.turn == UnsureAction::Turn::FoundStored) {
            m_refreshDue = true;
            m_storedUntold = true;
            m_storedWhat = learnt.what;
            m_storedFile = learnt.file;
        }
        // The default is an empty function, and calling that would throw.
        if (turned)
            turned(learnt);
    });
}

UnsureStoreCheck::Outcome UnsureStoreCheck::FindOut()
{
    for (UnsureAction* ticket : m_tickets) {
        if (!ticket->Holds())
            continue;
        const UnsureAction::Found found = ticket->FindOut();
        // A known fate, stored or not, moves on to the next ticket; the first unknown one decides
        // the outcome.
        if (found.fate != db::CommitFate::Unknown)
            continue;
        cTranslator t;
        const QString what =
            found.what.isEmpty() ? t.GetContents(QStringLiteral("UnsavedChangesGuard.EarlierTry")) : found.what;
        const QString file = QDir::toNativeSeparators(found.file);
        const QString title = t.GetContents(QStringLiteral("UnsavedChangesGuard.PerhapsTitle"));
        if (!found.fileReads) {
            // It may yet tell, once the file can be read: nothing is claimed
            // and nothing typed is dropped meanwhile.
            MessagePort::current().show(
                MsgIcon::Exclamation, t.GetContents(QStringLiteral("UnsavedChangesGuard.CannotReadMsg")).arg(what, file),
                title);
            return Outcome::StaysOpen;
        }
        // The file reads and will never tell: only the user can let the
        // dialog go, knowing what is not stored then.
        if (MessagePort::current().ask(MsgIcon::Question,
                                       t.GetContents(QStringLiteral("UnsavedChangesGuard.NeverTellsMsg")).arg(what, file),
                                       title, MsgButtons::YesNo, MsgAnswer::No)
            != MsgAnswer::Yes)
            return Outcome::StaysOpen;
        // One Yes covers the whole list: if the second of three tickets can never tell, the third
        // is forgotten without being asked.
        for (UnsureAction* each : m_tickets)
            each->Forget();
        return Outcome::ClosesOverIt;
    }
    // Also reached when no ticket holds anything in doubt.
    return Outcome::FoundOut;
}

QString UnsureStoreCheck::TakeStoredMessage()
{
    // Only the flag is cleared; call this while StoredUntold is true, or the message has no fresh
    // store to name.
    m_storedUntold = false;
    cTranslator t;
    const QString what =
        m_storedWhat.isEmpty() ? t.GetContents(QStringLiteral("UnsavedChangesGuard.EarlierTry")) : m_storedWhat;
    return t.GetContents(QStringLiteral("UnsavedChangesGuard.StoredMsg")).arg(what, QDir::toNativeSeparators(m_storedFile));
}
