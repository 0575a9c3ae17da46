#pragma once

#include "core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <string_view>

namespace engine {

template <class T>
class TypeInfo;

/// A piece of behaviour on a scene object. Derive, override hooks, and add `REGISTER_COMPONENT` to the .cpp file.
/// The constructor also runs for templates, so it only sets defaults; real work begins in `OnCreate`.
class Component : public Tracked {
public:
    static void Describe(TypeInfo<Component>& type);

    // Components come and go all through play, with every shot's mark; their memory is recycled.
    static void* operator new(std::size_t size) { return core::Recycling::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { core::Recycling::Give(block, size); }

    SceneObject& Object() const { return *object; }
    Transform& GetTransform() const { return object->GetTransform(); }
    const TypeTable& Type() const { return *type; }

    bool IsEnabled() const { return enabled; }
    /// A disabled component gets no start, frame or step hooks; its routines and invocations go on.
    void SetEnabled(bool value);
    /// Enabled, on an active object: between `OnEnable` and `OnDisable`.
    bool IsRunning() const { return running; }

    /// Removes this component alone at the end of the frame.
    void DestroyComponent();

    template <class T>
    Ref<T> Get() const {
        return object->Get<T>();
    }
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const {
        return object->GetInChildren<T>(search);
    }
    template <class T>
    Ref<T> GetInParent() const {
        return object->GetInParent<T>();
    }

    /// Runs a routine up to its first wait and hosts it until it ends or this object is deactivated or destroyed.
    /// On an inactive object it logs a warning and runs nothing.
    RoutineHandle Start(Routine routine);
    void StopAllRoutines();

    /// Calls an action of the table after that much game time, even when disabled or deactivated by then.
    /// An unknown name throws.
    void InvokeAfter(std::string_view action, float seconds);
    /// Calls it after `first` seconds and then every `period`, at most once a frame.
    void InvokeEvery(std::string_view action, float first, float period);
    /// Cancels the pending calls of that action; of every action when no name is given.
    void CancelInvoke(std::string_view action = {});
    bool IsInvoking(std::string_view action) const;

    /// Calls an action now. False when the table has none of that name.
    bool CallAction(std::string_view action, const Json& argument = {});

private:
    friend class Hierarchy;
    friend class Scheduler;

    // The hooks. Private here, because these versions must not be called; a subclass whose own subclasses extend a
    // hook declares its override protected.

    /// Once, when the object first becomes active, even on a disabled component. The whole tree exists by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first frame or step hook.
    virtual void OnStart() {}
    /// Before each physics step.
    virtual void OnFixedUpdate() { unused[0] = true; }
    virtual void OnUpdate() { unused[1] = true; }
    /// After every per-frame hook, routine and animation of the frame.
    virtual void OnLateUpdate() { unused[2] = true; }
    virtual void OnDisable() {}
    /// Only when `OnCreate` has run. The rest of the tree can still be reached.
    virtual void OnDestroy() {}
    /// The program is about to end; destruction follows.
    virtual void OnQuit() {}
    /// When content has set the fields, on templates too. Throw to report a mistake in them. Not run for clones.
    virtual void OnLoaded() {}

    SceneObject* object = nullptr;
    const TypeTable* type = nullptr;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool destroyed = false;
    bool hostsRoutines = false;
    /// For each repeating hook: whether it turned out not to be overridden, and the place in the scheduler's list.
    std::array<bool, 3> unused{};
    std::array<int, 3> slot{-1, -1, -1};
};

} // namespace engine
