/*
 * Dresses a character in the trail and hat that its owner has saved. The owner sends both names in
 * one remote call, and SyncItemData stores and shows them on each receiver. A trail hangs on the
 * character itself and can appear at once, but a hat needs a loaded model, so it is put on by
 * whichever comes last, the names or the model.
 */
#include "game/character/sync/SyncItems.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Prefabs.h"
#include "game/character/Layers.h"
#include "game/character/ModelController.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/profile/SaveController.h"

namespace game {

REGISTER_COMPONENT(SyncItems, Component);

namespace {

const std::string NoItem = "None";

/// Only what the slot's catalogue lists, since the name comes from another player.
Ref<SceneObject> FindItem(AppearanceType slot, const std::string& name) {
    const MenuWeaponInfo* item = ObjectInPool::FindAppearance(slot).Find(name);
    if (!item) return {};
    // The prefab under SaveName is preferred; SpawnObject is the fallback when there is none.
    const Ref<SceneObject> worn = Prefabs::Find(item->SaveName);
    return worn ? worn : Prefabs::Find(item->SpawnObject);
}

Ref<SceneObject> Attach(const SceneObject& prefab, const Transform& point) {
    const Ref<SceneObject> copy = engine::Instantiate(prefab, {point.Position(), point.Rotation(), point.Object()});
    copy->SetLayerOfTree(Layers::Default);
    return copy;
}

PlayerInventory& Inventory() {
    return Virtual::Save()->Data.Inventory;
}

} // namespace

void SyncItems::Describe(TypeInfo<SyncItems>& type) {
    type.Field("RView", &SyncItems::RView)
        .Field("Model", &SyncItems::Model)
        .Field("TrailParrent", &SyncItems::TrailParrent)
        .State("Trail", &SyncItems::Trail)
        .State("Hat", &SyncItems::Hat)
        .State("LastHidedHat", &SyncItems::LastHidedHat)
        .Remote("SyncItemData", &SyncItems::SyncItemData);
}

void SyncItems::OnCreate() {
    // A new model takes the old one's hat with it.
    Model->OnModelLoaded.Add(this, [this](const auto&, const auto&, Gender) { PutOnHat(); });
}

void SyncItems::OnStart() {
    // Only the owner's save holds the right names; on other machines Inventory is that of their
    // own player.
    if (!RView->IsMine()) return;
    const std::string trail = Inventory().Misc_Trail().ItemName;
    RView->RPC("SyncItemData", *this, RpcTarget::AllBuffered, trail, Inventory().Misc_Hat().ItemName);
}

void SyncItems::SyncItemData(const std::string& trail, const std::string& hat) {
    Trail = trail;
    Hat = hat;
    ShowTrail();
    // Without a model there is nothing to attach to yet; OnModelLoaded will call PutOnHat with the
    // name stored above.
    if (Model->ModelInfo) PutOnHat();
}

void SyncItems::ShowTrail() {
    if (TrailObject) TrailObject->Destroy();
    // Tested after the old trail is destroyed, so that a change to no trail takes it off.
    if (Trail == NoItem) return;
    if (const auto prefab = FindItem(AppearanceType::Trail, Trail)) {
        TrailObject = Attach(*prefab, *TrailParrent);
        return;
    }
    Log::Error("Wrong trail name *{}*", Trail);
    // An unknown name in the player's own save is replaced, so that it is not sent again next
    // time. For somebody else's character the local save must stay as it is.
    if (RView->IsMine()) Inventory().Misc_Trail() = ItemInInventory(ItemCategory::Trail, NoItem);
}

void SyncItems::PutOnHat() {
    if (HatObject) HatObject->Destroy();
    if (Hat == NoItem) return;
    if (const auto prefab = FindItem(AppearanceType::Hat, Hat)) {
        // Needs ModelInfo, so PutOnHat may be called only once a model is loaded, as both of its
        // callers ensure.
        HatObject = Attach(*prefab, *Model->ModelInfo->HatAttachPoint);
        // Attach has just put the new hat on the default layer, so the last hidden state has to be
        // applied again; otherwise a new hat would show up in the first-person view.
        return SetHatHidden(LastHidedHat);
    }
    Log::Error("Wrong hat name *{}* ", Hat);
    if (RView->IsMine()) Inventory().Misc_Hat() = ItemInInventory(ItemCategory::Hat, NoItem);
}

void SyncItems::SetHatHidden(bool hidden) {
    LastHidedHat = hidden;
    if (HatObject) HatObject->SetLayerOfTree(hidden ? Layers::Hidden : Layers::Default);
}

} // namespace game
