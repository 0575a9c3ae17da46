#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

namespace core {

/// Thrown when an empty or dead `Ref` is used.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::type_info& type);
};

/// Names one tracked object for good: a slot is reused, its generation never.
struct TrackedId {
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0;

    bool operator==(const TrackedId&) const = default;
};

/// Base of everything that a `Ref` can point to and an event handler can be bound to. Main thread only.
/// A plain class that only wants its handlers to end with it can hold one as a member.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    TrackedId Id() const { return id; }

    /// The object with that ID, or null once it is gone.
    static Tracked* Find(TrackedId id) {
        return id.Generation != 0 && slots[id.Slot].Generation == id.Generation ? slots[id.Slot].Object : nullptr;
    }

protected:
    /// Makes every handle to this object dead ahead of its destructor.
    void Untrack();

private:
    struct Slot {
        Tracked* Object;
        std::uint32_t Generation;
    };
    struct Table;

    static Slot* slots;
    TrackedId id;
};

/// A weak handle: tests false once its object is destroyed, and throws `MissingReference` when used then.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? object->Id() : TrackedId{}) {}
    Ref(T& object) : id(object.Id()) {}

    template <class Derived>
    requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>) Ref(const Ref<Derived>& other)
        : id(other.Id()) {}

    /// The object, or null. Do not keep the pointer beyond the current frame.
    T* Get() const { return static_cast<T*>(Tracked::Find(id)); }

    T& operator*() const {
        T* object = Get();
        if (!object) throw MissingReference(typeid(T));
        return *object;
    }

    T* operator->() const { return &**this; }
    explicit operator bool() const { return Tracked::Find(id) != nullptr; }

    /// The same object as another type; empty when it is not one.
    template <class Other>
    Ref<Other> As() const {
        return dynamic_cast<Other*>(Tracked::Find(id));
    }

    TrackedId Id() const { return id; }

    /// Dead handles equal each other and the empty handle.
    template <class Other>
    bool operator==(const Ref<Other>& other) const {
        return Tracked::Find(id) == Tracked::Find(other.Id());
    }
    bool operator==(const Tracked* object) const { return Tracked::Find(id) == object; }

private:
    TrackedId id;
};

} // namespace core
