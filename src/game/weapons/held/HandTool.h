#pragma once

#include "game/weapons/WeaponGunBase.h"

namespace game {

/// Something that is used once for each click, in any view, and is never reloaded: a knife, a grenade, a mode's tool.
class HandTool : public WeaponGunBase {
public:
    bool NeedReload() const override { return false; }

protected:
    void OnUpdate() override;
    void Animate() override;
    /// Whether a click may use it now.
    virtual bool CanUse() { return true; }
};

/// A tool that is thrown or planted. The slot's reserve counts how many are left, and the last takes the slot with it.
class ExpendableTool : public HandTool {
public:
    static void Describe(TypeInfo<ExpendableTool>& type);

    void Fire(bool pressed) override;

    /// Seconds from the click to the release.
    float SpawnDelay = 0.21f;

private:
    void OnUpdate() override;
    /// On the owner: puts one into the world, and takes it from the reserve.
    virtual void SpawnGrenade() = 0;
};

/// Empty hands.
class WeaponNone : public WeaponGunBase {
public:
    bool NeedReload() const override { return false; }
    bool NeedAmmo() const override { return false; }
    void SyncWalkXY(float, float) override {}
    void SyncAim(bool) override {}

private:
    void OnStart() override;
    void OnUpdate() override {}
};

} // namespace game
