#include "journal/NamingDialogRules.h"

#include "journal/JournalActions.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace NamingDialogRules {

namespace {

enum class Before { Store, Done, Stop };

// Finds out an OK the dialog kept as "perhaps" before this one stores:
// Store with `item` (and `mode`) what to store, Done when the file holds
// `item` as named already, Stop when it still cannot tell.
template <class Item, class Name>
Before FindOut(UnsureName<Item>* unsure, Item& item, EditorMode& mode, Name name)
{
    if (!unsure)
        return Before::Store;
    if (unsure->action.Holds()) {
        switch (unsure->action.Settle()) {
        case db::CommitFate::Unknown:
            return Before::Stop;
        case db::CommitFate::NotStored:
            break;
        case db::CommitFate::Stored:
            unsure->held = unsure->tried;
            break;
        }
    }
    if (!unsure->held)
        return Before::Store;
    const Item stored = *unsure->held;
    mode = EditorMode::Edit;
    if (stored.*name == item.*name) {
        item = stored;
        return Before::Done;
    }
    const QString renamed = item.*name;
    item = stored;
    item.*name = renamed;
    return Before::Store;
}

// After a store that failed: keeps it when the file may hold it.
template <class Item>
void KeepIfUnsure(UnsureName<Item>* unsure, const UserAction& action, const Item& tried)
{
    if (!unsure)
        return;
    unsure->action.Keep(action);
    if (unsure->action.Holds())
        unsure->tried = tried;
}

// Stores `item` under the name it was given, as one action named by
// `actionName`, after finding out an OK kept as "perhaps": true when the
// file holds it so named.
template <class Item>
bool StoreNamed(UnsureName<Item>* unsure, Item& item, EditorMode mode, QString Item::*name,
                QString (*actionName)(const QString&))
{
    switch (FindOut(unsure, item, mode, name)) {
    case Before::Stop:
        return false;
    case Before::Done:
        return true;
    case Before::Store:
        break;
    }
    // One action: a failure, the commit's too, is told in one message.
    UnsureAction noTicket;
    UserAction action(unsure ? unsure->action : noTicket, item.FileName, actionName(item.*name));
    bool stored = false;
    action.Run([&] { stored = mode == EditorMode::Add ? item.AddToDatabase() : item.Update(); });
    stored = action.Finish() && stored;
    if (!stored)
        KeepIfUnsure(unsure, action, item);
    return stored;
}

} // namespace

Confirmation ConfirmTopic(cJournalTopic& topic, EditorMode mode, const QString& typed,
                          UnsureName<cJournalTopic>* unsure)
{
    const QString name = modFuncs::TrimSpaces(typed);
    if (name.isEmpty()) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmTopic.VerifyNoTopicMsg")),
                                   words.GetContents(QStringLiteral("frmTopic.VerifyNoTopicTitle")));
        return Confirmation::Blank;
    }
    if (name.size() > cJournalTopic::TopicLength) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmTopic.VerifyTopicTooLongMsg"))
                                       .arg(cJournalTopic::TopicLength)
                                       .arg(name.size()),
                                   words.GetContents(QStringLiteral("frmTopic.VerifyTopicTooLongTitle")));
        return Confirmation::TooLong;
    }
    // Worked on a copy: a store that fails leaves the caller's topic as it
    // was, so a Cancel after it changes nothing.
    cJournalTopic named = topic;
    named.Topic = name;
    if (!StoreNamed(unsure, named, mode, &cJournalTopic::Topic, &JournalActions::Topic))
        return Confirmation::NotStored;
    named.WasCancelled = false;
    topic = named;
    return Confirmation::Stored;
}

Confirmation ConfirmPageTitle(cScratchPad& page, EditorMode mode, const QString& typed,
                              UnsureName<cScratchPad>* unsure)
{
    const QString title = modFuncs::TrimSpaces(typed);
    if (title.isEmpty()) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmScratchPadTitle.VerifyNoTitleMsg")),
                                   words.GetContents(QStringLiteral("frmScratchPadTitle.VerifyNoTitleTitle")));
        return Confirmation::Blank;
    }
    cScratchPad titled = page;
    // A new page: nothing of the page the object showed comes along.
    if (mode == EditorMode::Add)
        titled.SetDefaults();
    titled.Title = title;
    if (!StoreNamed(unsure, titled, mode, &cScratchPad::Title, &JournalActions::Page))
        return Confirmation::NotStored;
    titled.WasCancelled = false;
    page = titled;
    return Confirmation::Stored;
}

} // namespace NamingDialogRules
