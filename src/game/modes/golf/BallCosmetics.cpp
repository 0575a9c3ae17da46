/*
 * Dresses a golf ball with a model, a hat and a trail from its owner's saved inventory. The
 * owner's copy sends the saved name through RView, and the receiving method hands it to the shared
 * Build, which looks it up and replaces the object built before. The owner builds through the same
 * call, not directly. The hat has a second stream: its owner sends velocity as it changes, and
 * other copies blend towards it.
 */
#include "game/modes/golf/BallCosmetics.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/effects/PolyLine.h"
#include "engine/scene/Prefabs.h"
#include "game/character/Layers.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/profile/SaveController.h"

namespace game {

REGISTER_COMPONENT(BallCosmetic, Component);
REGISTER_COMPONENT(Sync_Ball, BallCosmetic);
REGISTER_COMPONENT(Sync_Hat, BallCosmetic);
REGISTER_COMPONENT(Sync_Trail, BallCosmetic);

namespace {

constexpr float SquaredChangeWorthSending = 0.1f;
constexpr float SlowestTurningSpeed = 0.1f;
constexpr float CatchUpRate = 15;

PlayerInventory& SavedInventory() {
    return Virtual::Save()->Data.Inventory;
}

} // namespace

void BallCosmetic::Describe(TypeInfo<BallCosmetic>& type) {
    type.Field("RView", &BallCosmetic::RView)
        .Field("Parrent", &BallCosmetic::Parrent)
        .Field("SetLayerToDefault", &BallCosmetic::SetLayerToDefault)
        .Field("SetType", &BallCosmetic::SetType)
        .State("Resource", &BallCosmetic::Resource);
}

void BallCosmetic::Build(AppearanceType slot, const std::string& name) {
    Resource = name;
    if (Built) Built->Destroy();
    // Cleared before the early returns below, so an unknown name or an item with nothing to spawn
    // leaves Built empty, not pointing at the destroyed object.
    Built = {};
    // The name comes from another player, so only the slot's catalogue says what it may load.
    const MenuWeaponInfo* item = ObjectInPool::FindAppearance(slot).Find(name);
    if (!item || item->SpawnObject.empty()) return;
    const Ref<SceneObject> prefab = ObjectInPool::findOrLoadInPool(item->SpawnObject);
    if (!prefab) return;
    Built = engine::Instantiate(*prefab, {Parrent->Position(), Parrent->Rotation(), Parrent->Object()});
    // With SetType at Mine, a remote copy yields NotMine here and keeps the layers of its prefab.
    const SetLayerType thisCopy = RView->IsMine() ? SetLayerType::Mine : SetLayerType::NotMine;
    if (SetLayerToDefault && (SetType == SetLayerType::All || SetType == thisCopy))
        Built->SetLayerOfTree(Layers::Default);
}

void Sync_Ball::Describe(TypeInfo<Sync_Ball>& type) {
    type.State("Ready", &Sync_Ball::Ready).Remote("SyncBall", &Sync_Ball::SyncBall);
}

void Sync_Ball::OnCreate() {
    if (!RView->IsMine()) return;
    const std::string name = SavedInventory().GetPlayerPreset(GamemodeType::Golf).GameItems().at(0).ItemName;
    RView->RPC("SyncBall", *this, RpcTarget::AllBuffered, name);
}

void Sync_Ball::SyncBall(const std::string& name) {
    Build(AppearanceType::GolfBall, name);
    // The old renderers belonged to the object that Build destroyed. OnModelSynced is raised last,
    // so listeners find the new list and Ready already set.
    Rendering.clear();
    if (Built) Rendering = Built->GetAllInChildren<ModelRenderer>();
    Ready = true;
    OnModelSynced.Raise();
}

void Sync_Hat::Describe(TypeInfo<Sync_Hat>& type) {
    type.Field("StaticParrent", &Sync_Hat::StaticParrent)
        .Field("Rigid", &Sync_Hat::Rigid)
        .Remote("SyncHat", &Sync_Hat::SyncHat)
        .Remote("SyncHatVelocity", &Sync_Hat::SyncHatVelocity);
}

void Sync_Hat::OnCreate() {
    if (RView->IsMine()) RView->RPC("SyncHat", *this, RpcTarget::AllBuffered, SavedInventory().Misc_Hat().ItemName);
}

void Sync_Hat::OnLateUpdate() {
    if (RView->IsMine())
        SendVelocity();
    else
        RotatableDir = Lerp(RotatableDir, NextRotatableDir, Time::Delta() * CatchUpRate);
    // Only the level part of the motion counts: a ball dropping straight down, or moving at 0.1 or
    // slower, leaves the hat as it was.
    const Vec3 level = ProjectOnPlane(RotatableDir, Axis::Up);
    if (glm::length(level) <= SlowestTurningSpeed) return;
    // From two headings, since the shortest turn between opposite directions could stand the hat on its head.
    const Quat rest = Facing(ProjectOnPlane(StaticParrent->Forward(), Axis::Up));
    // Undoing the rest heading leaves just the turn from rest to travel; when the two headings
    // agree, that is no rotation.
    Parrent->SetRotation(Facing(level) * glm::conjugate(rest));
}

void Sync_Hat::SendVelocity() {
    RotatableDir = Rigid->Velocity();
    // Measured from the last velocity sent, not the last frame, so slow changes add up. Going from
    // 3 to 3.3 along one axis gives 0.09 and waits; 3.4 gives 0.16 and is sent.
    const Vec3 change = RotatableDir - syncedHastVelocity;
    if (glm::dot(change, change) <= SquaredChangeWorthSending) return;
    syncedHastVelocity = RotatableDir;
    RView->RPC("SyncHatVelocity", *this, RpcTarget::OthersUnreliable, RotatableDir);
}

void Sync_Hat::SyncHatVelocity(Vec3 velocity) {
    // A NaN let in here would pass through the blend into RotatableDir and stay there.
    if (IsFinite(velocity)) NextRotatableDir = velocity;
}

void Sync_Trail::Describe(TypeInfo<Sync_Trail>& type) {
    type.Field("WidthScale", &Sync_Trail::WidthScale).Remote("SyncTrail", &Sync_Trail::SyncTrail);
}

void Sync_Trail::OnStart() {
    if (RView->IsMine()) RView->RPC("SyncTrail", *this, RpcTarget::AllBuffered, SavedInventory().Misc_Trail().ItemName);
}

void Sync_Trail::SyncTrail(const std::string& name) {
    Build(AppearanceType::Trail, name);
    // Build stores the received name in Resource, so this must come after it for the converted
    // name to remain.
    Resource = ObjectInPool::FindAppearance(AppearanceType::Trail).ConvertSavedNameToSpawnObject(name);
    if (!Built) return;
    // Particles follow their object's scale; ribbons do not.
    Built->GetTransform().SetLocalScale(Vec3(WidthScale));
    for (const auto& ribbon : Built->GetAllInChildren<PolyLine>())
        for (float& width : ribbon->Widths) width *= WidthScale;
}

} // namespace game
