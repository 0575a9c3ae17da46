/*
 * Names the fields of the save record, brings loaded values back into range, and tells which parts
 * of the record a repair touched. Repairs travel as text: the path of a field, a colon, then what
 * was done. RepairedParts cuts the text at the colon and looks the path up in Parts. The names in
 * the Describe methods, the repair texts and Parts must therefore agree.
 */
#include "game/profile/SaveData.h"

#include <algorithm>

namespace game {
namespace {

// Both the repair of a loaded record and ChangeKarma keep to these limits.
constexpr int LeastKarma = 100;
constexpr int MostKarma = 1100;

// Reports only a value that it changes. A stored karma of 1500 becomes 1100 and adds
// "Profile.karma: 1500 was brought to 1100".
template <class T>
void Limit(T& value, T least, T most, std::string_view name, std::vector<std::string>& repairs) {
    const T limited = std::clamp(value, least, most);
    if (limited == value) return;
    repairs.push_back(fmt::format("{}: {} was brought to {}", name, value, limited));
    value = limited;
}

/// The parts of the record that a player knows, by the path of their fields; the first that a repair's path lies in
/// names it, a block that holds several is named by all of them, and the rest are settings.
constexpr std::pair<std::string_view, std::string_view> Parts[] = {
    {"Profile.PlayerName", "save.part.name"},
    {"Profile._Level", "save.part.level"},
    {"Profile.Progress", "save.part.level"},
    {"Profile.karma", "save.part.karma"},
    {"Profile._GoldCoins", "save.part.gold"},
    {"Profile._SilverCoins", "save.part.silver"},
    // Wins, kills and the other counters.
    {"Profile.", "save.part.stats"},
    {"Stats", "save.part.stats"},
    {"Inventory", "save.part.items"},
    {"Input", "save.part.keys"},
    {"LastTime", "save.part.gift"},
    {"GiftDay", "save.part.gift"},
    {"FriendsHander", "save.part.friends"},
};

// A field ending in a dot covers what is below it, but not the block itself: "Profile.Wins" lies
// in "Profile.", and "Profile" does not. Otherwise the match must end at a dot, so "InputSaved"
// does not lie in "Input". Reading path[field.size()] is within bounds, as a path that starts with
// the field and differs from it is longer.
bool LiesIn(std::string_view path, std::string_view field) {
    if (field.ends_with('.')) return path.starts_with(field);
    return path == field || (path.starts_with(field) && path[field.size()] == '.');
}

} // namespace

void PlayerStatistics::Describe(TypeInfo<PlayerStatistics>& type) {
    type.Field("InnocentVictoryCount", &PlayerStatistics::InnocentVictoryCount)
        .Field("TraitorVictoryCount", &PlayerStatistics::TraitorVictoryCount)
        .Field("DetectiveVictoryCount", &PlayerStatistics::DetectiveVictoryCount);
}

void InputList::Describe(TypeInfo<InputList>& type) {
    type.Field("InputSaved", &InputList::InputSaved).Field("DefaultKeys", &InputList::DefaultKeys);
}

void InputList::Repair(std::vector<std::string>& repairs) {
    // A key whose name is merely its number is one that KeyName has no name for.
    const auto unknown = [](KeyCode key) {
        return key == KeyCode::None || KeyName(key) == std::to_string(static_cast<int>(key));
    };
    const std::size_t before = InputSaved.size() + DefaultKeys.size();
    // The two maps run in opposite directions: InputSaved goes from action to key, DefaultKeys
    // from key to action. So the key is the second of one pair and the first of the other.
    std::erase_if(InputSaved, [&](const auto& binding) { return unknown(binding.second); });
    std::erase_if(DefaultKeys, [&](const auto& binding) { return unknown(binding.first); });
    if (InputSaved.size() + DefaultKeys.size() != before)
        repairs.push_back("Input: bindings to unknown keys were left out");
}

// More than a lookup: it notes the default, and an action without a binding gets that default as
// its saved one. An existing binding wins. If two actions share a default key, DefaultKeys keeps
// the one asked for last.
KeyCode InputList::GetifHas(const std::string& action, KeyCode defaultKey) {
    DefaultKeys[defaultKey] = action;
    return InputSaved.try_emplace(action, defaultKey).first->second;
}

void ProfileSave::Describe(TypeInfo<ProfileSave>& type) {
    type.Field("PlayerName", &ProfileSave::PlayerName)
        .Field("_Level", &ProfileSave::level)
        .Field("Progress", &ProfileSave::Progress)
        .Field("Wins", &ProfileSave::Wins)
        .Field("Deaths", &ProfileSave::Deaths)
        .Field("Kills", &ProfileSave::Kills)
        .Field("Fires", &ProfileSave::Fires)
        .Field("karma", &ProfileSave::karma)
        .Field("_GoldCoins", &ProfileSave::GoldCoins)
        .Field("_SilverCoins", &ProfileSave::SilverCoins);
}

// Turns full progress into levels, so reading the level can change the record. At level 3 with
// progress worth 2.5 levels it returns 5 and leaves half a level. The sum is made in double, so
// the addition itself cannot overflow an int.
int ProfileSave::Level() {
    if (const int gained = TruncateToInt(Progress / ProgressPerLevel); gained > 0) {
        level = TruncateToInt(static_cast<double>(level) + gained);
        Progress -= static_cast<float>(gained) * ProgressPerLevel;
    }
    return level;
}

void ProfileSave::Repair(std::vector<std::string>& repairs) {
    // As an upper limit this still has an effect: it brings an infinite amount down to a finite
    // one.
    constexpr float most = std::numeric_limits<float>::max();
    Limit(GoldCoins, 0.0f, most, "Profile._GoldCoins", repairs);
    Limit(SilverCoins, 0.0f, most, "Profile._SilverCoins", repairs);
    Limit(karma, LeastKarma, MostKarma, "Profile.karma", repairs);
    Limit(level, 0, std::numeric_limits<int>::max(), "Profile._Level", repairs);
    Limit(Progress, 0.0f, most, "Profile.Progress", repairs);
    // The pairs hold pointers so that Limit changes the fields themselves and not copies.
    for (auto [count, name] : {std::pair{&Wins, "Profile.Wins"}, std::pair{&Deaths, "Profile.Deaths"},
                               std::pair{&Kills, "Profile.Kills"}, std::pair{&Fires, "Profile.Fires"}})
        Limit(*count, 0, std::numeric_limits<int>::max(), name, repairs);
}

// Stores the value as given; the limits are applied by ChangeKarma.
void ProfileSave::SetKarma(int value) {
    Log::Error("New Karma {}", value);
    karma = value;
}

// From 1050, a change of 100 sums to 1150 and ends at 1100; from 120, a change of -50 ends at 100.
// The unlimited sum is set for a moment first, so both values appear in the log. The amount is
// only logged.
void ProfileSave::ChangeKarma(double change, int amount) {
    const int before = karma;
    const int sum = TruncateToInt(before + change);
    SetKarma(sum);
    SetKarma(Clamp(sum, LeastKarma, MostKarma));
    Log::Error("Clamp Karma {}  Summed{}New Karma{} {}", before, sum, karma, amount);
}

void SaveData::Describe(TypeInfo<SaveData>& type) {
    type.Field("RateUsDisabled", &SaveData::RateUsDisabled)
        .Field("ReadyForRateUs", &SaveData::ReadyForRateUs)
        .Field("Stats", &SaveData::Stats)
        .Field("Input", &SaveData::Input)
        .Field("LastTime", &SaveData::LastTime)
        .Field("GiftDay", &SaveData::GiftDay)
        .Field("Profile", &SaveData::Profile)
        .Field("Inventory", &SaveData::Inventory)
        .Field("AvatarURL", &SaveData::AvatarURL)
        .Field("BloodEnabled", &SaveData::BloodEnabled)
        .Field("TutorialEnded", &SaveData::TutorialEnded)
        .Field("NameWriteEnded", &SaveData::NameWriteEnded)
        .Field("FriendsHander", &SaveData::FriendsHander)
        .Field("VoiceDisabled", &SaveData::VoiceDisabled);
}

void SaveData::Repair(std::vector<std::string>& repairs) {
    Profile.Repair(repairs);
    Input.Repair(repairs);
}

std::vector<std::string_view> SaveData::RepairedParts(std::string_view repair) {
    const std::string_view path = repair.substr(0, repair.find(':'));
    // The first match wins, so the exact fields in Parts must stand before "Profile.", or karma
    // would be reported as statistics.
    for (const auto& [field, key] : Parts)
        if (LiesIn(path, field)) return {key};
    std::vector<std::string_view> held;
    // Reached when the path is a whole block or is not listed. "Profile" gives six keys: name,
    // level, karma, gold, silver and statistics, with level once although two fields lead to it.
    // "AvatarURL" finds nothing and falls to the settings. The views returned point at the
    // literals in Parts, so they outlive the repair text.
    for (const auto& [field, key] : Parts)
        if (LiesIn(field, path) && std::ranges::find(held, key) == held.end()) held.push_back(key);
    if (held.empty()) held.push_back("save.part.settings");
    return held;
}

SaveData SaveData::NewGame() {
    Log::Info("SaveController Start new game!");
    SaveData data;
    // The friend ID is the one value set here beyond the defaults; loadouts and cosmetics are
    // filled in when first asked for.
    data.FriendsHander.UpdateFriendID();
    return data;
}

} // namespace game
