#pragma once

#include "game/weapons/held/MagazineWeapon.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

/// A gun whose shots arrive at once. Every client shows a shot; only the owner casts it and spends the round.
class HitscanGun : public MagazineWeapon {
public:
    static void Describe(TypeInfo<HitscanGun>& type);

    void Fire(bool pressed) override;
    void Reload() override;
    /// The entry for the tag of what was hit; null when there is none.
    const TagImpact* GetImpact(const Hit& hit) const;

    Ref<SceneObject> muzzleFlash;
    Ref<ParticleEmitter> muzzleShells;
    /// The dry click.
    Asset<Sound> Empty;
    std::vector<Asset<Sound>> FireClip;
    std::vector<TagImpact> Impacts;
    std::vector<SourceList> DamagerParticleList;
    SourceList DamagerDefaultParticle;
    float Recoil = 0.01f;

protected:
    void OnStart() override;
    /// The first-person animation and the crosshair.
    virtual void AnimateShot() = 0;
    /// On the owner: calls `Shoot` for each ray of one shot.
    virtual void CastShot() = 0;
    /// Whether the owner sees only the effects of the view in use.
    virtual bool FlashesOneView() const { return false; }
    virtual bool PushesBodies() const { return false; }
    virtual void Hurt(Damager& target);
    virtual void LoadRounds() { MagazineWeapon::Reload(); }

    void Shoot(const Ray& ray);

private:
    bool HasRound();
    void ShowMuzzle();
    void DisableMuzzle();
    void ShowWound(const Damager& target, const Hit& hit);

    /// On a remote copy: the magazine was not empty before the shot now arriving.
    bool wasLoaded = false;
};

} // namespace game
