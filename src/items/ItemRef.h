#pragma once
// An item named by where it lives: its file, its kind (an ItemTypeCode) and
// its row, and the one way an item object is filled from such a name. Every
// item class (cGoal, cEvent, cEnhancement, cJournal, cOccurrence) is loaded
// the same way: defaults first, then the file and the row, then the row is
// read. Costs one file open and one statement per load, shared when the
// caller already holds the file.

#include "schema/ItemTypes.h"

#include <QString>
#include <QtGlobal>

#include <type_traits>

class cEnhancement;
class cEvent;
class cGoal;
class cJournal;
class cOccurrence;
class cRecurrence;

struct ItemRef {
    QString File;
    short Kind = ItemTypeCode::None;
    qint32 Id = 0;
};

// Whether an ItemRef of `kind` may be read as an Item: the kinds whose
// rows live in the class's table. ItemTypeCode::None leaves the kind to
// the row itself. An occurrence and a recurrence are named by the kind of
// their event.
template <class Item>
constexpr bool ReadsKind(short kind)
{
    if (kind == ItemTypeCode::None)
        return true;
    if constexpr (std::is_same_v<Item, cGoal>)
        return kind == ItemTypeCode::Objective || kind == ItemTypeCode::Goal;
    else if constexpr (std::is_same_v<Item, cEvent> || std::is_same_v<Item, cOccurrence> ||
                       std::is_same_v<Item, cRecurrence>)
        return kind == ItemTypeCode::Task || kind == ItemTypeCode::Appointment;
    else if constexpr (std::is_same_v<Item, cEnhancement>)
        return kind == ItemTypeCode::Creed || kind == ItemTypeCode::Question || kind == ItemTypeCode::Stimulant;
    else if constexpr (std::is_same_v<Item, cJournal>)
        return kind == ItemTypeCode::JournalEntry;
    else {
        static_assert(!sizeof(Item), "LoadItem does not know which kinds this class reads");
        return false;
    }
}

// Which column a ref's Id is matched against: the row's own Id, or for a
// recurrence the EventId of the task or appointment it belongs to (the ref
// then names the event).
enum class LoadKey { Id, EventId };

// Fills `item` from the row that `ref` names and answers whether the row
// exists. A missing row beeps and leaves the item with Id -1, the rest of
// it at its defaults; a read that failed part way was reported under the
// class's own label and keeps what it read. Either way the item must not be
// written back unless the answer is true.
template <class Item>
bool LoadItem(const ItemRef& ref, Item& item, LoadKey key = LoadKey::Id)
{
    // A ref of another kind names a row of another table: the load would
    // read a stranger's row under the same Id.
    Q_ASSERT(ReadsKind<Item>(ref.Kind));
    item.SetDefaults();
    item.FileName = ref.File;
    if (key == LoadKey::EventId) {
        if constexpr (requires { item.LoadFromEventId(); }) {
            item.EventId = ref.Id;
            item.LoadFromEventId();
        } else {
            Q_ASSERT_X(false, "LoadItem", "only a recurrence is read by its event");
        }
        return item.Id >= 0;
    }
    item.Id = ref.Id;
    if constexpr (requires { item.Load(); })
        item.Load();
    else
        item.LoadFromId();
    return item.Id >= 0;
}

// The item that `ref` names, as LoadItem(ref, item, key) leaves it.
template <class Item>
Item LoadItem(const ItemRef& ref, LoadKey key = LoadKey::Id)
{
    Item item;
    LoadItem(ref, item, key);
    return item;
}

// The row `id` of `file` read as an Item, whatever kind the row turns out
// to be (a task or an appointment for cEvent).
template <class Item>
Item LoadItem(const QString& file, qint32 id)
{
    return LoadItem<Item>(ItemRef{file, ItemTypeCode::None, id});
}
