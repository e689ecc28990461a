#pragma once
// An item named by where it lives: its file, its kind (an ItemTypeCode) and
// its row, and the one way an item object is filled from such a name. Every
// item class (cGoal, cEvent, cEnhancement, cJournal, cOccurrence) is loaded
// the same way: defaults first, then the file and the row, then the row is
// read. Costs one file open and one statement per load, shared when the
// caller already holds the file.

#include "schema/ItemTypes.h"

#include <QString>

struct ItemRef {
    QString File;
    short Kind = ItemTypeCode::None;
    qint32 Id = 0;
};

// Fills `item` from the row that `ref` names and answers whether the row
// exists. A missing row beeps and leaves the item with Id -1, the rest of
// it at its defaults; a read that failed part way was reported under the
// class's own label and keeps what it read. Either way the item must not be
// written back unless the answer is true.
template <class Item>
bool LoadItem(const ItemRef& ref, Item& item)
{
    item.SetDefaults();
    item.FileName = ref.File;
    item.Id = ref.Id;
    if constexpr (requires { item.Load(); })
        item.Load();
    else
        item.LoadFromId();
    return item.Id >= 0;
}

// The item that `ref` names, as LoadItem(ref, item) leaves it.
template <class Item>
Item LoadItem(const ItemRef& ref)
{
    Item item;
    LoadItem(ref, item);
    return item;
}

// The row `id` of `file` read as an Item, whatever kind the row turns out
// to be (a task or an appointment for cEvent).
template <class Item>
Item LoadItem(const QString& file, qint32 id)
{
    return LoadItem<Item>(ItemRef{file, ItemTypeCode::None, id});
}
