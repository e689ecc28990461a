#include "journal/NamingDialogRules.h"

#include "journal/JournalActions.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace NamingDialogRules {

Confirmation ConfirmTopic(cJournalTopic& topic, EditorMode mode, const QString& typed)
{
    const QString name = modFuncs::TrimSpaces(typed);
    if (name.isEmpty()) {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmTopic.VerifyNoTopicMsg")),
                                   words.GetContents(QStringLiteral("frmTopic.VerifyNoTopicTitle")));
        return Confirmation::Blank;
    }
    // Worked on a copy: a store that fails leaves the caller's topic as it
    // was, so a Cancel after it changes nothing.
    cJournalTopic named = topic;
    named.Topic = name.left(cJournalTopic::TopicLength);
    bool stored = false;
    {
        // One action: a failure, the commit's too, is told in one message.
        UserAction action(named.FileName, JournalActions::Topic(named.Topic));
        action.Run([&] { stored = mode == EditorMode::Add ? named.AddToDatabase() : named.Update(); });
        stored = action.Finish() && stored;
    }
    if (!stored)
        return Confirmation::NotStored;
    named.WasCancelled = false;
    topic = named;
    return Confirmation::Stored;
}

Confirmation ConfirmPageTitle(cScratchPad& page, EditorMode mode, const QString& typed)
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
    {
        // One action: a failure, the commit's too, is told in one message.
        UserAction action(titled.FileName, JournalActions::Page(title));
        action.Run([&] { stored = mode == EditorMode::Add ? titled.AddToDatabase() : titled.Update(); });
        stored = action.Finish() && stored;
    }
    if (!stored)
        return Confirmation::NotStored;
    titled.WasCancelled = false;
    page = titled;
    return Confirmation::Stored;
}

} // namespace NamingDialogRules
