/*
 * Shows the weapon buttons, slots and icon that fit the weapon in hand, and changes weapon on a
 * swipe. The keys share one update that combines a common condition with each subclass's Suits, so
 * a new key only has to supply its own test. Slots add a late update for the highlight and
 * picture. All of them poll the weapon controller and keep no copy of its state, except the icon,
 * which remembers the last name to skip needless redraws.
 */
#include "game/hud/combat/WeaponControls.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "game/framework/Virtual.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

#include <algorithm>

namespace game {
namespace {

constexpr float ReferenceWidth = 1920;
constexpr float ShortestSwipe = 40;

} // namespace

REGISTER_COMPONENT(WeaponKey, Component);
REGISTER_COMPONENT(AimKeyController, WeaponKey);
REGISTER_COMPONENT(FireKeyController, WeaponKey);
REGISTER_COMPONENT(ReloadKeyController, WeaponKey);
REGISTER_COMPONENT(SetActiveByDropableWeapon, WeaponKey);
REGISTER_COMPONENT(WeaponSlot, WeaponKey);
REGISTER_COMPONENT(WeaponDragSelection, Component);
REGISTER_COMPONENT(CurrentWeaponIcon, Component);

void WeaponKey::Describe(TypeInfo<WeaponKey>& type) {
    type.Field("WeaponController", &WeaponKey::WeaponController).Field("All", &WeaponKey::All);
}

// Suits is asked only once the controller has a weapon, but WeaponSlot also calls its own version
// directly, so that one must not rely on this check.
void WeaponKey::OnUpdate() {
    All->SetActive(WeaponController->HasLastWeapon && Suits());
}

bool AimKeyController::Suits() const {
    return WeaponController->CurrentWeapon.Weapon.CanAIM;
}

bool FireKeyController::Suits() const {
    return WeaponController->CurrentWeapon.Weapon.CanFire;
}

bool ReloadKeyController::Suits() const {
    const Ref<WeaponGunBase> weapon = WeaponController->CurrentWeapon.WeaponBase;
    return weapon && weapon->NeedReload();
}

bool SetActiveByDropableWeapon::Suits() const {
    return !WeaponController->CurrentWeapon.NotDropable;
}

void WeaponSlot::Describe(TypeInfo<WeaponSlot>& type) {
    type.Field("Index", &WeaponSlot::Index).Field("Icon", &WeaponSlot::Icon).Field("Selected", &WeaponSlot::Selected);
}

bool WeaponSlot::Suits() const {
    const std::vector<LastWeapon>& list = WeaponController->WeaponLastFrame;
    // The bounds come first because they protect the list access: with two entries, index 2 stops
    // before the read. The signed size keeps the comparison with Index free of conversion
    // surprises.
    return Index >= 0 && Index < std::ssize(list) && list[Index].Weapon != NoItem;
}

void WeaponSlot::OnLateUpdate() {
    // Repeated here because the list is indexed again below.
    if (!Suits()) return;
    Selected->SetActive(WeaponController->currentWeaponID == Index);
    const WeaponInfo* row = WeaponController->FindWeapon(WeaponController->WeaponLastFrame[Index].Weapon);
    // An unknown weapon clears the picture, so the slot does not keep the previous one.
    Icon->Picture = row ? row->Icon : nullptr;
}

void WeaponDragSelection::Describe(TypeInfo<WeaponDragSelection>& type) {
    type.Field("WeaponController", &WeaponDragSelection::WeaponController);
}

void WeaponDragSelection::OnEndDrag(const Pointer& pointer) {
    // Scales the distance to a screen 1920 wide. A drag of 30 pixels counts as 60 on a 960-wide
    // screen and passes the limit of 40, but as 15 on a 3840-wide one and is ignored.
    const float travel = (pointer.Position.x - pointer.PressPosition.x) * ReferenceWidth / Screen::Width();
    // The sign of the travel is kept, so it tells the controller which way to switch.
    if (std::abs(travel) > ShortestSwipe) WeaponController->ChangeWeaponDirection(travel);
}

void CurrentWeaponIcon::Describe(TypeInfo<CurrentWeaponIcon>& type) {
    type.Field("WeaponImage", &CurrentWeaponIcon::WeaponImage)
        .Field("Weapon", &CurrentWeaponIcon::Weapon)
        .Field("All", &CurrentWeaponIcon::All);
}

// Matches the exact SaveName and returns a pointer into Virtual::Weapon, or null. The caller does
// not own it, and it lasts only as long as that element stays in place.
const MenuWeaponInfo* CurrentWeaponIcon::FindWeapon(std::string_view name) {
    const auto found = std::ranges::find(Virtual::Weapon, name, &MenuWeaponInfo::SaveName);
    return found == Virtual::Weapon.end() ? nullptr : &*found;
}

void CurrentWeaponIcon::OnCreate() {
    SetEnabled(Weapon->RView->IsMine());
    // Stays hidden until an update finds a named weapon.
    All->SetActive(false);
}

void CurrentWeaponIcon::OnUpdate() {
    // If the list shrinks from three entries to two while the third is selected, ID 2 is past the
    // end. The controller is then asked to step back, and the icon waits for a later update.
    if (Weapon->currentWeaponID >= std::ssize(Weapon->WeaponLastFrame)) return Weapon->ChangeWeaponDirection(-1);
    const WeaponInfo& held = Weapon->CurrentWeapon.Weapon;
    // An empty name keeps the current icon, and an unchanged one saves the redraw.
    if (held.Name.empty() || held.Name == LastWeapon) return;
    LastWeapon = held.Name;
    WeaponImage->Picture = held.Icon;
    // NoItem is remembered like any other name, so the panel is hidden once and returns with the
    // next weapon.
    All->SetActive(LastWeapon != NoItem);
}

} // namespace game
