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

bool isFile(const QString& kept, const QString& file)
{
    return kept.isEmpty() || kept == file || modFuncs::IsSameFile(kept, file);
}

} // namespace

void UnsureAction::Keep(const QString& file, const db::UnsureCommit& commit, std::function<void()> tellAgain,
                        QString same)
{
    Forget(file);
    if (commit.isNull())
        return;
    Kept kept{file, commit, std::move(same), std::move(tellAgain)};
    kept.routine = !file.isEmpty() && modFuncs::IsSameFile(file, openRoutine());
    kept.importFile = !file.isEmpty() && modFuncs::IsSameFile(file, ProgramState::current().ImportFileName);
    m_kept.push_back(std::move(kept));
}

void UnsureAction::Keep(const db::UnsureCommit& commit, std::function<void()> tellAgain)
{
    m_kept.clear();
    if (!commit.isNull())
        m_kept.push_back(Kept{QString(), commit, QString(), std::move(tellAgain)});
}

void UnsureAction::ForgetClosed() const
{
    if (m_kept.empty())
        return;
    const QString routine = openRoutine();
    const QString importFile = ProgramState::current().ImportFileName;
    std::erase_if(m_kept, [&](const Kept& kept) {
        return (kept.routine && !modFuncs::IsSameFile(kept.file, routine))
            || (kept.importFile && !modFuncs::IsSameFile(kept.file, importFile));
    });
}

bool UnsureAction::Holds() const
{
    ForgetClosed();
    return !m_kept.empty();
}

bool UnsureAction::Holds(const QString& file) const
{
    ForgetClosed();
    return std::any_of(m_kept.cbegin(), m_kept.cend(), [&](const Kept& kept) { return isFile(kept.file, file); });
}

db::CommitFate UnsureAction::SettleOne(std::size_t index)
{
    const db::CommitFate fate = db::FateOf(m_kept[index].commit);
    if (fate == db::CommitFate::Unknown) {
        // Told again while it is kept: the words may call back into the
        // window, so they are copied out first.
        const std::function<void()> tellAgain = m_kept[index].tellAgain;
        if (tellAgain)
            tellAgain();
    } else {
        m_kept.erase(m_kept.begin() + std::ptrdiff_t(index));
    }
    return fate;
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
        if (!isFile(m_kept[i].file, file))
            continue;
        const bool isSame = m_kept[i].same == same;
        const qint64 rowId = m_kept[i].rowId;
        return Settled{SettleOne(i), isSame, rowId};
    }
    return Settled{};
}

void UnsureAction::Forget()
{
    m_kept.clear();
}

void UnsureAction::Forget(const QString& file)
{
    std::erase_if(m_kept, [&](const Kept& kept) { return isFile(kept.file, file); });
}
