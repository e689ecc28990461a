#include "platform/db/CommitFate.h"

#include "platform/db/CommitStamp.h"

#include <QHash>
#include <QList>
#include <mutex>
#include <optional>

namespace db {

namespace {

struct Doubt {
    UnsureCommit commit;
    // None while not found out; Unknown where the file could no longer
    // tell when it was first read.
    std::optional<CommitFate> fate;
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
    return it->last().commit;
}

CommitFate FateOf(const UnsureCommit& commit, bool* fileReads)
{
    bool fileRead = false;
    if (fileReads)
        *fileReads = false;
    if (commit.isNull())
        return CommitFate::NotStored;
    // What the file says of the mark holds over what was found out before:
    // the file may have been put back to an older copy since.
    const CommitFate read = detail::ReadFate(commit, &fileRead);
    if (fileReads)
        *fileReads = fileRead;
    if (commit.mark.isEmpty())
        return CommitFate::Unknown;
    std::lock_guard lock(doubtsMutex());
    for (Doubt& d : doubts()[commit.key]) {
        if (d.commit.mark != commit.mark)
            continue;
        if (read != CommitFate::Unknown) {
            if (!d.fate)
                --unsettled();
            d.fate = read;
        } else if (d.fate) {
            return *d.fate;
        }
    }
    return read;
}

CommitFate FileTells(const UnsureCommit& commit)
{
    if (commit.isNull() || commit.mark.isEmpty())
        return CommitFate::Unknown;
    return detail::ReadFate(commit);
}

namespace detail {

CommitFate FateByMarks(const UnsureCommit& commit, qint64 commitsNow, const QString& marksNow)
{
    if (commit.mark.isEmpty())
        return CommitFate::Unknown;
    const QStringList marks = marksNow.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (marks.contains(commit.mark, Qt::CaseInsensitive))
        return CommitFate::Stored;
    // The marks reach back past the commit without it: the file never held
    // it, or holds a copy from before it. Marks go only when more than the
    // kept number follow them, so fewer reach back to the file's first
    // marked commit; the mark before the commit's own is older than it.
    if (marks.size() < kCommitMarksKept
        || (!commit.markBefore.isEmpty() && marks.contains(commit.markBefore, Qt::CaseInsensitive)))
        return CommitFate::NotStored;
    // A file that holds the commit has counted it, and every commit after
    // it (the count is moved by every writer of the file).
    if (commitsNow < commit.commits)
        return CommitFate::NotStored;
    return CommitFate::Unknown;
}

void NoteUnsureCommit(const UnsureCommit& commit)
{
    std::lock_guard lock(doubtsMutex());
    doubts()[commit.key].append(Doubt{commit, std::nullopt});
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

void SettleUnsureCommits(const QString& key, qint64 commitsNow, const QString& marksNow)
{
    std::lock_guard lock(doubtsMutex());
    const auto it = doubts().find(key);
    if (it == doubts().end())
        return;
    for (Doubt& d : *it) {
        if (!d.fate) {
            d.fate = FateByMarks(d.commit, commitsNow, marksNow);
            --unsettled();
        }
    }
}

} // namespace detail

} // namespace db
