/*
 * Gives a character two ways to reach its components: a list searched by runtime type, and a set
 * of direct links filled once on creation.
 */
#include "game/character/ToModelLinks.h"

#include "game/character/AimController.h"
#include "game/character/Mobile.h"
#include "game/character/ModelController.h"
#include "game/character/PersonController.h"
#include "game/character/PhysicsCaster.h"
#include "game/character/PlayerHealth.h"
#include "game/hud/combat/CrosshairController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponMotion.h"

namespace game {

REGISTER_COMPONENT(ComponentHelper, Component);
REGISTER_COMPONENT(ToModelLinks, Component);

void ComponentHelper::Describe(TypeInfo<ComponentHelper>& type) {
    type.Field("ScriptList", &ComponentHelper::ScriptList);
}

Ref<Component> ComponentHelper::FindScriptInDatabase(const std::type_info& type) const {
    for (const Ref<Component>& script : ScriptList)
        if (const Component* candidate = script.Get(); candidate && typeid(*candidate) == type) return script;
    return {};
}

void ToModelLinks::OnCreate() {
    // Each T is deduced from the field passed in, so a new link needs only its field and a place
    // in the call below. Inactive children are searched too.
    const auto find = [this]<class... T>(Ref<T>&... links) {
        ((links = GetInChildren<T>(Search::IncludeInactive)), ...);
    };
    find(WeaponController, ModelController, Mobile, AimController, PersonController, PhysicsCaster, ComponentHelper,
         CrosshairController, WeaponRecoil, PlayerHealth);
}

} // namespace game
