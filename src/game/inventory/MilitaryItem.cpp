/*
 * Writes and reads items as a plain sequence of fields without tags, so a Serialize and its
 * Deserialize must change together. The base part, with the name and the Empty flag, goes first,
 * and that flag decides whether the skin and the counters follow.
 */
#include "game/inventory/MilitaryItem.h"

#include "protocol/NetDataReader.h"
#include "protocol/NetDataWriter.h"

namespace game {

void ItemBase::Serialize(protocol::NetDataWriter& writer) const {
    writer.PutClamped(Name);
    writer.Put(Empty);
}

void ItemBase::Deserialize(protocol::NetDataReader& reader) {
    Name = reader.GetStringClamped();
    Empty = reader.GetBool();
}

void MilitaryItem::Describe(TypeInfo<MilitaryItem>& type) {
    type.Field("Name", &MilitaryItem::Name)
        .Field("Empty", &MilitaryItem::Empty)
        .Field("ItemClass", &MilitaryItem::ItemClass)
        .Field("AmmoHas", &MilitaryItem::AmmoHas)
        .Field("AmmoIN", &MilitaryItem::AmmoIN)
        .Field("MaxAmmo", &MilitaryItem::MaxAmmo)
        .Field("NotDropable", &MilitaryItem::NotDropable)
        .Field("SkinName", &MilitaryItem::SkinName);
}

void MilitaryItem::Serialize(protocol::NetDataWriter& writer) const {
    ItemBase::Serialize(writer);
    writer.PutClamped(ItemClass);
    writer.Put(NotDropable);
    // The base part has already sent Empty, so the reader knows that the record ends here. The
    // class and NotDropable are sent before this point because they are kept for an empty item
    // too.
    if (Empty) return;
    writer.PutClamped(SkinName);
    // A reserve of 90, a magazine of 30 and a maximum of 120 go out as 90, 30, 120, and are read
    // back in that order.
    for (const std::int16_t counter : {AmmoHas, AmmoIN, MaxAmmo}) writer.Put(counter);
}

void MilitaryItem::Deserialize(protocol::NetDataReader& reader) {
    ItemBase::Deserialize(reader);
    ItemClass = reader.GetStringClamped();
    NotDropable = reader.GetBool();
    // The target may be in use already, and its old skin and counters must not survive under an
    // empty item.
    if (Empty) return ClearIfEmpty();
    SkinName = reader.GetStringClamped();
    for (std::int16_t* counter : {&AmmoHas, &AmmoIN, &MaxAmmo}) *counter = reader.GetShort();
}

void MilitaryItem::ClearIfEmpty() {
    if (!Empty) return;
    SkinName.clear();
    AmmoHas = AmmoIN = MaxAmmo = 0;
}

void LastWeapon::Describe(TypeInfo<LastWeapon>& type) {
    type.Field("Weapon", &LastWeapon::Weapon)
        .Field("Skin", &LastWeapon::Skin)
        .Field("NotDropable", &LastWeapon::NotDropable);
}

} // namespace game
