/*
 * Checks how the save record becomes JSON and comes back, including damaged input, older container
 * files and the rules for levels, karma and loadouts. Reading takes two passes that share one list
 * of notes: Deserialize passes over what it can't convert, and Repair then deals with values that
 * are out of range. RepairedParts turns each note into the keys of the parts that were reset.
 */
#include "game/profile/DataContainer.h"
#include "support/GameTest.h"
#include "support/OlderContainerFile.h"

namespace {

using namespace game;
using SaveRecord = support::GameTest;
using testing::ElementsAre;

std::vector<std::string> Names(const std::vector<ItemInInventory>& items) {
    std::vector<std::string> names;
    for (const ItemInInventory& item : items) names.push_back(item.ItemName);
    return names;
}

TEST_F(SaveRecord, IsStoredUnderItsAgreedKeys) {
    SaveData data;
    data.Input.AddKey("Jump", KeyCode::J);
    data.Inventory.AddItemToInventory(ItemCategory::Hat, "Cap", "Standard", false);
    // The whole text is compared, so names, order and number forms all count. Renaming a field
    // would cut the game off from records already stored. Enums are stored as numbers: J as 106
    // and Hat as 5.
    EXPECT_EQ(
        ToText(Virtual::Serialize(data)),
        R"({"RateUsDisabled":false,"ReadyForRateUs":false,"Stats":{"InnocentVictoryCount":0,"TraitorVictoryCount":0,)"
        R"("DetectiveVictoryCount":0},"Input":{"InputSaved":{"Jump":106},"DefaultKeys":{}},"LastTime":0.0,"GiftDay":0,"Profile":{"PlayerName":"","_Level":0,)"
        R"("Progress":0.0,"Wins":0,"Deaths":0,"Kills":0,"Fires":0,"karma":1000,"_GoldCoins":0.0,"_SilverCoins":0.0},)"
        R"("Inventory":{"GamemodePlayerItemPreset":[],"_MiscItems":[],"AllPlayerItems":[{"ItemName":"Cap",)"
        R"("Data":["Standard"],"ItemCategory":5}]},"AvatarURL":"","BloodEnabled":true,"TutorialEnded":false,)"
        R"("NameWriteEnded":false,"FriendsHander":{"Friends":[],"MyFriendID":""},"VoiceDisabled":false})");
}

TEST_F(SaveRecord, KeyBindingsComeBackAndUnknownKeysFallBackToTheirDefaults) {
    std::vector<std::string> repairs;
    // Three entries are bad and give one note each: 9999 is no known key, "lots" is no number, and
    // "x" can't be a key code. Jump and the default keys 32 and 99 remain.
    auto data = Virtual::Deserialize<SaveData>(
        ToBytes(R"({"Input": {"InputSaved": {"Jump": 106, "Crouch": 9999, "Run": "lots"},)"
                R"( "DefaultKeys": {"32": "Jump", "99": "Crouch", "x": "Run"}}})"),
        &repairs);
    data.Repair(repairs);
    EXPECT_THAT(data.Input.InputSaved, ElementsAre(std::pair<const std::string, KeyCode>("Jump", KeyCode::J)));
    EXPECT_EQ(data.Input.DefaultKeys.size(), 2);
    EXPECT_THAT(repairs, testing::SizeIs(3));
    // The binding of Crouch was dropped, so the caller's default is returned. Jump has a stored
    // key, which wins over the default.
    EXPECT_EQ(data.Input.GetifHas("Crouch", KeyCode::C), KeyCode::C);
    EXPECT_EQ(data.Input.GetifHas("Jump", KeyCode::Space), KeyCode::J);
}

TEST_F(SaveRecord, EachRepairNamesThePartOfTheRecordThatWasReset) {
    // Takes a stored text through both passes and collects the parts of every note. One note can
    // stand for several parts.
    const auto parts = [](std::string_view stored) {
        std::vector<std::string> repairs;
        SaveData data = Virtual::Deserialize<SaveData>(ToBytes(stored), &repairs);
        data.Repair(repairs);
        std::vector<std::string_view> named;
        for (const std::string& repair : repairs)
            for (const std::string_view part : SaveData::RepairedParts(repair)) named.push_back(part);
        return named;
    };
    // The counters such as Wins and Kills are stored inside the Profile block, so losing it also
    // resets the statistics.
    const std::vector<std::string_view> lostProfile = {"save.part.name", "save.part.level",  "save.part.karma",
                                                       "save.part.gold", "save.part.silver", "save.part.stats"};
    // For a known field null is damage just like a wrong type. Thus "Kills" of -3 and a null
    // "_Level" give the statistics and the level.
    const struct {
        std::string_view Stored;
        std::vector<std::string_view> Parts;
    } cases[] = {
        {R"({"Profile": {"_SilverCoins": "lots"}})", {"save.part.silver"}},
        {R"({"Profile": {"_SilverCoins": null}})", {"save.part.silver"}},
        {R"({"Profile": {"_SilverCoins": -5, "karma": 5000}})", {"save.part.silver", "save.part.karma"}},
        {R"({"Profile": {"Kills": -3, "_Level": null}})", {"save.part.level", "save.part.stats"}},
        // A lost block resets everything in it: the name, the balances and the counters too.
        {R"({"Profile": [1, 2, 3]})", lostProfile},
        {R"({"Profile": null})", lostProfile},
        {R"({"Inventory": "none", "Stats": [1], "GiftDay": 300})",
         {"save.part.stats", "save.part.gift", "save.part.items"}},
        {R"({"FriendsHander": 7, "AvatarURL": null, "Input": {"InputSaved": {"Jump": 9999}}})",
         {"save.part.keys", "save.part.settings", "save.part.friends"}},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        // The order is free but the match is one to one, so a part named twice for one record
        // fails too.
        EXPECT_THAT(parts(stored), testing::UnorderedElementsAreArray(expected));
    }
    // What the game writes itself, defaults and nothing included, reads back with nothing to repair.
    SaveData written = SaveData::NewGame();
    written.Inventory.AddItemToInventory(ItemCategory::Hat, "Cap", "Standard", false);
    EXPECT_THAT(parts(ToText(Virtual::Serialize(written))), testing::IsEmpty());
    // Fields that the record doesn't know are passed over without a note, even when they are null.
    EXPECT_THAT(parts(R"({"Unknown": null, "Profile": {"Other": 1}})"), testing::IsEmpty());

    // Whatever a block holds, a field added later included, its loss names the part of each of its fields.
    const Json record = Json::Parse(ToText(Virtual::Serialize(written)));
    // Walks the record as it is really written, so the list of blocks and fields needs no upkeep
    // here.
    for (const auto& [block, fields] : record.Members()) {
        // Plain values and lists at the top level have no named fields to compare.
        if (!fields.IsObject()) continue;
        // A note reads "Profile: lost" for a whole block and "Profile.Kills: reset" for one field.
        // Each part named by the second form must also be named by the first, or the player would
        // not hear of everything that was lost.
        const std::vector<std::string_view> lost = SaveData::RepairedParts(block + ": lost");
        for (const auto& [field, value] : fields.Members())
            for (const std::string_view part : SaveData::RepairedParts(block + "." + field + ": reset"))
                EXPECT_THAT(lost, testing::Contains(part)) << block << "." << field;
    }
}

TEST_F(SaveRecord, ProgressBecomesLevelsAndKarmaStaysInBounds) {
    // Two levels use up 300 of the 449, which lifts level 3 to 5 and leaves 149. The unknown field
    // doesn't disturb the reading.
    auto profile = FromJson<ProfileSave>(Json::Parse(R"({"_Level": 3, "Progress": 449, "karma": 1050, "Unknown": 1})"));
    EXPECT_EQ(profile.Level(), 5);
    EXPECT_EQ(profile.Progress, 149);
    // 1050 + 100 would be 1150 but stops at the upper limit of 1100. The huge loss below stops at
    // the lower limit of 100.
    profile.AddKarma(100);
    EXPECT_EQ(profile.Karma(), 1100);
    profile.LostKarma(INT32_MAX);
    EXPECT_EQ(profile.Karma(), 100);
}

TEST_F(SaveRecord, LoadoutsStartFromDefaultsAndShortListsArePadded) {
    PlayerInventory& inventory = Record().Inventory;
    EXPECT_THAT(Names(inventory.GetPlayerPreset(GamemodeType::Murder).GameItems()),
                ElementsAre("NoneWeapon", "1914", "GrenadeExplosive", "Crowbar"));
    // Asking for the preset the first time creates it and adds its items to the owned ones. A
    // second request must not add them again. The grenade is part of the loadout without being
    // listed as owned.
    inventory.GetPlayerPreset(GamemodeType::Murder);
    EXPECT_THAT(Names(inventory.AllPlayerItems), ElementsAre("NoneWeapon", "1914", "Crowbar"));

    // The stored loadout has one item where four are needed, and the misc list holds only a null.
    // The 7 is the stored number of FFA, the mode asked for below.
    inventory = FromJson<PlayerInventory>(Json::Parse(R"({"_MiscItems": [null],
        "GamemodePlayerItemPreset": [{"Gamemode": 7, "_GameItems": [{"ItemName": "PDW", "Data": []}]}]})"));
    const std::vector<ItemInInventory> items = inventory.GetPlayerPreset(GamemodeType::FFA).GameItems();
    // The stored PDW keeps its place and the other three are filled in. The third becomes "None"
    // here, not the grenade of a fresh loadout.
    EXPECT_THAT(Names(items), ElementsAre("PDW", "1914", "None", "Crowbar"));
    // The item came with empty Data, so there is no stored skin and the standard one is used.
    EXPECT_EQ(items[0].SkinName(), "Standard");
    EXPECT_EQ(inventory.Misc_Hat().ItemName, "None");
    EXPECT_EQ(inventory.Misc_PlayerModel().ItemName, "Default");
}

TEST_F(SaveRecord, TheOlderFormReadsOnlyWholeContainers) {
    const Bytes file = ToBytes(support::OlderContainerFile("{}"));
    DataContainer container = DataContainer::Read(file);
    EXPECT_EQ(container.GetData("SaveController"), ToBytes("{}"));
    // A container read from the older form is written in the JSON form, and the entry of the other
    // token comes along.
    EXPECT_THAT(ToText(container.Write()), testing::StartsWith(R"({"SavedData":[{"Token":"Other","Data":"YWJj"},)"));

    EXPECT_THROW(DataContainer::Read(ToBytes(support::OlderContainerFile("{}", "Process"))), std::runtime_error);
    // Tries every cut from one byte up to one short of the whole file. Each must throw, so that a
    // file broken off in writing isn't taken for a smaller but complete container.
    for (std::size_t length = 1; length < file.size(); ++length)
        EXPECT_THROW(DataContainer::Read(ByteView(file).first(length)), std::runtime_error) << length;
}

} // namespace
