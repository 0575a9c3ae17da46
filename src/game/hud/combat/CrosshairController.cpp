/*
 * Sizes and colours the local player's crosshair, swaps it for the scope while aiming, flashes the
 * hit marker and turns the damage ring towards its source. Weapon changes, hits and damage arrive
 * as calls that only record state or start a timer, apart from an immediate redraw of the ring.
 * The late update then derives the visible result from that state, the aim and the object under
 * the centre ray. The ring keeps its own clock, so its fade does not depend on the crosshair's
 * state.
 */
#include "game/hud/combat/CrosshairController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "game/character/AimController.h"
#include "game/character/Mobile.h"
#include "game/character/PhysicsCaster.h"
#include "game/character/view/LerpCamera.h"
#include "game/weapons/Impacts.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

constexpr float RestSize = 15;
constexpr float LargestSize = 30;
constexpr float ResizeRate = 15;
constexpr float SpreadFallPerSecond = 5;
constexpr float ScopeFromZoom = 0.8f;
constexpr float HitSeconds = 0.1f;
constexpr float Opaque = 255;

} // namespace

REGISTER_COMPONENT(CrosshairController, Component);

void CrosshairDB::Describe(TypeInfo<CrosshairDB>& type) {
    type.Field("CrosshairType", &CrosshairDB::CrosshairType).Field("All", &CrosshairDB::All);
}

void DamageFromPosition::Describe(TypeInfo<DamageFromPosition>& type) {
    type.Field("Ring", &DamageFromPosition::Ring)
        .Field("RingTransform", &DamageFromPosition::RingTransform)
        .Field("RingGroup", &DamageFromPosition::RingGroup)
        .Field("NormalAlpha", &DamageFromPosition::NormalAlpha)
        .Field("DisabledAlpha", &DamageFromPosition::DisabledAlpha)
        .Field("DisableLerpTime", &DamageFromPosition::DisableLerpTime)
        .Field("EnableLerpTime", &DamageFromPosition::EnableLerpTime)
        .Field("ShowTime", &DamageFromPosition::ShowTime);
}

float DamageFromPosition::AlphaNow() const {
    return RingGroup->Alpha * Opaque;
}

void DamageFromPosition::SetAlphaNow(float alpha) {
    RingGroup->Alpha = alpha / Opaque;
}

// Restarts the time window but leaves EnabledNow alone, so damage that arrives while the ring is
// fully shown prolongs it without a second fade-in.
void DamageFromPosition::Prepare(Vec3 point) {
    Point = point;
    StartTime = Time::Now();
    EndTime = StartTime + ShowTime;
}

// Runs in two phases chosen by EnabledNow: fade in after StartTime, then hold and fade out after
// EndTime. With the defaults and damage at 10 s, the ring is half faded in at 10.15 s, starts to
// fade out at 12 s, is at half strength at 12.5 s and is switched off after 13 s.
void DamageFromPosition::Fade() {
    const auto sinceEnd = static_cast<float>(Time::Now() - EndTime);
    float shown = 0;
    if (EnabledNow) {
        shown = 1 - InverseLerp(0, DisableLerpTime, sinceEnd);
        EnabledNow = sinceEnd <= DisableLerpTime;
    } else if (sinceEnd < 0) {
        const auto sinceStart = static_cast<float>(Time::Now() - StartTime);
        shown = InverseLerp(0, EnableLerpTime, sinceStart);
        EnabledNow = sinceStart > EnableLerpTime;
    }
    SetAlphaNow(Lerp(DisabledAlpha, NormalAlpha, shown));
    // The time check keeps the ring active during the fade-in, when EnabledNow is still false.
    Ring->SetActive(EnabledNow || sinceEnd < 0);
}

void CrosshairController::Describe(TypeInfo<CrosshairController>& type) {
    type.Field("NormalCrosshair", &CrosshairController::NormalCrosshair)
        .Field("SniperCrosshair", &CrosshairController::SniperCrosshair)
        .Field("MainImageTR", &CrosshairController::MainImageTR)
        .Field("Hit", &CrosshairController::Hit)
        .Field("AimImages", &CrosshairController::AimImages)
        .Field("NormalColor", &CrosshairController::NormalColor)
        .Field("AggresiveColor", &CrosshairController::AggresiveColor)
        .Field("NotAggresiveColor", &CrosshairController::NotAggresiveColor)
        .Field("DamageFromPositionContainer", &CrosshairController::DamageFromPositionContainer)
        .Field("mobile", &CrosshairController::mobile)
        .Field("RView", &CrosshairController::RView)
        .Field("AimController", &CrosshairController::AimController)
        .Field("Caster", &CrosshairController::Caster)
        .Field("WeaponController", &CrosshairController::WeaponController)
        .Field("LerpCamera", &CrosshairController::LerpCamera)
        .Field("PlayerTransform", &CrosshairController::PlayerTransform)
        .State("LastCrosshairColor", &CrosshairController::LastCrosshairColor)
        .State("angle", &CrosshairController::angle)
        .Action("StopHit", &CrosshairController::StopHit);
}

void CrosshairController::OnCreate() {
    NormalCrosshair.All->SetActive(true);
    StopHit();
    MainImageTR->Size = Vec2(RestSize);
    Paint(CrosshairColor::None);
    WeaponController->OnWeaponChanged.Add(this, &CrosshairController::OnWeaponChanged);
}

void CrosshairController::OnStart() {
    // Characters owned by others stop updating here and never claim the shared instance.
    SetEnabled(RView->IsMine());
    if (IsEnabled()) instance = this;
}

void CrosshairController::OnWeaponChanged(TypeOfWeapon) {
    if (const Ref<WeaponGunBase> weapon = WeaponController->CurrentWeapon.WeaponBase)
        ChangeCrosshair(weapon->CrosshairType);
}

void CrosshairController::ShowHit() {
    // Dropping the pending hide gives every hit its full time: hits at 5.00 s and 5.06 s leave the
    // marker on until 5.16 s, not 5.10 s.
    CancelInvoke("StopHit");
    Hit->SetActive(true);
    InvokeAfter("StopHit", HitSeconds);
}

void CrosshairController::UpdateDamagePosition(Vec3 position) {
    DamageFromPositionContainer.Prepare(position);
    // Redraws at once, so the ring already points at the new source before the next late update.
    RedrawRing();
}

void CrosshairController::OnLateUpdate() {
    RedrawRing();
    // The ring is redrawn before this block, so an exception in the crosshair part is logged
    // without costing the ring its update.
    try {
        Resize();
        const bool aiming = AimController->Aim;
        NormalCrosshair.All->SetActive(!aiming);
        // The scope waits until the camera has covered more than 0.8 of its zoom, although the
        // normal crosshair disappears as soon as aiming starts.
        SniperCrosshair.All->SetActive(aiming && LastCrosshair == CrosshairType::Sniper &&
                                       LerpCamera->AimLerp > ScopeFromZoom);
        Paint(ColorOfTarget());
        // Spread drains by 5 a second and stops at zero, so an added 2 is used up after 0.4 s.
        FireValue = std::max(0.0f, FireValue - Time::Delta() * SpreadFallPerSecond);
    } catch (const std::exception& error) {
        Log::Error("Crosshair catch error {}", error.what());
    }
}

void CrosshairController::RedrawRing() {
    DamageFromPosition& ring = DamageFromPositionContainer;
    ring.Fade();
    // Dropping the vertical part makes the ring show compass direction only, whether the source is
    // above or below.
    const Vec3 toSource = ProjectOnPlane(ring.Point - PlayerTransform->Position(), Axis::Up);
    angle = AngleBetween(toSource, PlayerTransform->Forward());
    // The angle alone does not tell left from right. A source exactly to the left measures 90
    // degrees, has a negative dot product with the right vector and becomes 270.
    if (glm::dot(toSource, PlayerTransform->Right()) < 0) angle = 360 - angle;
    ring.RingTransform->SetLocalEuler({0, 0, -angle});
}

// Takes the larger of spread and movement, not their sum. At rest the factor is 1 and the size
// eases towards 15; a walk vector of length 1 doubles that to 30, which is also the limit.
void CrosshairController::Resize() {
    const float factor = std::max(FireValue, glm::length(mobile->Walk) + 1);
    lastScale = Clamp(Lerp(lastScale, RestSize * factor, Time::Delta() * ResizeRate), 0.0f, LargestSize);
    MainImageTR->Size = Vec2(lastScale);
}

CrosshairColor CrosshairController::ColorOfTarget() const {
    const Ref<Damager> target = HealthOf(Caster->HitCenter());
    return !target ? CrosshairColor::None : target->Agresive ? CrosshairColor::Aggresive : CrosshairColor::NotAggresive;
}

void CrosshairController::Paint(CrosshairColor color) {
    // The exchange stores the new colour before comparing, so the images are touched only when the
    // colour changes.
    if (std::exchange(LastCrosshairColor, color) == color) return;
    const Color colors[] = {NormalColor, AggresiveColor, NotAggresiveColor};
    for (const Ref<Image>& image : AimImages) image->Color = colors[static_cast<int>(color)];
}

} // namespace game
