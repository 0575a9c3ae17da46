/*
 * Describes the atmosphere's fields and keeps enabled environments in a roster. Enabling appends
 * and disabling removes, so the last entry is the newest, and switching that one off puts the one
 * before it last again.
 */
#include "engine/render/Environment.h"

#include "engine/Engine.h"
#include "engine/render/internal/Roster.h"

namespace engine {

REGISTER_COMPONENT(Environment, Component);

void Environment::Describe(TypeInfo<Environment>& type) {
    type.Field("Sky", &Environment::Sky)
        .Field("Horizon", &Environment::Horizon)
        .Field("AmbientSky", &Environment::AmbientSky)
        .Field("AmbientGround", &Environment::AmbientGround)
        .Field("FogStart", &Environment::FogStart)
        .Field("FogEnd", &Environment::FogEnd);
}

void Environment::OnEnable() {
    Roster<Environment>().push_back(this);
}

void Environment::OnDisable() {
    std::erase(Roster<Environment>(), this);
}

} // namespace engine
