#pragma once

#include "engine/scene/Component.h"

namespace engine {

class ActionInfo;

/// A started routine.
struct RoutineRun {
    Routine Root;
    Ref<Component> Host;
    bool Ended = false;
};

/// Decides what runs when: repeating hooks, routines and timed invocations.
class Scheduler {
public:
    enum class Hook { FixedUpdate, Update, LateUpdate };
    enum class Pass { Frame, FrameEnd };

    static Scheduler& Current();

    /// Runs one hook; an exception is logged.
    static void Run(Component& component, void (Component::*hook)());

    /// Takes note that the component began or stopped running.
    void Relist(Component& component);
    void RunStartHooks();
    void RunHooks(Hook hook);

    RoutineHandle Start(Component& host, Routine routine);
    void StopRoutines(Component& host);
    void ResumeRoutines(Pass pass);

    /// A negative period means once.
    void Invoke(Component& component, const ActionInfo& action, float first, float period);
    void CancelInvoke(const Component& component, std::string_view action);
    bool IsInvoking(const Component& component, std::string_view action) const;
    void RunInvocations();

    void Clear();

private:
    struct Invocation {
        Ref<Component> Target;
        const ActionInfo* Action;
        double Due;
        float Period;
    };

    /// Holes stand for components that left, until the next walk closes them.
    struct HookList {
        std::vector<Component*> Components;
        bool HasHoles = false;
    };

    void Unlist(Component& component, std::size_t hook);
    void CloseHoles(std::size_t hook);
    static void Resume(RoutineRun& run);

    std::vector<Ref<Component>> unstarted;
    std::array<HookList, 3> lists;
    std::vector<std::shared_ptr<RoutineRun>> routines;
    std::vector<Invocation> invocations;
};

} // namespace engine
