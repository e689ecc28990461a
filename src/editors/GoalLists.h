#pragma once
// The goal editor's resources, challenges and requirements while it is
// open: each list's rows in memory, with the state that tells OK what to
// write, and the one temporary-id counter the three lists share. Nothing
// reaches the file until the writers run after the goal is stored.

#include "items/GoalListRow.h"
#include "services/ItemSeal.h"

#include <QString>
#include <functional>
#include <vector>

enum class RORRowState : int {
    Loaded = 1,   // a stored row, unchanged
    Added = 2,    // new, not stored yet
    Edited = 3,   // a stored row whose text changed
    Removed = 4,  // to be deleted (a row added since the editor opened is simply dropped)
};

// One entry of a list.
struct RORRow {
    qint32 Id = 0;      // the stored row's Id, or a temporary id for an added row
    qint32 GoalId = 0;  // as loaded; 0 in an added row
    QString Contents;
    RORRowState State = RORRowState::Loaded;
    bool Stored = false;  // loaded from the file, so a removal deletes it
};

// The rows of one list, in the order they were loaded and added. Rows are
// never taken out; a removed row keeps its place in state Removed.
class RORRows {
public:
    explicit RORRows(GoalList list)
        : m_list(list)
    {
    }

    GoalList list() const { return m_list; }
    const std::vector<RORRow>& rows() const { return m_rows; }
    // The row with the id, or nullptr.
    const RORRow* Find(qint32 id) const;

    // Reads the goal's stored rows, in Id order, in state Loaded. A goal
    // not stored yet (id 0) has none, and no file is opened: rows stored
    // without a goal belong to no goal being added. A failure is reported
    // under the loader's trace label; the rows read before it stay.
    // Answers whether the reading ended without a failure.
    bool Load(const QString& fileName, qint32 goalId);

    // A new row with the text, trimmed, under the next temporary id.
    const RORRow& Add(const QString& text, qint32& nextTemporaryId);
    // Sets the row's text, trimmed; a loaded row becomes Edited, an added
    // one stays Added. False when no row has the id.
    bool Edit(qint32 id, const QString& text);
    // Marks the row Removed, whatever its state. False when no row has the id.
    bool Remove(qint32 id);

    // Whether OK has anything to write: a row added and kept, a stored row
    // edited or removed.
    bool HasChanges() const;
    // Writes the rows by state into the goal's file: an added row is
    // inserted under the goal's id, an edited one rewritten with the goal
    // id it was loaded with, a removed stored row deleted. Without changes
    // no file is opened. A statement that matches no row is no failure;
    // any other failure is reported under the writer's trace label and the
    // remaining rows are left. Answers whether every row was written.
    bool Write(const QString& fileName, qint32 goalId) const;
    // Removes the goal's rows of the list that were not loaded and that an
    // earlier OK of the editor added, which the file turned out to hold
    // after the user was told "perhaps": those among `earlier` (the rows
    // that OK left and nobody changed since). Write then puts the list as
    // it is now in their place; a row another program added or changed
    // stays. Answers whether it ran to the end.
    bool RemoveNotLoaded(const QString& fileName, qint32 goalId, const std::vector<qint64>& earlier) const;

    // The trace labels of the loader and the writer.
    const char* LoaderLabel() const;
    const char* WriterLabel() const;

private:
    RORRow* find(qint32 id);

    GoalList m_list;
    std::vector<RORRow> m_rows;
};

// The three lists of one editor and their shared counter.
struct GoalLists {
    static constexpr qint32 FirstTemporaryId = 9000000;

    qint32 pubTMPId = FirstTemporaryId;
    RORRows Resources{GoalList::Resources};
    RORRows Challenges{GoalList::Challenges};
    RORRows Requirements{GoalList::Requirements};

    RORRows& of(GoalList list);
    const RORRows& of(GoalList list) const;

    // The three loaders, in the editor's order; each reports its own failure.
    void Load(const QString& fileName, qint32 goalId);
    // The three writers, in order; each runs even when one before it
    // failed. Answers whether all three wrote everything.
    bool Write(const QString& fileName, qint32 goalId) const;
    // RemoveNotLoaded of the three lists, `earlierOf` answering the rows
    // of a list's table the earlier OK left.
    bool RemoveNotLoaded(const QString& fileName, qint32 goalId,
                         const std::function<std::vector<qint64>(const QString& table)>& earlierOf) const;
    // The tables of the three lists, each hanging on the goal by GoalId.
    static std::vector<ItemSeal::Hanging> Hanging();
};
