/*
 * Keeps objects of differing types in indexed slots, each beside the kind that clones, assigns,
 * resets and destroys it, so copying the whole copies the objects.
 */
#include "services/ProgramObjects.h"

#include <atomic>

std::size_t ProgramObjects::NextIndex()
{
    // Atomic, so threads asking at once get different indexes, from 0 up.
    static std::atomic<std::size_t> next{0};
    return next++;
}

ProgramObjects::ProgramObjects(const ProgramObjects& other)
    : m_slots(other.m_slots.size())
{
    // An empty slot stays empty at its index.
    for (std::size_t i = 0; i < other.m_slots.size(); ++i) {
        const Slot& from = other.m_slots[i];
        if (from.object)
            m_slots[i] = {from.kind, from.kind->clone(from.object)};
    }
}

ProgramObjects& ProgramObjects::operator=(const ProgramObjects& other)
{
    if (this == &other)
        return *this;
    if (m_slots.size() < other.m_slots.size())
        m_slots.resize(other.m_slots.size());
    // Objects on both sides are assigned in place; one the source lacks is reset, not destroyed:
    // {A, B} assigned from {C} gives A the value of C and resets B.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& to = m_slots[i];
        const Slot* from = i < other.m_slots.size() && other.m_slots[i].object ? &other.m_slots[i] : nullptr;
        if (from && to.object)
            to.kind->assign(to.object, from->object);
        else if (from)
            to = {from->kind, from->kind->clone(from->object)};
        else if (to.object)
            to.kind->reset(to.object);
    }
    return *this;
}

ProgramObjects::~ProgramObjects()
{
    // Later objects may use earlier ones as they go, as function-local
    // statics did: the last made goes first.
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it) {
        if (it->object)
            it->kind->destroy(it->object);
    }
}
