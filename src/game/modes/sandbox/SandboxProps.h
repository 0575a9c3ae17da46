#pragma once

#include "engine/physics/ContactListener.h"
#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace game {

// Markers of a prop, its pieces and what synchronises it. They do nothing.

class QMenu_Prop : public Component {};
class PropPart : public Component {};
class PropSynchronizer : public Component {};

/// Switches its children on in a Sandbox room, so that the other modes can share the map.
class SandboxOnly : public Component {
private:
    void OnCreate() override;
};

/// Lets everyone push a body that only its owner simulates: the others ask the owner when they walk into it.
class SharedPush : public Component, public ContactListener {
public:
    static void Describe(TypeInfo<SharedPush>& type);

    Ref<VelmoraSyncView> RView;
    /// How fast a push sends it off.
    float Speed = 5;

private:
    void OnCollisionStay(const Collision& collision) override;
    void Push(Vec3 direction);

    double nextPushTime = 0;
};

} // namespace game
