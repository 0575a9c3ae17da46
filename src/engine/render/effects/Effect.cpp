/*
 * Keeps the roster of enabled effects, which the renderer walks to advance and draw them.
 */
#include "engine/render/effects/Effect.h"

#include "engine/Engine.h"
#include "engine/render/internal/Roster.h"

namespace engine {

REGISTER_COMPONENT(Effect, Component);

void Effect::OnEnable() {
    Roster<Effect>().push_back(this);
}

void Effect::OnDisable() {
    std::erase(Roster<Effect>(), this);
}

} // namespace engine
