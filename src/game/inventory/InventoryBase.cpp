/*
 * Handles the inventory input of the owner's character and supplies the parts that inventories
 * share. OnStart sets GetItemUpdate running at a fixed period, while OnUpdate reads the drop key,
 * finds the item under the crosshair, reports it to listeners and then applies the use key to it.
 * Slots, AddItem and DropItem are virtual, so a derived inventory decides what the keys really
 * change. Clients that do not own the character do none of this.
 */
#include "game/inventory/InventoryBase.h"

#include "game/character/Layers.h"
#include "game/character/Mobile.h"
#include "game/character/PhysicsCaster.h"
#include "game/framework/Virtual.h"
#include "game/inventory/DropItemCollector.h"
#include "game/inventory/ItemDataBase.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

constexpr float PickUpPeriod = 0.2f;
constexpr float Reach = 4;
/// About half the width of a dropped item.
constexpr float DropClearance = 0.3f;

} // namespace

REGISTER_COMPONENT(InventoryBase, Component);

void InventoryBase::Describe(TypeInfo<InventoryBase>& type) {
    type.Field("CanGetRadius", &InventoryBase::CanGetRadius)
        .Field("Mask", &InventoryBase::Mask)
        .Field("WeaponController", &InventoryBase::WeaponController)
        .Field("DropPoint", &InventoryBase::DropPoint)
        .Field("Caster", &InventoryBase::Caster)
        .Field("mobile", &InventoryBase::mobile)
        .Field("RView", &InventoryBase::RView)
        .Action("GetItemUpdate", &InventoryBase::GetItemUpdate);
}

std::vector<LastWeapon> InventoryBase::WeaponHas() const {
    std::vector<LastWeapon> weapons;
    WeaponHas(weapons);
    return weapons;
}

// Writes one placeholder entry, so that callers can read the first element without a check.
// Assigning to the existing element lets its strings keep their storage.
void InventoryBase::WeaponHas(std::vector<LastWeapon>& weapons) const {
    weapons.resize(1);
    weapons[0].Weapon = NoItem;
    weapons[0].Skin = NoItem;
    weapons[0].NotDropable = true;
}

bool InventoryBase::DropItem(std::int16_t slot) {
    const std::vector<ItemBase> slots = Slots();
    if (slot < 0 || slot >= std::ssize(slots)) return false;
    const std::string resource = DropItemCollector::instance->FindResource(slots[slot].Name);
    if (resource == DropItemCollector::BadName) return false;
    Virtual::InstantiateGlobal(resource, DropPosition(), DropPoint->Rotation());
    return true;
}

// Tries the drop point first, then its mirror image through the character's axis at the same
// height: an offset of (1, 0.5, 0) becomes (-1, 0.5, 0). The ray runs DropClearance past the spot
// so that the item's own width fits too. If both ways are blocked, the item lands at the
// character's position.
Vec3 InventoryBase::DropPosition() const {
    const Vec3 middle = GetTransform().Position();
    const Vec3 way = DropPoint->Position() - middle;
    const QueryFilter scenery{LayerMask::Only(Layers::Default), Triggers::Ignore};
    for (const Vec3& offset : {way, Vec3(-way.x, way.y, -way.z)})
        if (!Physics::RayCast({middle, offset}, glm::length(offset) + DropClearance, scenery)) return middle + offset;
    return middle;
}

std::int16_t InventoryBase::findWeaponID() const {
    const std::vector<ItemBase> slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].Holds(WeaponController->CurrentWeapon.Weapon.Name)) return static_cast<std::int16_t>(i);
    return -1;
}

void InventoryBase::OnStart() {
    if (RView->IsMine()) InvokeEvery("GetItemUpdate", PickUpPeriod, PickUpPeriod);
}

void InventoryBase::OnUpdate() {
    if (!RView->IsMine()) return;
    // DropItem is a virtual call, so the derived inventory's own conditions for a drop apply.
    if (mobile->GetKeyDown(KeyCode::Q) && WeaponController->HasLastWeapon)
        if (const std::int16_t slot = findWeaponID(); slot != -1) DropItem(slot);

    const Ref<ItemDataBase> item = ItemUnderCrosshair();
    // Raised with an empty reference too, which tells listeners that nothing is under the
    // crosshair any more.
    OnItemSelectChanged.Raise(static_cast<bool>(item), item);
    if (item) Use(item);
}

Ref<ItemDataBase> InventoryBase::ItemUnderCrosshair() const {
    const Hit& hit = Caster->HitCenter();
    if (!hit.Collider) return {};
    // The reach counts from the character, however far behind it the camera is.
    const Transform& camera = *Caster->CameraCenter;
    const float behind =
        glm::dot(WeaponController->FirstPersonCamera->Position() - camera.Position(), camera.Forward());
    // With the camera 3 units behind the first-person camera, a hit at 6 counts as 3 and is within
    // reach, while one at 7 counts as 4 and is refused. The max stops a camera in front of that
    // point from shortening the reach.
    if (hit.Distance - std::max(behind, 0.0f) >= Reach) return {};
    return hit.Collider->Get<ItemDataBase>();
}

void InventoryBase::Use(Ref<ItemDataBase> item) {
    const bool pressed = mobile->GetKeyDown(KeyCode::E);
    // Items of other types are picked up on the press alone; only InvokeMe items also react while
    // the key is held.
    if (item->MyType != ItemDataType::InvokeMe) {
        if (pressed) AddItem(item);
        return;
    }
    if (pressed) item->InvokeMeDown();
    if (mobile->GetKey(KeyCode::E)) item->InvokeMePress();
}

} // namespace game
