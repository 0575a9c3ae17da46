#pragma once

#include "game/weapons/Impacts.h"
#include "game/weapons/held/HandTool.h"

namespace game {

/// Any melee weapon: a short stab of fixed damage.
class WeaponKnife : public HandTool {
public:
    static void Describe(TypeInfo<WeaponKnife>& type);

    bool NeedAmmo() const override { return false; }
    bool IsRelayedRoutine(std::string_view name) const override { return name == "PlayParticleSound"; }
    bool IsRelayedMethod(std::string_view name) const override { return name == "PlayDefaultParticleSound"; }
    void Fire(bool pressed) override;

    /// Seconds from the start of the swing to the hit.
    float AttackDelay = 0.21f;
    float WeaponDistance = 2;
    LayerMask Mask;
    std::vector<SourceList> ParticleList;
    SourceList DefaultParticle;

private:
    void OnStart() override;
    void OnUpdate() override;
    void Attack();
    void PlayParticleSound(int index);
    void PlayDefaultParticleSound();
};

} // namespace game
