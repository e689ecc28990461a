#include "journal/NamingDialogRules.h"

#include "journal/JournalActions.h"
#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"
#include "platform/db/Database.h"
#include "services/ProgramState.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace NamingDialogRules {

namespace {

// The last add of a dialog of one kind that was told "perhaps" and turned
// out stored: its ticket, which keeps the row until the routine closes, and
// the name the row was given.
template <class Item>
struct AddStoredAfterDoubt {
    UnsureAction ticket{UnsureAction::Stores::OneItem};
    QString name;
};

template <class Item>
AddStoredAfterDoubt<Item>& addStoredAfterDoubt()
{
    return ProgramState::current().Objects.get<AddStoredAfterDoubt<Item>>();
}

template <class Item>
void RememberAdd(const UnsureAction& ticket, const QString& name)
{
    AddStoredAfterDoubt<Item>& memory = addStoredAfterDoubt<Item>();
    memory.ticket = ticket;
    // The copy answers for the row alone: the dialog that watched the
    // ticket is closing.
    memory.ticket.Watch({});
    memory.name = name;
}

// An add of `item` under the name the last add told "perhaps" and found
// stored gave its row, in the same file: that add again. True when the
// file still holds that row so named, which `item` then is; false when the
// file could not be read to tell, which was told; nothing when this is
// another add, to be stored as one. Whichever the answer but false, the
// add after this one is another.
template <class Item>
std::optional<bool> SameAddAgain(Item& item, QString Item::*name, QString (*actionName)(const QString&))
{
    AddStoredAfterDoubt<Item>& memory = addStoredAfterDoubt<Item>();
    const qint64 row = memory.ticket.ItemRow(item.FileName);
    if (row <= 0 || memory.name != item.*name) {
        memory = {};
        return std::nullopt;
    }
    Item found = item;
    bool holds = false;
    // It only reads: run again, it writes nothing.
    UserAction action(UserAction::Repeat::WritesTheSame, item.FileName, actionName(item.*name));
    action.Run([&] {
        db::Database d = db::Database::open(item.FileName);
        holds = Item::Columns().load(d, found, row) && found.*name == item.*name;
    });
    if (!action.Finish())
        return false;
    memory = {};
    if (!holds)
        return std::nullopt;
    found.Id = qint32(row);
    item = found;
    return true;
}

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
    if (action.Finish() && stored) {
        // An add in doubt found stored, now stored as named: the same name
        // added again after this dialog is this add.
        if (unsure && mode == EditorMode::Add && action.EarlierStored())
            RememberAdd<Item>(unsure->action, item.*name);
        return true;
    }
    if (unsure && action.MayBeStored())
        unsure->tried = item;
    return false;
}

template <class Item>
bool TakeStoredItem(Item& item, EditorMode mode, UnsureName<Item>& unsure, QString Item::*name)
{
    if (!unsure.stored)
        return false;
    item = *unsure.stored;
    item.WasCancelled = false;
    if (mode == EditorMode::Add)
        RememberAdd<Item>(unsure.action, item.*name);
    return true;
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
    if (mode == EditorMode::Add) {
        if (const std::optional<bool> again = SameAddAgain(named, &cJournalTopic::Topic, &JournalActions::Topic)) {
            if (!*again)
                return Confirmation::NotStored;
            named.WasCancelled = false;
            topic = named;
            return Confirmation::Stored;
        }
    }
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
    if (mode == EditorMode::Add) {
        if (const std::optional<bool> again = SameAddAgain(titled, &cScratchPad::Title, &JournalActions::Page)) {
            if (!*again)
                return Confirmation::NotStored;
            titled.WasCancelled = false;
            page = titled;
            return Confirmation::Stored;
        }
    }
    if (!StoreNamed(unsure, titled, mode, &cScratchPad::Title, &JournalActions::Page))
        return Confirmation::NotStored;
    titled.WasCancelled = false;
    page = titled;
    return Confirmation::Stored;
}

bool TakeStored(cJournalTopic& topic, EditorMode mode, UnsureName<cJournalTopic>& unsure)
{
    return TakeStoredItem(topic, mode, unsure, &cJournalTopic::Topic);
}

bool TakeStored(cScratchPad& page, EditorMode mode, UnsureName<cScratchPad>& unsure)
{
    return TakeStoredItem(page, mode, unsure, &cScratchPad::Title);
}

} // namespace NamingDialogRules
