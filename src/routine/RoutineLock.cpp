#include "routine/RoutineLock.h"

#include <QFileInfo>
#include <QLockFile>

#include <memory>

namespace RoutineLock {

namespace {

struct Hold {
    QString routine;
    std::unique_ptr<QLockFile> lock;
};

Hold& hold()
{
    static Hold h;
    return h;
}

bool isHeldHere(const QString& theRoutine)
{
    const Hold& h = hold();
    return h.lock && QFileInfo(h.routine).absoluteFilePath() == QFileInfo(theRoutine).absoluteFilePath();
}

// A lock with no age limit: a live holder keeps it however long the routine
// stays open; only a dead holder on this machine makes it stale.
std::unique_ptr<QLockFile> tryLock(const QString& theRoutine, QLockFile::LockError& error)
{
    auto lock = std::make_unique<QLockFile>(LockPath(theRoutine));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        error = QLockFile::NoError;
        return lock;
    }
    error = lock->error();
    return nullptr;
}

} // namespace

QString LockPath(const QString& theRoutine)
{
    return theRoutine + QStringLiteral(".lock");
}

bool Take(const QString& theRoutine)
{
    if (isHeldHere(theRoutine))
        return true;
    Release();
    QLockFile::LockError error = QLockFile::NoError;
    std::unique_ptr<QLockFile> lock = tryLock(theRoutine, error);
    if (!lock)
        return error != QLockFile::LockFailedError;
    hold() = {theRoutine, std::move(lock)};
    return true;
}

void Release()
{
    Hold& h = hold();
    h.lock.reset();  // unlocks
    h.routine.clear();
}

QString Held()
{
    return hold().lock ? hold().routine : QString();
}

bool HeldElsewhere(const QString& theRoutine)
{
    if (isHeldHere(theRoutine))
        return false;
    QLockFile::LockError error = QLockFile::NoError;
    return !tryLock(theRoutine, error) && error == QLockFile::LockFailedError;
}

} // namespace RoutineLock
