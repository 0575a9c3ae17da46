#pragma once

#include "engine/input/KeyCode.h"
#include "game/framework/Callbacks.h"

namespace engine {
class AudioSource;
}

namespace game {

class AboutWeapon;
class AimController;
class ComponentHelper;
class CrosshairController;
class Mobile;
class PersonController;
class PhysicsCaster;
class PlayerMenuController;
class WeaponController;
class WeaponRecoil;
enum class InventoryHowMuchField : std::uint8_t;

enum class CrosshairType { Normal, Disabled, Sniper };

/// Anything held in the hand; it sits on the first-person object. Only the owner's copy is enabled and reads input.
/// `Fire`, `Reload` and `Showcase` run on every client, by the controller's relays.
class WeaponGunBase : public Component {
public:
    static void Describe(TypeInfo<WeaponGunBase>& type);

    virtual bool NeedReload() const { return true; }
    virtual bool NeedAmmo() const { return true; }

    virtual void Fire(bool /*pressed*/) {}
    virtual void Reload() {}
    virtual void Showcase() { TriggerFirstPerson("Showcase"); }
    virtual void SyncWalkXY(float x, float y);
    virtual void SyncAim(bool aim);
    void TriggerFirstPerson(const std::string& trigger);
    /// What a peer may ask for by name: a trigger, an action with a number, and an action after a delay.
    virtual bool IsRelayedTrigger(std::string_view) const { return false; }
    virtual bool IsRelayedRoutine(std::string_view) const { return false; }
    virtual bool IsRelayedMethod(std::string_view) const { return false; }

    /// Each moves the parts of one view: to the weapon camera, to every camera, or out of sight.
    virtual void ShowGunToPerson(Person person);
    virtual void ShowGunToAll(Person person);
    virtual void HideGun(Person person);

    /// It has found its character.
    bool IsLinked() const { return static_cast<bool>(Weapon); }
    bool isMine() const;
    bool ReloadingInProgress() const;
    void SetReloadingInProgress(bool value);

    /// The weapon's slot, in which its ammunition lives; -1 while unknown.
    std::int16_t realyID();
    std::int16_t AmmoIN();
    std::int16_t AmmoAll();
    std::int16_t MaxAllAmmoInventory();
    void SetAmmoIN(int count);
    void SetAmmoAll(int count);
    void SetMaxAllAmmoInventory(int count);

    void InvokeOnHitedSomeone(const Hit& hit) const;

    Ref<Animator> animatorFirstPerson;
    /// Each is shown and hidden with its descendants.
    std::vector<Ref<SceneObject>> RendererObjects;
    /// Its range is how far the other players hear it.
    Ref<AudioSource> Source;
    std::int16_t MaxAmmoIn = 0;
    /// The reserve holds this many magazines.
    std::int16_t MaxAllMagazines = 4;
    /// Seconds between shots.
    float RepeatFire = 0.4f;
    /// One shot for each press.
    bool Semi = false;
    /// No aiming in first person.
    bool DisableAIM = false;
    game::CrosshairType CrosshairType = game::CrosshairType::Normal;
    float ReloadingSpeedModificator = 1;

    /// Raised with each hit, before its damage.
    HitedSomething OnHitedSomeone;

protected:
    /// A subclass that overrides the start hook calls `BeforeStart` first.
    void OnStart() override { BeforeStart(); }
    void OnUpdate() override;
    void BeforeStart();

    virtual void SetReloadingModificator(Ref<SceneObject> model, Ref<Animator> animator, Gender gender);
    virtual void OnAimChanged(bool) {}
    virtual void Animate();
    virtual void FireStart(bool pressed);
    virtual void ReloadingStart();
    virtual void ShowcaseStart();

    /// No menu covers the game view.
    bool InGame() const;
    /// The key went down in this frame, in the game view.
    bool PressedInGame(KeyCode key) const;
    /// `RepeatFire` has passed since the last shot.
    bool IsCooledDown() const { return lastFire < Time::Now(); }
    /// In first person, or aiming in third.
    bool ViewAllowsFire() const;
    bool IsFirstPerson() const;
    bool IsAiming() const;
    bool CanReload();
    /// Starts a shot, and the wait for the next.
    void PullTrigger();
    void BeginReload();
    /// Moves the first-person walk values that share of the way.
    void BlendWalk(float share, Vec2 walk);
    /// On the first-person and on the character's animator.
    void TriggerBoth(const std::string& trigger);
    void SetFirstPersonFlag(std::string_view flag, bool value);
    Ray AimRay() const;
    /// Empty once the character's model has gone.
    Ref<AboutWeapon> ThirdPersonParts() const;

    // The character's, from the start on.
    Ref<WeaponController> Weapon;
    Ref<game::PersonController> PersonController;
    Ref<game::AimController> AimController;
    Ref<game::PhysicsCaster> PhysicsCaster;
    Ref<game::ComponentHelper> ComponentHelper;
    Ref<game::CrosshairController> CrosshairController;
    Ref<game::WeaponRecoil> WeaponRecoil;
    Ref<Mobile> mobile;
    Ref<Animator> animatorThirdPerson;

private:
    /// The owner sees the third-person object only from outside.
    void FollowView(Person view);
    void ReadFireKey();
    void InventoryChanged();
    void SetCounter(InventoryHowMuchField field, int count);
    void MoveParts(Person person, int layer);
    bool IsHidden(Person person) const { return person == Person::FirstPerson ? FirstHided : ThirdHided; }

    Ref<PlayerMenuController> menu;
    std::int16_t slot = -1;
    double lastFire = 0;
    /// A shot was started, and its release is still to be sent.
    bool LastFire = false;
    bool FirstHided = false;
    bool ThirdHided = false;
};

} // namespace game
