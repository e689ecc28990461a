/*
 * Keeps a goal's resources, challenges and requirements as rows in memory and writes only their
 * differences to the file. Load fills the rows, Add, Edit and Remove change just their text and
 * state, and Write turns each state into an insert, an update or a delete. The states stay as they
 * are after Write, so a second Write would insert the added rows again; RemoveNotLoaded has to
 * take out the earlier ones first. GoalLists runs these steps over each list, and its writing
 * calls return false when one list fails.
 */
#include "editors/GoalLists.h"

#include "platform/db/Database.h"
#include "services/cKVError.h"

#include <algorithm>

const RORRow* RORRows::Find(qint32 id) const
{
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [id](const RORRow& r) { return r.Id == id; });
    return it == m_rows.end() ? nullptr : &*it;
}

RORRow* RORRows::find(qint32 id)
{
    // Casting const away is allowed here because this overload runs on a non-const object; only
    // the const that as_const put on is taken off.
    return const_cast<RORRow*>(std::as_const(*this).Find(id));
}

const char* RORRows::LoaderLabel() const
{
    switch (m_list) {
    case GoalList::Resources: return "frmGoal - LoadResourcesArrayList";
    case GoalList::Challenges: return "frmGoal - LoadChallengesArrayList";
    // Requirements leaves the switch for the return below, which also gives a label to a value
    // outside the enumeration.
    case GoalList::Requirements: break;
    }
    return "frmGoal - LoadRequirementsArrayList";
}

const char* RORRows::WriterLabel() const
{
    switch (m_list) {
    case GoalList::Resources: return "frmGoal - UpdateResources";
    case GoalList::Challenges: return "frmGoal - UpdateChallenges";
    case GoalList::Requirements: break;
    }
    return "frmGoal - UpdateRequirements";
}

bool RORRows::Load(const QString& fileName, qint32 goalId)
{
    // A goal without an Id has no stored rows, so the file is not opened and the empty list counts
    // as loaded.
    if (goalId == 0)
        return true;
    return Trap(LoaderLabel(), [&] {
        db::Database d = db::Database::open(fileName);
        GoalListRow::ReadList(d, m_list, goalId, [&](qint64 key, const GoalListRow& stored) {
            RORRow row;
            row.Id = qint32(key);
            row.GoalId = stored.GoalId;
            row.Contents = stored.Contents;
            row.Stored = true;
            // Rows are appended and none are cleared first: loading twice into the same object
            // would hold each stored row twice.
            m_rows.push_back(row);
        });
    });
}

const RORRow& RORRows::Add(const QString& text, qint32& nextTemporaryId)
{
    RORRow row;
    // The temporary Id lets Edit and Remove find the row before it is stored. The caller's counter
    // moves on with each row, and Write does not pass this Id to the insert.
    row.Id = nextTemporaryId++;
    row.Contents = text.trimmed();
    row.State = RORRowState::Added;
    m_rows.push_back(row);
    return m_rows.back();
}

bool RORRows::Edit(qint32 id, const QString& text)
{
    RORRow* row = find(id);
    if (!row)
        return false;
    row->Contents = text.trimmed();
    // Only a loaded row becomes Edited. An added one stays Added, so Write inserts it once with
    // its latest text, and a removed one stays Removed.
    if (row->State == RORRowState::Loaded)
        row->State = RORRowState::Edited;
    return true;
}

bool RORRows::Remove(qint32 id)
{
    RORRow* row = find(id);
    if (!row)
        return false;
    // The row stays in the list, since Write needs its Id to delete the stored one.
    row->State = RORRowState::Removed;
    return true;
}

namespace {

// Decides for both HasChanges and Write. A row added and then removed before OK was never stored,
// so it needs no delete: adding one row and removing it again leaves no changes.
bool needsWriting(const RORRow& row)
{
    switch (row.State) {
    case RORRowState::Loaded: return false;
    case RORRowState::Added: return true;
    case RORRowState::Edited: return row.Stored;
    case RORRowState::Removed: return row.Stored;
    }
    return false;
}

} // namespace

bool RORRows::HasChanges() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), needsWriting);
}

bool RORRows::Write(const QString& fileName, qint32 goalId) const
{
    // With nothing to write the file is not even opened.
    if (!HasChanges())
        return true;
    return Trap(WriterLabel(), [&] {
        const auto& map = GoalListRow::Columns(m_list);
        // A table name cannot be bound as a parameter, so it is quoted into the statement, while
        // the Id is bound for each row.
        const QString deletion =
            QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(db::quoteIdentifier(map.table().name()));
        db::Database d = db::Database::open(fileName);
        for (const RORRow& row : m_rows) {
            if (!needsWriting(row))
                continue;
            switch (row.State) {
            case RORRowState::Added:
                // Uses the goalId passed in, because a new goal had no Id yet when the row was
                // typed. An edited row below keeps the GoalId it was loaded with.
                map.insert(d, GoalListRow{goalId, row.Contents});
                break;
            case RORRowState::Edited:
                try {
                    map.update(d, GoalListRow{row.GoalId, row.Contents}, row.Id);
                } catch (const db::RowVanished&) {
                    // Gone since the editor opened: nothing to rewrite.
                }
                break;
            case RORRowState::Removed:
                // Deleting an Id that is already gone matches no row and is no error, so this case
                // needs no catch.
                d.execute(deletion, {row.Id});
                break;
            case RORRowState::Loaded:
                break;
            }
        }
    });
}

bool RORRows::RemoveNotLoaded(const QString& fileName, qint32 goalId, const std::vector<qint64>& earlier) const
{
    return Trap(WriterLabel(), [&] {
        const auto& map = GoalListRow::Columns(m_list);
        const QString deletion =
            QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(db::quoteIdentifier(map.table().name()));
        db::Database d = db::Database::open(fileName);
        std::vector<qint64> added;
        GoalListRow::ReadList(d, m_list, goalId, [&](qint64 key, const GoalListRow&) {
            // Stored is tested along with the Id because an added row's temporary Id could equal
            // the key of a row in the file.
            const bool loaded = std::any_of(m_rows.begin(), m_rows.end(),
                                            [&](const RORRow& row) { return row.Stored && row.Id == key; });
            // A row goes only if the editor did not load it and the earlier action left it. With
            // rows 4, 8 and 9 in the file, 4 loaded and 8 in earlier, only 8 is deleted.
            if (!loaded && std::find(earlier.begin(), earlier.end(), key) != earlier.end())
                added.push_back(key);
        });
        // The deletes wait until the reading is done, so the table does not change under the
        // running query.
        for (const qint64 key : added)
            d.execute(deletion, {key});
    });
}

RORRows& GoalLists::of(GoalList list)
{
    // The const overload holds the one switch; the cast gives back write access to an object that
    // was not const to begin with.
    return const_cast<RORRows&>(std::as_const(*this).of(list));
}

const RORRows& GoalLists::of(GoalList list) const
{
    switch (list) {
    case GoalList::Resources: return Resources;
    case GoalList::Challenges: return Challenges;
    case GoalList::Requirements: break;
    }
    return Requirements;
}

void GoalLists::Load(const QString& fileName, qint32 goalId)
{
    for (const GoalList list : GoalListRow::AllLists)
        of(list).Load(fileName, goalId);
}

bool GoalLists::RemoveNotLoaded(const QString& fileName, qint32 goalId,
                                const std::function<std::vector<qint64>(const QString& table)>& earlierOf) const
{
    bool all = true;
    // The call stands before "&& all" so that it runs even after another list failed; the other
    // way round, the first failure would skip the remaining lists.
    for (const GoalList list : GoalListRow::AllLists)
        all = of(list).RemoveNotLoaded(fileName, goalId, earlierOf(GoalListRow::Columns(list).table().name()))
            && all;
    return all;
}

std::vector<ItemSeal::Hanging> GoalLists::Hanging()
{
    std::vector<ItemSeal::Hanging> hanging;
    // Names each list's table with GoalId as the column that ties its rows to the goal, for the
    // action that adds the goal.
    for (const GoalList list : GoalListRow::AllLists)
        hanging.push_back(ItemSeal::HangingOf(GoalListRow::Columns(list), QStringLiteral("GoalId")));
    return hanging;
}

bool GoalLists::Write(const QString& fileName, qint32 goalId) const
{
    bool all = true;
    // As in RemoveNotLoaded, the write comes first in the expression, so a failing list does not
    // keep the next ones from being tried.
    for (const GoalList list : GoalListRow::AllLists)
        all = of(list).Write(fileName, goalId) && all;
    return all;
}
