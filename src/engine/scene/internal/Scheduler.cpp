/*
 * Decides which component hooks, routines and delayed calls run, and when. `Relist` queues a
 * component for its start hook first and puts it on the per-frame lists only once started. Hooks
 * may start, stop or switch anything while a list is being walked, so entries are blanked or
 * marked during the walk and removed at a point where nothing iterates. Exceptions from hooks,
 * routines and invoked actions are logged with the component they belong to, and the rest of the
 * frame goes on.
 */
#include "engine/scene/internal/Scheduler.h"

#include "engine/scene/Time.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/internal/WorldState.h"

#include "core/Recycling.h"

#include <algorithm>

namespace engine {
namespace {

void Report(const Component& component, const std::exception& error) {
    Log::Exception(fmt::format("{} on {}", component.Type().Name, component.Object().Path()), error);
}

/// The innermost routine of the run, or null when the run cannot go on because something it needs is destroyed.
const Routine::Promise* Innermost(const RoutineRun& run) {
    // Follows the chain of awaited routines from the outermost inwards. A destroyed subject at any
    // level stops the run, not just one at the innermost.
    for (const Routine::Promise* promise = &run.Root.GetPromise();; promise = &promise->Inner->GetPromise()) {
        if (promise->Subject != TrackedId{} && !Tracked::Find(promise->Subject)) return nullptr;
        if (!promise->Inner) return promise;
    }
}

bool IsDue(const Routine::Promise& promise, Scheduler::Pass pass) {
    const Wait& wait = promise.Waiting;
    if (wait.What == Wait::Kind::FrameEnd) return pass == Scheduler::Pass::FrameEnd;
    // A routine that began to wait in frame 7 goes on in frame 8 at the earliest, even if its time
    // has come. Waits for the frame's end are settled above and can end in the frame they began.
    if (pass != Scheduler::Pass::Frame || promise.WaitingSinceFrame == Time::Frame()) return false;
    switch (wait.What) {
    case Wait::Kind::GameTime: return Time::Now() + ClockTolerance >= wait.Time;
    case Wait::Kind::RealTime: return Time::RealNow() + ClockTolerance >= wait.Time;
    case Wait::Kind::Condition: return wait.Condition();
    default: return true;
    }
}

/// Runs a routine, and those it awaits, up to the next wait. True when it has ended.
bool Advance(Routine::Promise& promise, const RoutineRun& run) {
    const Routine::Handle handle = Routine::Handle::from_promise(promise);
    do {
        // The awaited routine goes first, and the outer one resumes only when it has ended.
        // `Ended` is checked after every resumption, because the code just run may have stopped
        // its own run.
        if (promise.Inner && (!Advance(promise.Inner->GetPromise(), run) || run.Ended)) return false;
        handle.resume();
    } while (!handle.done() && promise.Inner && !run.Ended);
    return handle.done();
}

} // namespace

Scheduler& Scheduler::Current() {
    return World::Current().Internals().Schedule;
}

void Scheduler::Run(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Report(component, error);
    }
}

void Scheduler::Relist(Component& component) {
    // Not on any list until `RunStartHooks` has taken it, so no update hook comes before
    // `OnStart`.
    if (component.running && !component.started) {
        unstarted.emplace_back(component);
        return;
    }
    for (std::size_t hook = 0; hook < lists.size(); ++hook) {
        // Leaving the list before joining it again prevents a double entry, and a component that
        // is no longer running just leaves.
        Unlist(component, hook);
        if (!component.running || component.unused[hook]) continue;
        component.slot[hook] = static_cast<int>(lists[hook].Components.size());
        lists[hook].Components.push_back(&component);
    }
}

void Scheduler::Unlist(Component& component, std::size_t hook) {
    if (component.slot[hook] < 0) return;
    // Blanked rather than erased, since `RunHooks` may be walking this list and the slots of the
    // others must stay valid.
    lists[hook].Components[std::exchange(component.slot[hook], -1)] = nullptr;
    lists[hook].HasHoles = true;
}

void Scheduler::CloseHoles(std::size_t hook) {
    HookList& list = lists[hook];
    if (!std::exchange(list.HasHoles, false)) return;
    std::erase(list.Components, nullptr);
    // Erasing moved the later components forward, so their slots are numbered afresh.
    for (std::size_t i = 0; i < list.Components.size(); ++i) list.Components[i]->slot[hook] = static_cast<int>(i);
}

void Scheduler::RunStartHooks() {
    // Start hooks may make more components, which join the end of the list.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Get();
        // One that was switched off meanwhile is passed over without being marked as started, and
        // `Relist` queues it again when it next runs. A component queued twice starts once.
        if (!component || !component->running || std::exchange(component->started, true)) continue;
        Relist(*component);
        Run(*component, &Component::OnStart);
    }
    unstarted.clear();
}

void Scheduler::RunHooks(Hook which) {
    constexpr std::array methods{&Component::OnFixedUpdate, &Component::OnUpdate, &Component::OnLateUpdate};
    const auto hook = static_cast<std::size_t>(which);
    CloseHoles(hook);
    const std::vector<Component*>& components = lists[hook].Components;
    // The count is taken before the first call, so components that join during the walk wait for
    // the next one. Access is by index, as joining may move the list's storage.
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component* component = components[i];
        if (!component) continue;
        Run(*component, methods[hook]);
        // A hook found unused after its call takes the component off this list, and `Relist` keeps
        // it off from then on.
        if (component->unused[hook]) Unlist(*component, hook);
    }
}

// Runs the routine at once up to its first wait. The handle is empty when the host is inactive or
// destroyed.
RoutineHandle Scheduler::Start(Component& host, Routine routine) {
    if (!host.Object().IsActive() || host.destroyed) {
        Log::Warning("{} cannot start a routine: {} is inactive", host.Type().Name, host.Object().Path());
        return {};
    }
    host.hostsRoutines = true;
    const auto run =
        std::allocate_shared<RoutineRun>(core::RecyclingAllocator<RoutineRun>(), RoutineRun{std::move(routine), host});
    // Listed before it first runs, so that `StopRoutines` reaches it even from within that run.
    routines.push_back(run);
    Resume(*run);
    return RoutineHandle(run);
}

void Scheduler::StopRoutines(Component& host) {
    // The flag spares hosts without routines the walk through the list.
    if (!std::exchange(host.hostsRoutines, false)) return;
    // Only marks the runs, as one of them may be the caller; `ResumeRoutines` removes them.
    for (const auto& run : routines)
        if (run->Host.Id() == host.Id()) run->Ended = true;
}

void Scheduler::Resume(RoutineRun& run) {
    Routine::Promise& root = run.Root.GetPromise();
    try {
        if (!Advance(root, run)) return;
        run.Ended = true;
        // An exception that ended the routine is kept in its promise and thrown again here to be
        // reported.
        if (root.Error) std::rethrow_exception(root.Error);
    } catch (const std::exception& error) {
        Report(*run.Host, error);
    }
}

void Scheduler::ResumeRoutines(Pass pass) {
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        RoutineRun& run = *routines[i];
        if (run.Ended) continue;
        const Routine::Promise* waiting = run.Host ? Innermost(run) : nullptr;
        bool due = false;
        // The run ends when its host is gone, when something it waits on is destroyed, or when its
        // condition throws.
        run.Ended = !waiting || !Guarded("a routine's condition", [&] { due = IsDue(*waiting, pass); });
        if (due) Resume(run);
    }
    // Frames are only destroyed here, never while one of them might be on the stack.
    std::erase_if(routines, [](const auto& run) { return run->Ended; });
}

void Scheduler::Invoke(Component& component, const ActionInfo& action, float first, float period) {
    invocations.push_back({component, &action, Time::Now() + first, period});
}

void Scheduler::CancelInvoke(const Component& component, std::string_view action) {
    // Clears the target and leaves the entry in place, because an action may cancel calls while
    // `RunInvocations` is walking them. An empty name cancels every call on the component.
    for (Invocation& call : invocations)
        if (call.Target == &component && (action.empty() || call.Action->Name == action)) call.Target = nullptr;
}

bool Scheduler::IsInvoking(const Component& component, std::string_view action) const {
    return std::any_of(invocations.begin(), invocations.end(), [&](const Invocation& call) {
        return call.Target == &component && call.Action->Name == action;
    });
}

void Scheduler::RunInvocations() {
    const double now = Time::Now();
    for (std::size_t i = 0, count = invocations.size(); i < count; ++i) {
        Invocation& call = invocations[i];
        Component* target = call.Target.Get();
        if (!target || call.Due > now + ClockTolerance) continue;
        // Settled before the action runs, as the action may add invocations and so move the
        // storage `call` refers to. It also lets the action cancel its own repetition. A negative
        // period means a single call.
        if (call.Period < 0)
            call.Target = nullptr;
        else
            call.Due = std::max(call.Due + call.Period, now);
        try {
            call.Action->Call(*target, {});
        } catch (const std::exception& error) {
            Report(*target, error);
        }
    }
    std::erase_if(invocations, [](const Invocation& call) { return !call.Target; });
}

// The hook lists are left alone: `World::Clear` destroys all objects first, and each component
// leaves its lists as it is retired.
void Scheduler::Clear() {
    routines.clear();
    invocations.clear();
    unstarted.clear();
}

} // namespace engine
