/*
 * Drives the weapon in a character's hand: the owner's copy turns keys into shots, reloads and
 * showcases, and the other copies act on what is relayed. The start hook gathers the character's
 * parts, and nearly everything else relies on those links. Key presses go out through the
 * controller's ThrowToAll calls, which come back as `Fire`, `Reload` and `Showcase` on every
 * client. The ammunition counts live in the inventory slot and the reloading flag in the
 * controller, not here. Parts are shown and hidden by changing their layer.
 */
#include "game/weapons/WeaponGunBase.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "game/character/AimController.h"
#include "game/character/Layers.h"
#include "game/character/Mobile.h"
#include "game/character/ModelController.h"
#include "game/character/PersonController.h"
#include "game/character/ToModelLinks.h"
#include "game/inventory/InventoryBase.h"
#include "game/match/CurrentMenu.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

// Shares per second of the distance still left: at 60 frames a second one frame covers 5/60, about
// 8%, for aiming, and 15/60, a quarter, for walking.
constexpr float AimBlendRate = 5;
constexpr float WalkBlendRate = 15;

} // namespace

REGISTER_COMPONENT(WeaponGunBase, Component);

void WeaponGunBase::Describe(TypeInfo<WeaponGunBase>& type) {
    type.Field("animatorFirstPerson", &WeaponGunBase::animatorFirstPerson)
        .Field("RendererObjects", &WeaponGunBase::RendererObjects)
        .Field("Source", &WeaponGunBase::Source)
        .Field("MaxAmmoIn", &WeaponGunBase::MaxAmmoIn)
        .Field("MaxAllMagazines", &WeaponGunBase::MaxAllMagazines)
        .Field("RepeatFire", &WeaponGunBase::RepeatFire)
        .Field("Semi", &WeaponGunBase::Semi)
        .Field("DisableAIM", &WeaponGunBase::DisableAIM)
        .Field("CrosshairType", &WeaponGunBase::CrosshairType)
        .Field("ReloadingSpeedModificator", &WeaponGunBase::ReloadingSpeedModificator)
        .State("FirstHided", &WeaponGunBase::FirstHided)
        .State("ThirdHided", &WeaponGunBase::ThirdHided)
        .State("IsCooledDown", &WeaponGunBase::IsCooledDown);
}

// The links come first, because `isMine` and the handlers subscribed below read them.
void WeaponGunBase::BeforeStart() {
    const ToModelLinks& links = *GetInParent<ToModelLinks>();
    Weapon = links.WeaponController;
    mobile = links.Mobile;
    AimController = links.AimController;
    PersonController = links.PersonController;
    PhysicsCaster = links.PhysicsCaster;
    ComponentHelper = links.ComponentHelper;
    CrosshairController = links.CrosshairController;
    WeaponRecoil = links.WeaponRecoil;
    menu = links.Get<PlayerMenuController>();

    // Remote copies stay disabled, so `OnUpdate` reads keys on the owner's client alone.
    SetEnabled(isMine());
    if (!isMine()) {
        HideGun(Person::FirstPerson);
        ShowGunToAll(Person::ThirdPerson);
    } else {
        if (Source) Source->Range = 0;
        // The event covers later changes of view; the present one is applied by hand.
        FollowView(PersonController->CurrentPerson);
        PersonController->OnPersonChanged.Add(this, &WeaponGunBase::FollowView);
    }
    // A model may be loaded already, so its animator gets the speed here; `OnModelLoaded` serves
    // the models that come later.
    SetReloadingModificator({}, Weapon->CurrentThirdAnimator, {});

    AimController->OnAimCameraChanged.Add(this, &WeaponGunBase::OnAimChanged);
    Weapon->Model->OnModelLoaded.Add(this, &WeaponGunBase::SetReloadingModificator);
    Weapon->Inventory->OnInventoryChanged.Add(this, &WeaponGunBase::InventoryChanged);
}

void WeaponGunBase::FollowView(Person view) {
    if (view == Person::FirstPerson)
        HideGun(Person::ThirdPerson);
    else
        ShowGunToAll(Person::ThirdPerson);
}

// A null animator is stored too, which makes `TriggerBoth` skip the character until another model
// is loaded.
void WeaponGunBase::SetReloadingModificator(Ref<SceneObject>, Ref<Animator> animator, Gender) {
    animatorThirdPerson = animator;
    if (animator) animator->SetFloat("ReloadingSpeed", ReloadingSpeedModificator);
}

void WeaponGunBase::OnUpdate() {
    if (Weapon->WeaponChangeInProgress) return;
    ReadFireKey();
    // R does two jobs. With 12 of 30 rounds and some reserve it reloads; with 30 of 30, or no
    // reserve, it plays the showcase, unless the owner is aiming.
    if (PressedInGame(KeyCode::R) && !ReloadingInProgress()) {
        if (CanReload())
            BeginReload();
        else if (!IsAiming())
            ShowcaseStart();
    }
    Animate();
}

// A semi-automatic weapon fires in the frame of the press, any other for as long as the key is
// held. The release is sent once, when the wait is over and no new shot follows: after a tap at
// 10.0 with `RepeatFire` 0.4, in the first frame past 10.4. It does not ask for the game view, so
// a menu opened in mid-burst still lets the firing end.
void WeaponGunBase::ReadFireKey() {
    const bool wanted = PressedInGame(KeyCode::Mouse0) || (!Semi && InGame() && mobile->GetKey(KeyCode::Mouse0));
    if (wanted && !ReloadingInProgress() && !menu->Menu->MouseLocked && IsCooledDown() && ViewAllowsFire()) {
        PullTrigger();
        LastFire = true;
    } else if (LastFire && IsCooledDown()) {
        FireStart(false);
        LastFire = false;
    }
}

bool WeaponGunBase::InGame() const {
    return menu->isGameMenu();
}

bool WeaponGunBase::PressedInGame(KeyCode key) const {
    return InGame() && mobile->GetKeyDown(key);
}

bool WeaponGunBase::IsFirstPerson() const {
    return PersonController->CurrentPerson == Person::FirstPerson;
}

bool WeaponGunBase::IsAiming() const {
    return AimController->Aim;
}

bool WeaponGunBase::ViewAllowsFire() const {
    return IsFirstPerson() || (PersonController->CurrentPerson == Person::ThirdPerson && IsAiming());
}

bool WeaponGunBase::CanReload() {
    return !ReloadingInProgress() && AmmoAll() != 0 && AmmoIN() != MaxAmmoIn;
}

// `lastFire` holds the moment the wait ends, not that of the shot: a shot at 10.0 with
// `RepeatFire` 0.4 stores 10.4.
void WeaponGunBase::PullTrigger() {
    lastFire = Time::Now() + RepeatFire;
    FireStart(true);
}

// The flag goes up before the relay, so fire and R are ignored at once, and stay so until it is
// cleared.
void WeaponGunBase::BeginReload() {
    SetReloadingInProgress(true);
    ReloadingStart();
}

void WeaponGunBase::FireStart(bool pressed) {
    Weapon->ThrowToAllFire(pressed);
}

void WeaponGunBase::ReloadingStart() {
    Weapon->ThrowToAllReloading();
}

void WeaponGunBase::ShowcaseStart() {
    Weapon->ThrowToAllShowcase();
}

void WeaponGunBase::Animate() {
    if (!animatorFirstPerson) return;
    // The float runs backwards: 0 is aiming and 1 is the hip. Aiming sets it at once, while the
    // way back is eased.
    const float atHip = Lerp(animatorFirstPerson->GetFloat("Aim"), 1.0f, Time::Delta() * AimBlendRate);
    animatorFirstPerson->SetFloat("Aim", IsAiming() ? 0 : atHip);
    BlendWalk(Time::Delta() * WalkBlendRate, mobile->Walk);
}

void WeaponGunBase::BlendWalk(float share, Vec2 walk) {
    if (!animatorFirstPerson) return;
    animatorFirstPerson->SetFloat("WalkX", Lerp(animatorFirstPerson->GetFloat("WalkX"), walk.x, share));
    animatorFirstPerson->SetFloat("WalkY", Lerp(animatorFirstPerson->GetFloat("WalkY"), walk.y, share));
}

// `Animate` does not run on a disabled copy, so the relayed values are taken whole, with a share
// of 1.
void WeaponGunBase::SyncWalkXY(float x, float y) {
    BlendWalk(1, {x, y});
}

void WeaponGunBase::SyncAim(bool aim) {
    SetFirstPersonFlag("Aim", aim);
}

void WeaponGunBase::TriggerFirstPerson(const std::string& trigger) {
    if (animatorFirstPerson) animatorFirstPerson->SetTrigger(trigger);
}

void WeaponGunBase::TriggerBoth(const std::string& trigger) {
    TriggerFirstPerson(trigger);
    if (animatorThirdPerson) animatorThirdPerson->SetTrigger(trigger);
}

void WeaponGunBase::SetFirstPersonFlag(std::string_view flag, bool value) {
    if (animatorFirstPerson) animatorFirstPerson->SetBool(flag, value);
}

// Acts only on hidden parts, so those already shown to every camera keep their layer.
// `ShowGunToAll` has no such test and also moves parts off the weapon camera's layer.
void WeaponGunBase::ShowGunToPerson(Person person) {
    if (IsHidden(person)) MoveParts(person, Layers::WeaponView);
}

void WeaponGunBase::ShowGunToAll(Person person) {
    MoveParts(person, Layers::Default);
}

void WeaponGunBase::HideGun(Person person) {
    if (!IsHidden(person)) MoveParts(person, Layers::Hidden);
}

void WeaponGunBase::MoveParts(Person person, int layer) {
    const bool first = person == Person::FirstPerson;
    const Ref<AboutWeapon> third = ThirdPersonParts();
    // Free flight has no parts of its own. Leaving here also keeps the hidden flag as it was, so a
    // call made without a third-person object does not count as done.
    if (person == Person::FreeFly || (!first && !third)) return;
    for (const Ref<SceneObject>& part : first ? RendererObjects : third->WeaponRenderer)
        if (part) part->SetLayerOfTree(layer);
    (first ? FirstHided : ThirdHided) = layer == Layers::Hidden;
}

Ref<AboutWeapon> WeaponGunBase::ThirdPersonParts() const {
    return Weapon ? Weapon->CurrentWeapon.WeaponInfo : nullptr;
}

Ray WeaponGunBase::AimRay() const {
    const Ray sight{Weapon->RayPosition->Position(), Weapon->RayPosition->Forward()};
    // A third-person camera is behind the character, and a weapon's reach counts from the character.
    const float behind = glm::dot(Weapon->FirstPersonCamera->Position() - sight.Origin, sight.Direction);
    // Only the distance along the sight counts. With the first-person camera 3 units ahead of the
    // origin, the ray starts 3 units further on; with it level or behind, the origin stays.
    return {sight.At(std::max(0.0f, behind)), sight.Direction};
}

// Needs the link to the controller, so it must not be called before `BeforeStart`; `IsLinked`
// tells.
bool WeaponGunBase::isMine() const {
    return Weapon->RView->IsMine();
}

bool WeaponGunBase::ReloadingInProgress() const {
    return Weapon->ReloadingNaw;
}

void WeaponGunBase::SetReloadingInProgress(bool value) {
    Weapon->ReloadingNaw = value;
}

// The slot is looked up again on each call while it is -1. Once found, it is refreshed by
// inventory changes, which may move the weapon to another slot.
std::int16_t WeaponGunBase::realyID() {
    if (slot == -1) InventoryChanged();
    return slot;
}

void WeaponGunBase::InventoryChanged() {
    slot = Weapon->Inventory->GetRealyID(Weapon->CurrentWeapon.Weapon.Name);
}

std::int16_t WeaponGunBase::AmmoIN() {
    return Weapon->Inventory->GetHowMuch(realyID(), InventoryHowMuchField::AmmoIN);
}

std::int16_t WeaponGunBase::AmmoAll() {
    return Weapon->Inventory->GetHowMuch(realyID(), InventoryHowMuchField::AmmoHas);
}

std::int16_t WeaponGunBase::MaxAllAmmoInventory() {
    return Weapon->Inventory->GetHowMuch(realyID(), InventoryHowMuchField::MaxAmmo);
}

void WeaponGunBase::SetAmmoIN(int count) {
    SetCounter(InventoryHowMuchField::AmmoIN, count);
}

void WeaponGunBase::SetAmmoAll(int count) {
    SetCounter(InventoryHowMuchField::AmmoHas, count);
}

void WeaponGunBase::SetMaxAllAmmoInventory(int count) {
    SetCounter(InventoryHowMuchField::MaxAmmo, count);
}

void WeaponGunBase::SetCounter(InventoryHowMuchField field, int count) {
    // Every write is sent to all and buffered, so a remote copy would overwrite newer counts with its own.
    if (!isMine()) return;
    const int most = std::numeric_limits<std::int16_t>::max();
    // Clamped before the narrowing cast: 2 rounds less 5 is stored as 0, and 40000 as 32767
    // instead of wrapping to a negative count.
    Weapon->Inventory->SetHowMuch(realyID(), static_cast<std::int16_t>(Clamp(count, 0, most)), field);
}

void WeaponGunBase::InvokeOnHitedSomeone(const Hit& hit) const {
    OnHitedSomeone.Raise(hit);
}

} // namespace game
