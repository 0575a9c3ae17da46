#pragma once

#include "core/Log.h"
#include "core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace core {

/// A list of handlers, raised in the order they were added. Each handler is bound to an owner and ends with it.
/// Raising works on a snapshot, so handlers may add and remove handlers. Main thread only.
template <class... Args>
class Event {
public:
    /// Adds a method of `owner`: `Died.Add(this, &Door::Open)`.
    template <class Owner, class Class, class Result, class... Params>
    void Add(Owner* owner, Result (Class::*method)(Params...)) {
        Append({owner->Id(), KeyOf(method), [owner, method](const Args&... args) { (owner->*method)(args...); }});
    }

    /// Adds a function that runs for as long as `owner` lives.
    void Add(const Tracked* owner, std::function<void(const Args&...)> function) {
        Append({owner->Id(), {}, std::move(function)});
    }

    /// Removes the latest registration of that method.
    template <class Class, class Result, class... Params>
    void Remove(const Tracked* owner, Result (Class::*method)(Params...)) {
        List list = Living();
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].Owner != owner->Id() || list[i].Method != KeyOf(method)) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        handlers = std::make_shared<const List>(std::move(list));
    }

    /// Removes every handler of `owner`.
    void Remove(const Tracked* owner) {
        List list = Living();
        std::erase_if(list, [&](const Handler& handler) { return handler.Owner == owner->Id(); });
        handlers = std::make_shared<const List>(std::move(list));
    }

    void Clear() { handlers.reset(); }

    bool IsEmpty() const {
        if (!handlers) return true;
        for (const Handler& handler : *handlers)
            if (Tracked::Find(handler.Owner)) return false;
        return true;
    }

    /// Runs the handlers; an exception skips the rest and reaches the caller.
    void Raise(const Args&... args) const {
        if (const auto snapshot = handlers)
            for (const Handler& handler : *snapshot)
                if (Tracked::Find(handler.Owner)) handler.Run(args...);
    }

    /// Runs every handler; an exception is logged under `where` and the rest still run.
    void RaiseGuarded(std::string_view where, const Args&... args) const {
        if (const auto snapshot = handlers)
            for (const Handler& handler : *snapshot)
                if (Tracked::Find(handler.Owner)) Guarded(where, [&] { handler.Run(args...); });
    }

private:
    using MethodKey = std::array<char, 2 * sizeof(void*)>;

    struct Handler {
        TrackedId Owner;
        MethodKey Method;
        std::function<void(const Args&...)> Run;
    };
    using List = std::vector<Handler>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(method) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    List Living() const {
        List list;
        if (handlers)
            for (const Handler& handler : *handlers)
                if (Tracked::Find(handler.Owner)) list.push_back(handler);
        return list;
    }

    void Append(Handler handler) {
        List list = Living();
        list.push_back(std::move(handler));
        handlers = std::make_shared<const List>(std::move(list));
    }

    std::shared_ptr<const List> handlers;
};

} // namespace core
