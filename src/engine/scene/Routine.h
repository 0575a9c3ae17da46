#pragma once

#include "core/Recycling.h"
#include "core/Ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

using namespace core;

struct RoutineRun;

/// Work that finishes in a later frame. A routine can `co_await` a shared pointer to one.
class Operation {
public:
    virtual ~Operation() = default;
    bool IsDone() const { return done; }
    /// From 0 to 1.
    float Progress() const { return done ? 1 : progress; }

protected:
    bool done = false;
    float progress = 0;
};

/// What a routine waits for; made by the functions below.
struct Wait {
    enum class Kind { Frame, FrameEnd, GameTime, RealTime, Condition };

    explicit Wait(Kind what = Kind::Frame, double time = 0) : What(what), Time(time) {}
    explicit Wait(std::function<bool()> condition) : What(Kind::Condition), Condition(std::move(condition)) {}

    Kind What;
    double Time = 0;
    std::function<bool()> Condition;
};

/// Resumes in the next frame, after the per-frame hooks.
Wait NextFrame();
/// Resumes after drawing: in this frame, or in the next when that point has passed.
Wait EndOfFrame();
/// Resumes once that much scaled game time has passed, in the next frame at the earliest.
Wait Seconds(double seconds);
/// The same, ignoring the time scale.
Wait RealSeconds(double seconds);

/// Resumes in the first frame in which the condition holds; does not wait when it holds already.
template <class Condition>
Wait Until(Condition condition) {
    // GCC 12 destroys a lambda written inside a co_await twice.
    static_assert(std::is_trivially_destructible_v<Condition>, "Capture by reference");
    return Wait(std::function<bool()>(condition));
}

/// A started routine. Dropping the handle lets it run on. A routine can `co_await` one.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : run(std::move(run)) {}

    bool IsRunning() const;
    /// Does nothing when it has ended. A routine that stops itself runs on to its next wait.
    void Stop() const;

private:
    std::weak_ptr<RoutineRun> run;
};

/// A coroutine that does nothing until a component starts it (`Start(Swing(90))`) or another routine awaits it.
/// A method of a component also ends when that component is destroyed, whoever hosts it.
class [[nodiscard]] Routine {
public:
    struct Promise;
    using Handle = std::coroutine_handle<Promise>;

    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    Promise& GetPromise() const;

private:
    Handle handle;
};

struct Routine::Promise {
    struct Pause {
        bool await_ready() const { return Ready; }
        void await_suspend(Handle) const {}
        void await_resume() const;

        Promise* Waiter;
        bool Ready;
    };

    Promise() = default;
    // GCC 12 passes a method's object as a reference to a reference, so it is stripped twice.
    template <class Self, class... Args>
    requires std::is_base_of_v<Tracked, std::remove_cvref_t<std::remove_cvref_t<Self>>>
    explicit Promise(Self&& self, Args&&...) : Subject(self.Id()) {}

    // Routines start and end all through play; their frames are recycled.
    static void* operator new(std::size_t size) { return core::Recycling::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { core::Recycling::Give(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Error = std::current_exception(); }

    Pause await_transform(const Wait& wait);
    Pause await_transform(Routine&& inner);
    Pause await_transform(const RoutineHandle& other);
    Pause await_transform(const std::shared_ptr<const Operation>& operation);
    template <std::derived_from<Operation> T>
    Pause await_transform(const std::shared_ptr<T>& operation) {
        return await_transform(std::shared_ptr<const Operation>(operation));
    }

    /// The object whose method this is, if any.
    TrackedId Subject;
    /// The routine that this one awaits; otherwise it waits for `Waiting`.
    std::unique_ptr<Routine> Inner;
    Wait Waiting;
    std::uint64_t WaitingSinceFrame = 0;
    std::exception_ptr Error;
};

} // namespace engine

template <>
struct std::coroutine_traits<engine::Routine> {
    using promise_type = engine::Routine::Promise;
};

template <class Self, class... Args>
struct std::coroutine_traits<engine::Routine, Self, Args...> {
    static_assert(!(std::is_reference_v<Args> || ...), "A routine outlives its call: take arguments by value");
    using promise_type = engine::Routine::Promise;
};
