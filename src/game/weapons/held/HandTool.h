#pragma once

#include "game/weapons/WeaponGunBase.h"

namespace game {

/// Something that is used once for each click, in any view, and is never reloaded: a knife, a grenade, a mode's tool.
class HandTool : public WeaponGunBase {
protected:
    void OnUpdate() override;
    void Animate() override;
    /// Whether a click may use it now.
    virtual bool CanUse() { return true; }
    /// Takes it out of the inventory once its reserve is spent.
    void RemoveWhenUsedUp();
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
