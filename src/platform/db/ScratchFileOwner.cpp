#include "platform/db/ScratchFileOwner.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace db {

namespace {

std::mutex& ownersMutex()
{
    static auto* m = new std::mutex;
    return *m;
}

// Never destroyed: a connection a static holds may lose its commit after
// this file's statics are gone.
std::vector<ScratchFileOwner*>& owners()
{
    static auto* list = new std::vector<ScratchFileOwner*>;
    return *list;
}

} // namespace

void ScratchFileOwner::Register(ScratchFileOwner& owner)
{
    std::lock_guard lock(ownersMutex());
    if (std::find(owners().begin(), owners().end(), &owner) == owners().end())
        owners().push_back(&owner);
}

bool ScratchFileOwner::TakeLostCommit(const QString& path, const DbError& failure) noexcept
{
    ScratchFileOwner* claimed = nullptr;
    try {
        std::lock_guard lock(ownersMutex());
        for (ScratchFileOwner* owner : owners()) {
            if (owner->Owns(path)) {
                claimed = owner;
                break;
            }
        }
    } catch (...) {
        // An owner that cannot tell claims nothing: the failure is shown.
        return false;
    }
    if (!claimed)
        return false;
    claimed->LostCommit(failure);
    return true;
}

} // namespace db
