#pragma once
// What OK does in the two small dialogs that name things of the journal and
// the scratch pad: the topic dialog and the page-title dialog. The windows
// wire their boxes to these; a test's scripted dialog calls them the same
// way.

#include "schema/ItemTypes.h"

#include <QString>

class cJournalTopic;
class cScratchPad;

namespace NamingDialogRules {

// How many characters the topic box takes; the name kept is shorter
// (cJournalTopic::TopicLength). The title box takes no more than its column
// holds (cScratchPad::TitleLength).
constexpr int TopicBoxLength = 255;

enum class Confirmation {
    Blank,      // nothing but blanks typed: the message shown, nothing stored
    Stored,     // stored; the dialog closes as confirmed
    NotStored,  // the store failed and said so; the dialog stays open
};

// The typed name without its surrounding blanks, at most TopicLength
// characters, stored as a new topic (Add) or over the loaded one (Edit).
// The topic object changes only when the store succeeded; then
// WasCancelled turns false.
Confirmation ConfirmTopic(cJournalTopic& topic, EditorMode mode, const QString& typed);

// The typed title without its surrounding blanks. Add stores a new empty
// page that is not the default under that title, in the same file; Edit
// writes the title with the page's contents and mark. The page object
// changes only when the store succeeded; then WasCancelled turns false.
Confirmation ConfirmPageTitle(cScratchPad& page, EditorMode mode, const QString& typed);

} // namespace NamingDialogRules
