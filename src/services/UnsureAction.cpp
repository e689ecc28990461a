#include "services/UnsureAction.h"

#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/modFuncs.h"

namespace {

QString openRoutine()
{
    const OpenRoutinePort* port = OpenRoutinePort::installed();
    return port ? port->FileName() : QString();
}

quint64 routineOpening()
{
    const OpenRoutinePort* port = OpenRoutinePort::installed();
    return port ? port->Opening() : 0;
}

bool isFile(const QString& kept, const QString& file)
{
    return kept.isEmpty() || kept == file || modFuncs::IsSameFile(kept, file);
}

} // namespace

UnsureAction::Place UnsureAction::Place::Of(const QString& file)
{
    Place place{file};
    place.routine = !file.isEmpty() && modFuncs::IsSameFile(file, openRoutine());
    if (place.routine)
        place.opening = routineOpening();
    place.importFile = !file.isEmpty() && modFuncs::IsSameFile(file, ProgramState::current().ImportFileName);
    return place;
}

bool UnsureAction::Place::Closed(const QString& routineNow, const QString& importFileNow) const
{
    // The same file opened again is another opening: it may have been put
    // back, restored or changed by another program while it was closed.
    return (routine && (!modFuncs::IsSameFile(file, routineNow) || opening != routineOpening()))
        || (importFile && !modFuncs::IsSameFile(file, importFileNow));
}

void UnsureAction::Keep(const QString& file, const db::UnsureCommit& commit, std::function<void()> tellAgain,
                        QString same)
{
    Forget(file);
    if (commit.isNull())
        return;
    KeepOne(Kept{Place::Of(file), commit, std::move(same), std::move(tellAgain)});
}

void UnsureAction::Keep(const db::UnsureCommit& commit, std::function<void()> tellAgain)
{
    m_kept.clear();
    if (!commit.isNull())
        KeepOne(Kept{Place{}, commit, QString(), std::move(tellAgain)});
}

void UnsureAction::KeepOne(Kept kept)
{
    m_kept.push_back(std::move(kept));
    Notify(Turn::Kept, m_kept.back());
}

void UnsureAction::Notify(Turn turn, const Kept& kept) const
{
    // Copied out first: the watcher may look at the window, and the window
    // at the ticket.
    if (const std::function<void(const Turned&)> watcher = m_watcher)
        watcher(Turned{turn, kept.what, kept.place.file});
}

void UnsureAction::ForgetClosed() const
{
    if (m_kept.empty() && m_itemRows.empty())
        return;
    const QString routine = openRoutine();
    const QString importFile = ProgramState::current().ImportFileName;
    std::erase_if(m_kept, [&](const Kept& kept) { return kept.place.Closed(routine, importFile); });
    std::erase_if(m_itemRows, [&](const ItemRowKept& row) { return row.place.Closed(routine, importFile); });
}

bool UnsureAction::Holds() const
{
    ForgetClosed();
    return !m_kept.empty();
}

bool UnsureAction::Holds(const QString& file) const
{
    ForgetClosed();
    return std::any_of(m_kept.cbegin(), m_kept.cend(), [&](const Kept& kept) { return isFile(kept.place.file, file); });
}

const UnsureAction::ItemRowKept* UnsureAction::keptRow(const QString& file) const
{
    ForgetClosed();
    for (const ItemRowKept& row : m_itemRows) {
        if (isFile(row.place.file, file))
            return &row;
    }
    return nullptr;
}

qint64 UnsureAction::ItemRow(const QString& file) const
{
    const ItemRowKept* row = keptRow(file);
    return row ? row->rowId : 0;
}

const ItemSeal* UnsureAction::ItemSealOf(const QString& file) const
{
    const ItemRowKept* row = keptRow(file);
    return row && !row->seal.IsNull() ? &row->seal : nullptr;
}

void UnsureAction::ForgetItemRow(const QString& file)
{
    std::erase_if(m_itemRows, [&](const ItemRowKept& row) { return isFile(row.place.file, file); });
}

db::CommitFate UnsureAction::SettleOne(std::size_t index, bool* fileReads, bool tell)
{
    const db::CommitFate fate = db::FateOf(m_kept[index].commit, fileReads);
    if (fate == db::CommitFate::Unknown) {
        // Told again while it is kept, unless the caller asks the user what
        // to do: the words may call back into the window, so they are
        // copied out first.
        const std::function<void()> tellAgain = m_kept[index].tellAgain;
        if (tell && tellAgain && !(fileReads && *fileReads))
            tellAgain();
        return fate;
    }
    const Kept kept = m_kept[index];
    m_kept.erase(m_kept.begin() + std::ptrdiff_t(index));
    if (fate == db::CommitFate::Stored && m_stores == Stores::OneItem && kept.rowId > 0) {
        std::erase_if(m_itemRows, [&](const ItemRowKept& row) { return isFile(row.place.file, kept.place.file); });
        // The add's commit names the row as the add's from now on.
        ItemSeal seal = kept.seal;
        seal.commit = kept.commit;
        m_itemRows.push_back(ItemRowKept{kept.place, kept.rowId, seal});
    }
    Notify(fate == db::CommitFate::Stored ? Turn::FoundStored : Turn::FoundNotStored, kept);
    return fate;
}

UnsureAction::Found UnsureAction::FindOut()
{
    ForgetClosed();
    Found found;
    for (std::size_t i = m_kept.size(); i-- > 0;) {
        const QString what = m_kept[i].what;
        const QString file = m_kept[i].place.file;
        bool fileReads = false;
        const db::CommitFate fate = SettleOne(i, &fileReads, false);
        if (fate == db::CommitFate::Stored && found.fate != db::CommitFate::Unknown)
            found = Found{fate, false, what, file};
        // One still unknown outweighs any found stored, and one whose file
        // cannot be read yet (and so may still tell) one that never will.
        if (fate == db::CommitFate::Unknown && (found.fate != db::CommitFate::Unknown || !fileReads))
            found = Found{fate, fileReads && found.fate != db::CommitFate::Unknown, what, file};
    }
    return found;
}

db::CommitFate UnsureAction::Settle()
{
    ForgetClosed();
    bool stored = false;
    bool unknown = false;
    for (std::size_t i = m_kept.size(); i-- > 0;) {
        const db::CommitFate fate = SettleOne(i);
        stored = stored || fate == db::CommitFate::Stored;
        unknown = unknown || fate == db::CommitFate::Unknown;
    }
    if (unknown)
        return db::CommitFate::Unknown;
    return stored ? db::CommitFate::Stored : db::CommitFate::NotStored;
}

UnsureAction::Settled UnsureAction::Settle(const QString& file, const QString& same)
{
    ForgetClosed();
    for (std::size_t i = 0; i < m_kept.size(); ++i) {
        if (!isFile(m_kept[i].place.file, file))
            continue;
        // A window of one item stores that item again, unless it tells
        // that nothing changed.
        const bool isSame = (m_stores == Stores::Entries || !same.isEmpty()) && m_kept[i].same == same;
        const qint64 rowId = m_kept[i].rowId;
        const std::function<bool()> ask = m_kept[i].askStoreNow;
        const QString mark = m_kept[i].commit.mark;
        bool fileReads = false;
        const db::CommitFate fate = SettleOne(i, ask ? &fileReads : nullptr);
        if (fate != db::CommitFate::Unknown || !fileReads)
            return Settled{fate, isSame, rowId};
        // The file reads and will never tell. Another entry than the one
        // kept cannot store that one twice; the one kept is stored again
        // only when the user says so, knowing it may then be there twice.
        if ((m_stores == Stores::OneItem || isSame) && !ask())
            return Settled{fate, isSame, rowId, true};
        // The question's box may have run the window's events: found again.
        std::erase_if(m_kept, [&](const Kept& kept) { return kept.commit.mark == mark; });
        return Settled{};
    }
    return Settled{};
}

void UnsureAction::Forget()
{
    m_kept.clear();
}

void UnsureAction::Forget(const QString& file)
{
    std::erase_if(m_kept, [&](const Kept& kept) { return isFile(kept.place.file, file); });
}
