/*
 * Extends the item page for weapons and player models. The base page drives it through two hooks:
 * PreparePreview runs once for each new preview, and ApplySkin after each change of item, skin or
 * ownership. Weapons add figures with bars and a choice of skins, while models have their other
 * components switched off.
 */
#include "game/economy/items/SelectionPages.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Ui.h"
#include "game/economy/Coins.h"
#include "game/weapons/SkinHelper.h"

namespace game {

namespace {

constexpr float SecondsInMinute = 60;
constexpr float Percent = 100;
// What fills a bar.
constexpr float FullFireRate = 1200;
constexpr float FullRange = 500;

} // namespace

void MenuWeaponInfoShow::Describe(TypeInfo<MenuWeaponInfoShow>& type) {
    type.Field("Damage", &MenuWeaponInfoShow::Damage)
        .Field("DamageInfo", &MenuWeaponInfoShow::DamageInfo)
        .Field("Ammo", &MenuWeaponInfoShow::Ammo)
        .Field("FireRate", &MenuWeaponInfoShow::FireRate)
        .Field("FireRateInfo", &MenuWeaponInfoShow::FireRateInfo)
        .Field("Recoil", &MenuWeaponInfoShow::Recoil)
        .Field("RecoilInfo", &MenuWeaponInfoShow::RecoilInfo)
        .Field("Mobility", &MenuWeaponInfoShow::Mobility)
        .Field("MobilityInfo", &MenuWeaponInfoShow::MobilityInfo)
        .Field("Ponetration", &MenuWeaponInfoShow::Ponetration)
        .Field("PonetrationInfo", &MenuWeaponInfoShow::PonetrationInfo)
        .Field("AccurateRange", &MenuWeaponInfoShow::AccurateRange)
        .Field("AccurateRangeInfo", &MenuWeaponInfoShow::AccurateRangeInfo);
}

void MenuWeaponInfoShow::SetValues(const MenuWeaponInfo& weapon) const {
    const auto show = [](Ref<Text> text, float figure, Ref<Slider> bar, float value) {
        text->SetText(PlainNumber(figure));
        bar->SetValue(value);
    };
    // FireRate is the time between shots in seconds: 0.1 gives 600 shots a minute and a half-full
    // bar. Zero would divide by zero, so it shows as 0.
    const float shotsInMinute = weapon.FireRate > 0 ? SecondsInMinute / weapon.FireRate : 0;
    // A magazine of 30 with 3 magazines reads 30/90.
    Ammo->SetText(PlainNumber(weapon.AmmoInMax) + "/" + PlainNumber(weapon.AmmoInMax * weapon.Magazines));
    // Damage reaches its bar unscaled, while the other bars get a fraction: a recoil of 0.35 reads
    // 35 and fills 0.35, and a range of 250 fills 0.5.
    show(Damage, weapon.Damage, DamageInfo, weapon.Damage);
    show(FireRate, std::trunc(shotsInMinute), FireRateInfo, shotsInMinute / FullFireRate);
    show(Recoil, weapon.Recoil * Percent, RecoilInfo, weapon.Recoil);
    show(Mobility, weapon.Mobility * Percent, MobilityInfo, weapon.Mobility);
    show(Ponetration, weapon.Penetration, PonetrationInfo, weapon.Penetration / Percent);
    show(AccurateRange, weapon.AcuurateRange, AccurateRangeInfo, weapon.AcuurateRange / FullRange);
}

REGISTER_COMPONENT(MenuWeaponSelectBase, ItemPage);

void MenuWeaponSelectBase::Describe(TypeInfo<MenuWeaponSelectBase>& type) {
    type.Field("SkinName", &MenuWeaponSelectBase::SkinName)
        .Field("WeaponInfo", &MenuWeaponSelectBase::WeaponInfo)
        .Action("MoveSkinNumber", &MenuWeaponSelectBase::MoveSkinNumber);
}

void MenuWeaponSelectBase::MoveSkinNumber(int direction) {
    // Skips UpdateWeapon, which would jump back to an owned skin. This way skins that aren't owned
    // can be viewed, and the preview keeps its angle.
    currentSkinID = Moved(currentSkinID, direction, CurrentWeapon().SkinPacks.size());
    ApplySkin();
}

// Searches the catalogue by name and not by the current indices, so it works before the first
// opening. It gives null if either name is unknown.
const SkinPack* MenuWeaponSelectBase::FindSkin(std::string_view itemName, std::string_view skinName) const {
    const MenuWeaponInfo* item = DB().Find(itemName);
    return item ? item->FindSkin(skinName) : nullptr;
}

void MenuWeaponSelectBase::PreparePreview() {
    WeaponInfo.SetValues(CurrentWeapon());
    // A kinematic body isn't moved by gravity or collisions, so the weapon stays on the turntable.
    if (const Ref<RigidBody> body = ActiveObject->Get<RigidBody>()) body->IsKinematic = true;
}

void MenuWeaponSelectBase::ApplySkin() {
    ItemPage::ApplySkin();
    SkinName->SetText(CurrentSkin().ShowName);
    SkinName->Color = Colors().Color;
    // There is no preview for an empty item or a missing prefab, but the labels above are still
    // set.
    if (!ActiveObject) return;
    if (const Ref<SkinHelper> skin = ActiveObject->GetInChildren<SkinHelper>()) skin->SetSkin(CurrentSkin().SaveName);
}

REGISTER_COMPONENT(MenuHatSelect, ItemPage);
REGISTER_COMPONENT(MenuAppearanceWeaponSelect, ItemPage);
REGISTER_COMPONENT(MenuModelSelect, ItemPage);

void MenuModelSelect::PreparePreview() {
    // Only drawing and animation stay on, so the model's other components don't act in the menu.
    // Inactive children are included, or their components would still be enabled if the children
    // were activated later.
    for (const Ref<Component>& part : ActiveObject->GetAllInChildren<Component>(Search::IncludeInactive))
        if (!SceneObject::Is<ModelRenderer>(*part) && !SceneObject::Is<Animator>(*part)) part->SetEnabled(false);
}

} // namespace game
