/*
 * Passes a component's requests on to the current hierarchy and scheduler. The enabled flag is the
 * only state set directly here. Timed calls resolve the action's name at once, so an unknown name
 * throws at the caller and not when the time is up.
 */
#include "engine/scene/Component.h"

#include "engine/scene/TypeInfo.h"
#include "engine/scene/internal/WorldState.h"

namespace engine {
namespace {

// The period that marks a single call. `InvokeEvery` raises its period to at least 0, so a period
// of -1 passed there becomes 0 and is not taken for this mark.
constexpr float Once = -1;

const ActionInfo& TimedAction(const Component& component, std::string_view name) {
    const ActionInfo* action = component.Type().FindAction(name);
    if (!action || action->TakesArgument)
        throw std::logic_error(fmt::format("{} has no action \"{}\" without arguments", component.Type().Name, name));
    return *action;
}

} // namespace

void Component::Describe(TypeInfo<Component>& type) {
    type.Field("Enabled", &Component::enabled).Action("SetEnabled", &Component::SetEnabled);
}

void Component::SetEnabled(bool value) {
    enabled = value;
    // Before creation the flag is only stored.
    if (created) Hierarchy::Current().Sync(*this);
}

void Component::DestroyComponent() {
    // The transform is the first component, and `SceneObject` uses its pointer to it without a
    // null check.
    if (this == object->Components()[0].get()) throw std::logic_error("an object cannot lose its transform");
    Hierarchy::Current().Doom(*this);
}

RoutineHandle Component::Start(Routine routine) {
    return Scheduler::Current().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Scheduler::Current().StopRoutines(*this);
}

void Component::InvokeAfter(std::string_view action, float seconds) {
    Scheduler::Current().Invoke(*this, TimedAction(*this, action), seconds, Once);
}

void Component::InvokeEvery(std::string_view action, float first, float period) {
    Scheduler::Current().Invoke(*this, TimedAction(*this, action), first, std::max(0.0f, period));
}

void Component::CancelInvoke(std::string_view action) {
    Scheduler::Current().CancelInvoke(*this, action);
}

bool Component::IsInvoking(std::string_view action) const {
    return Scheduler::Current().IsInvoking(*this, action);
}

bool Component::CallAction(std::string_view name, const Json& argument) {
    const ActionInfo* action = type->FindAction(name);
    if (action) action->Call(*this, argument);
    return action != nullptr;
}

} // namespace engine
