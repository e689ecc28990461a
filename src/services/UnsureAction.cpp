#include "services/UnsureAction.h"

#include "services/UserAction.h"

void UnsureAction::Keep(const UserAction& action)
{
    if (!action.MayBeStored() || action.Unsure().isNull()) {
        Forget();
        return;
    }
    Keep(action.Unsure(), [file = action.FileName(), what = action.What(), kind = action.Kind()] {
        UserAction::TellMayBeStored(file, what, kind);
    });
}

void UnsureAction::Keep(const db::UnsureCommit& commit, std::function<void()> tellAgain)
{
    m_commit = commit;
    m_tellAgain = std::move(tellAgain);
}

db::CommitFate UnsureAction::Settle()
{
    if (!Holds())
        return db::CommitFate::NotStored;
    const db::CommitFate fate = db::FateOf(m_commit);
    if (fate == db::CommitFate::Unknown) {
        if (m_tellAgain)
            m_tellAgain();
    } else {
        Forget();
    }
    return fate;
}

void UnsureAction::Forget()
{
    m_commit = {};
    m_tellAgain = nullptr;
}
