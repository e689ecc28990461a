#pragma once
// The program's one-of-a-kind objects (the open routine, the login, the
// user's settings, the window registry, the error reporter, the icon
// service, the selections and the clipboard), held by the program state.
// Each class's instance() answers its object here, made at its first use,
// so the call sites stay as they are while a ProgramStateGuard saves and
// restores these objects with the rest of the state.
//
// An object keeps its address for the whole run: a restore assigns the
// saved values into the objects there are, and an object made after the
// save goes back to a fresh one instead of going away, so a reference
// taken by a caller never dangles. A class with a private constructor
// names ProgramObjects its friend.

#include <cstddef>
#include <vector>

class ProgramObjects {
public:
    ProgramObjects() = default;
    // A copy holds copies of the objects made so far.
    ProgramObjects(const ProgramObjects& other);
    // Puts the other's values into these objects, in place (see above).
    ProgramObjects& operator=(const ProgramObjects& other);
    ~ProgramObjects();

    // The object of type T, made at the first call.
    template <typename T>
    T& get()
    {
        static const std::size_t index = NextIndex();
        if (index >= m_slots.size())
            m_slots.resize(index + 1);
        Slot& slot = m_slots[index];
        if (!slot.object) {
            slot.kind = &KindOf<T>();
            slot.object = slot.kind->make();
        }
        return *static_cast<T*>(slot.object);
    }

private:
    // What a slot does with its object, whose type only the caller of
    // get() knows.
    struct Kind {
        void* (*make)();
        void* (*clone)(const void*);
        void (*assign)(void*, const void*);
        void (*reset)(void*);
        void (*destroy)(void*);
    };
    struct Slot {
        const Kind* kind = nullptr;
        void* object = nullptr;
    };

    // Each type's place among the slots, the same in every instance.
    static std::size_t NextIndex();

    template <typename T>
    static void* Make()
    {
        return new T();
    }
    template <typename T>
    static void* Clone(const void* from)
    {
        return new T(*static_cast<const T*>(from));
    }
    template <typename T>
    static void Assign(void* to, const void* from)
    {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
    template <typename T>
    static void Reset(void* object)
    {
        *static_cast<T*>(object) = T();
    }
    template <typename T>
    static void Destroy(void* object)
    {
        delete static_cast<T*>(object);
    }
    template <typename T>
    static const Kind& KindOf()
    {
        static const Kind kind{&Make<T>, &Clone<T>, &Assign<T>, &Reset<T>, &Destroy<T>};
        return kind;
    }

    std::vector<Slot> m_slots;
};
