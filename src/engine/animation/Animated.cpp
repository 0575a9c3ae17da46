/*
 * Enters each enabled component in the world's animate phase and takes it out again when disabled.
 */
#include "engine/animation/Animated.h"

#include "engine/scene/Time.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

REGISTER_COMPONENT(Animated, Component);

void Animated::Describe(TypeInfo<Animated>& type) {
    type.Field("Speed", &Animated::Speed);
}

void Animated::OnEnable() {
    World::Current().AnimatePhase.Add(this, [this] {
        // A zero, negative or non-finite speed gives a step of 0, and `Animate` still runs with
        // it.
        const float seconds = std::isfinite(Speed) && Speed > 0 ? Time::Delta() * Speed : 0;
        if (IsRunning()) Guarded("an animation", [&] { Animate(seconds); });
    });
}

void Animated::OnDisable() {
    World::Current().AnimatePhase.Remove(this);
}

} // namespace engine
