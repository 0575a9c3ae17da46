#pragma once

#include "engine/ui/Pointer.h"
#include "game/Game.h"

namespace engine {
class Image;
}

// The parts of the local player's screen that follow the held weapon.
namespace game {

class WeaponController;
struct MenuWeaponInfo;

/// Shows an object while the held weapon has some quality.
class WeaponKey : public Component {
public:
    static void Describe(TypeInfo<WeaponKey>& type);

    Ref<game::WeaponController> WeaponController;
    Ref<SceneObject> All;

private:
    /// A character can be made after the per-frame hooks have run, and is drawn in that frame.
    void OnStart() override { OnUpdate(); }
    void OnUpdate() override;
    virtual bool Suits() const = 0;
};

/// While it can aim.
class AimKeyController : public WeaponKey {
    bool Suits() const override;
};

/// While it can fire.
class FireKeyController : public WeaponKey {
    bool Suits() const override;
};

/// While it can be reloaded.
class ReloadKeyController : public WeaponKey {
    bool Suits() const override;
};

/// While it can be dropped.
class SetActiveByDropableWeapon : public WeaponKey {
    bool Suits() const override;
};

/// Shows one entry of the slot list while there is one, and marks it while it is selected.
class WeaponSlot : public WeaponKey {
public:
    static void Describe(TypeInfo<WeaponSlot>& type);

    int Index = 0;
    Ref<Image> Icon;
    Ref<SceneObject> Selected;

private:
    bool Suits() const override;
    void OnLateUpdate() override;
};

/// An area in which a sideways swipe steps through the slots.
class WeaponDragSelection : public Component, public PointerListener {
public:
    static void Describe(TypeInfo<WeaponDragSelection>& type);

    bool TakesDrags() const override { return true; }
    void OnEndDrag(const Pointer& pointer) override;

    Ref<game::WeaponController> WeaponController;
};

/// The held weapon's icon. It also selects another slot when the list has shrunk below the selected one.
class CurrentWeaponIcon : public Component {
public:
    static void Describe(TypeInfo<CurrentWeaponIcon>& type);

    /// The menu's item of that name; null when there is none.
    static const MenuWeaponInfo* FindWeapon(std::string_view name);

    Ref<Image> WeaponImage;
    Ref<WeaponController> Weapon;
    Ref<SceneObject> All;

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::string LastWeapon;
};

} // namespace game
