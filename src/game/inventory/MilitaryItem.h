#pragma once

#include "game/Game.h"

namespace protocol {
class NetDataReader;
class NetDataWriter;
} // namespace protocol

namespace game {

/// The item name that stands for nothing at all.
inline constexpr std::string_view NoItem = "None";

/// What a slot of an inventory holds.
struct ItemBase {
    ItemBase() = default;
    ItemBase(const ItemBase&) = default;
    ItemBase& operator=(const ItemBase&) = default;
    virtual ~ItemBase() = default;

    virtual std::int16_t HowMuch() const { return 0; }
    virtual void SetHowMuch(std::int16_t) {}
    virtual void Serialize(protocol::NetDataWriter& writer) const;
    virtual void Deserialize(protocol::NetDataReader& reader);

    /// Not empty, and of that name.
    bool Holds(std::string_view name) const { return !Empty && Name == name; }

    std::string Name;
    bool Empty = false;
};

/// A weapon with its ammunition.
struct MilitaryItem : ItemBase {
    static void Describe(TypeInfo<MilitaryItem>& type);

    std::int16_t HowMuch() const override { return AmmoIN; }
    void SetHowMuch(std::int16_t count) override { AmmoIN = count; }
    /// An empty item's skin and counters are not written, and read as cleared.
    void Serialize(protocol::NetDataWriter& writer) const override;
    void Deserialize(protocol::NetDataReader& reader) override;

    MilitaryItem Clone() const { return *this; }
    /// Clears the skin and the counters of an empty item, as a peer reads them.
    void ClearIfEmpty();

    /// An item only goes into a slot of its class.
    std::string ItemClass;
    /// The reserve, the magazine, and the most that the reserve holds.
    std::int16_t AmmoHas = 0;
    std::int16_t AmmoIN = 0;
    std::int16_t MaxAmmo = 0;
    bool NotDropable = false;
    std::string SkinName;
};

/// One entry of the list of weapons that a player can choose from.
struct LastWeapon {
    static void Describe(TypeInfo<LastWeapon>& type);

    std::string Weapon;
    std::string Skin;
    bool NotDropable = false;
};

} // namespace game
