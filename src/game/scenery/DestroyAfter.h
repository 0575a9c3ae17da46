#pragma once

#include "engine/physics/ContactListener.h"
#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace game {

/// Removes its object after a while or when the next round starts; with `ByNetwork`, the owner does so for everyone.
class DestroyAfter : public Component {
public:
    static void Describe(TypeInfo<DestroyAfter>& type);

    void Delete();

    bool ByNetwork = true;
    float Time = 10;
    Ref<VelmoraSyncView> RView;
    bool DestroyInNewRound = true;

private:
    void OnStart() override;
    virtual float Delay() const { return Time; }
};

/// The same after the time that the game mode keeps bodies for.
class DestroyRagdollAfter : public DestroyAfter {
    float Delay() const override;
};

/// Deals deadly damage to whatever enters its trigger.
class DeathTrigger : public Component, public ContactListener {
    void OnTriggerEnter(Collider& other) override;
};

} // namespace game
