#pragma once

#include "game/Game.h"

#include <typeinfo>

namespace game {

class AimController;
class CrosshairController;
class Mobile;
class ModelController;
class PersonController;
class PhysicsCaster;
class PlayerHealth;
class WeaponController;
class WeaponRecoil;

/// A character's registry of components, by exact type.
class ComponentHelper : public Component {
public:
    static void Describe(TypeInfo<ComponentHelper>& type);

    /// The first that is of exactly that type, or none.
    Ref<Component> FindScriptInDatabase(const std::type_info& type) const;
    template <class T>
    Ref<T> FindScriptInDatabase() const {
        return FindScriptInDatabase(typeid(T)).template As<T>();
    }

    std::vector<Ref<Component>> ScriptList;
};

/// At a character's root: its main components, for code that starts from any of its parts. They are found in the
/// character before any other of its components is created; those of weapons are empty on an unarmed one.
class ToModelLinks : public Component {
public:
    Ref<game::WeaponController> WeaponController;
    Ref<game::ModelController> ModelController;
    Ref<game::Mobile> Mobile;
    Ref<game::AimController> AimController;
    Ref<game::PersonController> PersonController;
    Ref<game::PhysicsCaster> PhysicsCaster;
    Ref<game::ComponentHelper> ComponentHelper;
    Ref<game::CrosshairController> CrosshairController;
    Ref<game::WeaponRecoil> WeaponRecoil;
    Ref<game::PlayerHealth> PlayerHealth;

private:
    void OnCreate() override;
};

} // namespace game
