#pragma once
// A window's slot that traps at its own boundary: a failure of the core
// code it calls is reported under the slot's trace label (cKVError), and
// the event loop goes on. Qt leaves an exception thrown through a slot
// undefined, so every slot that calls core code is connected through this;
// the application's top-level handler is only the last resort.
//
//   connect(btnOK, &QPushButton::clicked, this,
//           TrappedSlot("frmStringEditor - cmdOK_Click", [this] { OK(); }));
//
// The slot takes the signal's arguments it names, as a plain lambda does.

#include "services/cKVError.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

template <typename Slot>
auto TrappedSlot(const char* traceLabel, Slot&& slot)
{
    using Stored = std::decay_t<Slot>;
    return [traceLabel, slot = Stored(std::forward<Slot>(slot))]<typename... Args>(Args&&... args) mutable noexcept
        requires std::invocable<Stored&, Args...>
    {
        Trap(traceLabel, [&] { std::invoke(slot, std::forward<Args>(args)...); });
    };
}
