#include "platform/db/CommitFate.h"


#include <QHash>
#include <QList>
#include <mutex>
#include <optional>

namespace db {

namespace {

struct Doubt {
    qint64 commits = 0;
    std::optional<CommitFate> fate; // none while not found out
};

std::mutex& doubtsMutex()
{
    static std::mutex m;
    return m;
}

// The commits in doubt by file key, oldest first. A handful at most in a
// session; kept found out, as a window may ask again.
QHash<QString, QList<Doubt>>& doubts()
{
    static QHash<QString, QList<Doubt>> map;
    return map;
}

// How many of them are not found out yet; so a commit of a file without
// any asks nothing more than this.
int& unsettled()
{
    static int count = 0;
    return count;
}

} // namespace

UnsureCommit LastUnsureCommit(const QString& path)
{
    const QString key = detail::KeyFor(path);
    std::lock_guard lock(doubtsMutex());
    const auto it = doubts().constFind(key);
    if (it == doubts().constEnd() || it->isEmpty())
        return {};
    return UnsureCommit{key, it->last().commits};
}

CommitFate FateOf(const UnsureCommit& commit)
{
    if (commit.isNull())
        return CommitFate::NotStored;
    {
        std::lock_guard lock(doubtsMutex());
        for (const Doubt& d : doubts().value(commit.key)) {
            if (d.commits == commit.commits && d.fate)
                return *d.fate;
        }
    }
    return detail::ReadFate(commit);
}

namespace detail {

CommitFate FateByStamp(qint64 commits, qint64 stampNow)
{
    if (stampNow == commits)
        return CommitFate::Stored;
    // Any other count (another program wrote the file meanwhile) cannot
    // tell it.
    return stampNow == commits - 1 ? CommitFate::NotStored : CommitFate::Unknown;
}

void NoteUnsureCommit(const UnsureCommit& commit)
{
    std::lock_guard lock(doubtsMutex());
    doubts()[commit.key].append(Doubt{commit.commits, std::nullopt});
    ++unsettled();
}

bool HasUnsettledCommit(const QString& key)
{
    std::lock_guard lock(doubtsMutex());
    if (unsettled() == 0)
        return false;
    for (const Doubt& d : doubts().value(key)) {
        if (!d.fate)
            return true;
    }
    return false;
}

void SettleUnsureCommits(const QString& key, qint64 stampNow)
{
    std::lock_guard lock(doubtsMutex());
    const auto it = doubts().find(key);
    if (it == doubts().end())
        return;
    for (Doubt& d : *it) {
        if (!d.fate) {
            d.fate = FateByStamp(d.commits, stampNow);
            --unsettled();
        }
    }
}

void SettleUnsureCommit(const UnsureCommit& commit, CommitFate fate)
{
    std::lock_guard lock(doubtsMutex());
    const auto it = doubts().find(commit.key);
    if (it == doubts().end())
        return;
    for (Doubt& d : *it) {
        if (d.commits == commit.commits && !d.fate) {
            d.fate = fate;
            --unsettled();
        }
    }
}

} // namespace detail

} // namespace db
