// A stored save record, and what the game does with one that it could read.
#include "game/framework/Virtual.h"
#include "game/profile/SaveData.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace game;

namespace {

/// A good record with some of its values replaced by JSON from the input.
void Spoil(Json& json, FuzzedDataProvider& input) {
    if (input.ConsumeIntegralInRange(0, 15) == 1) {
        json = Json::Parse(input.ConsumeRandomLengthString());
    } else if (json.IsArray()) {
        for (Json& item : json.Items()) Spoil(item, input);
    } else if (json.IsObject()) {
        for (auto& member : json.Members()) Spoil(member.second, input);
    }
}

void Use(SaveData& record) {
    record.Profile.Level();
    record.Profile.AddKarma(1);
    record.LastGiftTime().Date().ToString();
    record.Inventory.Misc_Trail().SkinName();
    record.Inventory.GetPlayerPreset(GamemodeType::Golf).GameItems().at(1).SetSkinName("Gold");
    record.FriendsHander.DeleteFriend("id");
    Virtual::Serialize(record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SaveData record;
    record.FriendsHander = {{{"id", "Ann", ""}}, "own"};
    Use(record);
    try {
        FuzzedDataProvider input(data, size);
        Json json = ToJson(record);
        Spoil(json, input);
        record = FromJson<SaveData>(json);
    } catch (const std::runtime_error&) {
        return 0;
    }
    Use(record);
    return 0;
}
