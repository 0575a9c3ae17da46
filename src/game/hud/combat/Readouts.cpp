/*
 * Writes ammunition, health and speed into text and fill bars by reading the character's
 * components on each update. Ammunition visibility is event driven, switching when the weapon
 * changes, while its numbers are polled. The health bar alone keeps state between updates, to ease
 * towards the real value.
 */
#include "game/hud/combat/Readouts.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/Controller.h"
#include "game/character/PlayerHealth.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace game {
namespace {

constexpr float FullHealth = 100;
constexpr float HealthBarRate = 15;
constexpr float SpeedScale = 10;

} // namespace

REGISTER_COMPONENT(ShowAmmo, Component);
REGISTER_COMPONENT(ShowHealth, Component);
REGISTER_COMPONENT(ShowVelocity, Component);

void ShowAmmo::Describe(TypeInfo<ShowAmmo>& type) {
    type.Field("Ammo", &ShowAmmo::Ammo)
        .Field("Fill", &ShowAmmo::Fill)
        .Field("Weapon", &ShowAmmo::Weapon)
        .Field("All", &ShowAmmo::All);
}

void ShowAmmo::OnCreate() {
    SetEnabled(Weapon->RView->IsMine());
    // Subscribing only for the owner matters because disabling the component is separate from the
    // event.
    if (IsEnabled()) Weapon->OnWeaponChanged.Add(this, &ShowAmmo::NewWeapon);
}

void ShowAmmo::NewWeapon(TypeOfWeapon type) {
    const Ref<WeaponGunBase> held = Weapon->CurrentWeapon.WeaponBase;
    // A knife hides the panel whatever its weapon base says; other types need a base that uses
    // ammunition.
    All->SetActive(type != TypeOfWeapon::Knife && held && held->NeedAmmo());
}

void ShowAmmo::OnUpdate() {
    const Ref<WeaponGunBase> held = Weapon->CurrentWeapon.WeaponBase;
    if (!held || !held->IsLinked()) return;
    Ammo->SetText(fmt::format("{}/{}", held->AmmoIN(), held->AmmoAll()));
    // With 12 rounds in a magazine of 30 the bar is filled to 0.4.
    Fill->FillAmount = InverseLerp(0, held->MaxAmmoIn, held->AmmoIN());
}

void ShowHealth::Describe(TypeInfo<ShowHealth>& type) {
    type.Field("HealthValue", &ShowHealth::HealthValue)
        .Field("Fill", &ShowHealth::Fill)
        .Field("PlayerHealth", &ShowHealth::PlayerHealth)
        .Field("RView", &ShowHealth::RView);
}

void ShowHealth::OnCreate() {
    SetEnabled(RView->IsMine());
    // Seeded before the first update, otherwise the bar would climb from zero on creation.
    lastHealth = PlayerHealth->Health;
    OnUpdate();
}

void ShowHealth::OnUpdate() {
    // Prints up to seven significant digits without trailing zeros: 100 stays 100 and 62.5 stays
    // 62.5.
    HealthValue->SetText(fmt::format("{:.7g}", PlayerHealth->Health));
    // Closes a share of the gap each frame. At 60 frames a second the share is a quarter, so a
    // drop from 100 to 60 first shows 90.
    lastHealth = Lerp(lastHealth, PlayerHealth->Health, Time::Delta() * HealthBarRate);
    Fill->FillAmount = lastHealth / FullHealth;
}

void ShowVelocity::Describe(TypeInfo<ShowVelocity>& type) {
    type.Field("ShowHere", &ShowVelocity::ShowHere)
        .Field("VelocityText", &ShowVelocity::VelocityText)
        .Field("FillImage", &ShowVelocity::FillImage)
        .Field("maxSpeed", &ShowVelocity::maxSpeed)
        .Field("Controller", &ShowVelocity::Controller);
}

void ShowVelocity::OnUpdate() {
    // A velocity of 5.23 becomes 52.3: the text shows 52, and maxSpeed is compared with the scaled
    // figure.
    const float speed = glm::length(Controller->Velocity()) * SpeedScale;
    ShowHere->SetText(fmt::format("{} {}", VelocityText.LastText(), TruncateToInt(speed)));
    FillImage->FillAmount = InverseLerp(0, maxSpeed, speed);
}

} // namespace game
