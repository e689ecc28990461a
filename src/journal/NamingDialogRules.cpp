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
    bool stored = false;
    switch (FindOut(unsure, named, mode, &cJournalTopic::Topic)) {
    case Before::Stop:
        return Confirmation::NotStored;
    case Before::Done:
        stored = true;
        break;
    case Before::Store: {
        // One action: a failure, the commit's too, is told in one message.
        UserAction action(named.FileName, JournalActions::Topic(named.Topic));
        action.Run([&] { stored = mode == EditorMode::Add ? named.AddToDatabase() : named.Update(); });
        stored = action.Finish() && stored;
        if (!stored)
            KeepIfUnsure(unsure, action, named);
        break;
    }
    }
    if (!stored)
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
    bool stored = false;
    switch (FindOut(unsure, titled, mode, &cScratchPad::Title)) {
    case Before::Stop:
        return Confirmation::NotStored;
    case Before::Done:
        stored = true;
        break;
    case Before::Store: {
        // One action: a failure, the commit's too, is told in one message.
        UserAction action(titled.FileName, JournalActions::Page(title));
        action.Run([&] { stored = mode == EditorMode::Add ? titled.AddToDatabase() : titled.Update(); });
        stored = action.Finish() && stored;
        if (!stored)
            KeepIfUnsure(unsure, action, titled);
        break;
    }
    }
    if (!stored)
        return Confirmation::NotStored;
    titled.WasCancelled = false;
    page = titled;
    return Confirmation::Stored;
}

} // namespace NamingDialogRules
