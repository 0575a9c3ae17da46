/*
 * Registers the items that lie in the world and runs their network side. Removal travels as an RPC
 * to the view's owner, and a weapon's record arrives as bytes that SyncDATA decodes into
 * OverrideItem. A weapon that belongs to the map also makes the server spawn an observer for it
 * when it starts.
 */
#include "game/inventory/ItemDataBase.h"

#include "game/framework/Virtual.h"
#include "game/weapons/SkinHelper.h"
#include "protocol/Wire.h"

namespace game {

REGISTER_COMPONENT(ItemDataBase, Component);
REGISTER_COMPONENT(ItemDataWeapon, ItemDataBase);

void ItemDataBase::Describe(TypeInfo<ItemDataBase>& type) {
    type.Field("RView", &ItemDataBase::RView)
        .Field("MyType", &ItemDataBase::MyType)
        .Field("Token", &ItemDataBase::Token)
        .Remote("DestroyAll", &ItemDataBase::DestroyAll)
        .Remote("SyncDATA", &ItemDataBase::SyncDATA)
        .Remote("SyncMinus", &ItemDataBase::SyncMinus);
}

void ItemDataBase::SyncDestroy() {
    RView->RPC("DestroyAll", *this, RpcTarget::Owner);
}

void ItemDataBase::DestroyAll() {
    // The receiver checks ownership itself, so on a peer that does not own the view the call does
    // nothing.
    if (RView->IsMine()) Virtual::Destroy(RView);
}

void ItemDataWeapon::Describe(TypeInfo<ItemDataWeapon>& type) {
    type.Field("OverrideItem", &ItemDataWeapon::OverrideItem)
        .Field("ItemObserverName", &ItemDataWeapon::ItemObserverName)
        .Field("SpawnResourceName", &ItemDataWeapon::SpawnResourceName)
        .Field("JustAmmo", &ItemDataWeapon::JustAmmo)
        .State("Synced", &ItemDataWeapon::Synced);
}

void ItemDataWeapon::OnStart() {
    // Items whose view was instantiated get no observer, and clients spawn none of their own.
    if (RView->IsInstantiated() || !Virtual::isServer()) return;
    const Transform& place = GetTransform();
    // ItemObserverHelper::ReadInstantiatedData expects these four values in this order and with
    // these exact types; change both together.
    Virtual::InstantiateSceneObject(
        ItemObserverName, {}, {},
        MakeArguments(RView->ViewID(), SpawnResourceName, place.Position(), place.Rotation()));
}

void ItemDataWeapon::SyncDATA(const Bytes& data) {
    NetDataReader reader{ByteView(data)};
    try {
        // A broken record throws before the assignment, so the old OverrideItem and Synced stay as
        // they were.
        OverrideItem = Deserialize<MilitaryItem>(reader);
    } catch (const ProtocolError& error) {
        return Log::Warning("The record of a dropped item is broken: {}", error.what());
    }
    Synced = true;
    if (const Ref<SkinHelper> skin = GetInChildren<SkinHelper>()) skin->SetSkin(OverrideItem.SkinName);
}

} // namespace game
