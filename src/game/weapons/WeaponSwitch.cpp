// The part of WeaponController that exchanges the held weapon.
#include "game/weapons/WeaponController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/character/ModelController.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/weapons/SkinHelper.h"
#include "game/weapons/WeaponMotion.h"

namespace game {
namespace {

constexpr int GunLayer = 2;
constexpr int OneHandLayer = 3;
// A whole fade takes a fifth of a second: a frame of 0.02 s adds 5 * 0.02 = 0.1, so it needs about
// ten such frames.
constexpr float FadePerSecond = 5;

/// How a character holds one type of weapon.
struct Hold {
    // Empty for a type without a pose of its own; FadePose tests for that.
    std::string_view Flag;
    int Layer;
    // A pointer to member, so a hold can be named before there is a model; FixWeaponPosition
    // applies it to the model of the moment.
    Ref<Transform> ModelInfo::*Point;
};

Hold HoldOf(TypeOfWeapon type) {
    switch (type) {
    case TypeOfWeapon::Rifle:
    case TypeOfWeapon::SniperRifle: return {"Weapon", GunLayer, &ModelInfo::RifleCenter};
    case TypeOfWeapon::Pistol: return {"Pistol", GunLayer, &ModelInfo::PistolCenter};
    case TypeOfWeapon::Knife: return {"Axe", OneHandLayer, &ModelInfo::KnifeCenter};
    case TypeOfWeapon::Grenade: return {"Grenade", OneHandLayer, &ModelInfo::GrenadeCenter};
    default: return {{}, GunLayer, &ModelInfo::LeftHand};
    }
}

// The local values are set after the parenting because they are relative to the new parent.
void Attach(SceneObject& object, Transform& point, Vec3 position, Vec3 angles, const std::string& skin) {
    object.SetParent(point.Object(), false);
    Transform& transform = object.GetTransform();
    transform.SetLocalScale(Vec3(1));
    transform.SetLocalEuler(angles);
    transform.SetLocalPosition(position);
    if (const Ref<SkinHelper> helper = object.Get<SkinHelper>()) helper->SetSkin(skin);
}

} // namespace

// Runs over many frames. WeaponChangeInProgress stays true from before the first wait until the
// new pose is up, and the held tools ignore clicks meanwhile.
Routine WeaponController::Switch(Choice choice) {
    CurrentWeapon.DestroyInProgress = CurrentWeapon.NotDropable = true;
    currentWeaponName = choice.Weapon;
    currentWeaponID = choice.Index;
    lastChoice = choice;
    WeaponChangeInProgress = true;
    while (!CurrentThirdAnimator) co_await NextFrame();

    // The first switch has nothing to lower. FadePose reads the type from CurrentWeapon, so the
    // lowering must come before Exchange and the raising after it.
    if (std::exchange(HasLastWeapon, true)) {
        WeaponUpDown->DownWeapon();
        co_await FadePose(false);
    }
    co_await NextFrame();
    co_await Exchange(choice);
    WeaponUpDown->UpWeapon();
    co_await FadePose(true);

    WeaponChangeInProgress = false;
    // False after a failed load, which leaves CurrentWeapon empty, so the next switch skips the
    // lowering.
    HasLastWeapon = static_cast<bool>(CurrentWeapon.FirstObject);
    // A late joiner gets every switch at once, and a slow frame can bring two: the last one counts.
    if (const std::optional<Choice> next = std::exchange(postponed, {})) Start(Switch(*next));
}

Routine WeaponController::FadePose(bool raise) {
    const Hold hold = HoldOf(CurrentWeapon.Weapon.WeaponType);
    // Without a flag there is nothing to lower, and raising means clearing both gun poses.
    if (hold.Flag.empty()) {
        if (!raise || !CurrentThirdAnimator) co_return;
        CurrentThirdAnimator->SetBool("Pistol", false);
        CurrentThirdAnimator->SetBool("Weapon", false);
        CurrentThirdAnimator->SetLayerWeight(GunLayer, 0);
        co_await NextFrame();
        co_return;
    }
    // The animator is tested again after each wait, since the character can disappear during the
    // fade.
    for (float done = 0; done < 1 && CurrentThirdAnimator;) {
        done += FadePerSecond * Time::Delta();
        CurrentThirdAnimator->SetBool(hold.Flag, raise);
        CurrentThirdAnimator->SetLayerWeight(hold.Layer, raise ? done : 1 - done);
        co_await NextFrame();
    }
}

Routine WeaponController::Exchange(Choice choice) {
    // An unknown name becomes NoItem and leaves by the next branch, so the lookup further down
    // finds a row.
    if (!FindWeapon(choice.Weapon)) {
        Log::Error("Wrong Weapon name *{}* *{}* {}", choice.Weapon, choice.Skin, choice.Index);
        currentWeaponName = choice.Weapon = NoItem;
        Log::Error("New Weapon name *{}*", choice.Weapon);
    }
    if (choice.Weapon.empty() || choice.Weapon == NoItem) {
        // With this type, the FadePose(true) that follows in Switch takes its path without a flag.
        CurrentWeapon.Weapon.WeaponType = TypeOfWeapon::None;
        co_return;
    }

    const WeaponInfo row = FindWeapon(choice.Weapon)->Clone();
    // Raised while the old objects still exist, so a listener can let go of them first.
    BeforeNewWeaponSpawned.RaiseGuarded("BeforeNewWeaponSpawned", row.WeaponType);
    for (const Ref<SceneObject>& old : {CurrentWeapon.FirstObject, CurrentWeapon.ThirdObject})
        if (old) old->Destroy();
    // A new model can force a switch in mid-reload, and the timer that ends the reload goes with the weapon.
    ReloadingNaw = false;
    co_await NextFrame();

    // Whatever is wrong with a weapon's content, the switch must end.
    if (Guarded("the weapon switch", [&] { TakeInHand(row); }))
        Start(AttachWhenKnown(row.WeaponType, choice.Skin));
    else
        CurrentWeapon = {};
}

void WeaponController::TakeInHand(const WeaponInfo& row) {
    const SceneObject& first = *ObjectInPool::findOrLoadInPool(row.ResourceFirstName);
    const SceneObject& third = *ObjectInPool::findOrLoadInPool(row.ResourceThirdName);
    // Below the character from the start, so that the weapon finds it and goes with it.
    const Placement inHand{.Parent = FirstWeaponAttach->Object()};
    const Ref<SceneObject> firstObject = Instantiate(first, inHand);
    // The third-person object starts under the first-person point too; FixWeaponPosition moves it
    // to the model later.
    CurrentWeapon = {firstObject, Instantiate(third, inHand), row, row.NotDropable};
    PickUpSource->PlayOnce(row.PickUpAudio);
}

// Started without being awaited, so a model that is late does not hold up the switch.
// OnWeaponChanged, raised inside FixWeaponPosition, comes before OnNewWeaponSpawned.
Routine WeaponController::AttachWhenKnown(TypeOfWeapon type, std::string skin) {
    while (!ModelInfo) co_await NextFrame();
    FixWeaponPosition(type, skin);
    OnNewWeaponSpawned.Raise(type);
}

// Needs ModelInfo and both objects of CurrentWeapon. Only the third-person object takes its offset
// from the row; the first-person one sits exactly on its point.
void WeaponController::FixWeaponPosition(TypeOfWeapon type, const std::string& skin) {
    const WeaponInfo& row = CurrentWeapon.Weapon;
    Attach(*CurrentWeapon.ThirdObject, *((*ModelInfo).*HoldOf(type).Point), row.PositionLocal, row.RotationLocal, skin);
    Attach(*CurrentWeapon.FirstObject, *FirstWeaponAttach, {}, {}, skin);
    OnWeaponChanged.Raise(type);
}

} // namespace game
