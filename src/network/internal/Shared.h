#pragma once

#include <mutex>
#include <utility>

namespace network {

/// A value that several threads use, reachable only through its lock.
template <class T>
class Shared {
public:
    /// Holds the lock for as long as it lives.
    class Access {
    public:
        explicit Access(Shared& owner) : lock(owner.sync), value(owner.value) {}
        T* operator->() const { return &value; }
        T& operator*() const { return value; }

    private:
        std::lock_guard<std::mutex> lock;
        T& value;
    };

    Access Lock() { return Access(*this); }
    T Get() { return *Lock(); }
    void Set(T next) { Exchange(std::move(next)); }
    T Exchange(T next) { return std::exchange(*Lock(), std::move(next)); }

private:
    std::mutex sync;
    T value{};
};

} // namespace network
