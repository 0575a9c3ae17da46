/*
 * Checks weapon items, their slots, their skins and the catalogue that ties a weapon's resources
 * together. Some tests spawn small objects from inline JSON and call their components directly,
 * others read shipped prefabs and compare the names and numbers that must agree between them. The
 * save name of a weapon is the link: menu, catalogue, drop table and skin resources are looked up
 * by it. Where a method takes an item by reference, the tests also look at what is left in that
 * item afterwards.
 */
#include "engine/render/ModelRenderer.h"
#include "engine/render/Picture.h"
#include "game/inventory/DropItemCollector.h"
#include "game/inventory/InventoryMilitary.h"
#include "game/inventory/ItemDataBase.h"
#include "game/weapons/SharedRecords.h"
#include "game/weapons/SkinHelper.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/held/WeaponKnife.h"
#include "protocol/Wire.h"
#include "support/GameTest.h"

using namespace game;
using Weapons = support::GameTest;

namespace {

// The cap of 100 on the reserve is fixed here, and the tests of rounds that fit count on it. Skin,
// loaded rounds and the empty mark keep their defaults until a test sets them.
MilitaryItem Item(std::string name, std::string itemClass, std::int16_t reserve) {
    MilitaryItem item;
    item.Name = std::move(name);
    item.ItemClass = std::move(itemClass);
    item.AmmoHas = reserve;
    item.MaxAmmo = 100;
    return item;
}

} // namespace

TEST_F(Weapons, AnItemsByteFormLeavesOutWhatAnEmptySlotDoesNotNeed) {
    MilitaryItem item = Item("A", "B", -2);
    item.SkinName = "C";
    item.AmmoIN = 3;
    const auto bytesOf = [](const MilitaryItem& record) {
        NetDataWriter writer;
        Serialize(writer, record);
        return writer.CopyData();
    };
    // Texts are a 16-bit length, low byte first, and then the characters. After the name comes the
    // empty mark, after the class one more zero byte, then the skin. The numbers close the record
    // in 16 bits each: reserve -2 as FE FF, 3 loaded rounds, and the cap of 100.
    const Bytes full{1, 0, 'A', 0, 1, 0, 'B', 0, 1, 0, 'C', 0xFE, 0xFF, 3, 0, 100, 0};
    EXPECT_EQ(bytesOf(item), full);
    NetDataReader reader{ByteView(full)};
    // Writing the item that was read must give the same bytes, which covers every written field
    // without comparing them one by one.
    EXPECT_EQ(bytesOf(Deserialize<MilitaryItem>(reader)), full);

    // The same item marked empty stops after the byte behind its class: 8 bytes in place of 17.
    // Skin and round counts are left out although they are still set in the record.
    item.Empty = true;
    EXPECT_EQ(bytesOf(item), (Bytes{1, 0, 'A', 1, 1, 0, 'B', 0}));
}

TEST_F(Weapons, AnItemGoesIntoASlotOfItsClassOrGivesTheRoundsThatFit) {
    // Slot 0 takes the class Main and slot 1 the class Second. Both start empty, so the first
    // weapon of a class fills its slot and a later one meets an occupied slot.
    const auto inventory =
        Spawn(R"({"active": false, "VelmoraSyncView": {}, "WeaponController": {"WeaponCanBeLoaded": "$weaponCatalogue"},
        "InventoryMilitary": {"RView": ".", "WeaponController": ".", "Items": [
        {"ItemClass": "Main", "Empty": true}, {"ItemClass": "Second", "Empty": true}]}})")
            ->Get<InventoryMilitary>();
    EXPECT_EQ(inventory->WeaponHas().at(0).Weapon, "None");

    MilitaryItem pistol = Item("1914", "Second", 70), other = Item("Magnum", "Second", 5), odd = Item("1914", "Odd", 5);
    EXPECT_TRUE(inventory->AddItem(pistol));
    EXPECT_EQ(inventory->GetRealyID("1914"), 1);
    // The slot of this class is taken by another weapon, so the item is refused. The next one has
    // the name of the held weapon but a class without a slot, and the matching name does not help
    // it.
    EXPECT_FALSE(inventory->AddItem(other));
    EXPECT_FALSE(inventory->AddItem(odd));
    // The second pistol is not stored but emptied into the first: 70 rounds are held, the cap is
    // 100, so 30 move over and 70 - 30 = 40 stay in the caller's item. The refused items must have
    // added nothing, or fewer than 30 would fit.
    EXPECT_TRUE(inventory->AddItem(pistol));
    EXPECT_EQ(inventory->AmmoHas("1914"), 100);
    EXPECT_EQ(pistol.AmmoHas, 40);
    // With the reserve at its cap no round fits, and an offer that changes nothing answers false.
    EXPECT_FALSE(inventory->AddItem(pistol));

    // A box of rounds is no gun.
    const auto box = Spawn(R"({"extends": "AMM_Ammo", "active": false})")->Get<ItemDataBase>();
    EXPECT_FALSE(inventory->AddItem(box));
    // Nor is a drop whose record names no weapon of ours.
    const auto forged = Spawn(R"({"active": false, "ItemDataWeapon": {"MyType": "MilitaryItem",
        "OverrideItem": {"Name": "Forged", "ItemClass": "Main"}}})");
    EXPECT_FALSE(inventory->AddItem(forged->Get<ItemDataBase>()));

    // The valid slots are 0 and 1, so these lie below the range, just past its end and far beyond
    // it. Writes to them must have no effect, and a read answers 0, not the 7 written before it.
    for (const std::int16_t slot : {-2, -1, 2, 30000}) {
        inventory->PrepareWeapon(slot, std::string("AMM"), std::string("Gold"));
        inventory->SetHowMuch(slot, 7, InventoryHowMuchField::AmmoIN);
        EXPECT_EQ(inventory->GetHowMuch(slot, InventoryHowMuchField::AmmoIN), 0);
    }
}

TEST_F(Weapons, ASkinReplacesMaterialsAndAnUnknownOneChangesNothing) {
    const Ref<SceneObject> rifle = Instantiate(*Prefabs::Find("AMM_Third"));
    const auto worn = [&](const std::string& skin) {
        rifle->Get<SkinHelper>()->SetSkin(skin);
        return rifle->Get<ModelRenderer>()->MaterialAt()->Name();
    };
    EXPECT_EQ(worn("Gold"), "FinishGold");
    // A name that leads to no skin keeps the current finish, so gold stays on. "None" is
    // different: it is a real choice, and it brings the plain steel back.
    EXPECT_EQ(worn("../Desert"), "FinishGold");
    EXPECT_EQ(worn("None"), "GunSteel");
}

TEST_F(Weapons, ASkinTakesOneLayerForEachMaterialWornAndReleasesTheOneBefore) {
    // A skin is loaded as weapon name, underscore, skin name, so "Two" on the weapon "Kit" is
    // "Kit_Two". It has two layers for three renderers, which works only because layers go to
    // distinct materials and not to renderers.
    AddContent("skins/kit.json", R"({"Kit_Two": {"Containers": [{"Materials": ["FinishJungle"]},
        {"Materials": ["FinishSnow"]}]}, "Kit_Gold": {"Containers": [{"Materials": ["FinishGold"]}]}})");
    const Ref<SceneObject> kit = Spawn(R"({"SkinHelper": {"Weapon": "Kit", "Renderers": ["A", "B", "C"]}, "children": [
        {"name": "A", "ModelRenderer": {"Model": "Coin"}}, {"name": "B", "ModelRenderer": {"Model": "Coin"}},
        {"name": "C", "ModelRenderer": {"Model": "Coin"}}]})");
    SkinHelper& skins = *kit->Get<SkinHelper>();
    const auto worn = [&](std::string_view part) {
        return kit->Find(part)->Get<ModelRenderer>()->MaterialAt()->Name();
    };

    skins.SetSkin("Gold");
    // A weak pointer watches the container without keeping it alive. It expires below only if
    // nothing else still owns the gold skin once another is worn.
    const std::weak_ptr<const SkinContainer> gold = skins.LastSkin;
    // After gold, the three parts share one material. Giving C another leaves two distinct ones,
    // so A and B take the first layer together and C takes the second.
    kit->Find("C")->Get<ModelRenderer>()->SetMaterial(0, Content::Load<Material>("FinishSand"));
    skins.SetSkin("Two");
    EXPECT_EQ(std::tuple(worn("A"), worn("B"), worn("C")), std::tuple("FinishJungle", "FinishJungle", "FinishSnow"));
    EXPECT_TRUE(gold.expired());
}

TEST_F(Weapons, APeerReachesOnlyTheKnifesSounds) {
    const auto knife = Spawn(R"({"extends": "Knife_First", "active": false})")->Get<WeaponKnife>();
    EXPECT_FALSE(knife->IsRelayedMethod("Attack"));
    EXPECT_FALSE(knife->IsRelayedRoutine("Attack"));
    // The answer depends on the name and not on the index: it is true for -1 and for 1 << 30
    // alike. The range of the index is therefore a matter for the method that plays the sound.
    for (const int index : {-1, 4, 1 << 30}) EXPECT_TRUE(knife->CallAction("PlayParticleSound", index));
}

TEST_F(Weapons, EveryWeaponOfTheMenuCanBeHeldDroppedAndSkinned) {
    const auto controller = Prefabs::Find("ArmedPlayer")->Get<WeaponController>();
    const auto drops = Prefabs::Find("DropTable")->Get<DropItemCollector>();
    using enum AppearanceType;
    for (const AppearanceType slot : {MainWeapon, SecondWeapon, GrenadeWeapon, MeleeWeapon})
        for (const MenuWeaponInfo& item : Virtual::GetAppearanceDB(slot)->DB) {
            if (item.SaveName == NoItem) continue;
            SCOPED_TRACE(item.SaveName);
            const WeaponInfo* row = controller->FindWeapon(item.SaveName);
            // The row is dereferenced below, so a missing one must end the test here. The trace
            // above names the weapon in the message.
            ASSERT_TRUE(row);
            // The magazine size is kept both in the catalogue and on the prefab held in first
            // person, and the two must be changed together.
            EXPECT_EQ(Prefabs::Find(row->ResourceFirstName)->Get<WeaponGunBase>()->MaxAmmoIn, row->AmmoInMax);
            EXPECT_TRUE(Prefabs::Find(row->ResourceThirdName)->Get<AboutWeapon>());
            EXPECT_EQ(Prefabs::Find(item.SpawnObject)->Get<SkinHelper>()->Weapon, item.SaveName);
            EXPECT_EQ(Prefabs::Find(drops->FindResource(item.SaveName))->Get<ItemDataWeapon>()->OverrideItem.Name,
                      item.SaveName);
            for (const SkinPack& skin : item.SkinPacks) {
                // The two resources differ in their separator: for the weapon "AMM" and the skin
                // "Gold" the container is "AMM_Gold" and the picture "AMM.Gold".
                EXPECT_TRUE(Content::Load<SkinContainer>(item.SaveName + "_" + skin.SaveName)) << skin.SaveName;
                EXPECT_TRUE(Content::Load<Picture>(item.SaveName + "." + skin.SaveName)) << skin.SaveName;
            }
        }
}

TEST_F(Weapons, EveryDefaultLoadoutIsInTheCatalogue) {
    // Presets refer to weapons by name alone, so renaming a catalogue row without its presets
    // would leave a player with an item that cannot be found.
    const auto controller = Prefabs::Find("ArmedPlayer")->Get<WeaponController>();
    using enum GamemodeType;
    for (const GamemodeType mode : {Mafia, FFA, ZombieMode, Bhop, Sandbox, Murder})
        for (const ItemInInventory& item : Record().Inventory.GetPlayerPreset(mode).GameItems())
            EXPECT_TRUE(controller->FindWeapon(item.ItemName)) << item.ItemName;
}

TEST_F(Weapons, RecolouringAGroupTouchesOnlyItsMaterialAndNotTheOriginal) {
    const auto rifle = Instantiate(*Prefabs::Find("AMM_Third"))->Get<ModelRenderer>();
    // The group pairs renderers with the one material it may recolour. The rifle wears that wood
    // in slot 1, and slot 0 has to keep its own colour.
    RendererComplect group{{rifle}, Content::Load<Material>("GunWood")};
    const Color green{0, 1, 0, 1};
    group.SetColor(green);
    EXPECT_EQ(rifle->MaterialAt(1)->Color, green);
    EXPECT_NE(rifle->MaterialAt(0)->Color, green);
    // The group still points to the loaded material, which other objects may wear too. It must
    // stay as it was, so the new colour has to live on a copy that this rifle wears.
    EXPECT_NE(group.Material->Color, green);
}
