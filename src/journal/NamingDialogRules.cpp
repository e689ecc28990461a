#include "journal/NamingDialogRules.h"

#include "journal/JournalActions.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace NamingDialogRules {

namespace {

// Stores `item` under the name it was given, as one action named by
// `actionName`: true when the file holds it so named. An add after an OK
// told "perhaps" that the file turned out to hold writes over the row that
// OK added (UserAction::AddItem).
template <class Item>
bool StoreNamed(UnsureName<Item>* unsure, Item& item, EditorMode mode, QString Item::*name,
                QString (*actionName)(const QString&))
{
    // One action: a failure, the commit's too, is told in one message.
    UnsureAction noTicket;
    // The same name again after an OK the file turned out to hold stores
    // nothing again.
    UserAction action(unsure ? unsure->action : noTicket, item.FileName, actionName(item.*name),
                      UserAction::FileKind::Routine, item.*name);
    bool stored = action.AlreadyStored();
    if (mode == EditorMode::Add)
        action.AddItem(item, [&] { stored = item.AddToDatabase(); }, [&] {
            stored = item.Update();
            return stored;
        });
    else
        action.Run([&] { stored = item.Update(); });
    return action.Finish() && stored;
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
