#pragma once
// What OK does in the two small dialogs that name things of the journal and
// the scratch pad: the topic dialog and the page-title dialog. The windows
// wire their boxes to these; a test's scripted dialog calls them the same
// way.

#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "schema/ItemTypes.h"
#include "services/UnsureAction.h"

#include <optional>

#include <QString>


namespace NamingDialogRules {

// How many characters the topic box takes; a topic keeps fewer
// (cJournalTopic::TopicLength). The title box takes no more than its column
// holds (cScratchPad::TitleLength).
constexpr int TopicBoxLength = 255;

enum class Confirmation {
    Blank,      // nothing but blanks typed: the message shown, nothing stored
    TooLong,    // a name longer than a topic keeps: the message shown, nothing stored
    Stored,     // stored; the dialog closes as confirmed
    NotStored,  // the store failed and said so; the dialog stays open
};

// The ticket of a dialog's OKs the file may or may not hold (their commit
// could not be read back to tell), kept by the dialog for its next OK and
// found out at every way of closing it.
template <class Item>
struct UnsureName {
    UnsureAction action{UnsureAction::Stores::OneItem};
    // The item as the OK last kept in doubt stored it, and as the last one
    // found stored did (for an add, its Id is the row it added).
    std::optional<Item> tried;
    std::optional<Item> stored;
    // Follows what the ticket learns (UnsureAction::Watch).
    void Learn(const UnsureAction::Turned& turned)
    {
        if (turned.turn == UnsureAction::Turn::FoundStored)
            stored = tried;
    }
};

// Given what the dialog keeps, an OK first finds out an OK told "perhaps":
// while the file still cannot tell, it says so again and stores nothing
// (NotStored); when the file holds it, the name typed now is stored over
// the row that OK added or wrote; when it holds nothing of it, the name is
// stored now.
//
// An add told "perhaps" that turned out stored is the user's add until the
// next one: an Add of the same name in the same file, in a dialog opened
// after (the user entering again what may not have been stored), stores
// nothing twice and answers the row the file holds under that name.

// The typed name without its surrounding blanks, stored as a new topic
// (Add) or over the loaded one (Edit); a name of more than TopicLength
// characters is refused with a message, never cut. The topic object
// changes only when the store succeeded; then WasCancelled turns false.
Confirmation ConfirmTopic(cJournalTopic& topic, EditorMode mode, const QString& typed,
                          UnsureName<cJournalTopic>* unsure = nullptr);

// The typed title without its surrounding blanks. Add stores a new empty
// page that is not the default under that title, in the same file; Edit
// writes the title with the page's contents and mark. The page object
// changes only when the store succeeded; then WasCancelled turns false.
Confirmation ConfirmPageTitle(cScratchPad& page, EditorMode mode, const QString& typed,
                              UnsureName<cScratchPad>* unsure = nullptr);

// The dialog left without another OK after one it was told "perhaps" of
// turned out stored (UnsureName::stored): the object takes the item as the
// file holds it from that OK, and WasCancelled turns false. False, the
// object unchanged, when no OK of the dialog was found stored.
bool TakeStored(cJournalTopic& topic, EditorMode mode, UnsureName<cJournalTopic>& unsure);
bool TakeStored(cScratchPad& page, EditorMode mode, UnsureName<cScratchPad>& unsure);

} // namespace NamingDialogRules
