#pragma once

#include "engine/physics/ContactListener.h"
#include "game/Game.h"

namespace engine {
class Sound;
}

namespace game {

/// The goal of a course: announces the local player each time their character enters.
class VictoryCube : public Component, public ContactListener {
private:
    void OnTriggerEnter(Collider& other) override;
};

class Bhop_VictoryCube : public VictoryCube {};
class Surf_VictoryCube : public VictoryCube {};

/// Sends whatever of the local player's touches it to a restart point, at rest.
class Teleporter : public Component, public ContactListener {
public:
    static void Describe(TypeInfo<Teleporter>& type);

    /// One is drawn at random; things arrive 1 further along each axis.
    std::vector<Ref<Transform>> TeleportHere;
    /// Heard by whoever is moved.
    Asset<Sound> Clip;

private:
    void OnLoaded() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void Teleport(const Collider& collider, Transform& moved);
};

} // namespace game
